// The MLS converters: Dalu2 written as two-byte cells (code, attribute), a vowel sign as the
// diacritic cell 01 d behind its letter, Latin text as Latin cells, a form that does not join
// the next letter followed by the separating cell F9 41; and MLS cells read back into Dalu2,
// each letter's form chosen from the cells around it.
//
// A call case converts one position of a text (with spaces before it, as at the start of the
// driver's buffer) and checks the output and the consumed count; the expected bytes are worked
// out by hand from the rules and the tables.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "converters/mls_converters.h"
#include "engine/conversion_engine.h"
#include "tests/converter_harness.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::FromHex;
using testing::CallAt;
using testing::Hex;

struct CallCase {
    const char* what;
    const char* text;
    std::size_t at;
    const char* out;
    int count;
};

void ExpectCalls(ConverterId id, const std::vector<CallCase>& cases) {
    for (const CallCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.what << ": text " << c.text << ", at " << c.at);
        const auto result = CallAt(id, FromHex(c.text), c.at);
        EXPECT_EQ(Hex(result.out), Hex(FromHex(c.out)));
        EXPECT_EQ(result.count, c.count);
    }
}

Bytes Convert(ConverterId id, const Bytes& text) {
    ConversionEngine engine;
    return engine.ConvertLine(text, id, 0, 0);
}

// ---------------------------------------------------------------------------
// Dalu2 into MLS
// ---------------------------------------------------------------------------

TEST(MlsConverters, D22MLettersMarksAndSeparators) {
    ExpectCalls(kD22M, {
        {"a letter", "8E 8E", 0, "66 41", 1},
        {"a digit takes the code of its shifted key", "35", 0, "25 41", 1},
        {"punctuation is renumbered", "2B", 0, "50 41", 1},
        {"the Arabic comma", "19", 0, "2F 41", 1},
        // The ASCII comma and semicolon have MLS codes of their own beside the Arabic ones.
        {"the ASCII comma", "2C", 0, "2B 41", 1},
        {"the ASCII semicolon", "3B", 0, "3B 41", 1},
        {"the division sign", "18", 0, "18 41", 1},
        // "&" and "'" have no Persian MLS code: Latin cells.
        {"an ampersand after a letter", "8E 26", 1, "26 40", 1},
        {"an apostrophe after a letter", "8E 27", 1, "27 40", 1},
        // A letter before a mark writes its code alone; the mark's call completes the cell.
        {"a letter before fatha", "8E 01 8E", 0, "66", 1},
        {"fatha after a letter", "8E 01 8E", 1, "81 01 08", 1},
        {"kasra and shadda", "8E 02 16", 1, "81 01 40", 2},
        {"shadda and kasra", "8E 16 02", 1, "81 01 40", 2},
        {"shadda and another mark", "8E 16 01", 1, "81 01 30", 2},
        {"two marks: the second is consumed", "8E 01 17", 1, "81 01 08", 2},
        {"a third mark is dropped", "8E 02 16 01", 3, "", 1},
        {"shadda that ends the text", "8E 16", 1, "81 01 1C", 1},
        // A form that does not join the next letter, before a letter: the separating cell.
        {"isolated beh before a letter", "8D E8", 0, "66 41 F9 41", 1},
        {"isolated beh before a space", "8D 20", 0, "66 41", 1},
        {"isolated beh at the end", "8D", 0, "66 41", 1},
        {"isolated beh, a mark, a letter", "8D 01 E8", 0, "66 81 01 08 F9 41", 2},
        {"isolated beh, a mark, a space", "8D 01 20", 0, "66", 1},
        {"a joining form", "8E E8", 0, "66 41", 1},
        // Lam and alef with madda or hamza: one character.
        {"lam, alef with hamza below, fatha", "F1 88 01", 0, "41 81 01 08", 3},
        {"lam and alef with madda", "F1 81 8E", 0, "A1 41", 2},
        {"lam and alef with hamza above", "F1 86", 0, "42 41", 2},
        {"lam before another letter", "F1 8E", 0, "67 41", 1},
        {"a lam that ends the text", "F1", 0, "67 41", 1},
        // The hamza and its vowel: one character.
        {"hamza and fatha", "84 01", 0, "9E 41", 2},
        {"hamza and sukun", "84 17", 0, "9F 41", 2},
        {"hamza and kasra", "84 02", 0, "AA 41", 2},
        {"hamza and damma", "84 03", 0, "AB 41", 2},
        {"hamza and shadda", "84 16", 0, "27", 1},
        {"a hamza that ends the text", "84", 0, "27 41", 1},
        // Bytes that MLS keeps as they stand.
        {"a slash", "2F", 0, "2F 40", 1},
        {"a question mark", "3F", 0, "3F 40", 1},
        {"a sign of B0-E1", "B5", 0, "B5 40", 1},
        {"a byte without an MLS character", "FF", 0, "", 1},
        {"a 0 byte", "00 01", 0, "", 1},
    });
}

