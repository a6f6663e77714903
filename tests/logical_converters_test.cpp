// The converters into the logical codings: Latin runs into Zarnegar import text, digit runs and
// the Latin mode into the Windows codings, the brackets, the non-joiners, and each rule of each
// converter where it decides something, with what the rules do at the end of the text, where
// next1 is the 0 that ends the buffer and every set counts 0 as its member past the last.
//
// A call case converts one position of a text and checks the output and the consumed count; a
// text case converts a whole text as a short file. The expected bytes are worked out by hand
// from the rules and the maps. In the hex strings "/Lat/" and "/Far/" stand for the five ASCII
// bytes of the Zarnegar script switches.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/conversion_engine.h"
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

constexpr int kD22A = 38, kD22W = 53, kD22W7 = 54, kD2W = 36, kE2W = 10, kS2W = 72;
constexpr int kE2Z = 11, kD2Z = 37, kS2Z = 73, kD22Z = 55;

// One call with a given state word and last-chunk flag, keeping what the call left behind.
struct Step {
    Bytes out;
    int count = 0;
    int state = 0;
    int pending = 0;
};

Step CallWith(int id, const Bytes& text, std::size_t p, int state, bool lastChunk) {
    ConversionEngine engine;
    engine.context().lastChunk = lastChunk;
    Bytes buffer = text;
    buffer.resize(text.size() + 4, 0);
    OutputRecord out;
    ConverterCall call;
    call.bufferStart = buffer.data();
    call.bufferEnd = buffer.data() + text.size();
    PlaceAt(call, p);
    call.out = &out;
    call.state = &state;
    Step step;
    step.count = engine.DispatchConverter(id, call);
    step.out.assign(out.Bytes().begin(), out.Bytes().end());
    step.state = state;
    step.pending = engine.context().pendingLatinRun.length;
    return step;
}

// ---------------------------------------------------------------------------
// Latin runs into Zarnegar
// ---------------------------------------------------------------------------

TEST(LogicalConverters, LatinRunsIntoZarnegarGoBetweenTheSwitches) {
    ExpectTexts({
        // Import text keeps Latin text in reading order, as Dalu2 does: the run is written as it
        // stands (it used to be turned round, so "ab" came back from the import-text readers as
        // "ba"); its trailing space is given back and converted on its own, and the beh before a
        // letter takes BF.
        {kD22Z, "61 62 20 8D", "/Lat/ 61 62 /Far/ 20 92 BF"},
        // A space before a Latin letter starts the run.
        {kD22Z, "20 61", "/Lat/ 20 61 /Far/"},
        {kD22Z, "8D 20 61 62 20 8D", "92 BF /Lat/ 20 61 62 /Far/ 20 92 BF"},
        // A line end does not start a run even before a letter.
        {kD22Z, "0D 61", "0D /Lat/ 61 /Far/"},
        // D22Z gives back a trailing ")", the others a trailing "(".
        {kD22Z, "61 29 8D", "/Lat/ 61 /Far/ 29 92 BF"},
        {kD22Z, "61 28 8D", "/Lat/ 61 28 /Far/ 92 BF"},
        {kE2Z, "61 28 20 80", "/Lat/ 61 /Far/ 28 20 8D"},
        {kE2Z, "61 29 20 80", "/Lat/ 61 29 /Far/ 20 8D"},
        // A bracket starts a run and counts as a letter.
        {kD22Z, "5B 61 20 8D", "/Lat/ 5B 61 /Far/ 20 92 BF"},
        {kD22Z, "31 20 5D", "/Lat/ 31 20 5D /Far/"},
        // Erab, Dalu and Sayeh keep the order too, and, as out of Dalu2, a space or sign before a
        // Latin letter starts the run, so that "<a>" is Latin text whole (the "<" used to stay
        // outside, where import text reads it as a guillemet); their marks below 20 do not.
        {kE2Z, "61 62 63 20 80", "/Lat/ 61 62 63 /Far/ 20 8D"},
        {kE2Z, "20 61", "/Lat/ 20 61 /Far/"},
        {kD2Z, "3C 61 3E 20 96", "/Lat/ 3C 61 3E /Far/ 20 92"},
        {kS2Z, "3C 61 3E", "/Lat/ 3C 61 3E /Far/"},
        {kE2Z, "05 61", "C8 /Lat/ 61 /Far/"},
        // Outside a run, "<", ">" and doubled parentheses are Latin text: import text reads them
        // as guillemets.
        {kE2Z, "3C 80 3E", "/Lat/ 3C /Far/ 8D /Lat/ 3E /Far/"},
        {kS2Z, "28 28 E1 29 29", "/Lat/ 28 /Far/ 28 E0 /Lat/ 29 /Far/ 29"},
        {kD2Z, "61 62 28 20 96", "/Lat/ 61 62 /Far/ 28 20 92"},
        {kS2Z, "31 20 61 E1", "/Lat/ 31 20 61 /Far/ E0"},
        // The run is tried before every other rule: Erab 7B is taken as "{".
        {kE2Z, "7B 80", "/Lat/ 7B /Far/ 8D"},
    });
}

