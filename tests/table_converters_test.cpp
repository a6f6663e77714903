// The table converters: each rule of each converter where it decides something, the order of
// two rules that could both apply, and what the rules do at the end of the text, where next1 is
// the 0 that ends the buffer and every set counts 0 as its member past the last.
//
// A call case converts one position of a text and checks the output and the consumed count; a
// text case converts a whole text, so a rule that leaves a tail behind shows what becomes of it.
// The expected bytes come from the converters' rules and maps, worked out by hand.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "converters/byte_set.h"
#include "converters/sets.h"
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

constexpr ConverterId kTableConverterIds[] = {kE2I, kE2K, kE2D, kE2D2, kE2S, kI2E, kI2K, kI2D,
                                              kI2D2, kI2S, kK2E, kK2I, kK2D, kK2D2, kK2S, kD2I,
                                              kD2K, kD2D2, kD2S, kD22E, kD22I, kD22K, kD22D,
                                              kD22S, kS2E, kS2I, kS2K, kS2D, kS2D2};

// ---------------------------------------------------------------------------
// The shared sets
// ---------------------------------------------------------------------------

struct SetCase {
    const char* name;
    const ByteSet* set;
    std::vector<int> members;  // in order
};

TEST(TableConverterSets, MembersSizesAndIndices) {
    const std::vector<int> j2 = {0x8C, 0x8E, 0x90, 0x92, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0xA4,
                                 0xA6, 0xA8, 0xAA, 0xAB, 0xAC, 0xAF, 0xE2, 0xE5, 0xE6, 0xE8,
                                 0xEA, 0xEC, 0xEE, 0xF1, 0xF3, 0xF5, 0xF8, 0xFE};
    const std::vector<int> m2 = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0C,
                                 0x0E, 0x0F, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
    std::vector<int> jm2 = m2;
    jm2.insert(jm2.end(), j2.begin(), j2.end());
    const std::vector<SetCase> cases = {
        {"J2", &sets::kJ2, j2},
        {"M2", &sets::kM2, m2},
        {"T2", &sets::kT2, {0x8D, 0x8F, 0x91, 0x94, 0xA3, 0xA5, 0xA7, 0xA9, 0xE7, 0xEB, 0xED}},
        {"JM2", &sets::kJM2, jm2},
        {"ME",
         &sets::kME,
         {0x01, 0x05, 0x06, 0x0B, 0x0C, 0x0E, 0x0F, 0x13, 0x14, 0x15, 0x16, 0x19, 0x1C, 0x1D}},
        {"WI", &sets::kWI, {0x92, 0x94, 0x96, 0x98, 0xA7, 0xA9, 0xAB, 0xAD, 0xE9, 0xED, 0xEF}},
        {"JI",
         &sets::kJI,
         {0x8B, 0x8E, 0x93, 0x95, 0x97, 0x99, 0x9B, 0x9D, 0x9F, 0xA1, 0xA8, 0xAA, 0xAC, 0xAE, 0xAF,
          0xE0, 0xE3, 0xE4, 0xE7, 0xE8, 0xEA, 0xEC, 0xEE, 0xF0, 0xF3, 0xF5, 0xF7, 0xFA, 0xFB,
          0xFE}},
        {"SI",
         &sets::kSI,
         {0x0A, 0x0D, 0x20, 0x21, 0x22, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C,
          0x2D, 0x2E, 0x2F, 0x3A, 0x3C, 0x3D, 0x3E, 0x8A, 0x8B, 0x8C}},
        {"WD", &sets::kWD, {0x96, 0x97, 0x98, 0x99, 0xE9, 0xEC, 0xED}},
        {"WS", &sets::kWS, {0xEA, 0xED, 0xEE}},
    };
    const int expectedSizes[] = {28, 17, 11, 45, 14, 11, 30, 21, 7, 3};
    ASSERT_EQ(cases.size(), std::size(expectedSizes));
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const SetCase& c = cases[k];
        SCOPED_TRACE(c.name);
        const int size = expectedSizes[k];
        ASSERT_EQ(static_cast<int>(c.members.size()), size);
        EXPECT_EQ(c.set->size(), size);
        for (int i = 0; i < size; ++i) {
            EXPECT_EQ(IndexOf(*c.set, static_cast<Byte>(c.members[i])), i)
                << "member " << Hex({static_cast<Byte>(c.members[i])});
        }
        // Nothing else is a member, except the 0 that ends every set.
        int members = 0;
        for (int b = 1; b < 256; ++b) {
            if (Contains(*c.set, static_cast<Byte>(b))) ++members;
            if (!Contains(*c.set, static_cast<Byte>(b))) {
                EXPECT_EQ(IndexOf(*c.set, static_cast<Byte>(b)), -1);
            }
        }
        EXPECT_EQ(members, size);
        EXPECT_TRUE(ContainsOrEnd(*c.set, 0));
        EXPECT_FALSE(Contains(*c.set, 0));
        EXPECT_EQ(IndexOf(*c.set, 0), size);
    }
}

