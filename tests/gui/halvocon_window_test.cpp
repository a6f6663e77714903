// halvocon's window on the offscreen platform: a document set converted through the main window,
// its message boxes, the options, font list and file header dialogs with what they store, and
// the run that never starts a document while another one still shows a dialog.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "halvocon/gui/file_header_widget.h"
#include "halvocon/gui/font_list_widget.h"
#include "halvocon/gui/main_window.h"
#include "halvocon/gui/option_dialog_widget.h"
#include "halvocon/gui/window_parts.h"
#include "tests/daluconvert_test_folder.h"
#include "tests/gui/gui_test_support.h"
#include "tests/zarnegar_document_builder.h"

namespace {

using namespace dalu;
using namespace dalu::halvo_gui;
using dalu::gui_testing::WaitUntil;
namespace body = dalu::testing::body;

// Answers the modal windows that open, one step each, in the order in which they open: a step
// gets the window and closes it (at once, or later from a timer of its own). A window that was
// answered once is never answered again, so that a dialog that shows again after a box above it
// has closed is left to its own step.
class ModalScript {
public:
    using Step = std::function<void(QWidget*)>;

    explicit ModalScript(std::vector<Step> steps) : steps_(steps.begin(), steps.end()) {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    bool AllAnswered() const { return steps_.empty(); }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || steps_.empty()) return;
        for (const QPointer<QWidget>& done : answered_) {
            if (done == modal) return;
        }
        answered_.emplace_back(modal);
        // From a timer of its own, so that a step that opens a dialog of its own (and waits for
        // it) does not hold this poll.
        Step step = std::move(steps_.front());
        steps_.pop_front();
        QPointer<QWidget> target = modal;
        QTimer::singleShot(0, [step = std::move(step), target] {
            if (target) step(target);
        });
    }

    QTimer timer_;
    std::deque<Step> steps_;
    std::vector<QPointer<QWidget>> answered_;
};

struct SeenBox {
    std::string caption;
    std::string text;
    QMessageBox::Icon icon;
};

// A step that records a message box and presses its OK.
ModalScript::Step Box(std::vector<SeenBox>& seen, std::function<void()> then = {}) {
    return [&seen, then](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr) << "expected a message box, got "
                                << widget->objectName().toStdString();
        seen.push_back({box->windowTitle().toStdString(), box->text().toStdString(), box->icon()});
        if (then) then();
        box->accept();
    };
}

template <typename Widget>
Widget* Control(QWidget* window, int id) {
    auto* widget = window->findChild<Widget*>(IdName(id));
    EXPECT_NE(widget, nullptr) << "no control " << id;
    return widget;
}

class HalvoGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.Path("docs"));
        std::filesystem::create_directories(folder_.Path("web"));
        settings_ = std::make_unique<platform::Settings>(
            platform::Settings::InFile(folder_.Path("halvocon.conf")));
    }

    std::string Path(const std::string& name) const { return folder_.Path(name).string(); }
    void Write(const std::string& name, const dalu::testing::DocumentBytes& bytes) const {
        folder_.Write(name, bytes);
    }
    std::string Read(const std::string& name) const { return folder_.ReadText(name); }

    // A document in the first font of the template (LTS) with one Persian letter.
    static dalu::testing::DocumentBytes Letter(Byte letter) {
        return dalu::testing::Document(body::Join({body::LineHead(), body::Font(1),
                                             body::Bytes({letter, 0x20, 0x41}),
                                             body::ParagraphEnd()}));
    }

    // The font map of the settings holds every font of the template: no font list comes up.
    void KnowEveryFont() {
        FontMap map;
        for (const dalu::testing::FontShape& font : dalu::testing::TemplateFonts()) {
            map.entries.push_back({font.code, font.code});
        }
        map.Store(*settings_);
    }

    // Types the names into the boxes, clicks "&Convert" and waits for the run's end.
    static void Convert(MainWindow& window, const std::string& input, const std::string& output) {
        Control<QLineEdit>(&window, main_ids::kInput)->setText(QString::fromStdString(input));
        Control<QLineEdit>(&window, main_ids::kOutput)->setText(QString::fromStdString(output));
        Control<QPushButton>(&window, main_ids::kConvert)->click();
        ASSERT_TRUE(WaitUntil([&] { return !window.IsRunning(); }));
    }

    static std::string Status(MainWindow& window) {
        return Control<QLabel>(&window, main_ids::kStatus)->text().toStdString();
    }

    dalu::testing::TestFolder folder_;
    const std::filesystem::path& dir_ = folder_.dir();
    std::unique_ptr<platform::Settings> settings_;
};

