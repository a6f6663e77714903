// The converter's window driven as a user drives it: clicks on the coding buttons, a
// conversion on each page, the boxes of a failed run, context help and the kept settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "daluconvert/conversion_job.h"
#include "daluconvert/gui/main_window.h"
#include "engine/registry.h"
#include "tests/gui/gui_test_support.h"

namespace {

using namespace dalu;
using dalu::gui::MainWindow;
using dalu::gui_testing::BoxAnswerer;
using dalu::gui_testing::WaitUntil;
using Bytes = std::vector<char>;

// A line of IranSystem text: Persian words with tails, digits and Latin.
const Bytes kIranSystemLine = {'\x8D', '\xF3', '\x92', '\xA7', ' ', '\xF9', ' ', '\x81', '\x83',
                           ' ',    'D',    'O',    'S',    ' ', '\xAB', '\xA8', '\r', '\n'};

// A scratch folder with the window's settings file in it, and the help pages of the source
// tree as the program's folder.
class WindowTest : public ::testing::Test {
protected:
    WindowTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-window-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "tmp");
        ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
        settings_ = std::make_unique<platform::Settings>(
            platform::Settings::InFile(dir_ / "daluconvert.conf"));
    }
    ~WindowTest() override {
        ::unsetenv("TMPDIR");
        std::filesystem::remove_all(dir_);
    }

    std::unique_ptr<MainWindow> Open() {
        auto window = std::make_unique<MainWindow>(engine_, *settings_,
                                                   QString(DALU_SOURCE_DIR "/daluconvert/help"));
        window->show();
        return window;
    }
    void ReopenSettings() {
        settings_.reset();
        settings_ = std::make_unique<platform::Settings>(
            platform::Settings::InFile(dir_ / "daluconvert.conf"));
    }

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
    void Write(const std::string& name, const Bytes& bytes) const {
        std::filesystem::create_directories(Path(name).parent_path());
        std::ofstream(Path(name), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    Bytes Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    // What the engine itself writes for `input` with `plan`.
    Bytes Expected(const std::string& input, ConversionPlan plan, ConversionOptions options) {
        ConversionEngine engine;
        const auto out = Path("expected.out");
        EXPECT_TRUE(RunPlan(engine, plan, Path(input), out, options).ok());
        Bytes bytes = Read("expected.out");
        std::filesystem::remove(out);
        return bytes;
    }

    template <typename Widget>
    static Widget* Control(QWidget* in, int id) {
        auto* widget = in->findChild<Widget*>(QString::number(id));
        EXPECT_NE(widget, nullptr) << id;
        return widget;
    }
    static void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    static QRadioButton* SourceButton(QWidget* page, EncodingIndex index) {
        return Control<QRadioButton>(page, kCodingButtons[static_cast<std::size_t>(index)].sourceId);
    }
    static QRadioButton* TargetButton(QWidget* page, EncodingIndex index) {
        return Control<QRadioButton>(page, kCodingButtons[static_cast<std::size_t>(index)].targetId);
    }
    static void WaitForRun(MainWindow& window) {
        ASSERT_TRUE(WaitUntil([&] { return !window.IsRunning(); }));
    }

    std::filesystem::path dir_;
    ConversionEngine engine_;
    std::unique_ptr<platform::Settings> settings_;
};

constexpr EncodingIndex kDalu = 1, kApple = 4, kWord6 = 6, kZarnegar = 10, kIranSystem = 11,
                        kKateb = 5;

// Which option boxes show, and whether the mirror box can be changed, after clicks on a source
// and a target.
TEST_F(WindowTest, CodingClicksShowTheOptionBoxesOfThePair) {
    struct Case {
        EncodingIndex source, target;
        bool mirror, mirrorEnabled, defaultFormat, annotate, arabic;
    };
    const Case cases[] = {
        // source       target     mirror enabled format annotate arabic
        {kDalu2,        kDalu,     true,  true,   false, false,   false},
        {kWord6,        kDalu2,    true,  false,  false, false,   false},
        {kZarnegar,     kDalu2,    false, false,  true,  true,    false},
        {kDalu,         kZarnegar, true,  true,   false, false,   false},
        {kKateb,        kZarnegar, false, true,   true,  false,   false},
        {kApple,        kDalu2,    true,  false,  false, false,   true},
        {kDalu,         kApple,    true,  true,   false, false,   true},
        {kZarnegar,     kApple,    false, false,  true,  true,    false},
    };
    auto window = Open();
    QWidget* page = window->filePage();
    for (const Case& c : cases) {
        const std::string pair = std::to_string(c.source) + "->" + std::to_string(c.target);
        Click(TargetButton(page, c.target));
        Click(SourceButton(page, c.source));
        EXPECT_EQ(Control<QCheckBox>(page, 1069)->isVisible(), c.mirror) << pair;
        EXPECT_EQ(Control<QCheckBox>(page, 1069)->isEnabled(), c.mirrorEnabled) << pair;
        EXPECT_EQ(Control<QCheckBox>(page, 1070)->isVisible(), c.defaultFormat) << pair;
        EXPECT_EQ(Control<QCheckBox>(page, 1090)->isVisible(), c.annotate) << pair;
        EXPECT_EQ(Control<QCheckBox>(page, 32780)->isVisible(), c.arabic) << pair;
        EXPECT_FALSE(Control<QLineEdit>(page, 1036)->isVisible()) << pair;
    }
}

// A stream coding sets the mirror box and locks it; a coding of visual lines frees it again,
// still set; a box cleared by hand is read back from the control.
TEST_F(WindowTest, MirrorBoxIsLockedByAStreamSourceAndKeptAfter) {
    auto window = Open();
    QWidget* page = window->filePage();
    auto* mirror = Control<QCheckBox>(page, 1069);
    Click(SourceButton(page, kDalu));
    mirror->setChecked(false);
    Click(SourceButton(page, kWord6));
    EXPECT_TRUE(mirror->isChecked());
    EXPECT_FALSE(mirror->isEnabled());
    Click(SourceButton(page, kDalu));
    EXPECT_TRUE(mirror->isChecked());
    EXPECT_TRUE(mirror->isEnabled());
    mirror->setChecked(false);
    Click(TargetButton(page, kKateb));
    EXPECT_FALSE(window->filePage()->model().m_mirror);
}

// Names typed into the page, Convert, and the converted files with the count in the status
// line; Convert is disabled while the run lasts.
TEST_F(WindowTest, SinglePageConvertsTheMatchesOnAWorkerThread) {
    for (const char* name : {"in/a.txt", "in/b.txt", "in/c.txt"}) Write(name, kIranSystemLine);
    auto window = Open();
    QWidget* page = window->filePage();
    Click(SourceButton(page, kIranSystem));
    Click(TargetButton(page, kKateb));
    Control<QLineEdit>(page, 1007)->setText(QString::fromStdString(Path("in/*.txt").string()));
    Control<QLineEdit>(page, 1010)->setText(QString::fromStdString(Path("out/*.*").string()));
    std::filesystem::create_directories(Path("out"));
    auto* convert = Control<QPushButton>(page, 1034);
    Click(convert);
    EXPECT_FALSE(convert->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(window->batchPage(), 1035)->isEnabled());
    WaitForRun(*window);
    EXPECT_TRUE(convert->isEnabled());
    auto* status = Control<QLineEdit>(page, 1036);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->text(), "3 File(s) converted.");
    // IranSystem to Kateb has a converter of its own: one pass, in blocks (mirror set).
    const Bytes expected = Expected("in/a.txt", PlanForPair(kIranSystem, kKateb), {});
    EXPECT_NE(expected, kIranSystemLine);
    for (const char* name : {"out/a.txt", "out/b.txt", "out/c.txt"}) {
        EXPECT_EQ(Read(name), expected) << name;
    }
}

