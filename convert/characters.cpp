/*
 * Provides the whole-text UTF-8 helpers built on DecodeChar, and the upper-case lookup for code
 * points past the Basic Multilingual Plane. DecodeText turns each invalid byte into a character of
 * its own, and AppendChar writes that character back as the same single byte, so encoding the
 * decoded text gives the input again. CountChars and IsUtf8 step over ASCII bytes one at a time
 * and call DecodeChar only on bytes of 0x80 or above. A compile-time check guards the ordering
 * that the range search depends on.
 */
#include "convert/characters.h"

#include <algorithm>

namespace dalu {

namespace {

// Each range must start after the previous range's last code point; upper_bound in
// SimpleUpperOutsideBmp finds the wrong range otherwise.
constexpr bool RangesSorted() {
    for (std::size_t i = 1; i < kUpperCaseRanges.size(); ++i) {
        if (kUpperCaseRanges[i].first <= kUpperCaseRanges[i - 1].last) return false;
    }
    return true;
}
static_assert(RangesSorted(), "the upper-case ranges must be sorted and apart");

}  // namespace

std::vector<Char> DecodeText(std::string_view text) {
    std::vector<Char> chars;
    // A character never takes less than one byte, so the byte count is an upper bound on the
    // character count.
    chars.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        std::size_t length = 0;
        chars.push_back(DecodeChar(p, end, length));
        p += length;
    }
    return chars;
}

void AppendChar(std::string& out, Char c) {
    // Stray bytes are checked first: their values lie past 10FFFF and would otherwise fall into
    // the four-byte branch. For example, 0x1100FF goes out as the single byte 0xFF.
    if (c >= kRawByteBase) {
        out.push_back(static_cast<char>(c - kRawByteBase));
    } else if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        // For example, U+0627 gives 0xC0 | 0x18 = 0xD8, then 0x80 | 0x27 = 0xA7.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeText(std::span<const Char> chars) {
    std::string out;
    out.reserve(chars.size());
    for (Char c : chars) AppendChar(out, c);
    return out;
}

std::size_t CountChars(std::string_view text) {
    std::size_t count = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // An ASCII byte keeps this length; DecodeChar overwrites it for longer sequences, or for a
        // stray byte, which also has length 1.
        std::size_t length = 1;
        if (*p >= 0x80) DecodeChar(p, end, length);
        p += length;
        ++count;
    }
    return count;
}

bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        std::size_t length = 1;
        // A result at kRawByteBase or above means DecodeChar rejected the sequence here, and the
        // check stops at the first such byte.
        if (*p >= 0x80 && DecodeChar(p, end, length) >= kRawByteBase) return false;
        p += length;
    }
    return true;
}

namespace detail {

Char SimpleUpperOutsideBmp(Char c) {
    // The last range that starts at or before c.
    auto it = std::upper_bound(kUpperCaseRanges.begin(), kUpperCaseRanges.end(), c,
                               [](Char value, const UpperCaseRange& r) { return value < r.first; });
    // No range starts at or before c, so c has no upper case.
    if (it == kUpperCaseRanges.begin()) return c;
    --it;
    // Only every stride-th code point from `first` up to `last` maps: with a stride of 2, first,
    // first + 2 and first + 4 change, but first + 1 does not.
    if (c > it->last || (c - it->first) % it->stride != 0) return c;
    // The delta can be negative, so the sum is taken in 64 bits before narrowing.
    return static_cast<Char>(static_cast<std::int64_t>(c) + it->delta);
}

}  // namespace detail

}  // namespace dalu