TEST_F(HalvoGuiTest, ConvertsADocumentSetThroughTheWindow) {
    KnowEveryFont();
    Write("docs/a.zar", Letter(0x41));
    Write("docs/b.zar", Letter(0x43));
    Write("docs/c.zar", Letter(0x4E));
    std::filesystem::create_directories(dir_ / "docs/folder.zar");
    MainWindow window(*settings_, true);
    window.show();
    gui_testing::BoxAnswerer boxes;
    Convert(window, Path("docs/*.zar"), Path("web/*.htm"));

    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(Status(window), "3 File(s) converted");
    EXPECT_EQ(Control<QLabel>(&window, main_ids::kStatus)->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(Control<QPushButton>(&window, main_ids::kConvert)->isEnabled());
    EXPECT_TRUE(Control<QProgressBar>(&window, main_ids::kProgress)->isHidden());
    EXPECT_FALSE(std::filesystem::exists(dir_ / "web/folder.htm"));
    EXPECT_TRUE(folder_.TempFolderEmpty());
    for (const char* name : {"web/a.htm", "web/b.htm", "web/c.htm"}) {
        const std::string page = Read(name);
        EXPECT_EQ(page.substr(0, HalvoWindow::kDefaultHeader.size()), HalvoWindow::kDefaultHeader)
            << name;
        ASSERT_GE(page.size(), HalvoWindow::kDefaultFooter.size());
        EXPECT_EQ(page.substr(page.size() - HalvoWindow::kDefaultFooter.size()),
                  HalvoWindow::kDefaultFooter)
            << name;
    }
    const std::string page = Read("web/a.htm");
    EXPECT_NE(page.find("face=LTS"), std::string::npos) << page;
    EXPECT_NE(page.find("\xC7 \xC7"), std::string::npos) << page;

    // "Write UTF-8 pages": the same letters in UTF-8, and a head that says so.
    window.findChild<QCheckBox*>(kUtf8Name)->setChecked(true);
    Convert(window, Path("docs/a.zar"), Path("web/a.htm"));
    EXPECT_EQ(Status(window), "1 File(s) converted");
    const std::string utf8 = Read("web/a.htm");
    EXPECT_NE(utf8.find("<meta charset=\"utf-8\">"), std::string::npos) << utf8;
    EXPECT_NE(utf8.find("\u0627 \u0627"), std::string::npos) << utf8;
}

// Every box of the window, with its caption, icon and text; the run goes on after each.
TEST_F(HalvoGuiTest, EveryMessageBoxIsShownAndTheRunGoesOn) {
    KnowEveryFont();
    MainWindow window(*settings_, true);
    window.show();
    std::vector<SeenBox> seen;
    {
        ModalScript script({Box(seen), Box(seen)});
        Convert(window, "", Path("web/a.htm"));
        Convert(window, Path("docs/*.zar"), Path("web/*.htm"));
        EXPECT_TRUE(script.AllAnswered());
    }
    // a.zar is not a document; b.zar goes away while that box is open, so that it cannot be
    // opened; c.zar's output cannot be made; d.zar is converted.
    Write("docs/a.zar", body::Text("MS-DOS text"));
    Write("docs/b.zar", Letter(0x41));
    Write("docs/c.zar", Letter(0x41));
    Write("docs/d.zar", Letter(0x41));
    std::filesystem::create_directories(dir_ / "web/c.htm");
    {
        ModalScript script({Box(seen, [this] { std::filesystem::remove(dir_ / "docs/b.zar"); }),
                            Box(seen), Box(seen)});
        Convert(window, Path("docs/*.zar"), Path("web/*.htm"));
        EXPECT_TRUE(script.AllAnswered());
    }
    EXPECT_EQ(Status(window), "1 File(s) converted");
    EXPECT_TRUE(std::filesystem::exists(dir_ / "web/d.htm"));

    struct Expected {
        std::string text;
        QMessageBox::Icon icon;
    };
    const std::vector<Expected> expected = {
        {"Unknown file name.", QMessageBox::Warning},
        {"File not found!", QMessageBox::Warning},
        {"\"" + Path("docs/a.zar") + "\" is unknown file.", QMessageBox::NoIcon},
        // The system's reason follows the window's text.
        {"Can not open \"" + Path("docs/b.zar") + "\". (No such file or directory)",
         QMessageBox::Warning},
        {" Can not open \"" + Path("web/c.htm") + "\". (Is a directory)", QMessageBox::Warning},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].caption, "Halvo Converter") << i;
        EXPECT_EQ(seen[i].text, expected[i].text) << i;
        EXPECT_EQ(seen[i].icon, expected[i].icon) << i;
    }
}

