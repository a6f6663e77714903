// How failures travel: the Status and Result types, and the messages the file functions give
// the user, which every program passes on unchanged.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "daluconvert_test_folder.h"
#include "platform/file.h"
#include "platform/status.h"
#include "platform/user_folders.h"

namespace dalu {
namespace {

using platform::Error;
using platform::Result;
using platform::Status;
using testing::TestFolder;

// A value may be given as what it is made of ("return nullptr;").
Result<std::unique_ptr<int>> Made(bool ok) {
    if (!ok) return Error{"cannot make it"};
    return nullptr;
}

TEST(PlatformStatus, CarriesAValueOrAnError) {
    const Status fine;
    EXPECT_TRUE(fine.ok());
    const Status failed = Error{"cannot read 'x': Input/output error"};
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "cannot read 'x': Input/output error");

    std::ostringstream shown;
    shown << fine << " / " << failed;
    EXPECT_EQ(shown.str(), "ok / cannot read 'x': Input/output error");

    Result<std::string> text = std::string("abc");
    ASSERT_TRUE(text.ok());
    EXPECT_TRUE(text.status().ok());
    EXPECT_EQ(text->size(), 3u);
    const std::string taken = std::move(text).value();
    EXPECT_EQ(taken, "abc");

    const Result<std::string> none = Error{"gone"};
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error().message, "gone");
    EXPECT_EQ(none.status().error().message, "gone");

    const Result<std::unique_ptr<int>> empty = Made(true);
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(*empty, nullptr);
    EXPECT_EQ(Made(false).error().message, "cannot make it");
}

// Asking a failure for its value, or a success for its error, is a fault in the caller: the
// process ends rather than read what is not there.
TEST(PlatformStatusDeathTest, MisuseEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Result<int> failed = Error{"no number"};
    EXPECT_DEATH((void)failed.value(), "");
    EXPECT_DEATH((void)Status().error(), "");
    EXPECT_DEATH((void)Result<int>(7).error(), "");
}

// The messages of the file functions: what failed, the file, the system's reason.
TEST(PlatformStatus, FileFunctionsNameTheFileAndTheReason) {
    TestFolder folder;
    folder.Write("plain", std::string("x"));
    const std::string missing = folder.Path("missing").string();
    const std::string plain = folder.Path("plain").string();
    const std::string noFolder = folder.Path("no/out").string();
    const std::string enoent = std::strerror(ENOENT);
    struct Case {
        const char* what;
        std::function<Status()> run;
        std::string message;
    };
    const Case cases[] = {
        {"open a missing file",
         [&] { return platform::File::Open(missing, platform::File::Mode::Read).status(); },
         "cannot open '" + missing + "': " + enoent},
        {"open a folder",
         [&] {
             return platform::File::Open(folder.dir(), platform::File::Mode::Read).status();
         },
         "cannot open '" + folder.dir().string() + "': " + std::strerror(EISDIR)},
        {"read a missing file", [&] { return platform::ReadWholeFile(missing).status(); },
         "cannot open '" + missing + "': " + enoent},
        {"copy from a missing file",
         [&] { return platform::CopyFileBytes(missing, folder.Path("copy")); },
         "cannot open '" + missing + "': " + enoent},
        {"copy into a missing folder", [&] { return platform::CopyFileBytes(plain, noFolder); },
         "cannot open '" + noFolder + "': " + enoent},
        {"write into a missing folder", [&] { return platform::WriteWholeFile(noFolder, "x"); },
         "cannot open '" + noFolder + "': " + enoent},
        {"write a full device",
         [&] {
             const std::string bytes(2 * platform::File::kBlockSize, 'x');
             return platform::WriteWholeFile("/dev/full", bytes);
         },
         "cannot write '/dev/full': " + std::string(std::strerror(ENOSPC))},
        {"make a folder under a file",
         [&] { return platform::MakeFolders(folder.Path("plain/sub")); },
         "cannot create the folder '" + plain + "/sub': " + std::strerror(ENOTDIR)},
    };
    for (const Case& c : cases) {
        const Status status = c.run();
        ASSERT_FALSE(status.ok()) << c.what;
        EXPECT_EQ(status.error().message, c.message) << c.what;
    }
}

}  // namespace
}  // namespace dalu
