#include "platform/text_file.h"

namespace platform {

namespace {
constexpr std::uint8_t kEndOfText = 0x1A;
constexpr std::uint8_t kCr = 0x0D;
constexpr std::uint8_t kLf = 0x0A;
}  // namespace

bool TextReader::Fill() {
    if (ended_) return false;
    // Keep one unread byte, so that a CR at the end of a block still sees
    // whether an LF follows it.
    std::size_t kept = end_ - pos_;
    for (std::size_t i = 0; i < kept; ++i) buffer_[i] = buffer_[pos_ + i];
    pos_ = 0;
    end_ = kept + file_.Read(buffer_.data() + kept, buffer_.size() - kept);
    if (end_ == kept) ended_ = true;
    return end_ > pos_;
}

int TextReader::Next() {
    if (heldEndMarks_ > 0) {
        --heldEndMarks_;
        return kEndOfText;
    }
    if (pos_ == end_ && !Fill()) return -1;
    std::uint8_t b = buffer_[pos_];
    if (b == kEndOfText) {
        // The end mark, if only 1A bytes follow it up to the end of the file.
        std::size_t marks = 0;
        for (;;) {
            if (pos_ == end_ && !Fill()) return -1;
            if (buffer_[pos_] != kEndOfText) break;
            ++pos_;
            ++marks;
        }
        heldEndMarks_ = marks - 1;
        return kEndOfText;
    }
    if (b == kCr) {
        if (pos_ + 1 == end_) Fill();
        if (pos_ + 1 < end_ && buffer_[pos_ + 1] == kLf) {
            pos_ += 2;
            return kLf;
        }
    }
    ++pos_;
    return b;
}

bool TextReader::ReadLine(std::vector<std::uint8_t>& line, std::size_t maxBytes) {
    line.clear();
    while (line.size() < maxBytes) {
        const int b = Next();
        if (b < 0) break;
        line.push_back(static_cast<std::uint8_t>(b));
        if (b == kLf) break;
    }
    return !line.empty();
}

bool TextWriter::Write(const std::uint8_t* data, std::size_t size) {
    scratch_.clear();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == kLf) scratch_.push_back(kCr);
        scratch_.push_back(data[i]);
    }
    return file_.Write(scratch_.data(), scratch_.size());
}

}  // namespace platform
