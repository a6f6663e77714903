// How typed names become paths, how an output pattern names each output, and
// which files a wildcard pattern finds.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include "daluconvert/conversion_job.h"
#include "daluconvert/paths.h"
#include "platform/file_search.h"
#include "tests/daluconvert_test_folder.h"

namespace dalu {
namespace {

TEST(DaluconvertPaths, ResolvePathTakesTypedNamesFromTheRememberedFolder) {
    struct Case {
        const char* typed;
        const char* remembered;
        const char* expected;
    };
    const Case cases[] = {
        // The name that browsing put into the box stands for the whole path.
        {"a.txt", "/home/u/in/a.txt", "/home/u/in/a.txt"},
        {"in/a.txt", "/home/u/in/a.txt", "/home/u/in/a.txt"},
        {"", "/home/u/in/a.txt", "/home/u/in/a.txt"},
        // A name that only ends the same way is another file beside it.
        {"t.txt", "/home/u/in/at.txt", "/home/u/in/t.txt"},
        {"n/a.txt", "/home/u/in/a.txt", "/home/u/in/n/a.txt"},
        {"b.txt", "/home/u/in/a.txt", "/home/u/in/b.txt"},
        {"*.txt", "/home/u/in/a.txt", "/home/u/in/*.txt"},
        {"sub/b.txt", "/home/u/in/a.txt", "/home/u/in/sub/b.txt"},
        // Names are told apart by case on this host.
        {"A.TXT", "/home/u/in/a.txt", "/home/u/in/A.TXT"},
        {"../out/b.txt", "/home/u/in/a.txt", "/home/u/out/b.txt"},
        {"/tmp/x.txt", "/home/u/in/a.txt", "/tmp/x.txt"},
        {"b.txt", "/a.txt", "/b.txt"},
        // Nothing remembered (the command line): the name as typed.
        {"b.txt", "", "b.txt"},
        {"../b.txt", "", "../b.txt"},
        // A remembered path without "/" is its own folder.
        {"b.txt", "Input", "Input/b.txt"},
        {"../b.txt", "Input", "Input/../b.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolvePath(c.typed, c.remembered), c.expected)
            << c.typed << " | " << c.remembered;
    }
}

TEST(DaluconvertPaths, ScriptPathsStartFromTheCurrentFolder) {
    struct Case {
        const char* field;
        const char* folder;
        const char* expected;
    };
    const Case cases[] = {
        {"in/*.txt", "/w", "/w/in/*.txt"},
        {"a.txt", "/w/sub", "/w/sub/a.txt"},
        {"../x.txt", "/w/sub", "/w/x.txt"},
        {"a/../b.txt", "/w", "/w/a/../b.txt"},
        {"/abs/x.txt", "/w", "/abs/x.txt"},
        {"x.txt", "/", "/x.txt"},
        {"../x.txt", "/", "/x.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveScriptPath(c.field, c.folder), c.expected) << c.field << " | " << c.folder;
    }
}

TEST(DaluconvertPaths, FormOutputNameFillsTheStarFromTheFoundName) {
    struct Case {
        const char* found;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"LETTER.TXT", "/out/*.*", "/out/LETTER.TXT"},
        {"LETTER.TXT", "/out/*.d2", "/out/LETTER.d2"},
        {"LETTER", "/out/*.*", "/out/LETTER"},
        // The name up to its first ".", the extension from its last.
        {"A.B.TXT", "/out/*.*", "/out/A.TXT"},
        {"A.B.TXT", "/out/*.u8", "/out/A.u8"},
        // What the batch page hands over: the found name without its extension.
        {"REPORT", "/out/*.*", "/out/REPORT"},
        {"A.B", "/out/*.*", "/out/A.B"},
        // The pattern's own extension is the part after its last ".".
        {"a.tar.gz", "/out/*.tar.bz2", "/out/a.bz2"},
        // A lone "*" is the whole name; text around the "*" is kept.
        {"LETTER.TXT", "/out/*", "/out/LETTER.TXT"},
        {"LETTER.TXT", "/out/x*.txt", "/out/xLETTER.txt"},
        {"LETTER.TXT", "/out/*_fa.txt", "/out/LETTER_fa.txt"},
        {"LETTER.TXT", "/out/*_fa.*", "/out/LETTER_fa.TXT"},
        // A "." in a folder is no extension; a "*" in a folder is no pattern.
        {"LETTER.TXT", "/out.d/*.u8", "/out.d/LETTER.u8"},
        {"LETTER.TXT", "/o*t/x.txt", "/o*t/x.txt"},
        {"LETTER.TXT", "*.u8", "LETTER.u8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormOutputName(c.found, c.pattern), c.expected) << c.found << " | " << c.pattern;
    }
}

TEST(DaluconvertPaths, FindFilesMatchesStarAndQuestionMarkInTheLastPart) {
    testing::TestFolder folder;
    for (const char* name :
         {"a.txt", "b.TXT", "d[1].txt", "e.txt.bak", ".hidden.txt", "sub/f.txt"}) {
        folder.Write(name, "x");
    }
    std::filesystem::create_directories(folder.Path("c.txt"));
    std::filesystem::create_symlink(folder.Path("a.txt"), folder.Path("link.txt"));
    std::filesystem::create_symlink(folder.Path("nothing"), folder.Path("dangling.txt"));

    struct Case {
        const char* pattern;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        // Folders, dangling links and hidden files are left out; case counts.
        {"*.txt", {"a.txt", "d[1].txt", "link.txt"}},
        {"?.txt", {"a.txt"}},
        {"*.TXT", {"b.TXT"}},
        {"*", {"a.txt", "b.TXT", "d[1].txt", "e.txt.bak", "link.txt"}},
        {".*.txt", {".hidden.txt"}},
        // Only "*" and "?" are special.
        {"d[1].*", {"d[1].txt"}},
        {"d[1].txt", {"d[1].txt"}},
        {"sub/*.txt", {"sub/f.txt"}},
        {"c.txt", {}},
        {"missing.txt", {}},
        {"nofolder/*.txt", {}},
    };
    for (const Case& c : cases) {
        const platform::FoundFiles found = platform::FindFiles(folder.Path(c.pattern));
        std::vector<std::string> names;
        for (const auto& path : found.paths) {
            names.push_back(path.lexically_relative(folder.dir()).string());
        }
        EXPECT_EQ(names, c.found) << c.pattern;
        EXPECT_TRUE(found.status.ok()) << c.pattern << ": " << found.status;
    }
    EXPECT_EQ(platform::FindFiles("-").paths, std::vector<std::filesystem::path>{"-"});
    EXPECT_TRUE(platform::HasWildcard("in/*.txt"));
    EXPECT_FALSE(platform::HasWildcard("in*/a.txt"));
}

// An output is replaced only when its conversion succeeded, and replacing
// it keeps what the user set up around it.
TEST(DaluconvertOutput, ReplacedOnlyWhenTheConversionSucceeded) {
    testing::TestFolder folder;
    auto write = [](const std::string& text) {
        return [text](const std::filesystem::path& path) {
            std::ofstream(path) << text;
            return platform::Status{};
        };
    };
    auto fail = [](const std::filesystem::path& path) {
        std::ofstream(path) << "half";
        return platform::Error{"cannot convert: at '" + path.string() + "'"};
    };

    folder.Write("out.txt", "old");
    ::chmod(folder.Path("out.txt").c_str(), 0640);
    platform::Status failed = WriteReplacing(folder.Path("out.txt"), fail);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message,
              "cannot convert: at '" + folder.Path("out.txt").string() + "'");
    EXPECT_EQ(folder.ReadText("out.txt"), "old");
    EXPECT_FALSE(WriteReplacing(folder.Path("new.txt"), fail).ok());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"out.txt", "tmp"}));

    ASSERT_TRUE(WriteReplacing(folder.Path("out.txt"), write("new")).ok());
    EXPECT_EQ(folder.ReadText("out.txt"), "new");
    struct stat status {};
    ::stat(folder.Path("out.txt").c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A link is followed, also to a file that is not there yet.
    std::filesystem::create_symlink("target.txt", folder.Path("link.txt"));
    ASSERT_TRUE(WriteReplacing(folder.Path("link.txt"), write("through")).ok());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("link.txt")));
    EXPECT_EQ(folder.ReadText("target.txt"), "through");

    // What is not a regular file is written in place, never replaced.
    ASSERT_TRUE(WriteReplacing("/dev/null", write("nothing")).ok());
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));

    EXPECT_FALSE(WriteReplacing(folder.Path("no/such/out.txt"), write("x")).ok());
    EXPECT_TRUE(folder.TempFolderEmpty());
}

}  // namespace
}  // namespace dalu
