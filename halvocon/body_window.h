// The body of a Zarnegar document as halvocon reads it: in blocks, with the bytes from the
// current position on at hand (as many as an element needs) and a few bytes before it, which
// left-to-right paragraphs look back at. Where the blocks end does not change what is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "formats/byte_source.h"

namespace dalu {

class BodyWindow {
public:
    // Bytes kept before the current position.
    static constexpr std::size_t kBehind = 10;

    // `start`: body bytes the header reader has read already; `length`: how long the body is
    // said to be (nothing: up to the end of the source).
    BodyWindow(ByteSource& source, std::vector<Byte> start, std::optional<std::uint64_t> length,
               std::size_t blockSize);

    // Reads blocks until at least `count` bytes from the position are at hand, or the body ends.
    void Ensure(std::size_t count);
    // The bytes at hand from the position on.
    std::span<const Byte> Ahead() const {
        return {buffer_.data() + position_, buffer_.size() - position_};
    }
    // Up to kBehind bytes before the position (fewer at the start of the body).
    std::span<const Byte> Behind() const;
    // Whether the bytes at hand reach the end of the body.
    bool AtEnd() const { return ended_; }
    // Moves on by `count` bytes, reading further when they are not at hand yet; returns how many
    // there were (fewer only at the end of the body).
    std::uint64_t Advance(std::uint64_t count);

    // The body ended before its announced length (the file is shorter than it was, or reading
    // failed).
    bool EndedShort() const { return endedShort_; }
    // Blocks read so far; the caller writes out its text once per block.
    std::uint64_t BlocksRead() const { return blocksRead_; }

private:
    bool ReadBlock();

    ByteSource& source_;
    std::vector<Byte> buffer_;
    std::size_t position_ = 0;
    std::optional<std::uint64_t> left_;  // body bytes not read yet, when the length is known
    std::size_t blockSize_;
    bool ended_ = false;
    bool endedShort_ = false;
    std::uint64_t blocksRead_ = 0;
};

}  // namespace dalu
