// The window "Convert" on the offscreen platform: its controls, hover texts, commands, the
// texts that are not UTF-8, the log, its place in text.inf, and a long scan that is stopped.
// Every settings and log file lives in a scratch folder of the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include "convert/gui/convert_form.h"
#include "convert/gui/form_geometry.h"
#include "tests/gui/gui_test_support.h"

namespace dalu::gui {
namespace {

namespace fs = std::filesystem;
using gui_testing::BoxAnswerer;
using gui_testing::WaitUntil;

class ConvertFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dalu-convert-form-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        form_.reset();
        fs::remove_all(dir_);
    }

    ConvertWindow::Files Files() const {
        return {dir_ / "config" / "convert" / "text.inf", dir_ / "data" / "convert" / "proc.log"};
    }
    ConvertForm& Open(ConvertWindow::Files files) {
        form_ = std::make_unique<ConvertForm>(std::move(files));
        return *form_;
    }
    ConvertForm& Open() { return Open(Files()); }

    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    // What a user types: the box's text replaced, and the box marked as edited.
    static void Type(QPlainTextEdit* box, const QString& text) {
        box->setPlainText(text);
        box->document()->setModified(true);
    }
    static void Type(QLineEdit* box, const std::string& text) {
        box->setText(QString::fromStdString(text));
        box->setModified(true);
    }
    static void RunAndWait(ConvertForm& form, Control command) {
        form.Run(command);
        ASSERT_TRUE(WaitUntil([&] { return !form.IsRunning(); }));
    }
    static std::string Status(const ConvertForm& form) {
        return form.Label3()->text().toStdString();
    }

    fs::path dir_;
    std::unique_ptr<ConvertForm> form_;
};

TEST_F(ConvertFormTest, ControlsCaptionsAndStartWithoutSettings) {
    ConvertForm& form = Open();
    EXPECT_EQ(form.windowTitle(), "Convert");
    EXPECT_EQ(form.Check1()->text(), "M");
    EXPECT_EQ(form.Check2()->text(), "G");
    const char* captions[] = {">>", ">", ">>", ">", ">"};
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(form.Command(i)->text(), captions[i - 1]) << i;
    EXPECT_EQ(form.Frame1()->title(), "File Name");
    EXPECT_EQ(form.Text2()->toPlainText(), "Select a file...\n");
    EXPECT_EQ(form.Text6()->toPlainText(), "");
    EXPECT_EQ(form.Text2()->font().families().front(), "Tahoma");
    EXPECT_EQ(form.Label3()->font().families().front(), "Verdana");
    // No settings file: the root folder in both path boxes and the built-in rule; the
    // status line is emptied and the bar is at 0.
    EXPECT_EQ(form.Text1()->text(), "/");
    EXPECT_EQ(form.Text5()->text(), "/");
    EXPECT_EQ(form.Text3()->toPlainText(), "<align");
    EXPECT_EQ(form.Text4()->toPlainText(), "<p align");
    EXPECT_EQ(Status(form), "");
    EXPECT_EQ(form.Shape1()->value(), 0);
    EXPECT_FALSE(form.NoteLabel()->isVisibleTo(&form));
    // Each control is found by its name.
    for (Control id : {Control::Text1, Control::Text6, Control::Check2, Control::Command5}) {
        EXPECT_NE(form.control(id), nullptr);
    }
}

TEST_F(ConvertFormTest, HoverTextsInTheStatusLine) {
    ConvertForm& form = Open();
    // Each control shows its own text (the texts themselves are the model's, tested there).
    const Control controls[] = {Control::Check1,   Control::Check2,   Control::Command1,
                                Control::Command2, Control::Command3, Control::Command4,
                                Control::Command5, Control::Text1,    Control::Text2,
                                Control::Text3,    Control::Text4,    Control::Text5,
                                Control::Text6};
    for (Control control : controls) {
        QWidget* widget = form.control(control);
        ASSERT_NE(widget, nullptr);
        // Over a text window the pointer is over its viewport.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) widget = area->viewport();
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        EXPECT_EQ(Status(form), HoverText(control)) << widget->objectName().toStdString();
        EXPECT_FALSE(HoverText(control).empty());
    }
    // The check boxes show their state when clicked.
    form.Check1()->click();
    EXPECT_EQ(Status(form), "Search strings Must be in same case!");
    form.Check1()->click();
    EXPECT_EQ(Status(form), "Search strings can be in deferent cases!");
    form.Check2()->click();
    EXPECT_EQ(Status(form), "LOG all works in <proc.log>!");
    form.Check2()->click();
    EXPECT_EQ(Status(form), "Don't log anything - Do speed!");
}

