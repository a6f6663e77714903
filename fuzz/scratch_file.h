// The file names a fuzz target converts through: one pair per process, in memory when the
// machine has a memory file system, so that a run costs no disk writes.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzzing {

inline std::string ScratchPath(const std::string& what) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", ec)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    return (folder / ("dalu-fuzz-" + std::to_string(::getpid()) + "-" + what)).string();
}

}  // namespace fuzzing