TEST(LogicalConverters, NumbersIntoZarnegarGoThroughTheMapInOrder) {
    ExpectTexts({
        {kE2Z, "31 32 20 80", "81 82 20 8D"},
        {kD22Z, "31 32 20 8D", "81 82 20 92 BF"},
        {kS2Z, "31 32 20 E1", "81 82 20 E0"},
        // Dalu has digits of its own at 80-89; its ASCII digits stay ASCII.
        {kD2Z, "31 32 20 80", "31 32 20 80"},
    });
    // A number with a space is one run, written whole.
    ExpectCalls({{kE2Z, "31 32 20 80", 0, "81 82 20", 3}});
}

// ---------------------------------------------------------------------------
// The rules into Zarnegar
// ---------------------------------------------------------------------------

TEST(LogicalConverters, D22ZRules) {
    ExpectCalls({
        // The guillemets as doubled parentheses.
        {kD22Z, "1E 8D", 0, "29 29", 1},
        {kD22Z, "1F 8D", 0, "28 28", 1},
        // "<", ">" and a parenthesis before one that doubles it go between the switches: outside
        // Latin text "<", ">" and "((" are guillemets.
        {kD22Z, "3C 8D", 0, "/Lat/ 3C /Far/", 1},
        {kD22Z, "3E", 0, "/Lat/ 3E /Far/", 1},
        {kD22Z, "29 29", 0, "/Lat/ 29 /Far/", 1},
        {kD22Z, "28 1F", 0, "/Lat/ 28 /Far/", 1},
        {kD22Z, "29 1E", 0, "/Lat/ 29 /Far/", 1},
        {kD22Z, "29 1F", 0, "29", 1},
        // Shadda with kasratan and dammatan: the shadda first.
        {kD22Z, "14", 0, "BE DC", 1},
        {kD22Z, "15", 0, "BE CD", 1},
        {kD22Z, "13", 0, "D1", 1},
        {kD22Z, "B1", 0, "0D 0A", 1},
        // Hamza on waw, heh and yeh; the waw takes no BF. The yeh forms are also in FN2: the
        // hamza rule comes first.
        {kD22Z, "89 8D", 0, "F8 C6", 1},
        {kD22Z, "F7 8D", 0, "F9 C6 BF", 1},
        {kD22Z, "8A 8D", 0, "FD C6 BF", 1},
        {kD22Z, "8B 8D", 0, "FC C6 BF", 1},
        // Forms that do not join the next letter; a joining form takes nothing.
        {kD22Z, "8D 8E", 0, "92 BF", 1},
        {kD22Z, "EF", 0, "F1 BF", 1},
        {kD22Z, "8E 8E", 0, "92", 1},
        // Lam before an alef with hamza or with madda.
        {kD22Z, "F1 85", 0, "F2 D5", 2},
        {kD22Z, "F1 86", 0, "F2 D5", 2},
        {kD22Z, "F1 87", 0, "F2 C3", 2},
        {kD22Z, "F1 88", 0, "F2 C3", 2},
        {kD22Z, "F1 81", 0, "B4", 2},
        {kD22Z, "F1 8E", 0, "F1", 1},
        // A lam that ends the text has no alef to join: it stays a lam.
        {kD22Z, "F1", 0, "F1", 1},
        // An alef with hamza on its own.
        {kD22Z, "85", 0, "90 D5", 1},
        {kD22Z, "86", 0, "90 D5", 1},
        {kD22Z, "87", 0, "90 C3", 1},
        {kD22Z, "88", 0, "90 C3", 1},
    });
}

