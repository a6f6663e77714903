// UTF-8, one sequence at a time.
#pragma once

#include <cstddef>

#include "converters/byte_map.h"

namespace dalu {

// One UTF-8 sequence: its code point and length, or, for bytes that are not
// UTF-8, the length of the longest start of a sequence they make (at least 1).
struct Decoded {
    bool valid = false;
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool cutShort = false;  // the start of a sequence that the bytes end in
};

// Decodes the sequence at p, of which `available` bytes (at least 1) are there.
// Well-formed sequences as the Unicode standard lists them: the lead byte
// fixes the length and the range of the second byte; the others are 80..BF.
inline Decoded DecodeUtf8(const Byte* p, std::size_t available) {
    const Byte lead = p[0];
    if (lead < 0x80) return {true, lead, 1};
    std::size_t length = 0;
    Byte low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= available) return {false, 0, i, true};
        const Byte b = p[i];
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {false, 0, i};
        value = (value << 6) | (b & 0x3F);
    }
    return {true, value, length};
}

}  // namespace dalu