TEST_F(ConvertFormTest, EnterInThePathBoxesViewsAndConvertsFileToFile) {
    WriteBytes(dir_ / "about1.txt", "<align=right>\r\n\u0633\u0644\u0627\u0645 <ALIGN>\r\n");
    ConvertForm& form = Open();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    Type(form.Text1(), Path("about1.txt"));
    form.Text1()->setFocus();
    // The focus selects the path and makes ">>" the default button.
    QApplication::processEvents();
    EXPECT_EQ(form.Text1()->selectedText(), form.Text1()->text());
    EXPECT_TRUE(form.Command(1)->isDefault());
    QTest::keyClick(form.Text1(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !form.IsRunning(); }));
    EXPECT_EQ(form.Frame1()->title(), "about1.txt");
    EXPECT_EQ(form.Text2()->toPlainText(),
              "<align=right>\n\u0633\u0644\u0627\u0645 <ALIGN>\n");
    EXPECT_FALSE(form.Text2()->isReadOnly());

    // Ctrl+A selects the whole text of a window.
    form.Text2()->setFocus();
    QTest::keyClick(form.Text2(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(form.Text2()->textCursor().selectedText().size(),
              form.Text2()->toPlainText().size());

    // Enter in the output box converts the input file into the output file.
    Type(form.Text5(), Path("out.txt"));
    form.Text5()->setFocus();
    EXPECT_TRUE(form.Command(3)->isDefault());
    EXPECT_FALSE(form.Command(1)->isDefault());
    QTest::keyClick(form.Text5(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return !form.IsRunning(); }));
    // The output ends as the input ends.
    EXPECT_EQ(ReadBytes(dir_ / "out.txt"),
              "<p align=right>\r\n\u0633\u0644\u0627\u0645 <p align>\r\n");
    EXPECT_EQ(Status(form), "Finished search");
    EXPECT_EQ(form.Shape1()->value(), form.Shape1()->maximum());

    // A missing input file is said in the left window.
    Type(form.Text1(), Path("none.txt"));
    RunAndWait(form, Control::Command1);
    EXPECT_EQ(form.Frame1()->title(), "No File");
    EXPECT_EQ(form.Text2()->toPlainText().toStdString(), Path("none.txt") + " doesn't exist.");
}

TEST_F(ConvertFormTest, RulesFromLeftToRightAndSaved) {
    ConvertForm& form = Open();
    const struct {
        const char* text;
        const char* find;
        const char* replace;
        bool matchCase;
        const char* result;
    } cases[] = {
        {"align ALIGN", "ALIGN", "P", false, "P P"},
        {"align ALIGN", "ALIGN", "P", true, "align P"},
        {"abcd", "ab\nabc", "X\nY", false, "Xcd"},
        {"abc axc abd", "a?c", "-", false, "- - abd"},
        {"\u0643\u062A\u0627\u0628 \u064A", "\u0643\n\u064A", "\u06A9\n\u06CC", false,
         "\u06A9\u062A\u0627\u0628 \u06CC"},
    };
    for (const auto& c : cases) {
        Type(form.Text2(), QString::fromUtf8(c.text));
        Type(form.Text3(), QString::fromUtf8(c.find));
        Type(form.Text4(), QString::fromUtf8(c.replace));
        form.Check1()->setChecked(c.matchCase);
        RunAndWait(form, Control::Command2);
        EXPECT_EQ(form.Text6()->toPlainText().toStdString(), c.result) << c.text << " / " << c.find;
        EXPECT_EQ(Status(form), "Finished search");
    }
    // The right window onto itself, then into the output file with one CR LF after it.
    Type(form.Text3(), "Y");
    Type(form.Text4(), "Z");
    RunAndWait(form, Control::Command4);
    EXPECT_EQ(form.Text6()->toPlainText().toStdString(), "\u06A9\u062A\u0627\u0628 \u06CC");
    Type(form.Text6(), "line 1\nline 2");
    Type(form.Text5(), Path("saved.txt"));
    RunAndWait(form, Control::Command5);
    EXPECT_EQ(ReadBytes(dir_ / "saved.txt"), "line 1\r\nline 2\r\n");
    EXPECT_EQ(Status(form), "Contents of right window saved into output file.");
    // An empty right window says so.
    Type(form.Text6(), "");
    RunAndWait(form, Control::Command4);
    EXPECT_EQ(form.Text6()->toPlainText(), "This is empty!");
}

