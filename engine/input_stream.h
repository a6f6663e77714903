// The input of a block-mode run: the input file, read front to back, with bytes that a reader
// looked at and gave back read again first. The document check reads the first bytes of a file
// to see whether it is a Zarnegar document, and gives them back when it is not; the readers never
// seek, so standard input serves as well as a file.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/byte_source.h"
#include "platform/file.h"

namespace dalu {

class InputStream : public ByteSource {
public:
    explicit InputStream(platform::File& file) : file_(file) {}

    std::size_t Read(Byte* data, std::size_t size) override {
        const std::size_t replayed = std::min(size, replay_.size() - replayAt_);
        std::copy_n(replay_.begin() + static_cast<std::ptrdiff_t>(replayAt_), replayed, data);
        replayAt_ += replayed;
        if (replayAt_ == replay_.size()) {
            replay_.clear();
            replayAt_ = 0;
        }
        if (replayed == size) return size;
        return replayed + file_.Read(data + replayed, size - replayed);
    }

    // These bytes are read again, before what was still to come.
    void Unread(std::span<const Byte> bytes) {
        replay_.erase(replay_.begin(), replay_.begin() + static_cast<std::ptrdiff_t>(replayAt_));
        replayAt_ = 0;
        replay_.insert(replay_.begin(), bytes.begin(), bytes.end());
    }

    bool AtEnd() { return replay_.size() == replayAt_ && file_.AtEnd(); }
    bool Failed() const { return file_.Failed(); }
    std::string ErrorText() const { return file_.ErrorText(); }
    std::optional<std::uintmax_t> Size() const { return file_.Size(); }

private:
    platform::File& file_;
    std::vector<Byte> replay_;
    std::size_t replayAt_ = 0;
};

}  // namespace dalu