TEST(TableConverterSets, ZeroIsTheMemberPastTheLast) {
    const ByteSet empty{};
    EXPECT_TRUE(ContainsOrEnd(empty, 0));
    EXPECT_FALSE(Contains(empty, 0));
    EXPECT_EQ(IndexOf(empty, 0), 0);
    EXPECT_FALSE(Contains(empty, 0x20));
    EXPECT_FALSE(ContainsOrEnd(empty, 0x20));

    // Joined sets keep the first set's indices and shift the second's.
    EXPECT_EQ(IndexOf(sets::kJM2, 0x01), 0);
    EXPECT_EQ(IndexOf(sets::kJM2, 0x17), 16);
    EXPECT_EQ(IndexOf(sets::kJM2, 0x8C), 17);
    EXPECT_EQ(IndexOf(sets::kJM2, 0xFE), 44);

    // A parallel table read at the index of the terminating 0 gives 0.
    constexpr Parallel tails({0x8E, 0x8F});
    const ByteSet two{0x96, 0x97};
    EXPECT_EQ(tails[IndexOf(two, 0x97)], 0x8F);
    EXPECT_EQ(tails[IndexOf(two, 0)], 0x00);
}

// ---------------------------------------------------------------------------
// A 0 inside the text: dropped by a drop rule or mapped to 00, either way
// nothing, and one byte consumed.
// ---------------------------------------------------------------------------

TEST(TableConverters, AZeroByteYieldsNothing) {
    for (ConverterId id : kTableConverterIds) {
        SCOPED_TRACE(::testing::Message() << "converter " << testing::CodeOf(id));
        const Bytes text = FromHex("41 00 42");
        const auto result = CallAt(id, text, 1);
        EXPECT_EQ(Hex(result.out), "");
        EXPECT_EQ(result.count, 1);
        EXPECT_EQ(Hex(RunConverter(id, text)), "41 42");
    }
}

// ---------------------------------------------------------------------------
// Out of Erab
// ---------------------------------------------------------------------------

TEST(TableConverters, ErabSources) {
    ExpectCalls({
        // E2I drops the marks and the two tail glyphs.
        {kE2I, "01", 0, "", 1},
        {kE2I, "1D", 0, "", 1},
        {kE2I, "D2", 0, "", 1},
        {kE2I, "D3", 0, "", 1},
        // "{", "|" and DEL stay themselves, as Erab into Dalu2 reads them (mended: they were
        // written as forms of ain).
        {kE2I, "7B", 0, "7B", 1},
        {kE2I, "91", 0, "F9", 1},
        // E2K and E2D drop the marks only; the tails go through their maps.
        {kE2K, "0C", 0, "", 1},
        {kE2K, "D2", 0, "D2", 1},
        {kE2K, "7C", 0, "7C", 1},
        {kE2K, "91", 0, "F7", 1},
        {kE2D, "19", 0, "", 1},
        {kE2D, "D2", 0, "8E", 1},
        {kE2D, "7F", 0, "7F", 1},
        // E2D2 drops D2 D3 D0 (its map would write 20 20 D0) and keeps the marks.
        {kE2D2, "D2", 0, "", 1},
        {kE2D2, "D3", 0, "", 1},
        {kE2D2, "D0", 0, "", 1},
        {kE2D2, "05", 0, "01", 1},
        {kE2D2, "01", 0, "17", 1},
        // E2D2 lam-alef: EB is F1 81 whatever follows.
        {kE2D2, "EB 41", 0, "F1 81", 1},
        {kE2D2, "EB 05", 0, "F1 81", 1},
        // ED, EE, EF: lam, the mark that follows (consumed), alef form, alef mark.
        {kE2D2, "ED 41", 0, "F1 86 01", 1},
        {kE2D2, "ED 05", 0, "F1 01 86 01", 2},
        {kE2D2, "EE 41", 0, "F1 88 02", 1},
        {kE2D2, "EE 0C", 0, "F1 06 88 02", 2},
        {kE2D2, "EF 41", 0, "F1 86 03", 1},
        {kE2D2, "EF 1D", 0, "F1 15 86 03", 2},
        // A byte that is not an Erab mark stays for the next position.
        {kE2D2, "ED D2", 0, "F1 86 01", 1},
        // E2S: marks dropped; alef 82 with the mark 0C is one glyph.
        {kE2S, "0C", 0, "", 1},
        {kE2S, "82 0C", 0, "8A", 2},
        {kE2S, "82 41", 0, "8B", 1},
        {kE2S, "ED", 0, "F1 8E", 1},
        // Lam-alef with hamza below is Sayeh's lam-alef alone, as through Dalu2 (mended: a hamza
        // 8D after it read back as a letter of its own).
        {kE2S, "EE", 0, "F0", 1},
        {kE2S, "21", 0, "80", 1},
    });
    ExpectTexts({
        {kE2D2, "EE 0C 41", "F1 06 88 02 41"},
        {kE2D2, "41 D2 D3 D0 42", "41 42"},
        {kE2S, "82 0C 82", "8A 8B"},
    });
}