// Auto through the window: the guess shows as the name is typed, a clear one converts with the
// guessed coding, an unclear one shows the ranking in a box and converts nothing.
TEST_F(WindowTest, SinglePageAutoShowsTheGuessAndConvertsWithIt) {
    constexpr EncodingIndex kArabicWin = 9;
    std::filesystem::copy_file(DALU_SOURCE_DIR "/samples/sample-cp1256.txt", Path("sample.txt"));
    Write("kateb.txt", Expected("sample.txt", PlanForPair(kArabicWin, kKateb), {}));
    Write("latin.txt", Bytes{'a', 'b', 'c', '\n'});
    auto window = Open();
    QWidget* page = window->filePage();
    auto* guess = Control<QLabel>(page, 1075);
    EXPECT_FALSE(guess->isVisible());
    Click(Control<QRadioButton>(page, 1074));
    Click(TargetButton(page, kArabicWin));
    EXPECT_TRUE(guess->isVisible());
    auto* input = Control<QLineEdit>(page, 1007);
    const auto type = [&](const std::string& name) {
        input->clear();
        QTest::keyClicks(input, QString::fromStdString(Path(name).string()));
    };
    type("kateb.txt");
    EXPECT_EQ(guess->text(), "kateb 1.00");
    Control<QLineEdit>(page, 1010)->setText(QString::fromStdString(Path("out.txt").string()));
    Click(Control<QPushButton>(page, 1034));
    WaitForRun(*window);
    EXPECT_EQ(Control<QLineEdit>(page, 1036)->text(), "1 File(s) converted.");
    EXPECT_EQ(Read("out.txt"), Expected("kateb.txt", PlanForPair(kKateb, kArabicWin), {}));
    EXPECT_TRUE(Control<QRadioButton>(page, 1074)->isChecked());

    type("latin.txt");
    EXPECT_TRUE(guess->text().startsWith("arabicwin/")) << guess->text().toStdString();
    Control<QLineEdit>(page, 1010)->setText(QString::fromStdString(Path("out2.txt").string()));
    BoxAnswerer answerer;
    Click(Control<QPushButton>(page, 1034));
    WaitForRun(*window);
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].caption, "Auto");
    EXPECT_NE(answerer.boxes()[0].text.find("not clear: arabicwin/"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(Path("out2.txt")));

    // A coding clicked hides the guess.
    Click(SourceButton(page, kKateb));
    EXPECT_FALSE(guess->isVisible());
}