TEST(MlsConverters, D22MLineEndsAndLatinText) {
    ExpectCalls(kD22M, {
        {"Latin letters before a space and a letter", "61 62 20 8D", 0, "61 40 62 40", 2},
        {"Latin text keeps what stands between its letters", "61 2C 20 62 0D", 0,
         "61 40 2C 40 20 40 62 40", 4},
        {"CR LF after a Latin word", "61 0D 0A", 1, "80 40", 2},
        {"CR LF after Persian text", "8D 0D 0A", 1, "80 41", 2},
        {"the line break glyph", "8E B1", 1, "80 41", 1},
        {"a lone LF", "8E 0A", 1, "80 41", 1},
        {"a lone CR", "61 0D 8E", 1, "80 40", 1},
    });
    EXPECT_EQ(Hex(Convert(kD22M, FromHex("61 62 20 8D"))), "61 40 62 40 20 41 66 41");
}

// A mark after a byte written as a whole cell (a Latin letter, a line end, a kept byte, the
// start of the text) has no letter code to complete. It is kept as its Dalu2 byte in a Latin
// cell, as marks inside Latin text are, so that reading the file back gives it again.
TEST(MlsConverters, D22MMarkWithoutALetter) {
    ExpectCalls(kD22M, {
        {"after a Latin letter", "61 01 8E", 1, "01 40", 1},
        {"after a line end", "0D 0A 01", 2, "01 40", 1},
        {"after a kept byte", "2F 01", 1, "01 40", 1},
        {"at the start of the text", "01 02 8E", 0, "01 40 02 40", 2},
        {"after a byte without a character", "FF 01", 1, "01 40", 1},
        {"after a space, the space carries it", "20 01", 1, "81 01 08", 1},
    });
    EXPECT_EQ(Hex(Convert(kD22M, FromHex("61 01 8E"))), "61 40 01 40 66 41");
    EXPECT_EQ(Hex(Convert(kM2D2, Convert(kD22M, FromHex("61 01 8E")))), "61 01 8D");
}

// ---------------------------------------------------------------------------
// MLS into Dalu2
// ---------------------------------------------------------------------------

