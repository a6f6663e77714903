// Text from the logical codings into Dalu2 and back: what comes back, and why
// it differs where it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/conversion_engine.h"
#include "tests/converter_harness.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::FromHex;
using testing::Hex;

Bytes Through(const Bytes& text, ConverterId there, ConverterId back) {
    ConversionEngine engine;
    return engine.ConvertLine(engine.ConvertLine(text, there, 0, 0), back, 0, 0);
}

struct Case {
    const char* what;
    const char* text;      // code page 1256
    const char* expected;  // what comes back; empty: the text itself
    const char* reason;    // why it differs
};

// Code page 1256 phrases (Word7 stores the same bytes).
const Case kCases[] = {
    {"words", "D3 E1 C7 E3 20 CF E6 D3 CA 20 E3 E4", "", ""},
    {"numbers with separators among words",
     "D3 C7 E1 20 31 33 37 35 20 E6 20 31 32 2C 35 30 30 20 E6 20 33 2E 31 34 20 E3 CA D1", "",
     ""},
    {"Latin words and a version number", "57 6F 72 64 20 36 20 E6 20 57 69 6E 64 6F 77 73 20 33 2E 31",
     "", ""},
    {"brackets around a word", "28 D3 E1 C7 E3 29", "", ""},
    {"brackets around a number", "D3 C7 E1 20 28 31 33 37 35 29", "", ""},
    {"brackets around Latin words",
     "C8 C7 20 28 44 4F 53 29 20 E6 20 5B 57 69 6E 64 6F 77 73 5D", "", ""},
    {"guillemets", "AB CF C7 E1 E6 BB", "", ""},
    {"lam-alef with every alef", "E1 C7 20 E1 C3 20 E1 C5 20 E1 C2", "", ""},
    {"hamza forms and teh marbuta", "C6 20 C4 20 C1 20 C9", "", ""},
    {"Arabic punctuation", "C2 ED C7 BF 20 C8 E1 E5 A1 20 E4 E5 BA", "", ""},
    {"vowel signs", "DA F3 E1 F6 ED F1", "", ""},
    {"zero-width non-joiner", "DF CA C7 C8 9D E5 C7", "", ""},
    {"zero-width non-joiner after a letter that joins no letter", "CF D1 9D E5 C7",
     "CF D1 E5 C7",
     "the shaped codings keep only the non-joining form, and reh has no other"},
    {"tatweel", "D3 DC DC E1 C7 E3", "D3 E1 C7 E3", "the shaped codings have no tatweel"},
    {"a closing bracket with a number after it on the line", "28 D3 E1 C7 E3 29 20 33 30", "",
     ""},
    {"a number before a bracket", "D5 DD CD E5 20 31 32 20 28 DD E5 D1 D3 CA 29", "", ""},
    {"a guillemet against a number", "AB 31 32 BB 20 AB 25 73 BB", "", ""},
    {"a number with direction marks after it, then Latin text",
     "58 2E 35 30 39 FD FE 20 28 50 4B 43 53 23 37 29 FE", "58 2E 35 30 39 20 28 50 4B 43 53 23 37 29",
     "the direction marks have no place in Dalu2; the number is taken as if they were not there"},
};

TEST(RoundTrip, ArabicWinThroughDalu2) {
    for (const Case& c : kCases) {
        const Bytes text = FromHex(c.text);
        const Bytes expected = *c.expected ? FromHex(c.expected) : text;
        EXPECT_EQ(Hex(Through(text, kA2D2, kD22A)), Hex(expected)) << c.what << ": " << c.reason;
    }
}

TEST(RoundTrip, Word7ThroughDalu2) {
    for (const Case& c : kCases) {
        const Bytes text = FromHex(c.text);
        const Bytes expected = *c.expected ? FromHex(c.expected) : text;
        EXPECT_EQ(Hex(Through(text, kW72D2, kD22W7)), Hex(expected)) << c.what << ": " << c.reason;
    }
    // Word writes the shadda before the vowel sign it carries.
    EXPECT_EQ(Hex(Through(FromHex("ED F1 F8"), kW72D2, kD22W7)), "ED F8 F1");
}

// Word6 has letters of its own: the phrases are made Word6 text first (through
// Dalu2), then go through Dalu2 and back.
TEST(RoundTrip, Word6ThroughDalu2) {
    ConversionEngine engine;
    for (const Case& c : kCases) {
        const Bytes word6 = engine.ConvertLine(engine.ConvertLine(FromHex(c.text), kA2D2, 0, 0), kD22W, 0, 0);
        EXPECT_EQ(Hex(Through(word6, kW2D2, kD22W)), Hex(word6)) << c.what;
    }
}

// The bundled sample, a few lines of Persian with Latin words, numbers,
// brackets and punctuation, comes back whole but for what Dalu2 cannot tell
// apart.
TEST(RoundTrip, TheSampleThroughDalu2) {
    std::ifstream in(std::string(DALU_SOURCE_DIR) + "/samples/sample-cp1256.txt", std::ios::binary);
    const Bytes sample(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(sample.empty());
    Bytes expected = sample;
    // Keheh comes back as kaf, since Dalu2 has one letter for both.
    std::replace(expected.begin(), expected.end(), Byte{0x98}, Byte{0xDF});
    EXPECT_EQ(Hex(Through(sample, kA2D2, kD22A)), Hex(expected));
    EXPECT_EQ(Hex(Through(sample, kW72D2, kD22W7)), Hex(expected));
}

}  // namespace
}  // namespace dalu
