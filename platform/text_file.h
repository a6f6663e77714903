// DOS text files: a CR LF pair reads as one LF and an LF writes as CR LF, and
// the byte 1A ends the text. The files are DOS files on every host, so the
// translation is the same everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file.h"

namespace platform {

class TextReader {
public:
    explicit TextReader(File& file) : file_(file) {}

    // Reads the next line, its LF included, but at most `maxBytes` bytes: a
    // longer line comes in pieces. False at the end of the text.
    bool ReadLine(std::vector<std::uint8_t>& line, std::size_t maxBytes);

private:
    // The next byte after translation, or -1 at the end of the text.
    int Next();
    bool Fill();

    File& file_;
    std::vector<std::uint8_t> buffer_ = std::vector<std::uint8_t>(1 << 16);
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool ended_ = false;
};

class TextWriter {
public:
    explicit TextWriter(File& file) : file_(file) {}

    // Writes the bytes with every LF as CR LF; false when the write failed.
    bool Write(const std::uint8_t* data, std::size_t size);

private:
    File& file_;
    std::vector<std::uint8_t> scratch_;
};

}  // namespace platform
