// Signs that Dalu2 has no glyph for, and the ASCII text written in their place.
//
// Dalu2 holds ASCII, its own Arabic punctuation (comma, semicolon, question
// mark, guillemets, the division sign), a quotation mark, the degree sign and
// a few others at B0-DF, and the letter forms. A sign of code page 1256 or of
// Unicode outside that set is written as the ASCII that looks like it ("..."
// for the ellipsis, "(c)" for the copyright sign), and an invisible mark as
// nothing, never as a byte that another coding reads as a letter. The same table serves both ways
// in: A2D2 (and so U2D2) for the rows that code page 1256 has, and the way from
// UTF-8 into code page 1256 for the rows it has not.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string_view>

#include "converters/byte_map.h"
#include "converters/code_page_1256.h"

namespace dalu {

struct LookAlike {
    char32_t character;
    Byte cp1256;             // its byte in code page 1256; 0 when the code page has none
    std::string_view ascii;  // what is written instead; empty: nothing (an invisible sign)
};

inline constexpr LookAlike kLookAlikes[] = {
    // The signs of code page 1256 that Dalu2 has no glyph for, in code page order.
    {0x20AC, 0x80, "EUR"},   // euro sign
    {0x201A, 0x82, ","},     // single low-9 quotation mark
    {0x0192, 0x83, "f"},     // latin small f with hook
    {0x201E, 0x84, "\""},    // double low-9 quotation mark
    {0x2026, 0x85, "..."},   // horizontal ellipsis
    {0x2020, 0x86, "+"},     // dagger
    {0x2021, 0x87, "++"},    // double dagger
    {0x02C6, 0x88, "^"},     // modifier letter circumflex accent
    {0x2030, 0x89, "%o"},    // per mille sign
    {0x2039, 0x8B, "<"},     // single left-pointing angle quotation mark
    {0x0152, 0x8C, "OE"},    // latin capital ligature oe
    {0x2019, 0x92, "'"},     // right single quotation mark
    {0x201C, 0x93, "\""},    // left double quotation mark
    {0x201D, 0x94, "\""},    // right double quotation mark
    {0x2022, 0x95, "*"},     // bullet
    {0x2013, 0x96, "-"},     // en dash
    {0x2014, 0x97, "-"},     // em dash
    {0x2122, 0x99, "TM"},    // trade mark sign
    {0x203A, 0x9B, ">"},     // single right-pointing angle quotation mark
    {0x0153, 0x9C, "oe"},    // latin small ligature oe
    {0x200D, 0x9E, ""},      // zero width joiner
    {0x00A0, 0xA0, " "},     // no-break space
    {0x00A2, 0xA2, "c"},     // cent sign
    {0x00A3, 0xA3, "L"},     // pound sign
    {0x00A4, 0xA4, "*"},     // currency sign
    {0x00A5, 0xA5, "Y"},     // yen sign
    {0x00A6, 0xA6, "|"},     // broken bar
    {0x00A7, 0xA7, "S"},     // section sign
    {0x00A8, 0xA8, "\""},    // diaeresis
    {0x00A9, 0xA9, "(c)"},   // copyright sign
    {0x00AC, 0xAC, "-"},     // not sign
    {0x00AD, 0xAD, ""},      // soft hyphen: shows only where a line breaks
    {0x00AE, 0xAE, "(R)"},   // registered sign
    {0x00AF, 0xAF, "-"},     // macron
    {0x00B1, 0xB1, "+-"},    // plus-minus sign (Dalu2 B1 is its line break)
    {0x00B4, 0xB4, "'"},     // acute accent
    {0x00B5, 0xB5, "u"},     // micro sign
    {0x00B6, 0xB6, "P"},     // pilcrow sign
    {0x00B7, 0xB7, "."},     // middle dot
    {0x00B8, 0xB8, ","},     // cedilla
    {0x00B9, 0xB9, "1"},     // superscript one
    {0x00BD, 0xBD, "1/2"},   // vulgar fraction one half
    {0x00BE, 0xBE, "3/4"},   // vulgar fraction three quarters
    {0x00D7, 0xD7, "*"},     // multiplication sign: Word7 writes the asterisk at its place
    {0x00E0, 0xE0, "a"},     // the French letters of the code page lose their accents
    {0x00E2, 0xE2, "a"},
    {0x00E7, 0xE7, "c"},
    {0x00E8, 0xE8, "e"},
    {0x00E9, 0xE9, "e"},
    {0x00EA, 0xEA, "e"},
    {0x00EB, 0xEB, "e"},
    {0x00EE, 0xEE, "i"},
    {0x00EF, 0xEF, "i"},
    {0x00F4, 0xF4, "o"},
    {0x00F9, 0xF9, "u"},
    {0x00FB, 0xFB, "u"},
    {0x00FC, 0xFC, "u"},
    {0x200E, 0xFD, ""},      // left-to-right mark

    // Common punctuation that code page 1256 has no place for.
    {0x00A1, 0, "!"},        // inverted exclamation mark
    {0x00AA, 0, "a"},        // feminine ordinal indicator
    {0x00BA, 0, "o"},        // masculine ordinal indicator
    {0x00BF, 0, "?"},        // inverted question mark
    {0x066D, 0, "*"},        // arabic five pointed star
    {0x06D4, 0, "."},        // arabic full stop
    {0x2002, 0, " "},        // en space
    {0x2003, 0, " "},        // em space
    {0x2009, 0, " "},        // thin space
    {0x200A, 0, " "},        // hair space
    {0x2010, 0, "-"},        // hyphen
    {0x2011, 0, "-"},        // non-breaking hyphen
    {0x2012, 0, "-"},        // figure dash
    {0x2015, 0, "-"},        // horizontal bar
    {0x201B, 0, "'"},        // single high-reversed-9 quotation mark
    {0x201F, 0, "\""},       // double high-reversed-9 quotation mark
    {0x2024, 0, "."},        // one dot leader
    {0x2025, 0, ".."},       // two dot leader
    {0x202F, 0, " "},        // narrow no-break space
    {0x2032, 0, "'"},        // prime
    {0x2033, 0, "\""},       // double prime
    {0x2043, 0, "-"},        // hyphen bullet
    {0x2044, 0, "/"},        // fraction slash
    {0x2116, 0, "No."},      // numero sign
    {0x2190, 0, "<-"},       // leftwards arrow
    {0x2192, 0, "->"},       // rightwards arrow
    {0x2194, 0, "<->"},      // left right arrow
    {0x21D0, 0, "<="},       // leftwards double arrow
    {0x21D2, 0, "=>"},       // rightwards double arrow
    {0x2212, 0, "-"},        // minus sign
    {0x2217, 0, "*"},        // asterisk operator
    {0x2248, 0, "~"},        // almost equal to
    {0x2260, 0, "!="},       // not equal to
    {0x2264, 0, "<="},       // less-than or equal to
    {0x2265, 0, ">="},       // greater-than or equal to
    {0x3000, 0, " "},        // ideographic space
};

static_assert(std::size(kLookAlikes) < 256, "rows are counted in a byte");

// A row's byte is the code page's own byte of its character, and a row without a byte is a
// character the code page has no place for: a character with a place is written as itself.
static_assert([] {
    for (const LookAlike& l : kLookAlikes) {
        const std::optional<Byte> b = CodePage1256Byte(l.character);
        if (l.cp1256 == 0 ? b.has_value() : b != l.cp1256) return false;
    }
    return true;
}());

// Row + 1 of each code page 1256 byte in kLookAlikes, 0 for a byte without one.
inline constexpr std::array<Byte, 256> kCp1256LookAlikeRow = [] {
    std::array<Byte, 256> rows{};
    Byte row = 0;
    for (const LookAlike& l : kLookAlikes) {
        ++row;
        if (l.cp1256 != 0) rows[l.cp1256] = row;
    }
    return rows;
}();

// The look-alike of a code page 1256 byte that Dalu2 has no glyph for.
inline const LookAlike* Cp1256LookAlike(Byte b) {
    const Byte row = kCp1256LookAlikeRow[b];
    return row == 0 ? nullptr : &kLookAlikes[row - 1];
}

// The row of kLookAlikes of a character that code page 1256 has no place for, or -1. Tables
// made while compiling ask for the row: an address is no constant in every build.
constexpr int UnicodeLookAlikeRow(char32_t c) {
    for (std::size_t i = 0; i < std::size(kLookAlikes); ++i) {
        if (kLookAlikes[i].character == c && kLookAlikes[i].cp1256 == 0) return static_cast<int>(i);
    }
    return -1;
}

// The look-alike of a character that code page 1256 has no place for.
inline const LookAlike* UnicodeLookAlike(char32_t c) {
    const int row = UnicodeLookAlikeRow(c);
    return row < 0 ? nullptr : &kLookAlikes[row];
}

}  // namespace dalu