// Dalu2 stores the Erab lam-alef glyphs as lam, alef form and mark, and Dalu2 into Erab reads
// the three bytes back as the one glyph.
TEST(TableConverters, ErabLamAlefSurvivesDalu2) {
    for (const char* glyph : {"EB", "ED", "EE", "EF"}) {
        SCOPED_TRACE(glyph);
        const Bytes erab = FromHex(std::string("41 ") + glyph + " 42");
        EXPECT_EQ(Hex(RunConverter(40, RunConverter(8, erab))), Hex(erab));
    }
}

// ---------------------------------------------------------------------------
// Out of IranSystem
// ---------------------------------------------------------------------------

TEST(TableConverters, IranSystemSources) {
    ExpectCalls({
        // Tail split: the letter's form, then D2 (indices 0-3, 8-10) or D3 (4-7).
        {kI2E, "92", 0, "8D D2", 1},
        {kI2E, "A7", 0, "A4 D3", 1},
        {kI2E, "AD", 0, "AA D3", 1},
        {kI2E, "E9", 0, "E2 D2", 1},
        {kI2E, "EF", 0, "E8 D2", 1},
        {kI2K, "92", 0, "8D D2", 1},
        {kI2K, "A9", 0, "A4 D3", 1},
        {kI2K, "E9", 0, "E4 D2", 1},
        {kI2D, "96", 0, "98 8E", 1},
        {kI2D, "AB", 0, "AC 8F", 1},
        {kI2D, "ED", 0, "EC 8E", 1},
        {kI2S, "98", 0, "98 90", 1},
        {kI2S, "A7", 0, "A8 A0", 1},
        {kI2S, "ED", 0, "ED 90", 1},
        // I2E: heh F9 before the end of a word.
        {kI2E, "F9 20", 0, "F6", 1},
        {kI2E, "F9 8C", 0, "F6", 1},
        {kI2E, "F9 41", 0, "F5", 1},
        // The comma stays a comma, as through Dalu2 (mended: it was D6, the multiplication sign).
        {kI2E, "2C", 0, "2C", 1},
        // I2K, I2D, I2S: heh F9 after a joining form, whatever follows.
        {kI2K, "93 F9 41", 1, "F4", 1},
        {kI2K, "20 F9 20", 1, "F3", 1},
        {kI2D, "FE F9", 1, "FA", 1},
        {kI2D, "20 F9", 1, "F9", 1},
        // The asterisk stays an asterisk, as through Dalu2 (mended: it was the multiplication
        // sign of Dalu and of Sayeh).
        {kI2D, "2A", 0, "2A", 1},
        {kI2S, "E7 F9", 1, "F8", 1},
        {kI2S, "A7 F9", 1, "F7", 1},
        {kI2S, "2A", 0, "2A", 1},
        {kI2S, "3A", 0, "85", 1},
        // I2D2: 8B dropped; ain and ghain take the joined form when the letter before,
        // read through the map, is a Dalu2 joining form.
        {kI2D2, "8B", 0, "", 1},
        {kI2D2, "93 E1", 1, "AE", 1},
        {kI2D2, "93 E4", 1, "E2", 1},
        {kI2D2, "93 E5", 1, "E4", 1},
        {kI2D2, "93 E8", 1, "E6", 1},
        {kI2D2, "20 E1", 1, "AD", 1},
        {kI2D2, "20 E4", 1, "AF", 1},
        {kI2D2, "20 E5", 1, "E3", 1},
        {kI2D2, "20 E8", 1, "E5", 1},
        // 8C is itself a Dalu2 joining byte, but IranSystem 8C maps to 1D, which is not.
        {kI2D2, "8C E1", 1, "AD", 1},
    });
}

// ---------------------------------------------------------------------------
// Out of Kateb
// ---------------------------------------------------------------------------

