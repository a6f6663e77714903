// The shaping converters from ArabicWin, Word7 and Word6 into Dalu2, Dalu and Sayeh: digit runs
// and Latin mode, brackets around numbers and words, the letter forms by position, lam-alef,
// shadda, the tails at word ends, the line rules, and what happens at the end of the text.
//
// A call case converts one position of a text and checks the output and the consumed count; a
// text case converts a whole text. The expected bytes are worked out by hand from the letter
// tables of the codings.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "tests/converter_harness.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::FromHex;
using testing::CallCase;
using testing::TextCase;
using testing::ExpectCalls;
using testing::ExpectTexts;
using testing::CallAt;
using testing::Hex;
using testing::RunConverter;

// ---------------------------------------------------------------------------
// Digit runs and Latin mode
// ---------------------------------------------------------------------------

TEST(ShapingConverters, DigitRunComesOutReversedInOneCall) {
    ExpectCalls({
        // The run stops at the line end and is written in one call.
        {kA2D2, "32 30 30 34 0D 0A", 0, "34 30 30 32", 4},
        // Spaces and punctuation between digits belong to the run; the full stop after the last
        // digit does not, and is left to the next call.
        {kA2D2, "31 32 2C 20 33 34 35 2E 0D", 0, "35 34 33 20 2C 32 31", 7},
        // The run stops at a byte of the source coding's letters.
        {kA2D2, "31 32 20 C8", 0, "32 31", 2},
        // Every member runs the same step.
        {kW2D2, "31 2F 32", 0, "32 2F 31", 3},
        // Dalu writes its own digits, as on the way through Dalu2.
        {kA2D, "31 2F 32", 0, "82 2F 81", 3},
        {kW2D, "31 2F 32", 0, "82 2F 81", 3},
    });
}

TEST(ShapingConverters, LatinLetterInARunSwitchesToLatinMode) {
    const Bytes text = FromHex("39 30 30 31 20 61");
    const auto first = CallAt(kA2D2, text, 0);
    EXPECT_EQ(first.count, 0);
    EXPECT_TRUE(first.out.empty());

    // In Latin mode a digit is not the start of a run.
    const auto again = CallAt(kA2D2, text, 0, /*state=*/1);
    EXPECT_EQ(Hex(again.out), "39");
    EXPECT_EQ(again.count, 1);

    ExpectTexts({
        {kA2D2, "39 30 30 31 20 61", "39 30 30 31 20 61"},
        // Latin letters before the number do not switch: the number has none of its own.
        {kA2D2, "61 62 63 20 39 30 30 31 0D", "61 62 63 20 31 30 30 39 0D"},
        // Latin mode ends at the first letter of the source coding and at the line end; the
        // digits after it form a run again.
        {kA2D2, "31 61 C8 32 33", "31 61 8D 33 32"},
        {kA2D2, "31 61 0D 0A 32 33", "31 61 0D 0A 33 32"},
        {kW2S, "31 61 0D 0A 32 33", "31 61 0D 0A 33 32"},
    });
}

TEST(ShapingConverters, RunIsWrittenAsItStandsAndItsTrailingPunctuationByTheMap) {
    // Inside the run and after it the comma stays 2C into Sayeh, as on the way through Dalu2;
    // Word6's semicolon is its Arabic semicolon, which Sayeh writes as its comma 87.
    ExpectTexts({
        {kW2S, "31 2C 32 2C", "32 2C 31 2C"},
        {kW2S, "31 3B 32 3B", "31 87 32 87"},
    });
}

// ---------------------------------------------------------------------------
// Brackets
// ---------------------------------------------------------------------------

TEST(ShapingConverters, BracketsAroundNumbersAreTurnedRound) {
    ExpectTexts({
        // The opening bracket sees the digits before the Arabic letter, the closing one looks
        // back over them: both are turned round along with the number.
        {kA2D2, "28 31 32 29 20 C8", "29 32 31 28 20 8E"},
        // Around Latin words both stay as they are.
        {kA2D2, "28 61 62 29", "28 61 62 29"},
        // Around an Arabic word too.
        {kA2D2, "28 C8 29", "28 8D 29"},
        // Guillemets around a number.
        {kA2D2, "AB 31 32 BB", "1E 32 31 1F"},
    });
}

