// The window tests: GoogleTest cases run inside one QApplication on Qt's offscreen platform,
// with the user's config folder pointed into a scratch folder, so that no test reads or writes
// the real settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() /
        ("dalu-gui-tests-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch / "config");
    ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    ::setenv("HOME", scratch.c_str(), 1);

    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    const int status = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return status;
}