// A file in code page 1256 cannot be shown as it is: it is shown read-only with a note, and
// every command keeps its bytes.
TEST_F(ConvertFormTest, TextThatIsNotUtf8KeepsItsBytes) {
    const std::string cp1256 = "\xD3\xE1\xC7\xE3 <align>\r\n\xCF\xE6\xD3\xCA\r\n";
    WriteBytes(dir_ / "cp1256.txt", cp1256);
    ConvertForm& form = Open();
    Type(form.Text1(), Path("cp1256.txt"));
    RunAndWait(form, Control::Command1);
    EXPECT_TRUE(form.Text2()->isReadOnly());
    EXPECT_FALSE(form.Text2()->toolTip().isEmpty());
    EXPECT_TRUE(form.NoteLabel()->isVisibleTo(&form));
    EXPECT_EQ(form.NoteLabel()->text().toStdString(), kNotUtf8);
    EXPECT_EQ(form.model().Text2, cp1256);

    const std::string converted = "\xD3\xE1\xC7\xE3 <p align>\r\n\xCF\xE6\xD3\xCA\r\n";
    RunAndWait(form, Control::Command2);
    EXPECT_EQ(form.model().Text6, converted);
    EXPECT_TRUE(form.Text6()->isReadOnly());
    Type(form.Text5(), Path("saved.txt"));
    RunAndWait(form, Control::Command5);
    EXPECT_EQ(ReadBytes(dir_ / "saved.txt"), converted + "\r\n");
    RunAndWait(form, Control::Command3);
    EXPECT_EQ(ReadBytes(dir_ / "saved.txt"), converted);
    // Viewing never touches the file.
    EXPECT_EQ(ReadBytes(dir_ / "cp1256.txt"), cp1256);
}

TEST_F(ConvertFormTest, LogOnShowsWhereItWentLogOffWritesNone) {
    const fs::path log = Files().log;
    ConvertForm& form = Open();
    Type(form.Text2(), "<align>");
    form.Check2()->click();
    RunAndWait(form, Control::Command2);
    EXPECT_TRUE(fs::exists(log));
    EXPECT_EQ(ReadBytes(log).rfind("Program Started\r\n", 0), 0u);
    EXPECT_EQ(form.NoteLabel()->text().toStdString(), "Log written to " + log.string());
    EXPECT_TRUE(form.NoteLabel()->isVisibleTo(&form));

    fs::remove(log);
    form.Check2()->click();
    RunAndWait(form, Control::Command2);
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(form.NoteLabel()->isVisibleTo(&form));

    // A search line without a replace line is noted too.
    Type(form.Text3(), "<align\nx");
    Type(form.Text4(), "<p align");
    RunAndWait(form, Control::Command2);
    EXPECT_EQ(form.NoteLabel()->text(),
              "Search line 2 has no replace line: what it finds is removed.");
}

TEST_F(ConvertFormTest, PlaceAndRulesGoThroughTextInf) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen->logicalDotsPerInchX(), dpiY = screen->logicalDotsPerInchY();
    const QRect available = screen->availableGeometry();
    {
        ConvertForm& form = Open();
        form.move(TwipsToPixels(600, dpiX), TwipsToPixels(450, dpiY));
        form.resize(TwipsToPixels(7200, dpiX), TwipsToPixels(6000, dpiY));
        Type(form.Text3(), "<align\n\u064A");
        Type(form.Text4(), "<p align\n\u06CC");
        form.close();
    }
    const std::string inf = ReadBytes(Files().settings);
    EXPECT_NE(inf.find("<FIND>\r\n<align\r\n\u064A\r\n</FIND>"), std::string::npos) << inf;
    EXPECT_NE(inf.find("<FL>\r\n 600 \r\n</FL>\r\n<FT>\r\n 450 \r\n</FT>\r\n"
                       "<FW>\r\n 7200 \r\n</FW>\r\n<FH>\r\n 6000 \r\n</FH>"),
              std::string::npos)
        << inf;
    {
        ConvertForm& form = Open();
        EXPECT_EQ(form.pos(), QPoint(TwipsToPixels(600, dpiX), TwipsToPixels(450, dpiY)));
        EXPECT_EQ(form.size(), QSize(TwipsToPixels(7200, dpiX), TwipsToPixels(6000, dpiY)));
        EXPECT_EQ(form.Text3()->toPlainText(), "<align\n\u064A");
    }

    // A place off every screen comes back onto the screen; a window too small for its
    // controls takes the smallest size the window keeps.
    ConvertSettings settings = DefaultSettings();
    settings.geometry = {-30000, 30000, 1000, 1000};
    const platform::Status written = WriteSettingsFile(Files().settings, settings);
    ASSERT_TRUE(written.ok()) << written;
    ConvertForm& form = Open();
    EXPECT_TRUE(available.contains(QRect(form.pos(), form.size()))) << form.pos().x();
    EXPECT_EQ(form.size(), QSize(TwipsToPixels(5640, dpiX), TwipsToPixels(5745, dpiY))
                               .boundedTo(available.size()));
}