TEST(LogicalConverters, E2ZRules) {
    ExpectCalls({
        {kE2Z, "B1", 0, "0D 0A", 1},
        {kE2Z, "D2 80", 0, "BF", 1},
        {kE2Z, "D3", 0, "BF", 1},
        {kE2Z, "9B", 0, "9E BF", 1},
        {kE2Z, "F6", 0, "F9 BF", 1},
        // 8B and 8C are yeh forms with hamza too, but do not join: the non-joiner rule first.
        {kE2Z, "8B", 0, "FD BF", 1},
        {kE2Z, "8C", 0, "FC BF", 1},
        {kE2Z, "8A", 0, "F8 C6", 1},
        {kE2Z, "85", 0, "90 D5", 1},
        {kE2Z, "87", 0, "90 C3", 1},
        // Lam-alef with fatha, kasra, damma.
        {kE2Z, "ED", 0, "F2 C6 C8", 1},
        {kE2Z, "EE", 0, "F2 C6 CB", 1},
        {kE2Z, "EF", 0, "F2 C6 C9", 1},
        {kE2Z, "80", 0, "8D", 1},
    });
}

TEST(LogicalConverters, D2ZRules) {
    ExpectCalls({
        {kD2Z, "8E 96", 0, "BF", 1},
        {kD2Z, "8F", 0, "BF", 1},
        {kD2Z, "9B", 0, "9A BF", 1},
        {kD2Z, "B4", 0, "DD BF", 1},
        {kD2Z, "FE", 0, "FD BF", 1},
        // Forms with hamza below, then above.
        {kD2Z, "BD", 0, "90 C3", 1},
        {kD2Z, "C0", 0, "90 C3", 1},
        {kD2Z, "C1", 0, "F2 C3", 1},
        {kD2Z, "B8", 0, "F2 D5", 1},
        {kD2Z, "BE", 0, "90 D5", 1},
        {kD2Z, "BF", 0, "90 D5", 1},
        {kD2Z, "F6", 0, "F8 C6", 1},
        // No line break glyph in Dalu: B1 goes through the map.
        {kD2Z, "B1", 0, "40", 1},
    });
}

TEST(LogicalConverters, S2ZRules) {
    ExpectCalls({
        {kS2Z, "B1", 0, "0D 0A", 1},
        {kS2Z, "90 91", 0, "BF", 1},
        {kS2Z, "A0", 0, "BF", 1},
        {kS2Z, "9A", 0, "9A BF", 1},
        {kS2Z, "FC", 0, "FC BF", 1},
        {kS2Z, "8E", 0, "90 D5", 1},
        {kS2Z, "8F", 0, "F8 C6", 1},
        {kS2Z, "8A", 0, "90 C7", 1},
    });
}

// ---------------------------------------------------------------------------
// Digit runs and the Latin mode into the Windows codings
// ---------------------------------------------------------------------------

TEST(LogicalConverters, DigitRunsAreReversed) {
    ExpectTexts({
        {kD22A, "31 32 33 20", "33 32 31 20"},
        // The punctuation between the digits belongs to the number, which comes out whole;
        // the Arabic comma of Dalu2 in it becomes the target's comma.
        {kD22A, "31 32 2C 33 8D", "33 2C 32 31 C8"},
        {kD22A, "31 32 19 33 8D", "33 A1 32 31 C8"},
        {kD22W, "31 32 19 33 8D", "33 2C 32 31 C8"},
        {kD22W, "31 32 2C 33 20 8D", "33 2C 32 31 20 C8"},
        // The trailing space is given back and converted by the next call.
        {kD22W, "31 32 20 8D", "32 31 20 C8"},
        {kD22W7, "31 32 20 8D", "32 31 20 C8"},
        {kD2W, "31 32 20 96", "32 31 20 C8"},
        {kE2W, "31 32 20 80", "32 31 20 C1"},
        {kS2W, "31 32 20 91", "32 31 20 C7"},
        // Dalu's own digits are a number as the ASCII ones are: the way through Dalu2 reads
        // them as ASCII digits and reverses them.
        {kD2W, "80 81 82", "32 31 30"},
        // A number that runs into a Latin letter is Latin text: it keeps its order.
        {kD22A, "31 32 61 33 34", "31 32 61 33 34"},
    });
    ExpectCalls({
        {kD22A, "31 32 33 20", 0, "33 32 31", 3},
        {kD22W, "31 32 20 8D", 0, "32 31", 2},
    });
}

