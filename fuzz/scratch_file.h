// How a fuzz target hands a text to the driver: through memory streams where the route reads
// streams, else through a pair of scratch files, one pair per process, in memory when the
// machine has a memory file system, so that a run costs no disk writes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/conversion_engine.h"
#include "platform/file.h"

namespace fuzzing {

inline std::string ScratchPath(const std::string& what) {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", ec)
                                             ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path();
    return (folder / ("dalu-fuzz-" + std::to_string(::getpid()) + "-" + what)).string();
}

// Converts the text from memory into memory with the route of the id (one that reads streams);
// the output goes to `converted` when given. A stream that cannot be opened gives an ok status:
// nothing ran.
inline platform::Status ConvertInMemory(dalu::ConversionEngine& engine, dalu::ConverterId id,
                                        const std::string& text,
                                        const dalu::ConversionOptions& options,
                                        std::string* converted = nullptr) {
    // fmemopen wants room for at least one byte.
    std::string bytes = text.empty() ? std::string(1, '\0') : text;
    std::FILE* in = ::fmemopen(bytes.data(), bytes.size(), "rb");
    if (!in) return {};
    if (text.empty()) std::fgetc(in);  // an empty text: the stream is at its end
    char* written = nullptr;
    std::size_t length = 0;
    std::FILE* out = ::open_memstream(&written, &length);
    if (!out) {
        std::fclose(in);
        return {};
    }
    platform::Status result;
    {
        platform::File input = platform::File::Borrow(in, "in");
        platform::File output = platform::File::Borrow(out, "out");
        result = engine.ConvertStream(id, input, output, options);
        output.Close();
    }
    std::fclose(in);
    std::fclose(out);
    if (converted) converted->assign(written ? written : "", length);
    std::free(written);
    return result;
}

}  // namespace fuzzing