TEST(ConvertFormGeometry, TwipsAndPixels) {
    EXPECT_EQ(TwipsToPixels(1440, 96), 96);
    EXPECT_EQ(TwipsToPixels(9600, 96), 640);
    EXPECT_EQ(TwipsToPixels(9600, 144), 960);
    EXPECT_EQ(PixelsToTwips(640, 96), 9600);
    EXPECT_EQ(PixelsToTwips(-10, 96), -150);
    // text.inf holds 16-bit numbers.
    EXPECT_EQ(PixelsToTwips(5000, 96), 32767);
    EXPECT_EQ(PixelsToTwips(-5000, 96), -32768);
    for (int px : {0, 1, 7, 333, 1919}) EXPECT_EQ(TwipsToPixels(PixelsToTwips(px, 120), 120), px);

    const QList<QRect> screens = {QRect(0, 0, 800, 600), QRect(800, 0, 1024, 768)};
    const struct {
        QRect window;
        QRect placed;
    } cases[] = {
        {QRect(10, 20, 300, 200), QRect(10, 20, 300, 200)},         // on the first screen
        {QRect(900, 100, 300, 200), QRect(900, 100, 300, 200)},     // on the second
        {QRect(-2000, 5000, 300, 200), QRect(0, 400, 300, 200)},    // off both: the first
        {QRect(700, 500, 300, 200), QRect(800, 500, 300, 200)},     // mostly on the second
        {QRect(-2000, -100, 2900, 2000), QRect(0, 0, 800, 600)},    // too big: made smaller
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClampToScreens(c.window, screens), c.placed) << c.window.x();
    }
}

TEST_F(ConvertFormTest, BothRowsKeepOneSplit) {
    ConvertForm& form = Open();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QSplitterHandle* handle = form.Picture1()->handle(1);
    const QPoint middle = handle->rect().center();
    const int width = form.Picture1()->handleWidth();
    QTest::mousePress(handle, Qt::LeftButton, {}, middle);
    EXPECT_GT(form.Picture1()->handleWidth(), width);  // widened while it is held
    QTest::mouseMove(handle, middle + QPoint(-60, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, middle + QPoint(-60, 0));
    QApplication::processEvents();
    EXPECT_EQ(form.Picture1()->handleWidth(), width);
    EXPECT_NE(form.Picture1()->sizes().front(), form.Picture1()->sizes().back());
    EXPECT_EQ(form.lowerSplitter()->sizes(), form.Picture1()->sizes());
}

// A scan long enough to watch: every position tries a hundred rules that fail at their last
// character, each step written to a log that goes nowhere.
TEST_F(ConvertFormTest, LongScanShowsProgressAndStops) {
    ConvertWindow::Files files = Files();
    files.log = "/dev/null";
    ConvertForm& form = Open(files);
    QString rules;
    for (int i = 0; i < 100; ++i) rules += QString(20, 'a') + "#" + QString::number(i) + "\n";
    Type(form.Text3(), rules);
    Type(form.Text4(), "x");
    QString line = QString(99, 'a') + "\n";
    Type(form.Text2(), line.repeated(2000));
    Type(form.Text6(), "kept");
    form.Check2()->click();

    form.Run(Control::Command2);
    ASSERT_TRUE(form.IsRunning());
    EXPECT_FALSE(form.Command(2)->isEnabled());
    EXPECT_TRUE(form.StopButton()->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return form.Shape1()->value() > 0 || !form.IsRunning(); }));
    ASSERT_TRUE(form.IsRunning()) << "the scan ended before it could be watched";
    EXPECT_EQ(Status(form), "Searching strings...");

    QTest::keyClick(&form, Qt::Key_Escape);
    ASSERT_TRUE(WaitUntil([&] { return !form.IsRunning(); }));
    EXPECT_EQ(Status(form), kStatusStopped);
    EXPECT_EQ(form.Text6()->toPlainText(), "kept");
    EXPECT_EQ(form.Shape1()->value(), 0);
    EXPECT_TRUE(form.Command(2)->isEnabled());

    // Closing the window during a scan stops it and still keeps the settings.
    form.Run(Control::Command2);
    form.close();
    EXPECT_FALSE(form.IsRunning());
    EXPECT_TRUE(fs::exists(Files().settings));
}

// Settings that cannot be written are said in a box when the window closes.
TEST_F(ConvertFormTest, SettingsThatCannotBeWrittenAreSaid) {
    WriteBytes(dir_ / "file", "");
    ConvertForm& form = Open({dir_ / "file" / "text.inf", dir_ / "proc.log"});
    BoxAnswerer answerer;
    form.close();
    ASSERT_EQ(answerer.boxes().size(), 1u);
    EXPECT_EQ(answerer.boxes().front().caption, "Convert");
    EXPECT_NE(answerer.boxes().front().text.find("file"), std::string::npos);
}

}  // namespace
}  // namespace dalu::gui