TEST(ShapingConverters, ABracketTurnsAgainstAReversedNumber) {
    // All six converters turn a bracket (28 into 29) where it stands against a number that is
    // written reversed, and only there. The test looks at the bracket's place, not at whether
    // it opens or closes: an opening and a closing bracket at one place must be turned alike,
    // or the way back could not tell them apart ("12 (" and "12 )" came out as one text).
    struct Look {
        const char* text;
        std::size_t at;
        const char* out;
    };
    const Look looks[] = {
        {"28 C8", 0, "28"},           // Persian text
        {"28 31 20 C8", 0, "29"},     // a number
        {"29 31 20 C8", 0, "28"},     // a closing bracket at the same place
        {"28 2D 2E 31", 0, "29"},     // signs between the bracket and the number
        {"28 AB 31", 0, "29"},        // a guillemet between them too
        {"28 20 31", 0, "28"},        // a space parts them
        {"28 61", 0, "28"},           // a Latin letter
        {"28 31 20 61", 0, "28"},     // the number is Latin text: it is not reversed
        {"28 0D 31", 0, "28"},        // a line end
        {"31 29", 1, "29"},           // a single call knows nothing of the number before it
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.text);
        const Bytes text = FromHex(look.text);
        for (ConverterId id : {kA2D2, kW72D2, kA2D, kW2D2, kW2D, kW2S}) {
            EXPECT_EQ(Hex(CallAt(id, text, look.at).out), look.out) << "converter " << testing::CodeOf(id);
        }
    }
    // Through the whole text, the brackets after a number are turned too, up to a space, a
    // letter or a line end.
    ExpectTexts({
        {kA2D2, "28 31 32 29 20 C8 20", "29 32 31 28 20 8D 20"},
        {kA2D2, "C8 20 31 32 29 2E 29 20 29", "8D 20 32 31 28 2E 28 20 29"},
        {kA2D2, "28 C8 29 20 31 32", "28 8D 29 20 32 31"},
        {kA2D2, "31 32 20 28 C8 29", "32 31 20 28 8D 29"},
        {kW2D, "31 29", "81 28"},
    });
}

TEST(ShapingConverters, GuillemetsByTarget) {
    ExpectCalls({
        // Dalu2 has guillemets of its own.
        {kA2D2, "AB 61", 0, "1F", 1},
        {kA2D2, "AB 31", 0, "1E", 1},
        {kA2D2, "AB 20 31", 0, "1F", 1},
        {kW2D2, "BB", 0, "1E", 1},
        // Dalu and Sayeh write them as angle brackets.
        {kW2D, "AB C8", 0, "3C", 1},
        {kW2D, "AB 31", 0, "3E", 1},
        {kW2S, "BB 31", 0, "3C", 1},
    });
}

// ---------------------------------------------------------------------------
// Letter forms
// ---------------------------------------------------------------------------

// The Dalu2 forms of every ArabicWin letter.
struct LetterRow {
    Byte letter;
    bool joinsNext;  // the letter joins a letter after it
    Byte isolated;
    Byte final;
    Byte initial;
    Byte medial;
};

