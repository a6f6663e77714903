// DOS text files: a CR LF pair reads as one LF and an LF writes as CR LF, and
// the byte 1A that ends the file (with nothing but more 1A bytes after it, as
// DOS padded its files) is the end mark and is not read. A 1A with text after
// it is read as any other byte: stopping there would lose the rest of the file
// without a word. The files are DOS files on every host, so the translation is
// the same everywhere.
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
    // 1A bytes read past that turned out to have text after them: still to be
    // given out as bytes.
    std::size_t heldEndMarks_ = 0;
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