TEST_F(HalvoGuiTest, OptionsDialogKeepsOkAndUndoesCancel) {
    MainWindow window(*settings_, true);
    window.show();
    auto options = [](QWidget* w) { return static_cast<OptionDialogWidget*>(w); };
    const auto annotate = Option::Annote;

    // OK keeps: "&Fonts" cleared (its box disabled with it), a new markup word, a Persian Begin.
    ModalScript first({[&](QWidget* w) {
        OptionDialogWidget* d = options(w);
        EXPECT_EQ(d->windowTitle(), "Option Dialog");
        EXPECT_TRUE(d->editBox(Option::Fonts)->isEnabled());
        d->checkBox(Option::Fonts)->click();
        EXPECT_FALSE(d->editBox(Option::Fonts)->isEnabled());
        d->editBox(annotate)->setText("Note");
        d->editBox(Option::Begin)->setText(QString::fromUtf8("<!-- یادداشت "));
        d->accept();
    }});
    Control<QPushButton>(&window, main_ids::kOptions)->click();
    EXPECT_EQ(settings_->ReadInt("Options/Flags", "Fonts", -1), 0);
    EXPECT_EQ(settings_->ReadText("Options/Strings", "Annotate", ""), "Note");
    EXPECT_EQ(settings_->ReadText("Options/Strings", "Begin", ""), "<!-- یادداشت ");

    // Reopened: as left. Cancel after changes stores the set as it was.
    ModalScript second({[&](QWidget* w) {
        OptionDialogWidget* d = options(w);
        EXPECT_FALSE(d->checkBox(Option::Fonts)->isChecked());
        EXPECT_EQ(d->editBox(annotate)->text(), "Note");
        EXPECT_EQ(d->editBox(Option::Begin)->text(), QString::fromUtf8("<!-- یادداشت "));
        d->checkBox(Option::Pome)->click();
        d->editBox(annotate)->setText("Other");
        d->reject();
    }});
    Control<QPushButton>(&window, main_ids::kOptions)->click();
    EXPECT_EQ(settings_->ReadInt("Options/Flags", "Pome", -1), 1);
    EXPECT_EQ(settings_->ReadText("Options/Strings", "Annotate", ""), "Note");

    // "&All options" ticks every element; clearing "&Select options" clears and disables them
    // all, and ticking it again brings back what was chosen before.
    ModalScript third({[&](QWidget* w) {
        OptionDialogWidget* d = options(w);
        d->checkBox(Option::SelectOptions)->click();
        for (const OptionRow& row : kOptionTable) {
            if (!IsElement(row.option)) continue;
            EXPECT_FALSE(d->checkBox(row.option)->isChecked()) << row.caption;
            EXPECT_FALSE(d->checkBox(row.option)->isEnabled()) << row.caption;
            EXPECT_FALSE(d->editBox(row.option)->isEnabled()) << row.caption;
        }
        EXPECT_FALSE(d->checkBox(Option::AllOptions)->isEnabled());
        EXPECT_FALSE(d->editBox(Option::End)->isEnabled());
        d->checkBox(Option::SelectOptions)->click();
        EXPECT_TRUE(d->checkBox(Option::Pome)->isChecked());
        EXPECT_FALSE(d->checkBox(Option::Fonts)->isChecked());
        d->checkBox(Option::AllOptions)->click();
        for (const OptionRow& row : kOptionTable) {
            if (IsElement(row.option)) {
                EXPECT_TRUE(d->checkBox(row.option)->isChecked()) << row.caption;
                EXPECT_TRUE(d->editBox(row.option)->isEnabled()) << row.caption;
            }
        }
        d->checkBox(Option::SelectOptions)->click();
        d->accept();
    }});
    Control<QPushButton>(&window, main_ids::kOptions)->click();
    EXPECT_EQ(settings_->ReadInt("Options/Flags", "Options", -1), 0);
    EXPECT_EQ(settings_->ReadInt("Options/Flags", "All Options", -1), 1);
    EXPECT_EQ(settings_->ReadInt("Options/Flags", "Time", -1), 1);

    // Begin and End take at most 30 characters.
    OptionDialogWidget dialog(*settings_, &window);
    dialog.editBox(Option::End)->setText(QString(31, 'x'));
    EXPECT_EQ(dialog.editBox(Option::End)->text().size(), 30);
}

