// The single-file page as a window drives it: the option boxes per pair of
// codings, its settings, and conversions over the files a pattern finds.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "daluconvert/file_page.h"
#include "daluconvert/mirror.h"
#include "platform/settings.h"
#include "tests/daluconvert_test_folder.h"

namespace dalu {
namespace {

using testing::CountingBar;
using testing::FolderBytes;
using testing::RecordingHost;
using testing::TestFolder;

// A line of IranSystem text: Persian words with tails, digits and Latin.
const FolderBytes kIranSystem = {0x8D, 0xF3, 0x92, 0xA7, 0x20, 0xF9, 0x20, 0x81, 0x83,
                                 0x20, 'D', 'O', 'S', 0x20, 0xAB, 0xA8, 0x0D, 0x0A};

FolderBytes Repeat(const FolderBytes& text, std::size_t times) {
    FolderBytes all;
    for (std::size_t i = 0; i < times; ++i) all.insert(all.end(), text.begin(), text.end());
    return all;
}

TEST(DaluconvertFilePage, OptionBoxesFollowTheCodingPair) {
    constexpr int kDalu2 = 0, kDalu = 1, kErab = 2, kApple = 4, kKateb = 5, kWord6 = 6, kWord7 = 7,
                  kMls = 8, kArabic = 9, kZarnegar = 10, kIran = 11, kUtf8 = 12;
    struct Case {
        int source;
        int target;
        bool arabic;         // "&Arabic" shown
        bool format;         // "Default &Format" shown (and "Mi&rror Image" hidden)
        bool mirrorEnabled;  // disabled means set
        bool annotate;       // "Anotate end of file" shown
    };
    const Case cases[] = {
        {kDalu2, kDalu, false, false, true, false},
        {kIran, kKateb, false, false, true, false},
        {kApple, kDalu2, true, false, false, false},
        {kDalu, kApple, true, false, true, false},
        {kZarnegar, kApple, false, true, false, true},
        {kZarnegar, kDalu2, false, true, false, true},
        {kDalu, kZarnegar, false, false, true, false},
        {kErab, kZarnegar, false, false, true, false},
        {kApple, kZarnegar, true, false, false, false},
        {kDalu2, kZarnegar, false, true, true, false},
        {kIran, kZarnegar, false, true, true, false},
        {kWord6, kDalu2, false, false, false, false},
        {kWord7, kDalu2, false, false, false, false},
        {kMls, kDalu2, false, false, false, false},
        {kArabic, kDalu2, false, false, false, false},
        // UTF-8 is read as a stream like ArabicWin, and written with Persian
        // or Arabic letters as "&Arabic" says.
        {kUtf8, kIran, false, false, false, false},
        {kIran, kUtf8, true, false, true, false},
    };
    for (const Case& c : cases) {
        ConversionEngine engine;
        RecordingHost host;
        CCFilePage page(engine, host);
        page.m_mirror = false;
        page.m_defaultFormat = true;
        page.m_statusVisible = true;
        page.m_target = c.target;
        page.OnSourceClicked(c.source);
        const std::string pair = std::to_string(c.source) + " -> " + std::to_string(c.target);
        EXPECT_EQ(page.m_arabicVisible, c.arabic) << pair;
        EXPECT_EQ(page.m_defaultFormatVisible, c.format) << pair;
        EXPECT_EQ(page.m_mirrorVisible, !c.format) << pair;
        EXPECT_EQ(page.m_defaultFormat, c.format) << pair << ": cleared when hidden";
        EXPECT_EQ(page.m_mirrorEnabled, c.mirrorEnabled) << pair;
        EXPECT_EQ(page.m_mirror, !c.mirrorEnabled) << pair;
        EXPECT_EQ(page.m_annotateEndVisible, c.annotate) << pair;
        EXPECT_FALSE(page.m_statusVisible) << pair;
    }
}

TEST(DaluconvertFilePage, MirrorBoxIsSetByAStreamCodingAndStaysSet) {
    ConversionEngine engine;
    RecordingHost host;
    CCFilePage page(engine, host);
    page.m_mirror = false;
    page.OnSourceClicked(6);  // Word6
    EXPECT_TRUE(page.m_mirror);
    EXPECT_FALSE(page.m_mirrorEnabled);
    page.OnSourceClicked(1);  // Dalu
    EXPECT_TRUE(page.m_mirror);
    EXPECT_TRUE(page.m_mirrorEnabled);
    // A target click leaves the source rule alone.
    page.OnTargetClicked(10);
    EXPECT_TRUE(page.m_mirrorEnabled);
    EXPECT_TRUE(page.m_mirrorVisible);
}

TEST(DaluconvertFilePage, SettingsAreWrittenAndReadBack) {
    TestFolder folder;
    const auto file = folder.Path("settings/daluconvert.conf");
    ConversionEngine engine;
    RecordingHost host;
    {
        platform::Settings settings = platform::Settings::InFile(file);
        CCFilePage page(engine, host, &settings);
        // Defaults: the files Input and Output in the home folder.
        EXPECT_TRUE(page.m_mirror);
        EXPECT_TRUE(page.m_defaultFormat);
        EXPECT_TRUE(page.m_annotateEnd);
        EXPECT_FALSE(page.m_arabic);
        EXPECT_EQ(page.m_source, 0);
        EXPECT_EQ(page.m_target, 0);
        EXPECT_EQ(page.m_input, "Input");
        EXPECT_EQ(page.m_output, "Output");
        EXPECT_EQ(std::filesystem::path(page.m_inputPath).filename(), "Input");
        EXPECT_EQ(page.m_status, "Error... File(s) not found.");

        page.m_mirror = false;
        page.m_defaultFormat = false;
        page.m_annotateEnd = false;
        page.m_arabic = true;
        page.m_source = 11;
        page.m_target = 12;
        page.m_auto = true;
        page.OnBrowseInput("/data/in/LETTER.TXT");
        page.OnBrowseOutput("/data/out/letter.u8");
        EXPECT_EQ(page.m_input, "LETTER.TXT");
        const platform::Status saved = page.OnDestroy();
        ASSERT_TRUE(saved.ok()) << saved;
    }
    {
        // The keys as the program always named them, in section "Singel".
        const platform::Settings settings = platform::Settings::InFile(file);
        // Auto has a key of its own: "Sorce" keeps naming a coding.
        EXPECT_EQ(settings.ReadInt("Singel", "Sorce", -1), 11);
        EXPECT_EQ(settings.ReadInt("Singel", "Auto", -1), 1);
        EXPECT_EQ(settings.ReadInt("Singel", "Target", -1), 12);
        EXPECT_EQ(settings.ReadInt("Singel", "Reverse", -1), 0);
        EXPECT_EQ(settings.ReadInt("Singel", "Format", -1), 0);
        EXPECT_EQ(settings.ReadInt("Singel", "Anotate End", -1), 0);
        EXPECT_EQ(settings.ReadInt("Singel", "Arabic", -1), 1);
        EXPECT_EQ(settings.ReadText("Singel", "Input", ""), "/data/in/LETTER.TXT");
        EXPECT_EQ(settings.ReadText("Singel", "OutPut", ""), "/data/out/letter.u8");
    }
    {
        platform::Settings settings = platform::Settings::InFile(file);
        CCFilePage page(engine, host, &settings);
        EXPECT_FALSE(page.m_mirror);
        EXPECT_FALSE(page.m_defaultFormat);
        EXPECT_FALSE(page.m_annotateEnd);
        EXPECT_TRUE(page.m_arabic);
        EXPECT_EQ(page.m_source, 11);
        EXPECT_TRUE(page.m_auto);
        EXPECT_EQ(page.m_target, 12);
        EXPECT_EQ(page.m_input, "LETTER.TXT");
        EXPECT_EQ(page.m_inputPath, "/data/in/LETTER.TXT");
        EXPECT_EQ(page.m_output, "letter.u8");

        // A coding number from an edited file that names no coding.
        settings.WriteInt("Singel", "Sorce", 40);
        settings.WriteText("Singel", "Target", "x");
        CCFilePage edited(engine, host, &settings);
        EXPECT_EQ(edited.m_source, 0);
        EXPECT_EQ(edited.m_target, 0);
    }
}

TEST(DaluconvertFilePage, ProgramSettingsLiveUnderTheUsersConfigFolder) {
    TestFolder folder;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", folder.Path("config").c_str(), 1);
    platform::Settings settings("DALU", "daluconvert");
    settings.WriteInt("Singel", "Sorce", 5);
    const platform::Status synced = settings.Sync();
    EXPECT_TRUE(synced.ok()) << synced;
    if (old) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(settings.Location(), folder.Path("config/DALU/daluconvert.conf").string());
    EXPECT_TRUE(folder.Exists("config/DALU/daluconvert.conf"));
}

// A page ready to convert, remembering files in the test's folder.
struct PageRun {
    explicit PageRun(const TestFolder& folder, int source, int target, const std::string& input,
                 const std::string& output)
        : page(engine, host) {
        page.m_inputPath = folder.Path("remembered").string();
        page.m_outputPath = folder.Path("remembered").string();
        page.m_input = input;
        page.m_output = output;
        page.m_source = source;
        page.m_target = target;
    }
    ConversionEngine engine;
    RecordingHost host;
    CCFilePage page;
};

TEST(DaluconvertFilePage, ConvertsEveryMatchAndCountsThem) {
    TestFolder folder;
    for (const char* name : {"in/a.txt", "in/b.txt", "in/c.txt", "in/d.doc"})
        folder.Write(name, kIranSystem);
    PageRun run(folder, 11, 5, "in/*.txt", "out/*.*");  // IranSystem into Kateb
    std::filesystem::create_directories(folder.Path("out"));
    run.page.OnConvert();
    EXPECT_EQ(run.page.m_status, "3 File(s) converted.");
    EXPECT_TRUE(run.page.m_statusVisible);
    EXPECT_EQ(folder.Names("out"), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    for (const char* name : {"out/a.txt", "out/b.txt", "out/c.txt"}) {
        EXPECT_EQ(folder.Read(name), Expected(folder, "in/a.txt", {17})) << name;
    }
    EXPECT_TRUE(run.host.fileErrors.empty());
    EXPECT_EQ(run.host.bars.size(), 3u);

    // Nothing matches.
    run.page.m_input = "in/*.none";
    run.page.OnConvert();
    EXPECT_EQ(run.page.m_status, "Error... File(s) not found.");
    EXPECT_TRUE(run.page.m_lastRun.nothingFound);
}

// Auto: the guess is shown as the input changes, a clear one converts with the guessed
// coding, anything else converts nothing.
TEST(DaluconvertFilePage, AutoConvertsWithAClearGuessOnly) {
    TestFolder folder;
    folder.Write("in/kateb.txt", testing::SampleIn(folder, 5));
    folder.Write("in/latin.txt", std::string("abc 123\n"));
    PageRun run(folder, 11, 9, "in/kateb.txt", "out.txt");  // IranSystem into ArabicWin
    CCFilePage& page = run.page;
    page.OnInitDialog();
    EXPECT_FALSE(page.m_guessVisible);

    page.OnAutoClicked();
    EXPECT_TRUE(page.m_guessVisible);
    EXPECT_EQ(page.m_guess, "kateb 1.00");
    EXPECT_EQ(page.m_source, 5);
    page.OnConvert();
    EXPECT_EQ(page.m_status, "1 File(s) converted.");
    PageRun named(folder, 5, 9, "in/kateb.txt", "expected.txt");
    named.page.OnConvert();
    EXPECT_EQ(folder.Read("out.txt"), folder.Read("expected.txt"));

    // Anything but one file read clearly: a message box or the status line, and no output.
    const std::string notClear =
        std::string("Auto|") + CCFilePage::kAutoNotClear + "arabicwin/";
    const std::string oneFile = std::string("Auto|") + CCFilePage::kAutoOneFile;
    struct Case {
        const char* input;
        std::string guess;   // the start of the guess shown
        std::string box;     // the start of the message box, or ""
        const char* status;  // the status line, or nullptr when it stays hidden
    };
    const Case cases[] = {
        {"in/latin.txt", "arabicwin/", notClear, nullptr},
        {"in/*.txt", "", oneFile, nullptr},
        {"in/none.txt", "", "", "Error... File(s) not found."},
    };
    page.m_output = "other.txt";
    for (const Case& c : cases) {
        run.host.boxes.clear();
        page.m_input = c.input;
        page.OnInputChanged();
        EXPECT_EQ(page.m_guess.substr(0, c.guess.size()), c.guess) << c.input;
        EXPECT_TRUE(c.guess.empty() || page.m_guess.size() > c.guess.size()) << c.input;
        page.OnConvert();
        EXPECT_FALSE(folder.Exists("other.txt")) << c.input;
        EXPECT_EQ(page.m_statusVisible, c.status != nullptr) << c.input;
        if (c.status) {
            EXPECT_EQ(page.m_status, c.status) << c.input;
        }
        if (c.box.empty()) {
            EXPECT_TRUE(run.host.boxes.empty()) << c.input;
        } else {
            ASSERT_EQ(run.host.boxes.size(), 1u) << c.input;
            EXPECT_EQ(run.host.boxes[0].substr(0, c.box.size()), c.box) << c.input;
        }
        // The last clear guess stays the coding; Auto stays chosen.
        EXPECT_EQ(page.m_source, 5) << c.input;
        EXPECT_TRUE(page.m_auto) << c.input;
    }

    // A coding clicked leaves Auto and hides the guess.
    page.OnSourceClicked(11);
    EXPECT_FALSE(page.m_auto);
    EXPECT_FALSE(page.m_guessVisible);
}

// Under Auto the option boxes follow the guessed coding, and before a clear guess they follow
// the target alone, none locked.
TEST(DaluconvertFilePage, AutoOptionBoxesFollowTheGuess) {
    TestFolder folder;
    folder.Write("utf8.txt", testing::SampleIn(folder, kUtf8));
    PageRun run(folder, 10, 10, "none.txt", "out.txt");  // Zarnegar into Zarnegar
    CCFilePage& page = run.page;
    page.OnInitDialog();
    EXPECT_TRUE(page.m_annotateEndVisible);
    EXPECT_FALSE(page.m_mirrorEnabled);

    page.OnAutoClicked();  // no file: no coding yet
    EXPECT_FALSE(page.m_annotateEndVisible);
    EXPECT_TRUE(page.m_mirrorEnabled);
    EXPECT_TRUE(page.m_defaultFormatVisible);

    page.m_input = "utf8.txt";
    page.OnInputChanged();
    EXPECT_EQ(page.m_source, kUtf8) << page.m_guess;
    EXPECT_FALSE(page.m_mirrorEnabled);
    EXPECT_TRUE(page.m_mirror);
    EXPECT_FALSE(page.m_annotateEndVisible);
}


TEST(DaluconvertFilePage, AMatchThatIsTheOutputItselfIsSkipped) {
    TestFolder folder;
    for (const char* name : {"a.txt", "b.txt", "c.k"}) folder.Write(name, kIranSystem);
    // Every file of the folder into Kateb beside it: c.k would be its own
    // output. The files the run writes are not found again.
    PageRun run(folder, 11, 5, "*", "*.k");
    run.page.OnConvert();
    EXPECT_EQ(run.page.m_status, "2 File(s) converted.");
    ASSERT_EQ(run.page.m_lastRun.skipped.size(), 1u);
    EXPECT_EQ(run.page.m_lastRun.skipped[0].filename(), "c.k");
    EXPECT_EQ(folder.Read("c.k"), kIranSystem);
    EXPECT_EQ(folder.Read("a.k"), Expected(folder, "a.txt", {17}));
}

TEST(DaluconvertFilePage, TwoPassesLeaveNoTemporaryFile) {
    TestFolder folder;
    folder.Write("in/a.txt", Repeat(kIranSystem, 300));
    folder.Write("in/b.txt", kIranSystem);
    PageRun run(folder, 1, 2, "in/*.txt", "out/*.e");  // Dalu into Erab: D2D2, then D22E
    std::filesystem::create_directories(folder.Path("out"));
    run.page.OnConvert();
    EXPECT_EQ(run.page.m_status, "2 File(s) converted.");
    EXPECT_EQ(folder.Read("out/a.e"), Expected(folder, "in/a.txt", {32, 40}));
    EXPECT_EQ(folder.Names("out"), (std::vector<std::string>{"a.e", "b.e"}));
    EXPECT_TRUE(folder.TempFolderEmpty());
    // 5400 bytes: 2 steps a pass; the small file fills its bar at once.
    EXPECT_EQ(run.host.bars, (std::vector<std::pair<int, int>>{{4, 4}, {100, 100}}));
}

TEST(DaluconvertFilePage, AFailedSecondPassIsReportedAndLeavesNothingBehind) {
    TestFolder folder;
    folder.Write("in/a.txt", kIranSystem);
    folder.Write("in/b.txt", kIranSystem);
    std::filesystem::create_directories(folder.Path("out/a.e"));  // a folder where the output goes
    PageRun run(folder, 1, 2, "in/*.txt", "out/*.e");
    run.page.OnConvert();
    EXPECT_EQ(run.page.m_status, "1 File(s) converted.");
    EXPECT_EQ(run.page.m_lastRun.failed, 1);
    ASSERT_EQ(run.host.fileErrors.size(), 1u);
    EXPECT_NE(run.host.fileErrors[0].find("out/a.e"), std::string::npos) << run.host.fileErrors[0];
    EXPECT_TRUE(folder.TempFolderEmpty());
    EXPECT_EQ(folder.Names("out"), (std::vector<std::string>{"a.e", "b.e"}));

    // A Unicode error in the first of two passes: no output, old or new.
    folder.Write("u/bad.txt", std::string("\xD8\xB3\xD9\x84\xFF\n"));
    folder.Write("u/bad.i", "old");
    PageRun unicode(folder, 12, 11, "u/bad.txt", "u/bad.i");  // UTF-8 into IranSystem
    unicode.page.OnConvert();
    EXPECT_EQ(unicode.page.m_status, "0 File(s) converted.");
    EXPECT_EQ(folder.ReadText("u/bad.i"), "old");
    EXPECT_EQ(folder.Names("u"), (std::vector<std::string>{"bad.i", "bad.txt"}));
    EXPECT_TRUE(folder.TempFolderEmpty());
}

TEST(DaluconvertFilePage, AnInputThatCannotBeOpenedEndsTheRun) {
    TestFolder folder;
    folder.Write("in/a.txt", kIranSystem);
    folder.Write("in/c.txt", kIranSystem);
    // A socket is found like a file but cannot be opened, even by root.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = folder.Path("in/b.txt").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    PageRun run(folder, 11, 5, "in/*.txt", "out/*.*");
    std::filesystem::create_directories(folder.Path("out"));
    run.page.OnConvert();
    ::close(fd);
    EXPECT_EQ(run.page.m_status, "File can not open.");
    EXPECT_TRUE(run.page.m_statusVisible);
    EXPECT_EQ(run.host.beeps, 1);
    ASSERT_EQ(run.host.fileErrors.size(), 1u);
    EXPECT_NE(run.host.fileErrors[0].find("b.txt"), std::string::npos);
    // The file before it stays converted; the one after it is not reached.
    EXPECT_EQ(folder.Names("out"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(run.page.m_lastRun.converted, 1);
}

TEST(DaluconvertFilePage, SameCodingCopiesOrMirrors) {
    TestFolder folder;
    const FolderBytes text = {'a', 'b', 'c', 0x0D, 0x0A, 'd', 'e', 0x0D, 0x0A};
    folder.Write("in.txt", text);
    PageRun copy(folder, 5, 5, "in.txt", "copy.txt");
    copy.page.m_mirror = false;
    copy.page.OnConvert();
    EXPECT_EQ(copy.page.m_status, "1 File(s) converted.");
    EXPECT_EQ(folder.Read("copy.txt"), text);

    PageRun mirror(folder, 5, 5, "in.txt", "mirror.txt");
    mirror.page.m_mirror = true;
    mirror.page.OnConvert();
    EXPECT_EQ(mirror.page.m_status, "1 File(s) converted.");
    EXPECT_EQ(folder.Read("mirror.txt"),
              (FolderBytes{'c', 'b', 'a', 0x0D, 0x0A, 'e', 'd', 0x0D, 0x0A}));
}

TEST(DaluconvertFilePage, ProgressRangeFollowsTheFileLength) {
    TestFolder folder;
    FolderBytes zarnegar(10000, 'x');
    std::copy_n("ZARNEGAR", 8, zarnegar.begin());
    struct Case {
        FolderBytes text;
        int range;
    };
    const Case cases[] = {
        {FolderBytes(2000, 'x'), 100},  // one step: a full bar at once
        {FolderBytes(5000, 'x'), 2},
        {zarnegar, 2},                  // 5 steps, 3 fewer for a Zarnegar document
    };
    for (const Case& c : cases) {
        folder.Write("in.txt", c.text);
        PageRun run(folder, 11, 5, "in.txt", "out.txt");
        run.page.OnConvert();
        ASSERT_EQ(run.host.bars.size(), 1u);
        EXPECT_EQ(run.host.bars[0], std::make_pair(c.range, c.range)) << c.text.size();
    }
}

TEST(DaluconvertMirror, LinesComeOutReversed) {
    // Letters that hold no byte in 20..40, so that only CR LF cuts a chunk.
    std::string letters;
    for (int i = 0; i < 1200; ++i) letters += static_cast<char>('a' + i % 26);
    const std::string reversedFirst(letters.rend() - 1000, letters.rend());
    const std::string reversedRest(letters.rbegin(), letters.rbegin() + 200);
    const std::string as(600, 'a'), bs(600, 'b');
    const std::string limit = std::string(68, 'x') + " yy zz\r\n";

    std::string seens;  // Persian letters, two bytes each in UTF-8, and no byte in 20..40
    for (int i = 0; i < 499; ++i) seens += "س";
    struct Case {
        const char* what;
        std::string input;
        std::string expected;
        bool utf8 = false;
    };
    const Case cases[] = {
        {"lines ended by CR LF", "abc\r\nde\r\n", "cba\r\ned\r\n"},
        // A line also ends at LF alone, and keeps its own line end (a file with LF line ends
        // was reversed as one line).
        {"lines ended by LF", "abc\nde\n", "cba\ned\n"},
        {"LF and CR LF mixed", "abc\nde\r\nf", "cba\ned\r\nf"},
        {"a chunk is cut after its last LF", as + "\n" + bs, std::string(as) + "\n" + bs},
        // UTF-8 is reversed by characters, so that it stays UTF-8.
        {"UTF-8 characters keep their bytes", "سلام ab\r\n", "ba مالس\r\n", true},
        {"a chunk of UTF-8 ends between two characters", "a" + seens + "سس",
         seens + "a" + "سس", true},
        {"bytes that are not UTF-8 stay where they fall", "\x80\x81" "a\n", "a\x81\x80\n", true},
        {"a last line without CR LF", "abc\r\nde", "cba\r\ned"},
        {"a CR without LF is dropped", "ab\rc\r\n", "cba\r\n"},
        {"an empty line", "\r\nab\r\n", "\r\nba\r\n"},
        {"a line of 70 bytes ends after the next space", limit,
         std::string(" yy ") + std::string(68, 'x') + "\r\nzz\r\n"},
        {"or after the next =", std::string(70, 'x') + "=y\r\n",
         "=" + std::string(70, 'x') + "\r\ny\r\n"},
        {"a chunk without CR LF is cut after its last sign, where a line ends", as + "-" + bs,
         "-" + as + "\r\n" + bs},
        {"a chunk with neither stays whole, and its line goes on without CR LF", letters,
         reversedFirst + reversedRest},
    };
    for (const Case& c : cases) {
        TestFolder folder;
        folder.Write("in.txt", c.input);
        CountingBar bar;
        ASSERT_TRUE(MirrorFile(folder.Path("in.txt"), folder.Path("out.txt"), &bar, c.utf8).ok())
            << c.what;
        EXPECT_EQ(folder.ReadText("out.txt"), c.expected) << c.what;
        EXPECT_GE(bar.steps, 1) << c.what;
    }
}

}  // namespace
}  // namespace dalu