TEST(TableConverters, KatebSources) {
    ExpectCalls({
        // Lam prefix EE and the alef form after it.
        {kK2E, "EE 81", 0, "EB", 2},
        // Before alef with hamza the lam prefix stays a lam, as through Dalu2 (mended: it wrote
        // ED and EE, the glyphs that carry a fatha or a kasra too).
        {kK2E, "EE 86", 0, "F0", 1},
        {kK2E, "EE 88", 0, "F0", 1},
        {kK2E, "EE 83", 0, "F0", 1},
        {kK2E, "91", 0, "93", 1},
        {kK2D, "EE 81", 0, "B9", 2},
        {kK2D, "EE 86", 0, "B8", 2},
        {kK2D, "EE 88", 0, "EF", 1},
        // Only the plain alef makes Dalu2's lam-alef; before alef with madda or hamza the
        // prefix is Dalu2's lam and the alef keeps its sign (mended: all four became F0, and
        // every lam-alef lost its madda or hamza).
        {kK2D2, "EE 81", 0, "F1", 1},
        {kK2D2, "EE 83", 0, "F0", 2},
        {kK2D2, "EE 86", 0, "F1", 1},
        {kK2D2, "EE 88", 0, "F1", 1},
        {kK2D2, "EE 41", 0, "F1", 1},
        {kK2S, "EE 83", 0, "F0", 2},
        {kK2S, "EE 88", 0, "F1", 1},
        {kK2S, "EE 20", 0, "F1", 1},
        // Tails: K2I and K2D2 drop them, K2S maps them.
        {kK2I, "D2", 0, "", 1},
        {kK2I, "D3", 0, "", 1},
        {kK2I, "B7", 0, "8C", 1},
        {kK2I, "80", 0, "8D", 1},
        {kK2D2, "D2", 0, "", 1},
        {kK2D2, "D3", 0, "", 1},
        {kK2D2, "D0", 0, "", 1},
        {kK2S, "D2", 0, "90", 1},
        {kK2S, "2F", 0, "88", 1},
    });
    ExpectTexts({
        {kK2E, "EE 81 41", "EB 41"},
        {kK2D, "EE 86 EE 88", "B8 EF C0"},
        {kK2D2, "EE 83 D2 42", "F0 42"},
    });
}

// ---------------------------------------------------------------------------
// Out of Dalu
// ---------------------------------------------------------------------------

TEST(TableConverters, DaluSources) {
    ExpectCalls({
        // D2I: a letter of WD before the tail 8E is the form with the tail.
        {kD2I, "96 8E", 0, "92", 1},
        {kD2I, "96 8E", 1, "", 1},
        {kD2I, "E9 8E", 0, "E9", 1},
        {kD2I, "ED 8E", 0, "EF", 1},
        {kD2I, "96 8F", 0, "93", 1},
        {kD2I, "96 41", 0, "93", 1},
        {kD2I, "ED 41", 0, "F0", 1},
        {kD2I, "8F", 0, "", 1},
        // D2K: lam-alef ligatures as lam prefix and alef form.
        {kD2K, "B8", 0, "EE 86", 1},
        {kD2K, "B9", 0, "EE 81", 1},
        {kD2K, "C1", 0, "EE 88", 1},
        // A letter of WD: tailless form unless the next byte becomes the Kateb tail D2.
        {kD2K, "96 41", 0, "8E", 1},
        {kD2K, "96 8F", 0, "8E", 1},
        {kD2K, "96 8E", 0, "8D", 1},
        {kD2K, "97 20", 0, "90", 1},
        {kD2K, "ED 20", 0, "EB", 1},
        {kD2K, "8E", 0, "D2", 1},
        // D2S: B8 as lam and alef; 96-99 tailless unless the next byte becomes the tail 90.
        {kD2S, "B8", 0, "F1 8E", 1},
        {kD2S, "B9", 0, "F0", 1},
        {kD2S, "96 41", 0, "93", 1},
        {kD2S, "96 8F", 0, "93", 1},
        {kD2S, "96 8E", 0, "92", 1},
        {kD2S, "99 20", 0, "99", 1},
        {kD2S, "99 8E", 0, "98", 1},
        {kD2S, "21", 0, "80", 1},
    });
    ExpectTexts({
        {kD2I, "96 8E 96 41", "92 93 41"},
        // A two-byte output, then a one-byte output: nothing of the first is left behind.
        {kD2K, "B8 96 20", "EE 86 8E 20"},
        {kD2K, "96 8E", "8D D2"},
        {kD2K, "96 8F", "8E D3"},
        {kD2S, "96 8E", "92 90"},
        {kD2S, "96 8F", "93 A0"},
    });
}