constexpr LetterRow kDalu2Letters[] = {
    {0x81, true,  0x8F, 0x8F, 0x90, 0x90},  // peh
    {0x8D, true,  0x98, 0x98, 0x99, 0x99},  // tcheh
    {0x8E, false, 0xA2, 0xA2, 0xA2, 0xA2},  // jeh
    {0x90, true,  0xED, 0xED, 0xEE, 0xEE},  // gaf
    {0x98, true,  0xEB, 0xEB, 0xEC, 0xEC},  // keheh
    {0xC2, false, 0x80, 0x81, 0x80, 0x80},  // alef with madda above
    {0xC3, false, 0x85, 0x86, 0x85, 0x85},  // alef with hamza above
    {0xC4, false, 0x89, 0x89, 0x89, 0x89},  // waw with hamza above
    {0xC5, false, 0x87, 0x88, 0x87, 0x87},  // alef with hamza below
    {0xC6, true,  0x8A, 0x8B, 0x8C, 0x8C},  // yeh with hamza above
    {0xC7, false, 0x82, 0x83, 0x82, 0x82},  // alef
    {0xC8, true,  0x8D, 0x8D, 0x8E, 0x8E},  // beh
    {0xC9, false, 0x93, 0x93, 0x93, 0x93},  // teh marbuta
    {0xCA, true,  0x91, 0x91, 0x92, 0x92},  // teh
    {0xCB, true,  0x94, 0x94, 0x95, 0x95},  // theh
    {0xCC, true,  0x96, 0x96, 0x97, 0x97},  // jeem
    {0xCD, true,  0x9A, 0x9A, 0x9B, 0x9B},  // hah
    {0xCE, true,  0x9C, 0x9C, 0x9D, 0x9D},  // khah
    {0xCF, false, 0x9E, 0x9E, 0x9E, 0x9E},  // dal
    {0xD0, false, 0x9F, 0x9F, 0x9F, 0x9F},  // thal
    {0xD1, false, 0xA0, 0xA0, 0xA0, 0xA0},  // reh
    {0xD2, false, 0xA1, 0xA1, 0xA1, 0xA1},  // zain
    {0xD3, true,  0xA3, 0xA3, 0xA4, 0xA4},  // seen
    {0xD4, true,  0xA5, 0xA5, 0xA6, 0xA6},  // sheen
    {0xD5, true,  0xA7, 0xA7, 0xA8, 0xA8},  // sad
    {0xD6, true,  0xA9, 0xA9, 0xAA, 0xAA},  // dad
    {0xD8, true,  0xAB, 0xAB, 0xAB, 0xAB},  // tah
    {0xD9, true,  0xAC, 0xAC, 0xAC, 0xAC},  // zah
    {0xDA, true,  0xAD, 0xAE, 0xAF, 0xE2},  // ain
    {0xDB, true,  0xE3, 0xE4, 0xE5, 0xE6},  // ghain
    {0xDD, true,  0xE7, 0xE7, 0xE8, 0xE8},  // feh
    {0xDE, true,  0xE9, 0xE9, 0xEA, 0xEA},  // qaf
    {0xDF, true,  0xEB, 0xEB, 0xEC, 0xEC},  // kaf
    {0xE1, true,  0xEF, 0xEF, 0xF1, 0xF1},  // lam
    {0xE3, true,  0xF2, 0xF2, 0xF3, 0xF3},  // meem
    {0xE4, true,  0xF4, 0xF4, 0xF5, 0xF5},  // noon
    {0xE5, true,  0xF6, 0xF6, 0xF8, 0xF8},  // heh
    {0xE6, false, 0xF9, 0xF9, 0xF9, 0xF9},  // waw
    {0xEC, true,  0xFA, 0xFC, 0xFE, 0xFE},  // alef maksura
    {0xED, true,  0xFB, 0xFD, 0xFE, 0xFE},  // yeh
};

TEST(ShapingConverters, EveryArabicWinLetterTakesItsDalu2FormAtEveryPosition) {
    // Beh (C8) joins on both sides; the space on neither.
    for (const LetterRow& row : kDalu2Letters) {
        for (ConverterId id : {kA2D2, kW72D2}) {
            SCOPED_TRACE(::testing::Message() << "converter " << testing::CodeOf(id) << ", letter " << Hex({row.letter}));
            const auto at = [&](Byte before, Byte after) {
                const auto result = CallAt(id, Bytes{before, row.letter, after}, 1);
                EXPECT_EQ(result.count, 1);
                return Hex(result.out);
            };
            EXPECT_EQ(at(0x20, 0x20), Hex({row.isolated})) << "isolated";
            EXPECT_EQ(at(0xC8, 0x20), Hex({row.final})) << "final";
            EXPECT_EQ(at(0x20, 0xC8), Hex({row.initial})) << "initial";
            // A letter that does not join the next has no medial form: between two letters it
            // is final.
            EXPECT_EQ(at(0xC8, 0xC8), Hex({row.joinsNext ? row.medial : row.final})) << "medial";
        }
    }
}

TEST(ShapingConverters, JoiningLooksThroughUpToTwoVowelSignsAndTatweel) {
    ExpectTexts({
        // One vowel sign between beh and the next letter.
        {kA2D2, "C8 F3 C8 20", "8E 01 8D 20"},
        // Two: fatha and a shadda that is not followed by a vowel sign. The ain after them is
        // joined on its right (final form AE).
        {kA2D2, "C8 F3 F8 DA 20", "8E 01 16 AE 20"},
        // Three break the join on both sides.
        {kA2D2, "C8 F3 F3 F3 DA 20", "8D 01 01 01 AD 20"},
        // Tatweel is dropped but joins; the zero-width non-joiner is dropped and breaks.
        {kA2D2, "C8 DC C8 20", "8E 8D 20"},
        {kA2D2, "C8 9D C8 20", "8D 8D 20"},
        // At the end of the text a letter counts as joined on its left.
        {kA2D2, "20 C8", "20 8E"},
    });
}