TEST_F(WindowTest, SinglePageReportsNothingFound) {
    auto window = Open();
    QWidget* page = window->filePage();
    Control<QLineEdit>(page, 1007)->setText(QString::fromStdString(Path("none*.txt").string()));
    Click(Control<QPushButton>(page, 1034));
    WaitForRun(*window);
    EXPECT_EQ(Control<QLineEdit>(page, 1036)->text(), "Error... File(s) not found.");
}

// An output that cannot be written: the file-error box, answered; the file is not counted.
TEST_F(WindowTest, SinglePageShowsTheFileErrorBox) {
    Write("a.txt", kIranSystemLine);
    auto window = Open();
    QWidget* page = window->filePage();
    Click(SourceButton(page, kIranSystem));
    Click(TargetButton(page, kKateb));
    Control<QLineEdit>(page, 1007)->setText(QString::fromStdString(Path("a.txt").string()));
    Control<QLineEdit>(page, 1010)->setText(
        QString::fromStdString(Path("no such folder/a.k").string()));
    BoxAnswerer answerer;
    Click(Control<QPushButton>(page, 1034));
    WaitForRun(*window);
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].caption, "Dalu Converter 1.50");
    EXPECT_NE(answerer.boxes()[0].text.find("no such folder"), std::string::npos);
    EXPECT_EQ(Control<QLineEdit>(page, 1036)->text(), "0 File(s) converted.");
}

