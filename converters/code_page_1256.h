// Code page 1256, the Windows Arabic code page: the Unicode character of every byte, and the
// byte of every character it has. Below 80 it is ASCII. UTF-8 text is written into it and read
// out of it through this table; a test holds it against the system's own conversion.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "converters/byte_map.h"

namespace dalu {

// The characters of bytes 80-FF, eight to a line.
inline constexpr std::array<char16_t, 128> kCodePage1256Upper{{
    0x20AC, 0x067E, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0679, 0x2039, 0x0152, 0x0686, 0x0698, 0x0688,  // 88-8F
    0x06AF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x06A9, 0x2122, 0x0691, 0x203A, 0x0153, 0x200C, 0x200D, 0x06BA,  // 98-9F
    0x00A0, 0x060C, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0-A7
    0x00A8, 0x00A9, 0x06BE, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8-AF
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0-B7
    0x00B8, 0x00B9, 0x061B, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x061F,  // B8-BF
    0x06C1, 0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627,  // C0-C7
    0x0628, 0x0629, 0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F,  // C8-CF
    0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x00D7,  // D0-D7
    0x0637, 0x0638, 0x0639, 0x063A, 0x0640, 0x0641, 0x0642, 0x0643,  // D8-DF
    0x00E0, 0x0644, 0x00E2, 0x0645, 0x0646, 0x0647, 0x0648, 0x00E7,  // E0-E7
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x0649, 0x064A, 0x00EE, 0x00EF,  // E8-EF
    0x064B, 0x064C, 0x064D, 0x064E, 0x00F4, 0x064F, 0x0650, 0x00F7,  // F0-F7
    0x0651, 0x00F9, 0x0652, 0x00FB, 0x00FC, 0x200E, 0x200F, 0x06D2,  // F8-FF
}};

// The character of a byte.
constexpr char32_t CodePage1256Character(Byte b) {
    return b < 0x80 ? char32_t{b} : char32_t{kCodePage1256Upper[b - 0x80u]};
}

namespace code_page_1256_detail {

// The bytes of the characters below U+0800 (0: none; U+0000 is byte 00), so that most
// characters are found by one look-up.
inline constexpr char32_t kDirectLimit = 0x800;
inline constexpr std::array<Byte, kDirectLimit> kDirect = [] {
    std::array<Byte, kDirectLimit> bytes{};
    for (unsigned b = 1; b < 0x100; ++b) {
        const char32_t c = CodePage1256Character(static_cast<Byte>(b));
        if (c < kDirectLimit) bytes[c] = static_cast<Byte>(b);
    }
    return bytes;
}();

// The characters from U+0800 on (the general punctuation, the marks, the euro and the trade
// mark sign) with their bytes, in the order of the characters.
struct Far {
    char32_t character;
    Byte byte;
};
inline constexpr std::size_t kFarCount = [] {
    std::size_t n = 0;
    for (char16_t c : kCodePage1256Upper) n += c >= kDirectLimit;
    return n;
}();
inline constexpr std::array<Far, kFarCount> kFar = [] {
    std::array<Far, kFarCount> far{};
    std::size_t n = 0;
    for (unsigned b = 0x80; b < 0x100; ++b) {
        const char32_t c = CodePage1256Character(static_cast<Byte>(b));
        if (c >= kDirectLimit) far[n++] = {c, static_cast<Byte>(b)};
    }
    for (std::size_t i = 1; i < n; ++i) {  // insertion sort: a handful of rows
        for (std::size_t j = i; j > 0 && far[j].character < far[j - 1].character; --j) {
            const Far t = far[j];
            far[j] = far[j - 1];
            far[j - 1] = t;
        }
    }
    return far;
}();

}  // namespace code_page_1256_detail

// The byte of a character, or nothing when the code page has no place for it.
constexpr std::optional<Byte> CodePage1256Byte(char32_t c) {
    using namespace code_page_1256_detail;
    if (c == 0) return Byte{0};
    if (c < kDirectLimit) {
        const Byte b = kDirect[c];
        return b == 0 ? std::nullopt : std::optional<Byte>(b);
    }
    std::size_t lo = 0, hi = kFar.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (kFar[mid].character < c) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo < kFar.size() && kFar[lo].character == c) return kFar[lo].byte;
    return std::nullopt;
}

// Every byte has its own character, and the way back finds the byte again.
static_assert([] {
    for (unsigned b = 0; b < 0x100; ++b) {
        const auto back = CodePage1256Byte(CodePage1256Character(static_cast<Byte>(b)));
        if (!back || *back != b) return false;
    }
    return true;
}());

}  // namespace dalu