TEST(ShapingConverters, FourFormLettersOfTheOtherMembers) {
    // Ain at word start, in the middle, at a word end after a joining letter, alone. Beh (C8)
    // is the joining neighbour in ArabicWin and in Word6.
    ExpectCalls({
        {kW2D2, "20 DE C8", 1, "AF", 1},
        {kW2D2, "C8 DE C8", 1, "E2", 1},
        {kW2D2, "C8 DE 20", 1, "AE", 1},
        {kW2D2, "20 DE 20", 1, "AD", 1},
        {kW2D, "20 DE C8", 1, "E1", 1},
        {kW2D, "C8 DE C8", 1, "E2", 1},
        {kW2D, "C8 DE 20", 1, "E4", 1},
        {kW2D, "20 DE 20", 1, "E3", 1},
        {kW2S, "20 DE C8", 1, "E5", 1},
        {kW2S, "C8 DE C8", 1, "E4", 1},
        {kW2S, "C8 DE 20", 1, "E3", 1},
        {kW2S, "20 DE 20", 1, "E2", 1},
        {kA2D, "20 DA C8", 1, "E1", 1},
        {kA2D, "C8 DA C8", 1, "E2", 1},
        {kA2D, "C8 DA 20", 1, "E4", 1},
        {kA2D, "20 DA 20", 1, "E3", 1},
        // The tatweel is left out, as through Dalu2 (it was 90, waw with hamza).
        {kA2D, "C8 DC C8", 1, "", 1},
        // Word6 yeh with hamza.
        {kW2D2, "20 C7 C8", 1, "8C", 1},
        {kW2D2, "C8 C7 20", 1, "8B", 1},
        {kW2D, "C8 C7 20", 1, "FC", 1},
        {kW2S, "20 C7 C8", 1, "91", 1},
        // Word6 alef maksura: after a joining letter it is an alef form, before one a yeh form.
        {kW2D2, "C8 EA 20", 1, "FC", 1},
        {kW2D2, "20 EA C8", 1, "FE", 1},
        {kW2D2, "20 EA 20", 1, "FA", 1},
    });
}

TEST(ShapingConverters, JoiningFormsOfTheOtherMembers) {
    ExpectCalls({
        // Word6 beh and lam before a letter; Dalu's map already holds the beh's joining form.
        {kW2D2, "C8 C8", 0, "8E", 1},
        {kW2D2, "E4 C8", 0, "F1", 1},
        {kW2D, "E4 C8", 0, "EF", 1},
        {kW2S, "E4 C8", 0, "F1", 1},
        {kW2S, "C8 C8", 0, "93", 1},
        // Alefs after a joining letter.
        {kW2D2, "C8 C2", 1, "83", 1},
        {kW2D, "C8 C2", 1, "93", 1},
        {kW2S, "C8 C2", 1, "8C", 1},
        {kA2D, "C8 C7", 1, "93", 1},
        {kA2D, "C8 C2", 1, "C2", 1},
        // Teh marbuta after a joining letter.
        {kA2D, "C8 C9", 1, "B5", 1},
        {kW2D, "C8 CB", 1, "B5", 1},
        {kW2S, "C8 CB", 1, "F8", 1},
        // Dalu: lam, meem and noon that do not join the next take their own form.
        {kA2D, "E1 20", 0, "F0", 1},
        {kA2D, "E1 C8", 0, "EF", 1},
        {kA2D, "E3 20", 0, "F2", 1},
        // Dalu: heh before an alef joins it, at a word end and where the word goes on, as on
        // the way through Dalu2 (writing heh and alef apart parted the letters of the word).
        {kA2D, "E5 C7 C8", 0, "F7", 1},
        {kA2D, "E5 C7 20", 0, "F7", 1},
        // Dalu: yeh with hamza, alef maksura and yeh at a word end.
        {kA2D, "C8 ED 20", 1, "B6", 1},
        {kA2D, "20 ED 20", 1, "B7", 1},
        {kA2D, "C8 EC 20", 1, "FC", 1},
        {kA2D, "20 C6 20", 1, "FE", 1},
    });
}

// ---------------------------------------------------------------------------
// Tails at word ends
// ---------------------------------------------------------------------------

