// A source of bytes read from front to back: a file, a pipe or a buffer. The document readers
// read forward only, so they work on standard input as well as on files.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace dalu {

using Byte = std::uint8_t;

class ByteSource {
public:
    virtual ~ByteSource() = default;

    // Reads up to `size` bytes; fewer only at the end of the source (or on an error, which the
    // source's owner reports).
    virtual std::size_t Read(Byte* data, std::size_t size) = 0;

    // Reads and forgets up to `count` bytes; returns how many there were.
    std::uint64_t Skip(std::uint64_t count) {
        Byte scratch[512];
        std::uint64_t skipped = 0;
        while (skipped < count) {
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::uint64_t>(sizeof scratch, count - skipped));
            const std::size_t n = Read(scratch, want);
            skipped += n;
            if (n < want) break;
        }
        return skipped;
    }
};

// The bytes of a buffer, as a source.
class SpanSource : public ByteSource {
public:
    explicit SpanSource(std::span<const Byte> bytes) : bytes_(bytes) {}

    std::size_t Read(Byte* data, std::size_t size) override {
        const std::size_t n = std::min(size, bytes_.size() - position_);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(position_), n, data);
        position_ += n;
        return n;
    }

private:
    std::span<const Byte> bytes_;
    std::size_t position_ = 0;
};

}  // namespace dalu
