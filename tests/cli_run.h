// Running a built program as users do: a shell command line in a test's folder, and what it
// left: its exit status and what it wrote on standard output and error (kept in the folder as
// stdout.txt and stderr.txt, where a test may read them again).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace dalu::testing {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `command` in `dir`, standard input from `stdinFile`.
inline RunResult RunInFolder(const std::filesystem::path& dir, const std::string& command,
                             const std::string& stdinFile = "/dev/null") {
    const std::string line = "cd '" + dir.string() + "' && " + command + " <'" + stdinFile +
                             "' >stdout.txt 2>stderr.txt";
    const int raw = std::system(line.c_str());
    const auto text = [&](const char* name) {
        std::ifstream in(dir / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text("stdout.txt"), text("stderr.txt")};
}

}  // namespace dalu::testing