TEST_F(HalvoGuiTest, FontListModifiesRowsAndOkStores) {
    FontMap map;
    map.entries = {{"ZAR", "Zar"}, {"TMS", "TMS"}};
    map.Store(*settings_);
    MainWindow window(*settings_, true);
    window.show();

    auto list = [](QWidget* w) { return static_cast<FontListWidget*>(w); };
    auto rename = [](const char* name) {
        return [name](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "Modify");
            EXPECT_EQ(Control<QLineEdit>(w, dialog_ids::kZarName)->text(), "TMS");
            auto* edit = Control<QLineEdit>(w, dialog_ids::kHtmlName);
            edit->setText(QString(26, 'y'));
            EXPECT_EQ(edit->text().size(), 25);
            edit->setText(QString::fromUtf8(name));
            static_cast<QDialog*>(w)->accept();
        };
    };
    // Enter on the second row opens Modify for it; OK with a new zoom stores both.
    ModalScript ok({
        [&](QWidget* w) {
            FontListWidget* d = list(w);
            EXPECT_EQ(d->windowTitle(), "Font List");
            QTreeWidget* rows = d->list();
            EXPECT_EQ(rows->headerItem()->text(0), "Zar Font");
            EXPECT_EQ(rows->headerItem()->text(1), "Html Font");
            EXPECT_EQ(rows->columnWidth(0), 60);
            EXPECT_EQ(rows->columnWidth(1), 110);
            EXPECT_EQ(rows->currentItem(), rows->topLevelItem(0));
            rows->setCurrentItem(rows->topLevelItem(1));
            QTest::keyClick(rows, Qt::Key_Return);
            EXPECT_EQ(rows->topLevelItem(1)->text(1), "Times New Roman");
            Control<QLineEdit>(d, dialog_ids::kZoom)->setText("2");
            d->accept();
        },
        rename("Times New Roman"),
    });
    Control<QPushButton>(&window, main_ids::kFontsList)->click();
    EXPECT_TRUE(ok.AllAnswered());
    EXPECT_EQ(settings_->ReadText("Font List", "2", ""), "TMS/Times New Roman");
    EXPECT_EQ(settings_->ReadText("Font List", "Zoom", ""), "2");

    // "&Modify" on the row, then Cancel: nothing stored.
    ModalScript cancel({
        [&](QWidget* w) {
            FontListWidget* d = list(w);
            d->list()->setCurrentItem(d->list()->topLevelItem(1));
            Control<QPushButton>(d, dialog_ids::kModifyButton)->click();
            EXPECT_EQ(d->list()->topLevelItem(1)->text(1), QString::fromUtf8("تایمز"));
            d->reject();
        },
        rename("تایمز"),
    });
    Control<QPushButton>(&window, main_ids::kFontsList)->click();
    EXPECT_TRUE(cancel.AllAnswered());
    EXPECT_EQ(settings_->ReadText("Font List", "2", ""), "TMS/Times New Roman");
}