TEST(LogicalConverters, ALetterInADigitRunSwitchesToLatinMode) {
    // The run meets the letter: Latin mode, nothing written, the same position again.
    const Step first = CallWith(kD22W, FromHex("31 32 20 61"), 0, 0, true);
    EXPECT_EQ(first.count, 0);
    EXPECT_EQ(Hex(first.out), "");
    EXPECT_EQ(first.state, 1);
    EXPECT_EQ(first.pending, 0);
    // In Latin mode the digit passes alone.
    const Step again = CallWith(kD22W, FromHex("31 32 20 61"), 0, 1, true);
    EXPECT_EQ(again.count, 1);
    EXPECT_EQ(Hex(again.out), "31");
    EXPECT_EQ(again.state, 1);

    ExpectTexts({
        {kD22W, "31 32 20 61", "31 32 20 61"},
        {kD22W, "31 32 61 33 34", "31 32 61 33 34"},
        {kD2W, "31 32 20 61", "31 32 20 61"},
        {kE2W, "31 32 20 61", "31 32 20 61"},
        {kS2W, "31 32 20 61", "31 32 20 61"},
    });
}

TEST(LogicalConverters, LatinModeEndsAtAPersianLetterOrALowControlByte) {
    struct Case {
        int id;
        const char* text;
        std::size_t at;
        int stateAfter;
    };
    const Case cases[] = {
        {kD22W, "8D", 0, 0},    // above 7F
        {kD22W, "7F", 0, 1},    // 7F itself does not
        {kD22W, "0D", 0, 0},
        {kD22W, "1D", 0, 0},
        {kD22W, "1E", 0, 0},    // the guillemets, as the signs of code page 1256 they stand for
        {kD22W, "04", 0, 0},    // tried before the drop of 04 and 05
        {kD22W7, "04", 0, 1},   // dropped before the Latin end is tested
        {kD2W, "1E", 0, 0},     // below 20 out of Dalu, Erab and Sayeh
        {kD2W, "20", 0, 1},
        {kE2W, "1F", 0, 0},
        {kS2W, "80", 0, 1},     // Sayeh's "!" is ASCII text in Dalu2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "converter " << c.id << ", text " << c.text);
        EXPECT_EQ(CallWith(c.id, FromHex(c.text), c.at, 1, true).state, c.stateAfter);
    }
    ExpectTexts({
        // After the line end the next number is a run again.
        {kD22W, "31 61 0D 31 32", "31 61 0D 32 31"},
        {kD22W, "31 61 8D 31 32", "31 61 C8 32 31"},
        // Word6 ends Latin mode at 04; Word7 drops it first and stays Latin.
        {kD22W, "31 61 04 31 32", "31 61 32 31"},
        {kD22W7, "31 61 04 31 32", "31 61 31 32"},
        // 1E ends Latin text; the number after it is reversed and the guillemet against it
        // turned.
        {kD22W, "31 61 1E 31 32", "31 61 AB 32 31"},
        {kD2W, "31 61 1E 31 32", "31 61 AB 32 31"},  // as through Dalu2
    });
}

// ---------------------------------------------------------------------------
// Brackets into the Windows codings
// ---------------------------------------------------------------------------