// A script typed into the batch page: its good line converts, its bad lines are reported in
// boxes with the caption "Error...", and the status line counts both.
TEST_F(WindowTest, BatchPageRunsAScriptAndReportsItsBadLines) {
    Write("in/one.txt", kIranSystemLine);
    Write("in/two.txt", kIranSystemLine);
    std::filesystem::create_directories(Path("out"));
    auto window = Open();
    window->tabs()->setCurrentIndex(1);
    QWidget* page = window->batchPage();
    window->batchPage()->model().m_currentFolder = dir_.string();
    auto* script = Control<QPlainTextEdit>(page, 1021);
    EXPECT_EQ(script->toPlainText(), "Input   Output   Converter   /F/M/E/A");
    script->setPlainText("in/*.txt out/*.txt S2K /m\n\nin/x.txt out/x.txt Q2K\nnone.txt n.k I2K");
    BoxAnswerer answerer;
    Click(Control<QPushButton>(page, 1035));
    WaitForRun(*window);
    EXPECT_EQ(Control<QLineEdit>(page, 1036)->text(),
              "2 file(s) converted and 2 file(s) not found.");
    ASSERT_EQ(answerer.boxes().size(), 2u);
    EXPECT_EQ(answerer.boxes()[0].caption, "Error...");
    EXPECT_EQ(answerer.boxes()[0].text, "Error on line 3:\nFormat Type Hot Key not specified.");
    EXPECT_EQ(answerer.boxes()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(answerer.boxes()[1].text,
              "Error on line 2:\nInput string should have more than two parameters.");
    ConversionOptions lineMode;
    lineMode.lineMode = true;
    EXPECT_EQ(Read("out/one.txt"), Expected("in/one.txt", *PlanForCode("S2K"), lineMode));
    EXPECT_EQ(Read("out/two.txt"), Read("out/one.txt"));
}

TEST_F(WindowTest, BatchTemplateLineNamesNoConverter) {
    auto window = Open();
    window->tabs()->setCurrentIndex(1);
    BoxAnswerer answerer;
    Click(Control<QPushButton>(window->batchPage(), 1035));
    WaitForRun(*window);
    EXPECT_EQ(Control<QLineEdit>(window->batchPage(), 1036)->text(),
              "Error... File(s) not found.");
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes()[0].text, "Error on line 1:\nFormat Type Hot Key not specified.");
}

// Closing the window during a long run stops it: the window closes when the run has ended,
// and the old output is still there, unchanged, with no scratch file left.
TEST_F(WindowTest, ClosingDuringARunStopsItAndKeepsTheOldOutput) {
    Bytes big;
    for (int i = 0; i < 200000; ++i) big.insert(big.end(), kIranSystemLine.begin(), kIranSystemLine.end());
    Write("big.txt", big);
    Write("big.out", {'o', 'l', 'd'});
    auto window = Open();
    QWidget* page = window->filePage();
    Click(SourceButton(page, kIranSystem));
    Click(TargetButton(page, kWord6));  // two passes through a scratch file
    Control<QLineEdit>(page, 1007)->setText(QString::fromStdString(Path("big.txt").string()));
    Control<QLineEdit>(page, 1010)->setText(QString::fromStdString(Path("big.out").string()));
    Click(Control<QPushButton>(page, 1034));
    ASSERT_TRUE(window->IsRunning());
    window->close();
    EXPECT_TRUE(window->isVisible());  // not before the run has stopped
    WaitForRun(*window);
    ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
    EXPECT_EQ(Read("big.out"), (Bytes{'o', 'l', 'd'}));
    EXPECT_TRUE(std::filesystem::is_empty(Path("tmp")));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
        names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"big.out", "big.txt", "daluconvert.conf", "tmp"}));
}