// D2D2: the merge with the tail 8E comes first, and the drop of 8E 8F then discards the tail;
// the stroke 90 vanishes between a letter of A and a letter of B.
TEST(TableConverters, DaluIntoDalu2) {
    ExpectCalls({
        {kD2D2, "96 8E", 0, "8D", 1},
        {kD2D2, "96 8E", 1, "", 1},
        {kD2D2, "99 8E", 0, "94", 1},
        {kD2D2, "ED 8E", 0, "ED", 1},
        {kD2D2, "96 8F", 0, "8E", 1},
        {kD2D2, "96 41", 0, "8E", 1},
        {kD2D2, "8F", 0, "", 1},
        // The stroke.
        {kD2D2, "F8 90 93", 1, "", 1},
        {kD2D2, "20 90 93", 1, "C4", 1},
        {kD2D2, "F8 90 F7", 1, "C4", 1},  // F7 is in A only
        {kD2D2, "93 90 96", 1, "C4", 1},  // 93 is in B only
        {kD2D2, "90 90 93", 1, "", 1},    // 90 itself is in A
        // Lam-alef ligatures as lam and alef form.
        {kD2D2, "B9", 0, "F1 81", 1},
        {kD2D2, "B8", 0, "F1 86", 1},
        {kD2D2, "C1", 0, "F1 88", 1},
        {kD2D2, "D2", 0, "1F", 1},
        {kD2D2, "8D", 0, "19", 1},
        {kD2D2, "80", 0, "30", 1},
    });
    ExpectTexts({
        {kD2D2, "96 8E 41", "8D 41"},
        {kD2D2, "F8 90 93", "F8 83"},
        {kD2D2, "20 90 93", "20 C4 83"},
        {kD2D2, "F8 90", "F8"},
    });
}

// The sets A and B of D2D2, byte by byte: with B's F8 after it, 90 vanishes after exactly the
// members of A; with A's F8 before it, before exactly the members of B.
TEST(TableConverters, DaluIntoDalu2StrokeSets) {
    const Bytes a = FromHex(
        "FB F8 F7 F3 F1 EF ED EC EA E9 E6 E2 E5 E1 E0 "
        "AF AD AB A9 A7 A0 9E 9C 9A 99 98 97 96 94 90");
    const Bytes b = FromHex(
        "FB F8 F3 F1 EF ED EC EA E9 E6 E2 E0 AF AD AB A9 A7 A0 9E 9C 9A 99 98 97 96 94 93 9B 9D 9F "
        "A1 A2 A3 A4 A5 A6 A8 AA AC AE E4 E8 EB EE F0 F2 F4 F5 F6 F9 FA FC B4 B5 B6 B8 B9");
    ASSERT_EQ(a.size(), 30u);
    ASSERT_EQ(b.size(), 57u);
    auto in = [](const Bytes& set, int x) {
        for (Byte m : set) {
            if (m == x) return true;
        }
        return false;
    };
    for (int x = 1; x < 256; ++x) {
        const Byte bx = static_cast<Byte>(x);
        const bool vanishesAfter = in(a, x);
        EXPECT_EQ(Hex(CallAt(32, {bx, 0x90, 0xF8}, 1).out), vanishesAfter ? "" : "C4")
            << "after " << Hex({bx});
        const bool vanishesBefore = in(b, x);
        EXPECT_EQ(Hex(CallAt(32, {0xF8, 0x90, bx}, 1).out), vanishesBefore ? "" : "C4")
            << "before " << Hex({bx});
    }
}

// ---------------------------------------------------------------------------
// Out of Dalu2
// ---------------------------------------------------------------------------

TEST(TableConverters, Dalu2LineBreakIsCrLf) {
    for (ConverterId id : {40, 42, 43, 45, 51}) {
        SCOPED_TRACE(::testing::Message() << "converter " << testing::CodeOf(id));
        const auto result = CallAt(id, FromHex("B1 41"), 0);
        EXPECT_EQ(Hex(result.out), "0D 0A");
        EXPECT_EQ(result.count, 1);
    }
}