TEST(LogicalConverters, BracketsFollowTheTextBesideThem) {
    ExpectCalls({
        // Out of Dalu2 a bracket is turned back where the way in turned it: against a number
        // stored reversed (see the shaping converters), whether it opens or closes.
        {kD22W, "28 8D", 0, "28", 1},
        {kD22W7, "28 8D", 0, "28", 1},
        {kD22A, "28 8D", 0, "28", 1},
        {kD22W, "20 61 28", 2, "28", 1},
        {kD22W, "29 32 31 20 8D", 0, "28", 1},
        {kD22W7, "28 32 31 20 8D", 0, "29", 1},
        {kD22A, "28 2E 32 31", 0, "29", 1},
        {kD22A, "28 20 32 31", 0, "28", 1},
        {kD22A, "28 31 61", 0, "28", 1},
        // The guillemets of Dalu2: plain 1F is the opening one.
        {kD22W, "1F 8D", 0, "AB", 1},
        {kD22W7, "1E 8D", 0, "BB", 1},
        {kD22A, "1E 32 31", 0, "AB", 1},
        {kD22A, "1F 32 31", 0, "BB", 1},
        // Dalu, Erab and Sayeh into Word6 read their brackets as they are in Dalu2, so that
        // they write what the way through Dalu2 writes; the Dalu guillemets D2 and D3 too.
        {kD2W, "D2 8D", 0, "AB", 1},
        {kD2W, "20 61 D2", 2, "AB", 1},
        {kD2W, "D3 61", 0, "BB", 1},
        {kD2W, "D3 32 31", 0, "AB", 1},
        {kD2W, "28 8D", 0, "28", 1},
        {kD2W, "20 61 28", 2, "28", 1},
        {kD2W, "28 82 81", 0, "29", 1},
        {kE2W, "7B 80", 0, "7B", 1},
        {kE2W, "20 61 28", 2, "28", 1},
        {kS2W, "3C 80", 0, "3C", 1},
        {kS2W, "20 61 3C", 2, "3C", 1},
        {kS2W, "3C 32 31", 0, "3E", 1},
    });
    // After a reversed number, up to a space, a letter or a line end.
    ExpectTexts({
        {kD22A, "29 32 31 28 20 8D", "28 31 32 29 20 C8"},
        {kD22A, "1E 32 31 1F", "AB 31 32 BB"},
        {kD22W7, "32 31 28 2E 28 20 29", "31 32 29 2E 29 20 29"},
    });
}

// ---------------------------------------------------------------------------
// Non-joiners out of Dalu2
// ---------------------------------------------------------------------------

TEST(LogicalConverters, NonJoinersOutOfDalu2) {
    // ArabicWin and Word7 write the zero-width non-joiner of code page 1256, 9D (its FE is the
    // right-to-left mark, which does not part two letters); Word6 writes FE.
    ExpectCalls({
        // NJ-A: the isolated beh before a letter, a space, a mark and a letter, the end.
        {kD22A, "8D 8E", 0, "C8 9D", 1},
        {kD22A, "8D 20", 0, "C8", 1},
        // A line end is no letter: no non-joiner before it.
        {kD22A, "8D 0D 0A", 0, "C8", 1},
        {kD22A, "8D 01 0D", 0, "C8", 1},
        {kD22A, "8D 01 8E", 0, "C8 F3 9D", 2},
        {kD22A, "8D 01 20", 0, "C8", 1},
        {kD22A, "8D", 0, "C8", 1},
        {kD22A, "8D 01", 0, "C8", 1},
        // Only a byte above 7F is a letter, also after a mark without a sign: the way in joins
        // no letter to a digit, a Latin letter or a bracket.
        {kD22A, "8D 31", 0, "C8", 1},
        {kD22A, "8D 5D", 0, "C8", 1},
        {kD22A, "8D 04 8E", 0, "C8 9D", 1},
        // A joining form takes no FE.
        {kD22A, "8E 8E", 0, "C8", 1},
        // NJ-W: only a byte above 7F is a letter.
        {kD22W, "8D 8E", 0, "C8 FE", 1},
        {kD22W, "8D 20", 0, "C8", 1},
        {kD22W, "8D 01 8E", 0, "C8 F3 FE", 2},
        {kD22W, "8D 01 20", 0, "C8", 1},
        {kD22W, "8D", 0, "C8", 1},
        {kD22W, "8D 01", 0, "C8", 1},
        {kD22W, "8D 31", 0, "C8", 1},
        {kD22W, "8D 04 8E", 0, "C8", 1},
        {kD22W, "8F 8E", 0, "C9 FE", 1},
        {kD22W7, "8F 8E", 0, "81 9D", 1},
        // A shadda with a vowel between the form and the letter keeps both signs.
        {kD22A, "8D 0C 8E", 0, "C8 F8 F3 9D", 2},
        {kD22W, "8D 0C 8E", 0, "C8 F8 F3 FE", 2},
        {kD22W7, "8D 15 8E", 0, "C8 F8 F1 9D", 2},
        {kD22W, "8D 16 8E", 0, "C8 F8 FE", 2},
    });
}

// ---------------------------------------------------------------------------
// The other rules into the Windows codings
// ---------------------------------------------------------------------------