// Every row of the context-help table reaches its topic through its control in the window.
TEST_F(WindowTest, EveryContextHelpRowHasItsControl) {
    auto window = Open();
    for (const ContextHelpRow& row : ContextHelpTable()) {
        for (const HelpTarget& target : row.targets) {
            const std::string what = "row " + std::to_string(row.row) + ", id " +
                                     std::to_string(target.id);
            QWidget* page = target.part == WindowPart::BatchPage
                                ? static_cast<QWidget*>(window->batchPage())
                                : window->filePage();
            window->tabs()->setCurrentWidget(page);
            QWidget* control = nullptr;
            QPoint pos;
            if (target.id == main_ids::kSingleTab || target.id == main_ids::kBatchTab) {
                QTabBar* bar = window->tabs()->tabBar();
                control = bar;
                pos = bar->mapTo(window.get(),
                                 bar->tabRect(target.id == main_ids::kSingleTab ? 0 : 1).center());
            } else {
                // The frame's controls are those outside both pages ("&Arabic" on the
                // single page and the Arabic help button share an id).
                QWidget* in = target.part == WindowPart::Frame ? window.get() : page;
                for (QWidget* w : in->findChildren<QWidget*>(QString::number(target.id))) {
                    const bool onPage = window->filePage()->isAncestorOf(w) ||
                                        window->batchPage()->isAncestorOf(w);
                    if (onPage == (target.part != WindowPart::Frame)) control = w;
                }
                ASSERT_NE(control, nullptr) << what;
                control->show();  // an option box the coding pair hides
                pos = control->mapTo(window.get(), control->rect().center());
            }
            const auto found = window->TargetAt(window->childAt(pos), pos);
            ASSERT_TRUE(found) << what;
            EXPECT_EQ(found->id, target.id) << what;
            const auto foundRow = CCMainPage::RowFor(*found, window->ShownPage());
            ASSERT_TRUE(foundRow) << what;
            EXPECT_EQ(foundRow->topic, row.topic) << what;
            EXPECT_EQ(foundRow->show, row.show) << what;
        }
    }
}

// Help, then a click on the input name: its topic opens in the help window and help mode ends;
// the click does not reach the control. Esc ends help mode without help; F1 opens the contents.
TEST_F(WindowTest, HelpModeShowsTheTopicOfTheClickedControl) {
    auto window = Open();
    auto* help = Control<QToolButton>(window.get(), main_ids::kHelp);
    Click(help);
    EXPECT_TRUE(window->model().m_helpMode);
    EXPECT_TRUE(window->helpMode()->active());
    auto* input = Control<QLineEdit>(window->filePage(), 1007);
    // The pointer shows which controls have help.
    QTest::mouseMove(input);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QTest::mouseMove(Control<QWidget>(window->filePage(), 1014));
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WhatsThisCursor);
    Click(input);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(window->model().m_helpMode);
    EXPECT_FALSE(window->helpMode()->active());
    EXPECT_TRUE(window->helpViewer()->isVisible());
    EXPECT_EQ(window->helpViewer()->topic(), 51013);
    EXPECT_NE(window->helpViewer()->browser()->toPlainText().size(), 0);
    window->helpViewer()->close();

    Click(help);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->helpMode()->active());
    EXPECT_FALSE(window->model().m_helpMode);
    EXPECT_TRUE(window->isVisible());  // Esc does not close the window

    // A click on a spot without help only ends help mode.
    Click(help);
    Click(Control<QWidget>(window->filePage(), 1014));
    EXPECT_FALSE(window->helpMode()->active());
    EXPECT_FALSE(window->helpViewer()->isVisible());

    window->tabs()->setCurrentIndex(1);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window->findChild<QWidget*>("1021"), Qt::Key_F1);
    EXPECT_EQ(window->helpViewer()->topic(), 51001);
}

