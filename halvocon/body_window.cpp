/*
 * Keeps a sliding buffer over the document body: Ensure and Advance fetch more through ReadBlock,
 * which first drops all but kBehind bytes before the position and then appends one block, capped
 * by the bytes still left when the length is known. ended_ is set once a read comes back short or
 * the known length is used up. A short read against a known length also sets endedShort_.
 */
#include "halvocon/body_window.h"

#include <algorithm>

namespace dalu {

BodyWindow::BodyWindow(ByteSource& source, std::vector<Byte> start,
                       std::optional<std::uint64_t> length, std::size_t blockSize)
    : source_(source), buffer_(std::move(start)), blockSize_(std::max<std::size_t>(blockSize, 1)) {
    if (length) {
        // Start bytes beyond the length are cut so left_ cannot underflow: 30 start bytes with a
        // length of 20 keep 20, leave 0 and end the window at once.
        if (buffer_.size() > *length) buffer_.resize(static_cast<std::size_t>(*length));
        left_ = *length - buffer_.size();
        ended_ = *left_ == 0;
    }
}

std::span<const Byte> BodyWindow::Behind() const {
    const std::size_t from = position_ > kBehind ? position_ - kBehind : 0;
    return {buffer_.data() + from, position_ - from};
}

bool BodyWindow::ReadBlock() {
    if (ended_) return false;
    // Only the bytes from kBehind before the position on are still needed.
    if (position_ > kBehind) {
        buffer_.erase(buffer_.begin(),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(position_ - kBehind));
        position_ = kBehind;
    }
    std::size_t want = blockSize_;
    if (left_) want = static_cast<std::size_t>(std::min<std::uint64_t>(want, *left_));
    const std::size_t have = buffer_.size();
    buffer_.resize(have + want);
    const std::size_t n = source_.Read(buffer_.data() + have, want);
    buffer_.resize(have + n);
    ++blocksRead_;
    if (left_) {
        *left_ -= n;
        if (n < want) endedShort_ = true;
        ended_ = *left_ == 0 || n < want;
    } else {
        ended_ = n < want;
    }
    // False only when nothing arrived; callers loop on ended_ rather than on this result.
    return n > 0;
}

void BodyWindow::Ensure(std::size_t count) {
    while (Ahead().size() < count && !ended_) ReadBlock();
}

std::uint64_t BodyWindow::Advance(std::uint64_t count) {
    std::uint64_t moved = 0;
    for (;;) {
        const std::uint64_t step = std::min<std::uint64_t>(count - moved, Ahead().size());
        position_ += static_cast<std::size_t>(step);
        moved += step;
        // Once ended_ is set and nothing more is at hand, the loop stops with fewer than count
        // moved instead of reading again.
        if (moved == count || ended_) return moved;
        ReadBlock();
    }
}

}  // namespace dalu