TEST(ShapingConverters, TailedLettersAtWordEnds) {
    ExpectCalls({
        // Dalu2 has one glyph for beh with its tail.
        {kA2D2, "C8 C8 C8", 1, "8E", 1},
        {kA2D2, "C8 20", 0, "8D", 1},
        {kA2D2, "C8", 0, "8E", 1},
        // Dalu: kaf, keheh, seen before a space; seen before a letter takes its joining form.
        {kA2D, "DF 20", 0, "EC 8E", 1},
        {kA2D, "98 20", 0, "EC 8E", 1},
        {kA2D, "D3 20", 0, "A8 8F", 1},
        {kA2D, "D3 C8", 0, "A7", 1},
        // The word ends where no letter follows, as into Dalu2: before a bracket, "?" or ";"
        // too, but not at the end of the text, where a letter counts as joined.
        {kA2D, "C8 3F", 0, "96 8E", 1},
        {kA2D, "C8 5D", 0, "96 8E", 1},
        {kA2D, "C8", 0, "96", 1},
        // Word6 beh and seen into Dalu and into Sayeh.
        {kW2D, "C8 20", 0, "96 8E", 1},
        {kW2D, "D6 2E", 0, "A8 8F", 1},
        {kW2D, "D6 C8", 0, "A7", 1},
        {kW2S, "C8 20", 0, "92 90", 1},
        {kW2S, "D6 20", 0, "A8 A0", 1},
    });
}

// ---------------------------------------------------------------------------
// Lam-alef and shadda
// ---------------------------------------------------------------------------

TEST(ShapingConverters, LamAlef) {
    ExpectCalls({
        // Dalu2 fuses lam with the plain alef only ...
        {kA2D2, "E1 C7", 0, "F0", 2},
        {kA2D2, "E1 C3", 0, "F1", 1},
        // ... and so does Word6 into Dalu2: before an alef with madda or hamza the lam
        // joins it, so that the madda and the hamza are kept.
        {kW2D2, "E4 C2", 0, "F0", 2},
        {kW2D2, "E4 C1", 0, "F1", 1},
        {kW2D2, "E4 C4", 0, "F1", 1},
        {kW2D2, "E4 C6", 0, "F1", 1},
        // Dalu has a ligature for each alef.
        {kA2D, "E1 C2", 0, "B9", 2},
        {kA2D, "E1 C7", 0, "EE", 2},
        {kA2D, "E1 C5", 0, "C1", 2},
        {kA2D, "E1 C3", 0, "B8", 2},
        {kW2D, "E4 C1", 0, "B9", 2},
        {kW2D, "E4 C2", 0, "EE", 2},
        {kW2D, "E4 C6", 0, "C1", 2},
        {kW2D, "E4 C4", 0, "B8", 2},
        // Sayeh, also across a vowel sign, which it has no glyph for.
        {kW2S, "E4 C2", 0, "F0", 2},
        // Lam before alef with madda takes its joining form, as on the way through Dalu2.
        {kW2S, "E4 C1", 0, "F1", 1},
        {kW2S, "E4 F3 C2", 0, "F0", 3},
        // Sayeh: alef with fathatan at a word start.
        {kW2S, "C2 F0", 0, "8A", 2},
        {kW2S, "C8 C2 F0", 1, "8C", 1},
    });
    ExpectTexts({
        {kA2D2, "E1 C3", "F1 86"},
        {kW2D2, "E4 EA", "F1 FC"},
    });
}

TEST(ShapingConverters, ShaddaWithAVowelSignIsOneMark) {
    // Shadda with fatha, kasra, damma, fathatan, kasratan, dammatan.
    const struct {
        const char* text;
        const char* mark;
    } pairs[] = {
        {"F8 F3", "0C"}, {"F8 F6", "0E"}, {"F8 F5", "0F"},
        {"F8 F0", "13"}, {"F8 F2", "14"}, {"F8 F1", "15"},
    };
    for (const auto& pair : pairs) {
        for (ConverterId id : {kA2D2, kW72D2, kW2D2}) {
            SCOPED_TRACE(::testing::Message() << "converter " << testing::CodeOf(id) << ", text " << pair.text);
            const auto result = CallAt(id, FromHex(pair.text), 0);
            EXPECT_EQ(Hex(result.out), pair.mark);
            EXPECT_EQ(result.count, 2);
        }
    }
    // Shadda with sukun has no mark of its own in Dalu2: ArabicWin writes the shadda mark,
    // Word6 writes shadda and sukun apart.
    ExpectTexts({
        {kA2D2, "F8 FA", "16"},
        {kW2D2, "F8 FA", "16 17"},
    });
}