// The font list that a conversion opens for fonts the map does not know. While it is open the
// run waits: no tick starts the next document, and "&Convert" stays disabled.
TEST_F(HalvoGuiTest, FontListDuringARunHoldsTheRun) {
    Write("docs/a.zar", Letter(0x41));
    Write("docs/b.zar", Letter(0x41));
    MainWindow window(*settings_, true);
    window.show();
    int shown = 0;
    auto* convert = Control<QPushButton>(&window, main_ids::kConvert);
    ModalScript script({
        // First document: held open for many ticks, then cancelled (nothing stored).
        [&](QWidget* w) {
            ++shown;
            auto* d = static_cast<FontListWidget*>(w);
            EXPECT_EQ(d->list()->topLevelItemCount(), 12);  // the template's twelve font codes
            EXPECT_EQ(d->list()->topLevelItem(0)->text(1), "LTS");
            QTimer::singleShot(200, d, [&, d] {
                EXPECT_FALSE(std::filesystem::exists(dir_ / "web/b.htm"));
                EXPECT_FALSE(convert->isEnabled());
                EXPECT_EQ(shown, 1);
                // The document's status and progress bar are up while it is converted.
                auto* status = Control<QLabel>(&window, main_ids::kStatus);
                EXPECT_EQ(status->text(), "Please wait ...");
                EXPECT_EQ(status->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
                EXPECT_TRUE(Control<QProgressBar>(&window, main_ids::kProgress)->isVisible());
                d->reject();
            });
        },
        // Second document: the map grew again; OK with a new name stores it.
        [&](QWidget* w) {
            ++shown;
            auto* d = static_cast<FontListWidget*>(w);
            d->list()->topLevelItem(0)->setText(1, "ignored");  // the rows show the model
            d->Modify();
        },
        [&](QWidget* w) {
            Control<QLineEdit>(w, dialog_ids::kHtmlName)->setText("Nazanin");
            static_cast<QDialog*>(w)->accept();
            QTimer::singleShot(0, [&] {
                auto* list = dynamic_cast<FontListWidget*>(QApplication::activeModalWidget());
                ASSERT_NE(list, nullptr);
                list->accept();
            });
        },
    });
    Convert(window, Path("docs/*.zar"), Path("web/*.htm"));
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Status(window), "2 File(s) converted");
    EXPECT_NE(Read("web/a.htm").find("face=LTS"), std::string::npos);
    EXPECT_NE(Read("web/b.htm").find("face=Nazanin"), std::string::npos);
    EXPECT_EQ(settings_->ReadText("Font List", "1", ""), "LTS/Nazanin");
}

// A dialog the user opens while a run goes on holds the run until it is closed: no document is
// converted underneath it.
TEST_F(HalvoGuiTest, ADialogOpenedDuringARunHoldsTheRun) {
    KnowEveryFont();
    Write("docs/a.zar", Letter(0x41));
    MainWindow window(*settings_, true);
    window.show();
    bool held = false;
    ModalScript script({[&](QWidget* w) {
        QTimer::singleShot(100, w, [&, w] {
            held = window.IsRunning() && !std::filesystem::exists(dir_ / "web/a.htm");
            static_cast<QDialog*>(w)->reject();
        });
    }});
    for (auto [id, name] : {std::pair{main_ids::kInput, "docs/*.zar"},
                            std::pair{main_ids::kOutput, "web/*.htm"}}) {
        Control<QLineEdit>(&window, id)->setText(QString::fromStdString(Path(name)));
    }
    Control<QPushButton>(&window, main_ids::kConvert)->click();
    Control<QPushButton>(&window, main_ids::kOptions)->click();  // before the run's first tick
    EXPECT_TRUE(held);
    ASSERT_TRUE(WaitUntil([&] { return !window.IsRunning(); }));
    EXPECT_EQ(Status(window), "1 File(s) converted");

    // Closing the window ends a run before its next document.
    std::filesystem::remove(dir_ / "web/a.htm");
    Control<QPushButton>(&window, main_ids::kConvert)->click();
    EXPECT_TRUE(window.IsRunning());
    Control<QPushButton>(&window, main_ids::kExit)->click();
    EXPECT_FALSE(window.IsRunning());
    QTest::qWait(50);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "web/a.htm"));
}

