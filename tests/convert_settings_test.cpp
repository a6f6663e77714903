// The settings file text.inf of convert, and the user folders it and the log live in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "convert/settings_file.h"
#include "platform/user_folders.h"

namespace dalu {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder of its own under the system temp folder, named by process id and
// test name and removed afterwards.
class ConvertSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("dalu-settings-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string ReadBytes(const fs::path& path) {
        // Binary reads and writes keep CRLF line ends byte for byte.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void WriteBytes(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path dir_;
};

// A full settings value: a path with non-ASCII letters, two find and two replace lines each ending
// in CRLF, and a geometry with a negative left and 32767, the largest signed 16-bit value, as its
// height.
ConvertSettings Sample() {
    ConvertSettings s;
    s.from = "/home/u/in/\u0645\u062A\u0646.txt";
    s.to = "/home/u/out/about1.txt";
    s.find = "<align\r\n<font\r\n";
    s.replaceBy = "<p align\r\n<FONT\r\n";
    s.geometry = {-120, 0, 9600, 32767};
    return s;
}

TEST_F(ConvertSettingsTest, LayoutLineForLine) {
    // Each tag and each value stand on a line of their own ending in CRLF; a value that already
    // ends in CRLF gets an empty line before its closing tag, and numbers have a space on each
    // side, except that a negative number has none before its sign.
    const std::string expected =
        "<XML>\r\n"
        "<FROM>\r\n/home/u/in/\u0645\u062A\u0646.txt\r\n</FROM>\r\n"
        "<TO>\r\n/home/u/out/about1.txt\r\n</TO>\r\n"
        "<FIND>\r\n<align\r\n<font\r\n\r\n</FIND>\r\n"
        "<REPLACE BY>\r\n<p align\r\n<FONT\r\n\r\n</REPLACE BY>\r\n"
        "<FL>\r\n-120 \r\n</FL>\r\n"
        "<FT>\r\n 0 \r\n</FT>\r\n"
        "<FW>\r\n 9600 \r\n</FW>\r\n"
        "<FH>\r\n 32767 \r\n</FH>\r\n"
        "</XML>\r\n";
    EXPECT_EQ(FormatSettings(Sample()), expected);
}

TEST_F(ConvertSettingsTest, WrittenAndReadBack) {
    // Besides the sample, an empty find, a replace value that is only a line end, and the defaults
    // must each read back equal to what was written.
    ConvertSettings empty = Sample();
    empty.find.clear();
    empty.replaceBy = "\r\n";
    for (const ConvertSettings& settings : {Sample(), empty, DefaultSettings()}) {
        const fs::path path = dir_ / "config" / "convert" / "text.inf";
        // The config/convert folder does not exist yet, so the write has to make it.
        const platform::Status written = WriteSettingsFile(path, settings);
        ASSERT_TRUE(written.ok()) << written;
        const platform::Result<std::optional<ConvertSettings>> read = ReadSettingsFile(path);
        ASSERT_TRUE(read.ok()) << read.status();
        // A file that is there gives a value, not an empty optional.
        ASSERT_TRUE(*read);
        EXPECT_EQ(**read, settings);
    }
    // Nothing is left beside the file but the file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "config" / "convert"),
                            fs::directory_iterator()), 1);
}

TEST_F(ConvertSettingsTest, Xmlitem) {
    // A value lies between the line holding the opening tag and the line holding the closing tag,
    // without the line end before the closing tag; LF alone also ends a line, and a tag that is
    // never closed counts as missing.
    const std::string text = "<XML>\r\n<A>\r\none\r\ntwo\r\n</A>\r\n<E>\r\n\r\n</E>\r\n"
                             "<LF>\nunix\n</LF>\n<OPEN>\r\nnever closed\r\n";
    EXPECT_EQ(xmlitem("A", text), "one\r\ntwo");
    EXPECT_EQ(xmlitem("E", text), "");
    EXPECT_EQ(xmlitem("LF", text), "unix");
    // kNotFound marks a missing tag, apart from an empty value such as E's.
    EXPECT_EQ(xmlitem("MISSING", text), kNotFound);
    EXPECT_EQ(xmlitem("OPEN", text), kNotFound);
}

TEST_F(ConvertSettingsTest, MissingTagsKeepTheirDefaults) {
    const ConvertSettings defaults = DefaultSettings();
    EXPECT_EQ(defaults.from, "/");
    EXPECT_EQ(defaults.to, "/");
    EXPECT_EQ(defaults.find, "<align");
    EXPECT_EQ(defaults.replaceBy, "<p align");

    // Only the paths and a width that is not a 16-bit number.
    const ConvertSettings read = ParseSettings(
        "<XML>\r\n<FROM>\r\n/a\r\n</FROM>\r\n<TO>\r\n/b\r\n</TO>\r\n<FT>\r\n 300 \r\n</FT>\r\n"
        "<FW>\r\n 40000 \r\n</FW>\r\n<FH>\r\nwide\r\n</FH>\r\n</XML>\r\n");
    // Absent tags, and numbers that are no 16-bit value, keep their defaults: 40000 is too large
    // for the width and "wide" is no number for the height, while 300 for the top is read.
    EXPECT_EQ(read.from, "/a");
    EXPECT_EQ(read.to, "/b");
    EXPECT_EQ(read.find, defaults.find);
    EXPECT_EQ(read.replaceBy, defaults.replaceBy);
    EXPECT_EQ(read.geometry.left, defaults.geometry.left);
    EXPECT_EQ(read.geometry.top, 300);
    EXPECT_EQ(read.geometry.width, defaults.geometry.width);
    EXPECT_EQ(read.geometry.height, defaults.geometry.height);

    // An empty text has no tags, so every field keeps its default.
    EXPECT_EQ(ParseSettings(""), defaults);
}