TEST(MlsConverters, CellsIntoDalu2) {
    ExpectCalls(kM2D2, {
        {"a lam-alef code, then a line end", "41 01 80 01", 0, "F1 88", 2},
        {"a line end in a Persian cell", "41 01 80 01", 2, "0D 0A", 2},
        {"a line end in a Latin cell", "80 40", 0, "0D 0A", 2},
        {"a Latin cell", "61 40", 0, "61", 2},
        {"a Latin cell, attribute 0", "61 00", 0, "61", 2},
        // Yeh, ain and ghain have three forms.
        {"yeh between two joining letters", "66 01 64 01 66 01", 2, "FE", 2},
        {"yeh starting a word before a joining letter", "20 01 64 01 66 01", 2, "FE", 2},
        {"yeh ending a word after a joining letter", "66 01 64 01 20 01", 2, "FD", 2},
        {"yeh alone", "20 01 64 01 20 01", 2, "FB", 2},
        // Letters with a joining form, letters joined only by the letter before.
        {"beh before a letter", "66 41 66 41", 0, "8E", 2},
        {"beh before a space", "66 41 20 41", 0, "8D", 2},
        {"alef after a joining letter", "66 41 68 41", 2, "83", 2},
        {"alef after a space", "20 41 68 41", 2, "82", 2},
        {"alef after a letter with a diacritic", "66 81 01 08 68 41", 4, "83", 2},
        // The neighbours' attributes count too: a Latin "d" (code 64, that of yeh) or "f" (66,
        // that of beh) joins no Persian letter beside it.
        {"alef after a Latin d", "64 00 68 41", 2, "82", 2},
        {"alef after a Latin f with attribute 40", "66 40 68 41", 2, "82", 2},
        {"beh before a Latin f", "66 41 66 00", 0, "8D", 2},
        {"yeh between Latin letters", "66 00 64 01 66 40", 2, "FB", 2},
        {"beh with fatha before a Latin f", "66 81 01 08 66 00", 0, "8D 01", 4},
        {"alef after a Latin cell that looks like a diacritic cell", "66 00 01 08 68 41", 4,
         "82", 2},
        // Codes with a piece of their own.
        {"a dropped code", "63 41", 0, "", 2},
        {"the separating cell", "F9 41", 0, "", 2},
        {"the name of God", "60 41", 0, "F1 F1 12 F6", 2},
        {"the blessing",
         "5A 41", 0,
         "20 A8 F1 FC 20 82 F1 F1 F6 20 AF F1 FE F6 20 F9 20 80 F1 F6 20 F9 A4 F1 0C F2", 2},
        {"hamza with fatha", "9E 41", 0, "84 01", 2},
        {"lam-alef with madda", "A1 41", 0, "F1 81", 2},
        {"a digit", "25 41", 0, "35", 2},
        // A letter with a diacritic cell: the letter (its form by the character after the
        // diacritic cell), then the mark.
        {"beh with fatha before a letter", "66 81 01 08 66 41", 0, "8E 01", 4},
        {"beh with fatha before a space", "66 81 01 08 20 41", 0, "8D 01", 4},
        {"lam-alef with kasra", "41 81 01 18", 0, "F1 88 02", 4},
        {"the name of God with shadda", "60 C1 01 1C", 0, "F1 F1 12 F6 16", 4},
        {"diacritic 28 adds no mark", "66 81 01 28 66 41", 0, "8E", 4},
        {"diacritic 44 adds no mark", "66 81 01 44 20 41", 0, "8D", 4},
        {"an unknown diacritic adds no mark", "66 81 01 99 66 41", 0, "8E", 4},
        // Codes from F3 up pass through, as most codes from 80 up do.
        {"a code above F2", "F5 41", 0, "F5", 2},
        // A byte that is not a character cell is skipped alone.
        {"attribute 2", "66 02 66 41", 0, "", 1},
        {"the next call sees the attribute as a code", "66 02 66 41", 1, "", 1},
        // The end of the file cuts a cell: its code alone is not a character.
        {"a cell cut after its code", "66 41 66", 2, "", 1},
        {"a diacritic cell cut short", "66 81", 0, "8D", 4},
    });
}

// The line form reads 0 before the line start: nothing there joins.
TEST(MlsConverters, TheLineFormReadsNothingBeforeTheLine) {
    EXPECT_EQ(Hex(Convert(kM2D2, FromHex("68 41 66 41 20 41"))), "82 8D 20");
    EXPECT_EQ(Hex(Convert(kM2D2, FromHex(""))), "");
}

// ---------------------------------------------------------------------------
// Round trips: Dalu2 into MLS and back
// ---------------------------------------------------------------------------