TEST_F(HalvoGuiTest, FileHeaderGoesToTheWindowOnOk) {
    KnowEveryFont();
    Write("docs/a.zar", Letter(0x41));
    MainWindow window(*settings_, true);
    window.show();
    const QString header = QString::fromUtf8("<html>\n<title>نامه</title>\n");
    ModalScript script({
        [&](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "File Header");
            auto* add = Control<QCheckBox>(w, dialog_ids::kAddToFile);
            auto* top = Control<QPlainTextEdit>(w, dialog_ids::kHeaderText);
            EXPECT_TRUE(add->isChecked());
            EXPECT_EQ(top->toPlainText().toStdString(),
                      "<html>\n<head>\n<meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=windows-1256\">\n</head>\n<body "
                      "bgcolor=ffffee leftmargin=15 rightmargin=15 bottommargin=15 "
                      "topmargin=0>\n<div dir=rtl>\n");
            top->setPlainText(header);
            add->click();
            EXPECT_FALSE(top->isEnabled());
            EXPECT_FALSE(Control<QPlainTextEdit>(w, dialog_ids::kFooterText)->isEnabled());
            add->click();
            EXPECT_TRUE(top->isEnabled());
            static_cast<QDialog*>(w)->accept();
        },
        [&](QWidget* w) {
            Control<QCheckBox>(w, dialog_ids::kAddToFile)->click();
            static_cast<QDialog*>(w)->reject();
        },
    });
    Control<QPushButton>(&window, main_ids::kHeader)->click();
    Control<QPushButton>(&window, main_ids::kHeader)->click();
    EXPECT_TRUE(script.AllAnswered());
    const std::string stored = "<html>\r\n<title>نامه</title>\r\n";
    EXPECT_EQ(settings_->ReadText("Herader", "Top file", ""), stored);
    EXPECT_EQ(settings_->ReadInt("Herader", "Add to file", -1), 1);

    Convert(window, Path("docs/a.zar"), Path("web/a.htm"));
    // The header typed in the window goes into the page's code page.
    const std::string page = "<html>\r\n<title>\xE4\xC7\xE3\xE5</title>\r\n";
    EXPECT_EQ(Read("web/a.htm").substr(0, page.size()), page);
}

// The kept paths go into the settings when the window closes and come back with the next one;
// the About box is one click away.
TEST_F(HalvoGuiTest, KeptPathsAndTheAboutBox) {
    {
        MainWindow window(*settings_, true);
        EXPECT_EQ(Control<QLineEdit>(&window, main_ids::kInput)->text(), "Input.txt");
        window.SetFileChooser([this](QWidget*, bool save, const QString&) {
            return QString::fromStdString(Path(save ? "web/out.htm" : "docs/in.zar"));
        });
        Control<QPushButton>(&window, main_ids::kBrowseInput)->click();
        Control<QPushButton>(&window, main_ids::kBrowseOutput)->click();
        EXPECT_EQ(Control<QLineEdit>(&window, main_ids::kInput)->text(), "in.zar");
        EXPECT_EQ(Control<QLineEdit>(&window, main_ids::kOutput)->text(), "out.htm");
        window.show();
        ModalScript about({[](QWidget* w) {
            EXPECT_EQ(w->windowTitle(), "About HalvoCon");
            EXPECT_EQ(w->objectName(), "100");
            EXPECT_NE(w->findChildren<QLabel*>().back()->text().indexOf(
                          "Halvo Converter  Version 1.0"),
                      -1);
            static_cast<QDialog*>(w)->accept();
        }});
        Control<QToolButton>(&window, main_ids::kAbout)->click();
        EXPECT_TRUE(about.AllAnswered());
        Control<QPushButton>(&window, main_ids::kExit)->click();
        EXPECT_FALSE(window.isVisible());
    }
    EXPECT_EQ(settings_->ReadText("Convert", "Input file", ""), Path("docs/in.zar"));
    EXPECT_EQ(settings_->ReadText("Convert", "Output file", ""), Path("web/out.htm"));
    MainWindow again(*settings_, true);
    EXPECT_EQ(Control<QLineEdit>(&again, main_ids::kOutput)->text(), "out.htm");
}

}  // namespace