TEST_F(ConvertSettingsTest, MissingAndUnreadableFiles) {
    const platform::Result<std::optional<ConvertSettings>> none =
        ReadSettingsFile(dir_ / "none.inf");
    ASSERT_TRUE(none.ok()) << none.status();
    EXPECT_FALSE(*none);
    const platform::Result<std::optional<ConvertSettings>> folder = ReadSettingsFile(dir_);
    // A folder at the path is an error, carrying the system's message for EISDIR.
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().message,
              "cannot open '" + dir_.string() + "': " + std::strerror(EISDIR));
}

TEST_F(ConvertSettingsTest, FailedWriteKeepsWhatWasThere) {
    // The settings path is taken by a folder: the rename fails, and the new file goes.
    fs::create_directories(dir_ / "text.inf");
    const platform::Status taken = WriteSettingsFile(dir_ / "text.inf", Sample());
    ASSERT_FALSE(taken.ok());
    EXPECT_NE(taken.error().message.find("text.inf"), std::string::npos) << taken;
    // Only the folder is left: the new file written beside it is removed when the rename fails.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

    // The folder is taken by a file.
    WriteBytes(dir_ / "file", "x");
    EXPECT_FALSE(WriteSettingsFile(dir_ / "file" / "text.inf", Sample()).ok());
    // A file standing where the folder should be makes the write fail and is left unchanged.
    EXPECT_EQ(ReadBytes(dir_ / "file"), "x");
}

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // The old value is saved before the change so the destructor can put it back; a null value
    // unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // A variable that was unset before is unset again, not set to empty.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // string literal.
    const char* name_;
    std::optional<std::string> old_;
};

// A folder's path, or what went wrong.
std::string Named(const platform::Result<fs::path>& folder) {
    return folder.ok() ? folder->string() : folder.error().message;
}

TEST_F(ConvertSettingsTest, UserFolders) {
    // HOME points at the test folder for the whole test; each block below sets the XDG variables
    // and restores them on leaving.
    ScopedEnv home("HOME", dir_.c_str());
    {
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        // With both XDG variables unset the folders fall back to .config and .local/share under
        // HOME, each with the program's name added.
        EXPECT_EQ(Named(platform::UserConfigFolder("convert")),
                  (dir_ / ".config" / "convert").string());
        EXPECT_EQ(Named(platform::UserDataFolder("convert")),
                  (dir_ / ".local/share" / "convert").string());
    }
    {
        // Absolute XDG values are used as given.
        ScopedEnv config("XDG_CONFIG_HOME", (dir_ / "cfg").c_str());
        ScopedEnv data("XDG_DATA_HOME", (dir_ / "share").c_str());
        EXPECT_EQ(Named(platform::UserConfigFolder("convert")),
                  (dir_ / "cfg" / "convert").string());
        EXPECT_EQ(Named(platform::UserDataFolder("convert")),
                  (dir_ / "share" / "convert").string());
    }
    {
        // Relative paths are not to be used.
        ScopedEnv config("XDG_CONFIG_HOME", "cfg");
        // An empty value is passed over like a relative one, so the HOME fallback is used.
        ScopedEnv data("XDG_DATA_HOME", "");
        EXPECT_EQ(Named(platform::UserConfigFolder("convert")),
                  (dir_ / ".config" / "convert").string());
        EXPECT_EQ(Named(platform::UserDataFolder("convert")),
                  (dir_ / ".local/share" / "convert").string());
    }
    {
        // No home and no variable: nowhere to keep anything.
        ScopedEnv noHome("HOME", "/nonexistent/home");
        ScopedEnv config("XDG_CONFIG_HOME", nullptr);
        ScopedEnv data("XDG_DATA_HOME", "relative");
        // With HOME naming no folder and the variable unset or relative, there is no folder, and
        // the message names the variable.
        EXPECT_EQ(Named(platform::UserConfigFolder("convert")),
                  "no home folder (HOME is unset or names no folder) and no XDG_CONFIG_HOME");
        EXPECT_EQ(Named(platform::UserDataFolder("convert")),
                  "no home folder (HOME is unset or names no folder) and no XDG_DATA_HOME");
    }
    const fs::path deep = dir_ / "a" / "b" / "c";
    // Makes every missing folder along the path.
    const platform::Status made = platform::MakeFolders(deep);
    ASSERT_TRUE(made.ok()) << made;
    EXPECT_TRUE(fs::is_directory(deep));
    // The last folder is made for its owner only: read, write and search for the owner, nothing
    // for group or others.
    EXPECT_EQ(fs::status(deep).permissions() & fs::perms::all, fs::perms::owner_all);
    // Folders already there are not an error.
    EXPECT_TRUE(platform::MakeFolders(deep).ok());  // already there
    WriteBytes(dir_ / "plain", "x");
    // A path through a plain file fails, carrying the system's message for ENOTDIR.
    const platform::Status blocked = platform::MakeFolders(dir_ / "plain" / "sub");
    ASSERT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.error().message, "cannot create the folder '" +
                                           (dir_ / "plain" / "sub").string() + "': " +
                                           std::strerror(ENOTDIR));
}

}  // namespace
}  // namespace dalu
