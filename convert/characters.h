// Characters of the texts and rule lists that convert works on. Texts are UTF-8: a character
// is one code point. A byte that is not part of a valid UTF-8 sequence is a character of its
// own, kept as kRawByteBase + byte, so that it goes out again exactly as it came in and no
// text is ever lost to a decoding error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/upper_case_table.h"

namespace dalu {

using Char = char32_t;

// Where the characters that stand for stray bytes start: past the last code point.
inline constexpr Char kRawByteBase = 0x110000;

// Decodes the character that starts at `p` (which must be before `end`) and stores its
// length in bytes. Overlong forms, surrogates and code points past 10FFFF are not valid
// UTF-8: their first byte comes out as a character of its own.
inline Char DecodeChar(const unsigned char* p, const unsigned char* end, std::size_t& length) {
    const unsigned b0 = p[0];
    if (b0 < 0x80) {
        length = 1;
        return b0;
    }
    const std::ptrdiff_t left = end - p;
    auto cont = [&](std::ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
        return i < left && p[i] >= lo && p[i] <= hi;
    };
    if (b0 >= 0xC2 && b0 <= 0xDF && cont(1)) {
        length = 2;
        return ((b0 & 0x1F) << 6) | (p[1] & 0x3F);
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
        if (cont(1, lo, hi) && cont(2)) {
            length = 3;
            return ((b0 & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
        }
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (cont(1, lo, hi) && cont(2) && cont(3)) {
            length = 4;
            return ((b0 & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) |
                   (p[3] & 0x3F);
        }
    }
    length = 1;
    return kRawByteBase + b0;
}

// The characters of a text, and the text of a list of characters; the two round-trip
// byte for byte.
std::vector<Char> DecodeText(std::string_view text);
void AppendChar(std::string& out, Char c);
std::string EncodeText(std::span<const Char> chars);

// The number of characters in a text.
std::size_t CountChars(std::string_view text);

// Whether a text is valid UTF-8 throughout (no byte stands for itself).
bool IsUtf8(std::string_view text);

namespace detail {

// The Basic Multilingual Plane's upper-case deltas in pages of 256 code points, built from the
// ranges when the program is compiled. Page 0 of `deltas` is all zeros and serves every page
// without a cased letter. Deltas are kept modulo 2^16: a letter and its upper case are both
// in the plane, so adding modulo 2^16 lands on the right code point.
inline constexpr std::size_t kUpperPageCount = [] {
    std::array<bool, 256> used{};
    std::size_t count = 1;
    for (const UpperCaseRange& r : kUpperCaseRanges) {
        for (char32_t c = r.first; c <= r.last && c < 0x10000; c += r.stride) {
            if (!used[c >> 8]) {
                used[c >> 8] = true;
                ++count;
            }
        }
    }
    return count;
}();

static_assert(kUpperPageCount <= 256);

struct UpperPages {
    std::array<std::uint8_t, 256> page{};
    std::array<std::array<std::uint16_t, 256>, kUpperPageCount> deltas{};
};

inline constexpr UpperPages kUpperPages = [] {
    UpperPages pages{};
    std::size_t next = 1;
    for (const UpperCaseRange& r : kUpperCaseRanges) {
        for (char32_t c = r.first; c <= r.last && c < 0x10000; c += r.stride) {
            if (pages.page[c >> 8] == 0) pages.page[c >> 8] = static_cast<std::uint8_t>(next++);
            pages.deltas[pages.page[c >> 8]][c & 0xFF] = static_cast<std::uint16_t>(r.delta);
        }
    }
    return pages;
}();

Char SimpleUpperOutsideBmp(Char c);

}  // namespace detail

// The Unicode simple upper-case mapping of a character; itself when it has none (stray
// bytes have none).
inline Char SimpleUpper(Char c) {
    if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 0x20 : c;
    if (c < 0x10000) {
        const auto& pages = detail::kUpperPages;
        const std::uint16_t delta = pages.deltas[pages.page[c >> 8]][c & 0xFF];
        return static_cast<Char>((c + delta) & 0xFFFF);
    }
    return detail::SimpleUpperOutsideBmp(c);
}

}  // namespace dalu