// At the end of the text the next byte is the 0 that ends the buffer; a rule that pairs a byte
// with the next one must not take that 0 for its partner, or the letter or mark is lost.
TEST(ShapingConverters, PairRulesDoNotTakeTheEndOfTheTextForAPartner) {
    ExpectTexts({
        // A final shadda stays a shadda.
        {kA2D2, "C8 F8", "8E 16"},
        {kW2D2, "C8 F8", "8E 16"},
        // A final lam stays a lam (in Dalu2 its joining form, as every letter at the end).
        {kW2D2, "C8 E4", "8E F1"},
        {kA2D, "C8 E1", "96 EF"},
        {kW2D, "E4", "EF"},
        // A lam before a vowel sign that Dalu drops is no lam-alef either, and stays.
        {kA2D, "E1 F3 C7 20", "EF 93 20"},
        {kW2D, "E4 F3 C2 20", "EF 93 20"},
    });
}

// ---------------------------------------------------------------------------
// Line rules, drops and bytes without a defined output
// ---------------------------------------------------------------------------

TEST(ShapingConverters, TabAndCarriageReturnRules) {
    ExpectTexts({
        // ArabicWin and Word7 into Dalu: no line rules.
        {kA2D2, "09 0D 20 0D 0A", "09 0D 20 0D 0A"},
        {kA2D, "09 0D 20 0D 0A", "09 0D 20 0D 0A"},
        // Word7 and Word6 into Dalu2: TAB becomes three spaces, a lone CR becomes CR LF.
        {kW72D2, "09 0D 20 0D 0A", "20 20 20 0D 0A 20 0D 0A"},
        {kW2D2, "09 0D 20 0D 0A", "20 20 20 0D 0A 20 0D 0A"},
        // Word6 into Dalu and Sayeh: both rules too, so that they write what the way through
        // Dalu2 writes.
        {kW2D, "09 0D 20 0D 0A", "20 20 20 0D 0A 20 0D 0A"},
        {kW2S, "09 0D 20 0D 0A", "20 20 20 0D 0A 20 0D 0A"},
        // A lone CR between letters ends the line for the joining as well.
        {kW72D2, "C8 0D C8 20", "8D 0D 0A 8D 20"},
    });
}

TEST(ShapingConverters, DroppedAndUndefinedBytes) {
    ExpectTexts({
        // Dalu has no vowel signs, and no zero-width non-joiner: only the form of the letter
        // before it, with its tail, stands for it, where its map entry would write a letter.
        {kA2D, "F0 F1 F2 F3 F5 F6 F8 FA FE", ""},
        {kA2D, "C8 9D C7", "96 8E 92"},
        // Sayeh has nothing from F0 up but the division sign.
        {kW2S, "F0 F4 F7 FC FF", "3A"},
        {kW2D2, "7F 80 81 8D 8E 8F 90 9D 9E A0 A1 DC FE", ""},
        // FC to FF have no defined output: they pass unchanged unless dropped. In A2D2, FC is
        // the Latin u with diaeresis, which Dalu2 has no glyph for: its look-alike "u"; FD is
        // the left-to-right mark, which has none and is left out (it was Dalu2's final yeh).
        {kA2D2, "FC FD FE FF", "75 FF"},
        {kW2D, "FC FD FE FF", "FC FD FF"},  // FE is Word6's non-joiner, dropped
    });
}

// ---------------------------------------------------------------------------
// A Persian sentence
// ---------------------------------------------------------------------------

TEST(ShapingConverters, PersianSentenceInCodePage1256IntoDalu2) {
    // "salaam, in ketaab 12 safhe daarad." (Hello, this book has 12 pages.)
    //   seen initial A4, lam-alef F0, meem alone F2 (lam-alef does not join it), comma 19;
    //   alef 82, yeh initial FE, noon final F4; keheh initial EC, teh medial 92, alef final 83,
    //   beh alone 8D; the number reversed; sad A8, feh E8, hah 9B, heh final F6;
    //   dal 9E, alef 82 (dal does not join it), reh A0, dal 9E, full stop.
    const char* text =
        "D3 E1 C7 E3 A1 20 C7 ED E4 20 98 CA C7 C8 20 31 32 20 D5 DD CD E5 20 CF C7 D1 CF 2E";
    const char* dalu2 =
        "A4 F0 F2 19 20 82 FE F4 20 EC 92 83 8D 20 32 31 20 A8 E8 9B F6 20 9E 82 A0 9E 2E";
    ExpectTexts({
        {kA2D2, text, dalu2},
        {kW72D2, text, dalu2},
    });
}

}  // namespace
}  // namespace dalu