TEST(TableConverters, Dalu2Sources) {
    ExpectCalls({
        // Marks: D22E drops 04 05 and maps the others to Erab marks; the rest drop them all.
        {kD22E, "04", 0, "", 1},
        {kD22E, "05", 0, "", 1},
        {kD22E, "01", 0, "05", 1},
        {kD22E, "12", 0, "13", 1},
        {kD22E, "17", 0, "01", 1},
        {kD22E, "19", 0, "BD", 1},
        {kD22E, "1F", 0, "3C", 1},
        {kD22I, "01", 0, "", 1},
        {kD22I, "17", 0, "", 1},
        {kD22K, "0C", 0, "", 1},
        {kD22D, "12", 0, "", 1},
        {kD22S, "16", 0, "", 1},
        // Tail split on T2: Erab and Kateb D2/D3, Dalu 8E/8F, Sayeh 90/A0.
        {kD22E, "8D", 0, "8D D2", 1},
        {kD22E, "A3", 0, "A4 D3", 1},
        {kD22E, "A9", 0, "AA D3", 1},
        {kD22E, "E7", 0, "E2 D2", 1},
        {kD22E, "ED", 0, "E8 D2", 1},
        {kD22K, "8F", 0, "8F D2", 1},
        {kD22K, "A5", 0, "A4 D3", 1},
        {kD22K, "EB", 0, "E8 D2", 1},
        {kD22D, "8D", 0, "96 8E", 1},
        {kD22D, "8F", 0, "97 8E", 1},
        {kD22D, "A3", 0, "A8 8F", 1},
        {kD22D, "ED", 0, "ED 8E", 1},
        {kD22S, "91", 0, "96 90", 1},
        {kD22S, "A7", 0, "AC A0", 1},
        {kD22S, "ED", 0, "EE 90", 1},
        // D22D lam and alef form as one ligature.
        {kD22D, "F1 86", 0, "B8", 2},
        {kD22D, "F1 81", 0, "B9", 2},
        {kD22D, "F1 88", 0, "C1", 2},
        {kD22D, "F1 41", 0, "EF", 1},
        // D22D digits and signs.
        {kD22D, "30", 0, "80", 1},
        {kD22D, "39", 0, "89", 1},
        {kD22D, "C4", 0, "90", 1},
        {kD22D, "19", 0, "8D", 1},
        {kD22D, "1D", 0, "8C", 1},
        // D22S alef before the mark 06 is its own glyph; the mark is then dropped.
        {kD22S, "82 06", 0, "8A", 1},
        {kD22S, "82 41", 0, "8B", 1},
        {kD22S, "18", 0, "18", 1},
        {kD22S, "19", 0, "87", 1},
        // D22I map: C0 is a backslash, FF nothing.
        {kD22I, "C0", 0, "5C", 1},
        {kD22I, "19", 0, "8A", 1},
        {kD22I, "FF", 0, "", 1},
        {kD22I, "8E F6", 1, "F9", 1},  // only heh F8 has a joined form
    });
    ExpectTexts({
        {kD22D, "31 32 33", "81 82 83"},
        {kD22D, "F1 86 41", "B8 41"},
        {kD22S, "82 06 41", "8A 41"},
        {kD22K, "8E 01 F8", "8E F5"},
    });
}

// The heh forms F8 F6 F7 93 after a joining form, directly or across marks. R1 (D22D, D22S)
// looks back over one mark; R2 (D22K, D22E) over two; R3 (D22I, F8 only) over two, and counts
// the 0 byte as a joining form.
TEST(TableConverters, Dalu2HehJoinedOnTheRight) {
    ExpectCalls({
        // D22E: joined {F7 F6 F6 92}, map F8 F5 F5 91.
        {kD22E, "8E F8", 1, "F7", 1},
        {kD22E, "8E F6", 1, "F6", 1},
        {kD22E, "8E F7", 1, "F6", 1},
        {kD22E, "8E 93", 1, "92", 1},
        {kD22E, "20 F8", 1, "F8", 1},
        {kD22E, "20 F6", 1, "F5", 1},
        {kD22E, "20 93", 1, "91", 1},
        {kD22E, "8D F8", 1, "F8", 1},  // 8D does not join
        {kD22E, "8E 01 F8", 2, "F7", 1},
        {kD22E, "8E 01 02 F8", 3, "F7", 1},
        // D22K: joined {F5 F4 F4 F8}, map F6 F3 F3 F7.
        {kD22K, "8E F8", 1, "F5", 1},
        {kD22K, "FE F6", 1, "F4", 1},
        {kD22K, "FE F7", 1, "F4", 1},
        {kD22K, "FE 93", 1, "F8", 1},
        {kD22K, "20 F8", 1, "F6", 1},
        {kD22K, "20 F6", 1, "F3", 1},
        {kD22K, "20 93", 1, "F7", 1},
        {kD22K, "8E 01 F8", 2, "F5", 1},
        {kD22K, "8E 01 02 F8", 3, "F5", 1},
        {kD22K, "8E 01 02 03 F8", 4, "F5", 1},
        // D22D: joined {F8 FA FA B5}, map F7 F9 F9 B4.
        {kD22D, "8E F8", 1, "F8", 1},
        {kD22D, "8E F6", 1, "FA", 1},
        {kD22D, "8E F7", 1, "FA", 1},
        {kD22D, "8E 93", 1, "B5", 1},
        {kD22D, "20 F8", 1, "F7", 1},
        {kD22D, "20 93", 1, "B4", 1},
        {kD22D, "8E 01 F8", 2, "F8", 1},
        {kD22D, "8E 01 02 F8", 3, "F7", 1},
        // D22S: joined {F9 F8 F8 F8}, map FA F7 F7 F7.
        {kD22S, "8E F8", 1, "F9", 1},
        {kD22S, "8E F6", 1, "F8", 1},
        {kD22S, "8E 93", 1, "F8", 1},
        {kD22S, "20 F8", 1, "FA", 1},
        {kD22S, "20 93", 1, "F7", 1},
        {kD22S, "8E 01 F8", 2, "F9", 1},
        {kD22S, "8E 01 02 F8", 3, "FA", 1},
        // D22I: F8 becomes FA when joined by R3, else the map's FB.
        {kD22I, "8E F8", 1, "FA", 1},
        {kD22I, "20 F8", 1, "FB", 1},
        {kD22I, "8E 01 F8", 2, "FA", 1},
        {kD22I, "8E 01 02 F8", 3, "FA", 1},
        {kD22I, "20 01 02 F8", 3, "FB", 1},
        {kD22I, "8E 01 02 03 F8", 4, "FB", 1},
        // A mark right after a 0 byte: R1 and R2 require the byte before the mark not to be 0;
        // R3 does not.
        {kD22D, "00 01 F8", 2, "F7", 1},
        {kD22K, "00 01 F8", 2, "F6", 1},
        {kD22I, "00 01 F8", 2, "FA", 1},
        // R2 as written: a mark after a mark counts whatever stands before the two.
        {kD22K, "20 01 02 F8", 3, "F5", 1},
        {kD22E, "20 01 02 F8", 3, "F7", 1},
    });
}