struct RoundTrip {
    const char* what;
    const char* dalu2;
    const char* expected;  // empty: the text itself
    const char* reason;
};

const RoundTrip kRoundTrips[] = {
    {"words with isolated, joining and final forms",
     "A4 F0 F2 21 20 82 FE F4 20 FE EB 20 F3 92 F4 0D 0A", "", ""},
    {"letters with vowel signs", "AF 01 F1 02 FE 0B F2 20 8E 0C 83", "", ""},
    {"an isolated letter before a letter, with and without a mark", "8D 8E 83 20 8D 01 8E 83",
     "", ""},
    {"lam-alef with madda and hamza, with a mark", "F1 81 20 F1 86 01 20 F1 88 20 F0", "", ""},
    {"hamza with its vowel", "84 01 20 84 17 20 84 02 20 84 03", "", ""},
    {"three-form letters", "AF F1 FD 20 E5 E6 E4 20 F3 E2 AE", "", ""},
    {"Latin words and digits", "4D 69 63 72 6F 73 6F 66 74 20 35 37 33 31 0D 0A", "", ""},
    {"Latin text with a mark", "61 01 62 20 61 01 8E 83", "", ""},
    {"punctuation MLS keeps", "5B A7 20 3F 20 2F 28 29 2E 2D 3A 3C 3E 1E 1F 19 1C 1D", "", ""},
    // Each of these signs once came back as another: the ASCII comma and semicolon as the
    // Arabic ones, "'" as '"', "&" as the division sign and the division sign as ":".
    {"the ASCII and Arabic comma and semicolon", "8D 2C 20 8D 3B 20 8D 19 20 8D 1C 20", "", ""},
    {"apostrophe, ampersand, division sign after letters", "8D 27 8D 26 20 35 18 36 20 8D 18",
     "", ""},
    {"a quoted Latin word in Persian text", "8D 20 27 70 6E 67 27 20 8D 2C 20 41 20 26 20 42",
     "", ""},
    {"yeh with hamza", "8A 20 F3 8B", "FA 20 F3 FC", "MLS writes it as alef maksura"},
    {"heh with hamza", "F7 20", "F6 20", "MLS writes it as heh"},
    {"the other shadda code", "8E 12 83", "8E 16 83", "MLS has one diacritic for both"},
    {"three marks on a letter", "8E 01 03 02 83", "8E 01 83",
     "a letter carries one diacritic, which two marks may share"},
    {"line ends", "8D B1 8D 0A 8D 0D 0A", "8D 0D 0A 8D 0D 0A 8D 0D 0A",
     "every line end is the line-end cell, read back as CR LF"},
    {"a byte without an MLS character", "8D FF 8D", "8D 8D", "FF has no MLS character"},
};

TEST(MlsConverters, Dalu2ThroughMlsComesBack) {
    for (const RoundTrip& r : kRoundTrips) {
        const Bytes text = FromHex(r.dalu2);
        const Bytes expected = *r.expected ? FromHex(r.expected) : text;
        EXPECT_EQ(Hex(Convert(kM2D2, Convert(kD22M, text))), Hex(expected))
            << r.what << ": " << r.reason;
    }
}

// Code page 1256 text with vowel signs, made Dalu2, comes back from MLS but for the comma.
TEST(MlsConverters, ArabicWinTextThroughMlsKeepsItsDalu2) {
    const Bytes cp1256 = FromHex(
        "E3 CD E3 F8 CF 20 DA F3 E1 F6 ED F1 20 E1 C3 20 E1 C2 20 C1 20 C9 20 28 D3 E1 C7 "
        "E3 29 20 81 9D E5 C7 0D 0A 57 69 6E 64 6F 77 73 20 33 2E 31 0D 0A");
    const Bytes dalu2 = Convert(kA2D2, cp1256);
    EXPECT_EQ(Hex(Convert(kM2D2, Convert(kD22M, dalu2))), Hex(dalu2));
}

}  // namespace
}  // namespace dalu