TEST(LogicalConverters, D22ARules) {
    ExpectCalls({
        // Marks without an ArabicWin sign, and FF.
        {kD22A, "04", 0, "", 1},
        {kD22A, "05", 0, "", 1},
        {kD22A, "FF", 0, "", 1},
        {kD22A, "B1", 0, "0D 0A", 1},
        // A shadda with a vowel: the shadda, then the vowel.
        {kD22A, "0C", 0, "F8 F3", 1},
        {kD22A, "0E", 0, "F8 F6", 1},
        {kD22A, "0F", 0, "F8 F5", 1},
        {kD22A, "12", 0, "F8 F3", 1},
        {kD22A, "13", 0, "F8 F0", 1},
        {kD22A, "14", 0, "F8 F2", 1},
        {kD22A, "15", 0, "F8 F1", 1},
        {kD22A, "16", 0, "F8", 1},
        {kD22A, "01", 0, "F3", 1},
        // Lam-alef: the lam, then the alef.
        {kD22A, "F0", 0, "E1 C7", 1},
    });
}

TEST(LogicalConverters, D22WAndD22W7Rules) {
    for (int id : {kD22W, kD22W7}) {
        ExpectCalls({
            {id, "B1", 0, "0D 0A", 1},
            {id, "04", 0, "", 1},
            {id, "05 8D", 0, "", 1},
            // A vowel before the shadda: the shadda first, both consumed.
            {id, "01 16", 0, "F8 F3", 2},
            {id, "0B 16", 0, "F8 F1", 2},
            {id, "01 8D", 0, "F3", 1},
            // A shadda with a vowel.
            {id, "0C", 0, "F8 F3", 1},
            {id, "12", 0, "F8 F3", 1},
            {id, "13", 0, "F8 F0", 1},
            {id, "15", 0, "F8 F1", 1},
        });
    }
    ExpectCalls({
        // The lam written before the alef of the lam-alef.
        {kD22W, "F0", 0, "E4 C2", 1},
        {kD22W7, "F0", 0, "E1 C7", 1},
    });
}

TEST(LogicalConverters, D2WRules) {
    ExpectCalls({
        // The Dalu comma, whatever follows: Word6's comma 2C, as on the way through Dalu2 (its
        // A1 is no sign that Word6 into Dalu2 reads).
        {kD2W, "8D 96", 0, "2C", 1},
        {kD2W, "8D 20", 0, "2C", 1},
        // A form that does not join the next letter gets FE before a letter: noon F4.
        {kD2W, "F4 96", 0, "E6 FE", 1},
        {kD2W, "F4 20", 0, "E6", 1},
        // The tails: FE before a letter, else nothing.
        {kD2W, "8E 20", 0, "", 1},
        {kD2W, "8E 96", 0, "FE", 1},
        {kD2W, "8F 96", 0, "FE", 1},
        {kD2W, "8E", 0, "", 1},
        // The lam-alef glyphs.
        {kD2W, "B9", 0, "E4 C1", 1},
        {kD2W, "EE", 0, "E4 C2", 1},
        {kD2W, "B8", 0, "E4 C4", 1},
        {kD2W, "C1", 0, "E4 C6", 1},
    });
}

TEST(LogicalConverters, E2WRules) {
    ExpectCalls({
        // The tails: FE before a byte above 7B, directly or after one mark.
        {kE2W, "D2 80", 0, "FE", 1},
        {kE2W, "D3 80", 0, "FE", 1},
        {kE2W, "D2 7C", 0, "", 1},  // 7C is no letter in Dalu2: "|"
        {kE2W, "D2 7B", 0, "", 1},
        {kE2W, "D2 20", 0, "", 1},
        {kE2W, "D2", 0, "", 1},
        {kE2W, "D2 05 80", 0, "F3 FE", 2},
        {kE2W, "D2 05 20", 0, "", 1},
        // 0F is not among the marks the tail looks over.
        {kE2W, "D2 0F 80", 0, "", 1},
        // A shadda with a vowel between the tail and the letter keeps both signs.
        {kE2W, "D2 14 80", 0, "F8 F3 FE", 2},
        // A shadda with a vowel; 13 is the shadda alone.
        {kE2W, "14", 0, "F8 F3", 1},
        {kE2W, "15", 0, "F8 F6", 1},
        {kE2W, "16", 0, "F8 F5", 1},
        {kE2W, "19", 0, "F8 F0", 1},
        {kE2W, "1C", 0, "F8 F2", 1},
        {kE2W, "1D", 0, "F8 F1", 1},
        {kE2W, "13", 0, "F8", 1},
        // The lam-alef glyphs, without and with a vowel.
        {kE2W, "EB", 0, "E4 C1", 1},
        {kE2W, "EC", 0, "E4 C2", 1},
        {kE2W, "ED", 0, "E4 C4 F3", 1},
        {kE2W, "EE", 0, "E4 C6 F6", 1},
        {kE2W, "EF", 0, "E4 C4 F5", 1},
    });
}