// D22E's lam-alef rule, which comes after the joined rule and before the tail split.
TEST(TableConverters, Dalu2IntoErabLamAlef) {
    ExpectCalls({
        // Lam-alef with hamza below has an Erab glyph only with its kasra (mended: the glyph
        // was written, and a kasra added, without one).
        {kD22E, "F1 88 41", 0, "F0", 1},
        {kD22E, "F1 88 02", 0, "EE", 3},
        {kD22E, "F1 81 41", 0, "EB", 2},
        {kD22E, "F1 81 04", 0, "EB", 2},
        {kD22E, "F1 86 01", 0, "ED", 3},
        {kD22E, "F1 86 03", 0, "EF", 3},
        // Without fatha or damma Erab has no glyph for lam-alef with hamza above: the lam and
        // the alef stay apart (mended: EC, the lam-alef without hamza, lost the hamza).
        {kD22E, "F1 86 41", 0, "F0", 1},
        {kD22E, "F1 86 02", 0, "F0", 1},
        {kD22E, "F1 41", 0, "F0", 1},
        {kD22E, "F1 01 88", 0, "F0", 1},
    });
    ExpectTexts({
        {kD22E, "F1 88 02 41", "EE 41"},
        {kD22E, "F1 88 41", "F0 88 41"},
        {kD22E, "F1 86 01 41", "ED 41"},
        {kD22E, "F1 86 41", "F0 86 41"},
        {kD22E, "F1 01 88", "F0 05 88"},
    });
}

// ---------------------------------------------------------------------------
// Out of Sayeh
// ---------------------------------------------------------------------------