// The chosen help language is kept: Arabic chosen and the window closed, the next window
// shows Arabic checked and opens the Arabic pages.
TEST_F(WindowTest, HelpLanguageIsKeptBetweenRuns) {
    {
        auto window = Open();
        EXPECT_TRUE(Control<QToolButton>(window.get(), main_ids::kFarsi)->isChecked());
        Click(Control<QToolButton>(window.get(), main_ids::kArabic));
        EXPECT_FALSE(Control<QToolButton>(window.get(), main_ids::kFarsi)->isChecked());
        window->close();
    }
    ReopenSettings();
    EXPECT_EQ(settings_->ReadInt("Help", "Language", -1), 1);
    EXPECT_EQ(settings_->ReadText("Help", "File Name", ""), "ArabDalu.Hlp");
    auto window = Open();
    EXPECT_TRUE(Control<QToolButton>(window.get(), main_ids::kArabic)->isChecked());
    EXPECT_FALSE(Control<QToolButton>(window.get(), main_ids::kEnglish)->isChecked());
    EXPECT_EQ(window->model().OnF1().folder, "ar");
}

// The tooltips and captions a user reads.
TEST_F(WindowTest, ToolbarAndFrameTexts) {
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), "Dalu Converter 1.50");
    EXPECT_EQ(window->tabs()->tabText(0), "Single Converter");
    EXPECT_EQ(window->tabs()->tabText(1), "Batch Conversion");
    EXPECT_EQ(Control<QPushButton>(window.get(), main_ids::kExit)->text(), "E&xit");
    const std::pair<int, const char*> tips[] = {{32772, "About"},  {32776, "Help( F1 )"},
                                                {32780, "Arabic"}, {32781, "Farsi"},
                                                {32783, "English"}};
    for (const auto& [id, tip] : tips) {
        EXPECT_EQ(Control<QToolButton>(window.get(), id)->toolTip(), tip) << id;
    }
}

// The browse buttons open file dialogs with the page's filters; the chosen file's name goes
// into the box (replacing what was typed) and its full path is kept.
TEST_F(WindowTest, BrowseButtonsTakeTheChosenFile) {
    Write("in/LETTER.TXT", kIranSystemLine);
    auto window = Open();
    QWidget* page = window->filePage();
    const struct {
        int button, edit;
        QStringList filters;
        QString suffix;
        std::string chosen;
    } cases[] = {
        {1059, 1007,
         {"All Files (*)", "Text Files (*.txt)", "document Files (*.doc)", "Html Files (*.htm)"},
         "", Path("in/LETTER.TXT").string()},
        {1060, 1010, {"All Files (*)"}, "txt", Path("in/out.k").string()},
    };
    for (const auto& c : cases) {
        Control<QLineEdit>(page, c.edit)->setText("typed");
        QStringList filters;
        QString suffix;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            suffix = dialog->defaultSuffix();
            dialog->selectFile(QString::fromStdString(c.chosen));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Click(Control<QPushButton>(page, c.button));
        EXPECT_EQ(filters, c.filters) << c.button;
        EXPECT_EQ(suffix, c.suffix) << c.button;
        EXPECT_EQ(Control<QLineEdit>(page, c.edit)->text().toStdString(),
                  std::filesystem::path(c.chosen).filename().string())
            << c.button;
    }
    EXPECT_EQ(window->filePage()->model().m_inputPath, Path("in/LETTER.TXT").string());
    EXPECT_EQ(window->filePage()->model().m_outputPath, Path("in/out.k").string());
}

// The About button opens the About dialog, modal; OK closes it.
TEST_F(WindowTest, AboutShowsTheVersion) {
    auto window = Open();
    QString title, text;
    QTimer::singleShot(0, [&] {
        QWidget* about = QApplication::activeModalWidget();
        ASSERT_NE(about, nullptr);
        title = about->windowTitle();
        for (auto* label : about->findChildren<QLabel*>()) text += label->text();
        QTest::keyClick(about, Qt::Key_Return);
    });
    Click(Control<QToolButton>(window.get(), main_ids::kAbout));
    EXPECT_EQ(title, "About Dalu Converter");
    EXPECT_TRUE(text.contains("Dalu Converter :  Version 1.50"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