TEST(LogicalConverters, S2WRules) {
    ExpectCalls({
        // The tails: FE before a letter; 80-88 are Sayeh punctuation.
        {kS2W, "90 89", 0, "FE", 1},
        {kS2W, "90 88", 0, "", 1},
        {kS2W, "A0 89", 0, "FE", 1},
        {kS2W, "A0 20", 0, "", 1},
        {kS2W, "F0", 0, "E4 C2", 1},
        {kS2W, "8A", 0, "C2 F0", 1},
        // The hamza is Word6's hamza, as through Dalu2 (not BE, three quarters).
        {kS2W, "8D", 0, "C3", 1},
    });
}

// ---------------------------------------------------------------------------
// 0 bytes, chunk ends
// ---------------------------------------------------------------------------

TEST(LogicalConverters, A0ByteInsideTheTextWritesNothing) {
    for (int id : {kD22A, kD22W, kD22W7, kD2W, kE2W, kS2W, kE2Z, kD2Z, kS2Z, kD22Z}) {
        ExpectCalls({{id, "00 0C 8E", 0, "", 1}});
    }
}

TEST(LogicalConverters, ARunAtTheEndOfAChunkIsKeptForTheNext) {
    struct Case {
        int id;
        const char* text;
        std::size_t at;
        int count;
    };
    const Case cases[] = {
        {kD22A, "20 31 32", 1, 2},
        {kD22W, "31 32 20", 0, 3},
        {kE2Z, "61 62", 0, 2},
        {kD22Z, "20 61", 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "converter " << c.id << ", text " << c.text);
        const Step step = CallWith(c.id, FromHex(c.text), c.at, 0, false);
        EXPECT_EQ(Hex(step.out), "");
        EXPECT_EQ(step.count, c.count);
        EXPECT_EQ(step.pending, c.count);
    }
}

// A file whose text has a run across the end of the first chunk.
class LogicalConvertersFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-logical-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    Bytes Convert(int id, const Bytes& text) {
        const auto in = dir_ / "in";
        const auto out = dir_ / "out";
        std::ofstream(in, std::ios::binary)
            .write(reinterpret_cast<const char*>(text.data()),
                   static_cast<std::streamsize>(text.size()));
        ConversionEngine engine;
        EXPECT_TRUE(engine.ConvertFile(in, out, id, {}).ok());
        std::ifstream result(out, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(result), {});
    }

    std::filesystem::path dir_;
};

TEST_F(LogicalConvertersFile, ANumberAcrossAChunkEndIsWrittenWholeAndReversed) {
    // 900 spaces, 200 digits from 900 to 1099, 100 spaces: the first chunk ends inside.
    Bytes text(1200, 0x20);
    Bytes expected(1200, 0x20);
    for (std::size_t i = 0; i < 200; ++i) {
        text[900 + i] = static_cast<Byte>('0' + i % 7);
        expected[1099 - i] = text[900 + i];
    }
    EXPECT_EQ(Convert(kD22A, text), expected);
}

TEST_F(LogicalConvertersFile, ALatinRunAcrossAChunkEndIsWrittenOnce) {
    Bytes word;
    for (int i = 0; i < 200; ++i) word.push_back(static_cast<Byte>('a' + i % 26));
    Bytes text(900, 0x80);
    text.insert(text.end(), word.begin(), word.end());
    text.insert(text.end(), 100, 0x80);

    Bytes expected = FromHex("/Far/");
    expected.insert(expected.end(), 900, 0x8D);
    const Bytes lat = FromHex("/Lat/"), far = FromHex("/Far/");
    expected.insert(expected.end(), lat.begin(), lat.end());
    expected.insert(expected.end(), word.begin(), word.end());
    expected.insert(expected.end(), far.begin(), far.end());
    expected.insert(expected.end(), 100, 0x8D);
    EXPECT_EQ(Convert(kE2Z, text), expected);
}

}  // namespace
}  // namespace dalu