TEST(TableConverters, SayehSources) {
    ExpectCalls({
        // S2E: 8A is alef and mark; a letter of WS before the tail 90 takes the tailed form.
        {kS2E, "8A", 0, "82 0C", 1},
        {kS2E, "EA 90", 0, "E2", 1},
        {kS2E, "ED 90", 0, "E6", 1},
        {kS2E, "EE 90", 0, "E8", 1},
        {kS2E, "EA A0", 0, "E3", 1},
        {kS2E, "EA 41", 0, "E3", 1},
        // "!" stays "!", as through Dalu2 (mended: it was 80, Sayeh's own place for it, which is
        // alef with madda in Erab and Kateb and the digit 0 in Dalu and IranSystem).
        {kS2E, "21", 0, "21", 1},
        {kS2E, "80", 0, "21", 1},
        // S2I: both tails merge, and are dropped.
        {kS2I, "EA 90", 0, "E9", 1},
        {kS2I, "ED A0", 0, "ED", 1},
        {kS2I, "EE 90", 0, "EF", 1},
        {kS2I, "EA 41", 0, "EA", 1},
        {kS2I, "90", 0, "", 1},
        {kS2I, "A0", 0, "", 1},
        {kS2I, "82", 0, "78", 1},
        // S2K.
        {kS2K, "EA 90", 0, "E4", 1},
        {kS2K, "ED 90", 0, "E8", 1},
        {kS2K, "EE 90", 0, "EA", 1},
        {kS2K, "EE 41", 0, "EB", 1},
        {kS2K, "EA A0", 0, "E5", 1},
        // S2D: lam and alef-with-hamza as one ligature.
        {kS2D, "F1 8E", 0, "B8", 2},
        {kS2D, "F1 41", 0, "EF", 1},
        {kS2D, "22", 0, "22", 1},
        // S2D2: merge first, then the drop of 90 A0 83 discards the tail.
        {kS2D2, "EA 90", 0, "E7", 1},
        {kS2D2, "ED 90", 0, "EB", 1},
        {kS2D2, "EE 90", 0, "ED", 1},
        {kS2D2, "EA A0", 0, "E8", 1},
        {kS2D2, "83", 0, "", 1},
        {kS2D2, "8A", 0, "82 06", 1},
        {kS2D2, "80", 0, "21", 1},
    });
    ExpectTexts({
        // S2E and S2K have no drop rule: the tail after a merge goes through the map.
        {kS2E, "EA 90", "E2 D2"},
        {kS2E, "EA A0", "E3 D3"},
        {kS2K, "ED 90", "E8 D2"},
        {kS2K, "EA A0", "E5 D3"},
        {kS2I, "EA 90 41", "E9 41"},
        {kS2I, "ED A0 41", "ED 41"},
        {kS2D2, "EA 90 41", "E7 41"},
        {kS2D2, "EA A0 41", "E8 41"},
        {kS2D, "F1 8E 41", "B8 41"},
    });
}

// ---------------------------------------------------------------------------
// The end of the text: next1 and next2 are 0 there, and 0 is a member of every set. A rule that
// pairs a byte with the one after it does not take that 0 for a partner: the last byte stands
// alone, neither lost nor joined to a letter that is not there.
// ---------------------------------------------------------------------------

TEST(TableConverters, RulesReadingTheNextByteAtTheEndOfTheText) {
    ExpectCalls({
        // The Kateb lam prefix EE alone is a lam.
        {kK2E, "EE", 0, "F0", 1},
        {kK2D, "EE", 0, "EF", 1},
        {kK2D2, "EE", 0, "F1", 1},
        {kK2S, "EE", 0, "F1", 1},
        // E2D2: a lam-alef glyph at the end keeps its alef and its own mark.
        {kE2D2, "ED", 0, "F1 86 01", 1},
        {kE2D2, "EE", 0, "F1 88 02", 1},
        {kE2D2, "EF", 0, "F1 86 03", 1},
        // E2S: an alef at the end is an alef, not alef with fathatan.
        {kE2S, "82", 0, "8B", 1},
        // D22E: a lam at the end is a lam; lam and alef 86 at the end stay apart, as Erab has no
        // glyph for them without a mark.
        {kD22E, "F1", 0, "F0", 1},
        {kD22E, "F1 86", 0, "F0", 1},
        // D22D and S2D: a lam at the end is a lam.
        {kD22D, "F1", 0, "EF", 1},
        {kS2D, "F1", 0, "EF", 1},
        // I2E: the end of the text ends the word.
        {kI2E, "F9", 0, "F6", 1},
        // D2D2: the stroke last after a letter of A.
        {kD2D2, "F8 90", 1, "", 1},
        {kD2D2, "20 90", 1, "C4", 1},
        // D2K: map[0] is not D2, so the tailless form.
        {kD2K, "96", 0, "8E", 1},
        // D2S: map[0] is not 90, so the tailless form.
        {kD2S, "96", 0, "93", 1},
        // S2I: the 0 is a member of {90 A0}, so a letter at the end takes its form with the
        // tail drawn in; S2E, S2K and S2D2 test for 90 itself.
        {kS2I, "EA", 0, "E9", 1},
        {kS2E, "EE", 0, "E9", 1},
        {kS2K, "EE", 0, "EB", 1},
        {kS2D2, "EA", 0, "E8", 1},
        // D2I and D2D2 merge only before 8E itself.
        {kD2I, "96", 0, "93", 1},
        {kD2D2, "96", 0, "8E", 1},
        // D22S: 82 becomes 8A only before 06.
        {kD22S, "82", 0, "8B", 1},
    });
    ExpectTexts({
        {kK2E, "41 EE", "41 F0"},
        {kD22E, "41 F1", "41 F0"},
        {kE2D2, "41 ED", "41 F1 86 01"},
    });
}

}  // namespace
}  // namespace dalu
