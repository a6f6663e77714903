// Batch scripts: how lines and fields are read, and what a run converts,
// counts and reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daluconvert/batch_page.h"
#include "daluconvert/batch_script.h"
#include "tests/daluconvert_test_folder.h"

namespace dalu {
namespace {

using testing::FolderBytes;
using testing::RecordingHost;
using testing::TestFolder;

const FolderBytes kIranSystem = {0x8D, 0xF3, 0x92, 0xA7, 0x20, 0xF9, 0x20, 0x81, 0x83,
                                 0x20, 'D', 'O', 'S', 0x20, 0xAB, 0xA8, 0x0D, 0x0A};

std::vector<ScriptLine> ReadAll(const std::string& script) {
    std::vector<ScriptLine> lines;
    ScriptReader reader(script);
    while (!reader.AtEnd()) lines.push_back(reader.Next());
    return lines;
}

// A line as "number|input|output|code|parameters", or "number|too few".
std::string Describe(const ScriptLine& line) {
    if (line.tooFewFields) return std::to_string(line.number) + "|too few";
    return std::to_string(line.number) + "|" + line.input + "|" + line.output + "|" + line.code +
           "|" + line.parameters;
}

TEST(DaluconvertBatchScript, LinesAndFields) {
    const std::string longName(300, 'n');
    struct Case {
        std::string script;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"a.txt b.txt K2D /m", {"1|a.txt|b.txt|K2D|/m"}},
        {"Input   Output   Converter   /F/M/E/A", {"1|Input|Output|Converter|/F/M/E/A"}},
        // Field 4 is the rest of the line, spaces included.
        {"a b K2D   /F  /m  ", {"1|a|b|K2D|/F  /m  "}},
        {"a b K2D", {"1|a|b|K2D|"}},
        {"a b K2D   ", {"1|a|b|K2D|"}},
        // Fewer than three fields.
        {"a b", {"1|too few"}},
        {"a b   \r\nc d K2D", {"1|too few", "2|c|d|K2D|"}},
        {"a", {"1|too few"}},
        // A space at the start makes field 1 empty; a tab belongs to a field.
        {" a b K2D", {"1||a|b|K2D"}},
        {"a\tb c K2D", {"1|a\tb|c|K2D|"}},
        // Lines end at CR LF, LF or CR; an empty line is a line; the end of
        // the script after a line end is no line.
        {"a b K2D\r\n\r\nc d E2I\r\n", {"1|a|b|K2D|", "2|too few", "3|c|d|E2I|"}},
        {"a b K2D\nc d E2I /a\n", {"1|a|b|K2D|", "2|c|d|E2I|/a"}},
        {"a b K2D\rc d E2I", {"1|a|b|K2D|", "2|c|d|E2I|"}},
        {"\r\n", {"1|too few"}},
        // No field is cut at the old widths.
        {longName + " b " + longName, {"1|" + longName + "|b|" + longName + "|"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines;
        for (const ScriptLine& line : ReadAll(c.script)) lines.push_back(Describe(line));
        EXPECT_EQ(lines, c.lines) << c.script;
    }
}

TEST(DaluconvertBatchScript, ParametersInAnyCaseAnywhere) {
    struct Case {
        const char* field;
        bool f, m, e, a;
    };
    const Case cases[] = {
        {"/F/M/E/A", true, true, true, true},
        {"/m", false, true, false, false},
        {"x /e y /A", false, false, true, true},
        {"/fa", true, false, false, false},
        {"F M E A", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const Case& c : cases) {
        const ScriptParameters p = ReadParameters(c.field);
        EXPECT_EQ(p.formatTags, c.f) << c.field;
        EXPECT_EQ(p.lineMode, c.m) << c.field;
        EXPECT_EQ(p.annotationsAtEnd, c.e) << c.field;
        EXPECT_EQ(p.arabic, c.a) << c.field;
    }
}

struct BatchRun {
    BatchRun(const TestFolder& folder, const std::string& script) : page(engine, host) {
        page.m_currentFolder = folder.dir().string();
        page.m_script = script;
        page.OnConvert();
    }
    ConversionEngine engine;
    RecordingHost host;
    CCBatchPage page;
};

const std::string kUnknown = "Error...|Error on line 1:\nFormat Type Hot Key not specified.";

TEST(DaluconvertBatchPage, ReportsWithTheirExactTexts) {
    TestFolder folder;
    folder.Write("a.txt", kIranSystem);
    folder.Write("b.txt", kIranSystem);
    struct Case {
        const char* what;
        std::string script;
        std::string status;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"the template line run unchanged", CCBatchPage::kTemplate, "Error... File(s) not found.",
         {"Error...|Error on line 1:\nFormat Type Hot Key not specified."}},
        {"an empty line between two good lines", "a.txt a.k I2K\r\n\r\nb.txt b.k I2K",
         "2 File(s) converted.",
         {"Error...|Error on line 2:\nInput string should have more than two parameters."}},
        {"unknown codes on lines 2 and 5",
         "a.txt a.k I2K\r\na.txt x Q2K\r\nb.txt b.k i2k\r\na.txt a.e I2E\r\nb.txt y XYZ\r\n",
         "3 file(s) converted and 2 file(s) not found.",
         {"Error...|Error on line 2, 5:\nFormat Type Hot Key not specified."}},
        {"both reports, the unknown codes first", "a.txt x Q2K\r\nb.txt\r\na.txt a.k I2K",
         "1 file(s) converted and 1 file(s) not found.",
         {"Error...|Error on line 1:\nFormat Type Hot Key not specified.",
          "Error...|Error on line 2:\nInput string should have more than two parameters."}},
        {"a file that is not there", "a.txt a.k I2K\r\nnone.txt n.k I2K",
         "1 file(s) converted and 1 file(s) not found.", {}},
        {"an empty script", "", "Error... File(s) not found.",
         {"Error...|Error on line 1:\nInput string should have more than two parameters."}},
    };
    for (const Case& c : cases) {
        BatchRun run(folder, c.script);
        EXPECT_EQ(run.page.m_status, c.status) << c.what;
        EXPECT_TRUE(run.page.m_statusVisible) << c.what;
        EXPECT_EQ(run.host.boxes, c.boxes) << c.what;
        EXPECT_TRUE(run.host.fileErrors.empty()) << c.what;
    }
}

TEST(DaluconvertBatchPage, ConvertsWithTheLinesConverterAndParameters) {
    TestFolder folder;
    folder.Write("a.txt", kIranSystem);
    folder.Write("in/one.txt", kIranSystem);
    // Sayeh text that comes out differently line by line than as a stream.
    folder.Write("in/two.txt", FolderBytes{0xD9, 0x90, 0xEA, 0xFC, 0x95, 0xA3, 0x0D, 0x0A});
    folder.Write("in/three.doc", kIranSystem);
    std::filesystem::create_directories(folder.Path("out"));
    BatchRun run(folder,
                 "a.txt b.txt K2W\r\n"
                 "in/*.txt out/*.txt S2K /m\r\n");
    EXPECT_EQ(run.page.m_status, "3 File(s) converted.");
    // K2W has no converter of its own: K2D2, then D22W, through a temporary
    // file that is gone.
    EXPECT_EQ(folder.Read("b.txt"), Expected(folder, "a.txt", {25, 53}));
    EXPECT_TRUE(folder.TempFolderEmpty());
    // Every text file of the folder, in line mode, with S2K (68).
    EXPECT_EQ(folder.Names("out"), (std::vector<std::string>{"one.txt", "two.txt"}));
    EXPECT_EQ(folder.Read("out/two.txt"), Expected(folder, "in/two.txt", {68}, true));
    EXPECT_NE(folder.Read("out/two.txt"), Expected(folder, "in/two.txt", {68}, false));
}

TEST(DaluconvertBatchPage, StarDotStarDropsTheFoundExtension) {
    TestFolder folder;
    folder.Write("in/REPORT.TXT", kIranSystem);
    folder.Write("in/A.B.TXT", kIranSystem);
    std::filesystem::create_directories(folder.Path("out"));
    BatchRun run(folder, "in/*.TXT out/*.* I2K");
    EXPECT_EQ(run.page.m_status, "2 File(s) converted.");
    EXPECT_EQ(folder.Names("out"), (std::vector<std::string>{"A.B", "REPORT"}));
}

TEST(DaluconvertBatchPage, AFailedFileIsReportedAndTheScriptGoesOn) {
    TestFolder folder;
    folder.Write("a.txt", kIranSystem);
    std::filesystem::create_directories(folder.Path("dir.k"));
    folder.Write("u.txt", std::string("\xD9\x8A \xD9\x83 \xDB\x8C\n"));  // yeh, kaf, Farsi yeh
    BatchRun run(folder,
                 "a.txt dir.k I2K\r\n"
                 "../" + folder.dir().filename().string() + "/u.txt u.a U2A\r\n"
                 "u.a u.ar A2U /a\r\n"
                 "u.a u.fa A2U\r\n");
    EXPECT_EQ(run.page.m_status, "3 File(s) converted.");
    EXPECT_EQ(run.page.m_lastRun.failed, 1);
    ASSERT_EQ(run.host.fileErrors.size(), 1u);
    EXPECT_NE(run.host.fileErrors[0].find("dir.k"), std::string::npos);

    // A script whose only file is found but cannot be written says so, not "not found".
    BatchRun alone(folder, "a.txt dir.k I2K\r\n");
    EXPECT_EQ(alone.page.m_status, "0 File(s) converted.");
    EXPECT_EQ(alone.host.fileErrors.size(), 1u);
    // "/A" keeps Arabic yeh and kaf; without it they come out Persian.
    EXPECT_EQ(folder.ReadText("u.ar"), "\xD9\x8A \xD9\x83 \xD9\x8A\n");
    EXPECT_EQ(folder.ReadText("u.fa"), "\xDB\x8C \xDA\xA9 \xDB\x8C\n");
}

}  // namespace
}  // namespace dalu
