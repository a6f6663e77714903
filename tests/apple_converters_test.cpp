// The Apple converters: letter forms chosen from the neighbours (Apple into Dalu2), ligatures
// split and hamza written as a mark (Apple into Zarnegar import text), forms folded back into
// letters with the non-joiner 81 (Dalu2 into Apple), and what the Arabic setting changes: with
// the option 0 (Persian text) C2, F3, F5, F8 and FE are alef with madda, peh, tcheh, gaf and
// jeh, and EC is the hamza after a letter.
//
// A call case converts one position of a text and checks the output and the consumed count.
// The expected bytes are worked out by hand from the rules and the maps. In the hex strings
// "/Lat/" and "/Far/" stand for the five ASCII bytes of the Zarnegar script switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "tests/converter_harness.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::FromHex;
using testing::CallAt;
using testing::Hex;

constexpr int kPersian = 0, kArabic = 1;

// One converter call at position `at` of `text`, with an option value.
struct CallCase {
    int option;
    const char* text;
    std::size_t at;
    const char* out;
    int count;
};

void ExpectCalls(ConverterId id, const std::vector<CallCase>& cases) {
    for (const CallCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "converter " << testing::CodeOf(id) << ", option " << c.option
                                          << ", text " << c.text << ", at " << c.at);
        const auto result = CallAt(id, FromHex(c.text), c.at, 0, c.option);
        EXPECT_EQ(Hex(result.out), Hex(FromHex(c.out)));
        EXPECT_EQ(result.count, c.count);
    }
}

Bytes Convert(ConverterId id, const Bytes& text, int option) {
    ConversionEngine engine;
    return engine.ConvertLine(text, id, option, 0);
}

// ---------------------------------------------------------------------------
// Apple into Dalu2
// ---------------------------------------------------------------------------

TEST(AppleConverters, AP2D2ChoosesTheFormFromTheNeighbours) {
    ExpectCalls(kAP2D2, {
        // Beh has an isolated and a joining form; at the very end of the text a letter counts as
        // following.
        {kArabic, "E3 C8 E3", 1, "8E", 1},
        {kArabic, "E3 C8 20", 1, "8D", 1},
        {kArabic, "E3 C8 A0", 1, "8D", 1},
        {kArabic, "E3 C8", 1, "8E", 1},
        // A vowel sign between two letters does not break the join.
        {kArabic, "C8 EE C8", 0, "8E", 1},
        {kArabic, "C8 EE EF C8", 0, "8E", 1},
        // Ain has four forms.
        {kArabic, "C8 D9 20", 1, "AE", 1},
        {kArabic, "C8 D9 C8", 1, "E2", 1},
        {kArabic, "20 D9 C8", 1, "AF", 1},
        {kArabic, "20 D9 20", 1, "AD", 1},
        {kArabic, "C8 EA 20", 1, "FD", 1},
        {kArabic, "20 EA 20", 1, "FB", 1},
        // Behind a mark the letter before still joins.
        {kArabic, "C8 EE D9 20", 2, "AE", 1},
        // The alefs take their final form after a joining letter only.
        {kArabic, "C8 C7", 1, "83", 1},
        {kArabic, "CF C7", 1, "82", 1},
        {kArabic, "C8 C3", 1, "86", 1},
        {kArabic, "C8 C5", 1, "88", 1},
        // Below 82 a byte is written as it stands.
        {kArabic, "41 42", 0, "41", 1},
        {kArabic, "80", 0, "80", 1},
    });
}

TEST(AppleConverters, AP2D2LigaturesSignsAndLineEnds) {
    ExpectCalls(kAP2D2, {
        // Lam and alef: one glyph.
        {kArabic, "E4 C7", 0, "F0", 2},
        // The lam-alef ligatures with madda and hamza: the lam, then the alef.
        {kArabic, "F4", 0, "F1 81", 1},
        {kArabic, "F5", 0, "F1 86", 1},
        {kArabic, "F7", 0, "F1 88", 1},
        {kArabic, "F6", 0, "F0 17", 1},
        {kArabic, "F3 EC", 0, "F0", 1},
        // Alef and madda, heh and hamza.
        {kArabic, "C7 DE", 0, "80", 2},
        {kArabic, "C8 C7 DE", 1, "81", 2},
        {kPersian, "C7 DE", 0, "80", 2},
        {kArabic, "E7 C0", 0, "F7", 2},
        // Arabic text: an alef before a hamza sign is an alef with hamza, the sign its vowel;
        // a tab between them is skipped.
        {kArabic, "C7 F9", 0, "87 02", 2},
        {kArabic, "C8 C7 F9", 1, "88 02", 2},
        {kArabic, "C8 C7 F8", 1, "86 01", 2},
        {kArabic, "C7 9D", 0, "85 17", 2},
        {kArabic, "C7 09 FA", 0, "85 03", 3},
        // An alef that ends the text has no sign after it.
        {kArabic, "C7", 0, "82", 1},
        {kArabic, "C7 09", 0, "82", 1},
        // The name of God, the ellipsis.
        {kArabic, "FC", 0, "F1 F1 F6", 1},
        {kArabic, "93", 0, "2E 2E 2E", 1},
        // A lone CR ends a line; CR LF stays.
        {kArabic, "0D 41", 0, "0D 0A", 1},
        {kArabic, "0D 0A", 0, "0D", 1},
        // Tab, the signs without a glyph and the non-joiner vanish.
        {kArabic, "09", 0, "", 1},
        {kArabic, "DF", 0, "", 1},
        {kArabic, "E0", 0, "", 1},
        {kArabic, "81", 0, "", 1},
        {kArabic, "00 C8", 0, "", 1},
        // Marks, digits and punctuation through the map.
        {kArabic, "EE", 0, "01", 1},
        {kArabic, "B5", 0, "35", 1},
        {kArabic, "A8", 0, "29", 1},
        {kArabic, "AC", 0, "19", 1},
    });
}

TEST(AppleConverters, AP2D2PersianLetters) {
    ExpectCalls(kAP2D2, {
        // Peh with EC after it: its form by the letter after the EC; the EC vanishes on its own.
        {kPersian, "20 F3 EC C8", 1, "90", 1},
        {kPersian, "20 F3 EC C8", 2, "", 1},
        {kPersian, "20 F3 EC 20", 1, "8F", 1},
        // Peh, tcheh, gaf and jeh without EC are the same letters.
        {kPersian, "20 F3 C8", 1, "90", 1},
        {kPersian, "20 F3 20", 1, "8F", 1},
        {kPersian, "20 F5 C8", 1, "99", 1},
        {kPersian, "20 F8 C8", 1, "EE", 1},
        {kPersian, "20 F8 20", 1, "ED", 1},
        {kPersian, "20 FE C8", 1, "A2", 1},
        // Alef with madda takes its form from the letter before it.
        {kPersian, "C8 C2", 1, "81", 1},
        {kPersian, "20 C2", 1, "80", 1},
        // Heh and waw with the hamza EC.
        {kPersian, "E7 EC", 0, "F7", 2},
        {kPersian, "E8 EC", 0, "89", 2},
        // A letter before peh, gaf or jeh joins it; after peh or gaf a letter is joined, after
        // jeh (which joins no letter after it) it is not.
        {kPersian, "C8 F8 20", 0, "8E", 1},
        {kPersian, "C8 FE 20", 0, "8E", 1},
        {kPersian, "F8 C7", 1, "83", 1},
        {kPersian, "F3 EC C7", 2, "83", 1},
        {kPersian, "FE C7", 1, "82", 1},
        {kPersian, "FE EC C7", 2, "82", 1},
        // The Arabic meanings of the same bytes.
        {kArabic, "20 F3 EC C8", 1, "F0", 1},
        {kArabic, "20 F3 EC C8", 2, "0B", 1},
        {kArabic, "C8 C2", 1, "83", 1},
        {kArabic, "20 F8 C8", 1, "01", 1},
        {kArabic, "20 FE C8", 1, "13", 1},
        {kArabic, "E7 EC", 0, "F8", 1},
        // In Persian text F8 is gaf, not the hamza sign after an alef.
        {kPersian, "C7 F8", 0, "82", 1},
    });
}

TEST(AppleConverters, PhraseKeysOutsideLatinText) {
    ExpectCalls(kAP2D2, {
        {kArabic, "C8 20 58 20 C8", 2, "AF F1 FE F6 20 82 F1 A4 F0 F2", 1},
        {kArabic, "5B", 0, "EA 9E A3 20 A4 A0 F6", 1},
        {kArabic, "8F",
         0, "A8 F1 FC 20 82 F1 F1 F6 20 AF F1 FE F6 20 F9 20 80 F1 F6 20 F9 20 A4 F1 F2", 1},
        // A Latin letter, digit or sign within nine bytes makes the key a Latin letter.
        {kArabic, "58 31", 0, "58", 1},
        {kArabic, "41 20 58", 2, "58", 1},
        {kArabic, "58 20 20 20 20 20 20 20 20 7E", 0, "58", 1},
        // Nine bytes away and no further; a byte above 7F stops the look.
        {kArabic, "58 20 20 20 20 20 20 20 20 20 41", 0, "AF F1 FE F6 20 82 F1 A4 F0 F2", 1},
        {kArabic, "58 C8 41", 0, "AF F1 FE F6 20 82 F1 A4 F0 F2", 1},
        // A key with the non-joiner after it is the Latin sign; the non-joiner goes.
        {kArabic, "C8 A0 58 81 A0 C8", 2, "58", 1},
        {kPersian, "C8 A0 7E 81", 2, "7E", 1},
        {kArabic, "C8 A0 58 81 A0 C8", 3, "", 1},
    });
    ExpectCalls(kAP2Z, {
        {kArabic, "C8 20 7D", 2, "A4 9E F4 F9 F4 BF 20 90 F1 F1 F9 BF", 1},
        // In Latin text "Y" starts a Latin run.
        {kArabic, "59 31", 0, "/Lat/ 59 31 /Far/", 2},
    });
}

// ---------------------------------------------------------------------------
// Apple into Zarnegar import text
// ---------------------------------------------------------------------------

TEST(AppleConverters, AP2ZLamAlefsAndHamza) {
    ExpectCalls(kAP2Z, {
        {kArabic, "E4 C7 DE", 0, "B4", 3},
        {kArabic, "E4 DE C7", 0, "B4", 3},
        {kArabic, "E4 C3", 0, "F2 D5", 2},
        {kArabic, "E4 C5", 0, "F2 C3", 2},
        {kArabic, "E4 C7", 0, "F2", 2},
        // A vowel sign between lam and alef: the glyph, the alef's hamza, the sign.
        {kArabic, "E4 EE C7", 0, "F2 C8", 3},
        {kArabic, "E4 EE C3", 0, "F2 D5 C8", 3},
        {kArabic, "E4 F0 C5", 0, "F2 C3 DB", 3},
        // A lam before anything else, or at the end of the text, stays a lam.
        {kArabic, "E4 C8", 0, "F1", 1},
        {kArabic, "E4", 0, "F1", 1},
        // The ligatures: the glyph, then the alef's sign.
        {kArabic, "F5", 0, "F2 C6", 1},
        {kArabic, "F7", 0, "F2 C3", 1},
        {kArabic, "F3", 0, "F2", 1},
        // Letters with hamza: the letter, then the hamza mark.
        {kArabic, "C3", 0, "90 D5", 1},
        {kArabic, "C5", 0, "90 C3", 1},
        {kArabic, "C4", 0, "F8 C6", 1},
        {kArabic, "C7 DE", 0, "8D", 2},
        {kArabic, "9D", 0, "C6 B2", 1},
        {kArabic, "F9", 0, "C3 CB", 1},
        // Shadda signs.
        {kArabic, "99", 0, "BE CD", 1},
        {kArabic, "FF", 0, "BE DC", 1},
        {kArabic, "97 F1", 0, "BE CA", 2},
    });
}

TEST(AppleConverters, AP2ZSignsYehAndPersianLetters) {
    ExpectCalls(kAP2Z, {
        {kArabic, "FC", 0, "F3 F3 BD F9", 1},
        {kArabic, "93", 0, "2E 2E 2E", 1},
        // The guillemets and the doubled angle brackets.
        {kArabic, "8C", 0, "28 28", 1},
        {kArabic, "98", 0, "29 29", 1},
        {kArabic, "FB", 0, "3E 3E", 1},
        {kArabic, "FD", 0, "3C 3C", 1},
        {kArabic, "0D 41", 0, "0D 0A", 1},
        {kArabic, "0D 0A", 0, "0D", 1},
        {kArabic, "09", 0, "", 1},
        {kArabic, "B3", 0, "83", 1},
        // Yeh before no letter (directly or behind a mark) takes its final form.
        {kArabic, "EA 20", 0, "B0", 1},
        {kArabic, "EA EE 20", 0, "B0", 1},
        {kArabic, "EA C8", 0, "FD", 1},
        {kArabic, "EA EE C8", 0, "FD", 1},
        // In Persian text gaf and jeh after a yeh are letters; in Arabic text signs.
        {kPersian, "EA F8 20", 0, "FD", 1},
        {kPersian, "EA FE 20", 0, "FD", 1},
        {kArabic, "EA F8 20", 0, "B0", 1},
        // The Persian letters and the hamza EC.
        {kPersian, "C2", 0, "8D", 1},
        {kPersian, "F8", 0, "EF", 1},
        {kPersian, "F3", 0, "94", 1},
        {kPersian, "F5", 0, "9C", 1},
        {kPersian, "FE", 0, "A6", 1},
        {kPersian, "EC", 0, "D5", 1},
        // After waw or heh the hamza is the one on its carrier, as through Dalu2.
        {kPersian, "E8 EC", 1, "C6", 1},
        {kPersian, "E7 EC", 1, "C6", 1},
        {kArabic, "C2", 0, "90", 1},
        {kArabic, "F8", 0, "B5", 1},
        {kArabic, "EC", 0, "CD", 1},
    });
}

TEST(AppleConverters, AP2ZLatinRuns) {
    ExpectCalls(kAP2Z, {
        // Collected once, written between the switches in its order; the trailing space is
        // given back.
        {kArabic, "61 62 20 C8", 0, "/Lat/ 61 62 /Far/", 2},
        {kArabic, "61 62 28 C8", 0, "/Lat/ 61 62 /Far/", 2},
        // A number without a letter goes through the map.
        {kArabic, "31 32 20 C8", 0, "31 32 20", 3},
        {kArabic, "5D 61", 0, "/Lat/ 5D 61 /Far/", 2},
    });
    EXPECT_EQ(Hex(Convert(kAP2Z, FromHex("C8 A0 61 62 20 C8"), kArabic)),
              Hex(FromHex("92 20 /Lat/ 61 62 /Far/ 20 92")));
}

// ---------------------------------------------------------------------------
// Dalu2 into Apple
// ---------------------------------------------------------------------------

TEST(AppleConverters, D22APRules) {
    ExpectCalls(kD22AP, {
        {kArabic, "B1", 0, "0D 0A", 1},
        // Persian text: the Persian letters, and heh and waw with the hamza EC.
        {kPersian, "ED", 0, "F8", 1},
        {kPersian, "EE", 0, "F8", 1},
        {kPersian, "90", 0, "F3", 1},
        {kPersian, "99", 0, "F5", 1},
        {kPersian, "A2", 0, "FE", 1},
        {kPersian, "80", 0, "C2", 1},
        {kPersian, "89", 0, "E8 EC", 1},
        {kPersian, "F7", 0, "E7 EC", 1},
        // ... and lam-alef as its two letters, since F3 and F5 are peh and tcheh there.
        {kPersian, "F0", 0, "E4 C7", 1},
        {kPersian, "F1 83", 0, "E4 C7", 2},
        {kPersian, "F1 86", 0, "E4 C3", 2},
        {kPersian, "F1 85", 0, "E4 C3", 2},
        {kPersian, "F1 81", 0, "F4", 2},
        // Arabic text: the Apple letters, madda and hamza as signs after them.
        {kArabic, "ED", 0, "88", 1},
        {kArabic, "90", 0, "87", 1},
        {kArabic, "80", 0, "C7 DE", 1},
        {kArabic, "81", 0, "C7 DE", 1},
        {kArabic, "F7", 0, "E7 C0", 1},
        {kArabic, "F0", 0, "F3", 1},
        {kArabic, "F1 81", 0, "F4", 2},
        {kArabic, "F1 85", 0, "F5", 2},
        {kArabic, "F1 87", 0, "F7", 2},
        {kArabic, "F1 86", 0, "E4", 1},
        // A lam that ends the text stays a lam.
        {kArabic, "F1", 0, "E4", 1},
        // Marks, digits, punctuation.
        {kArabic, "01", 0, "EE", 1},
        {kArabic, "16", 0, "F1", 1},
        {kArabic, "35", 0, "B5", 1},
        {kArabic, "28", 0, "A9", 1},
        {kArabic, "3C", 0, "BE", 1},
        {kArabic, "5B", 0, "DD", 1},
        {kArabic, "13", 0, "FE", 1},
        // FE is jeh in Persian text: shadda with fathatan is written as its two signs.
        {kPersian, "13", 0, "F1 EB", 1},
        {kArabic, "00 01", 0, "", 1},
    });
}

TEST(AppleConverters, D22APNonJoiner) {
    ExpectCalls(kD22AP, {
        // A Latin key sign that Apple would read as a phrase: the non-joiner keeps it a sign.
        // Digits and spaces are Apple bytes above 7F, which end the look for Latin text.
        {kArabic, "8D 20 58 20 8D", 2, "58 81", 1},
        {kPersian, "58 31", 0, "58 81", 1},
        {kArabic, "28 7C 29", 1, "7C 81", 1},
        // In Latin text, and for the square bracket (written as DD), nothing is added.
        {kArabic, "58 4D 4C", 0, "58", 1},
        {kArabic, "61 7E", 1, "7E", 1},
        {kArabic, "20 5B 20", 1, "DD", 1},
        // An isolated beh before a letter takes the non-joiner, also behind a mark; before a
        // space, punctuation or the end of the text it does not.
        {kArabic, "8D E8", 0, "C8 81", 1},
        {kArabic, "8D 01 E8", 0, "C8 EE 81", 2},
        {kArabic, "8D 20", 0, "C8", 1},
        {kArabic, "8D 01 20", 0, "C8", 1},
        {kArabic, "8D", 0, "C8", 1},
        {kArabic, "8E E8", 0, "C8", 1},
        // The Persian letters and heh with hamza keep their non-joiner, and heh its hamza.
        {kPersian, "8F E8", 0, "F3 81", 1},
        {kPersian, "ED 01 E8", 0, "F8 EE 81", 2},
        {kPersian, "F7 E8", 0, "E7 EC 81", 1},
        {kArabic, "F7 E8", 0, "E7 C0 81", 1},
        {kArabic, "8F E8", 0, "87 81", 1},
    });
}

// ---------------------------------------------------------------------------
// Round trips: code page 1256 into Dalu2, into Apple, back into Dalu2 and into code page 1256
// ---------------------------------------------------------------------------

Bytes ThroughApple(const Bytes& cp1256, int option) {
    const Bytes dalu2 = Convert(kA2D2, cp1256, 0);
    const Bytes apple = Convert(kD22AP, dalu2, option);
    return Convert(kD22A, Convert(kAP2D2, apple, option), 0);
}

struct RoundTrip {
    const char* what;
    const char* text;        // code page 1256
    const char* persian;     // what comes back with the option 0; empty: the text itself
    const char* arabic;      // what comes back with the option 1; empty: the text itself
    const char* reason;      // why it differs
};

const RoundTrip kRoundTrips[] = {
    {"words", "D3 E1 C7 E3 20 CF E6 D3 CA 20 E3 E4", "", "", ""},
    {"the Persian letters", "81 CF D1 20 8D C7 ED 20 90 E1 20 8E C7 E1 E5 20 C2 C8", "", "", ""},
    {"an isolated peh and gaf before a letter", "81 9D E5 C7 20 90 9D E5 C7", "", "", ""},
    {"lam-alef with every alef", "E1 C7 20 E1 C3 20 E1 C5 20 E1 C2", "", "", ""},
    {"hamza forms and teh marbuta", "C6 20 E3 C4 E3 E4 20 C1 20 C9", "", "", ""},
    {"Arabic punctuation", "C2 ED C7 BF 20 C8 E1 E5 A1 20 E4 E5 BA", "", "", ""},
    {"shadda and shadda with fathatan", "E3 CD E3 F8 CF 20 CC CF F8 F0", "", "", ""},
    {"vowel signs", "DA F3 E1 F6 ED F1", "DA F3 E1 F6 ED", "",
     "the Apple dammatan EC is the hamza in Persian text, where it is dropped"},
    {"numbers among words", "D3 C7 E1 20 31 33 37 35 20 E6 20 33 2E 31 34", "", "", ""},
    // Apple has the ASCII comma, semicolon and question mark below 80 and the Arabic ones at AC,
    // BB and BF; each comes back as itself.
    {"a number with a comma", "31 32 2C 35 30 30", "", "", ""},
    {"ASCII and Arabic punctuation", "61 2C 20 62 3B 20 63 3F 20 C8 A1 20 C8 BA 20 C8 BF", "", "",
     ""},
    // Dalu2 keeps these signs at B0-DF, where Apple has digits and letters.
    {"signs Apple has no place for", "58 B0 58 20 6D B2 20 61 B3 20 61 BC",
     "58 5E 58 20 6D 5E 32 20 61 5E 33 20 61 31 2F 34",
     "58 5E 58 20 6D 5E 32 20 61 5E 33 20 61 31 2F 34",
     "degree, superscripts and the quarter are written as ASCII look-alikes"},
    {"Latin words", "57 6F 72 64 20 36 20 E6 20 57 69 6E 64 6F 77 73 20 58 50", "", "", ""},
    // X, Y, Z, {, }, | and ~ outside Latin text are Apple's phrase keys: Dalu2 into Apple writes
    // the non-joiner after such a Latin sign, so that it comes back as itself.
    {"Latin key signs alone among Persian words", "C8 20 58 20 C8 20 28 59 29 20 AB 5A BB 20 7E",
     "", "", ""},
    {"Latin key signs in Latin text", "58 4D 4C 20 C8 20 7B 61 7D 20 61 7C 62", "", "", ""},
    {"brackets and guillemets", "28 D3 E1 C7 E3 29 20 AB CF C7 E1 E6 BB", "", "", ""},
    // Numbers, Latin text and brackets beside each other.
    {"a bracket before Persian after Latin", "65 6C 66 20 28 ED E3", "", "", ""},
    {"guillemets around a Latin sign", "C8 20 AB 25 73 BB 20 C8", "", "", ""},
    {"a number, a comma and a quoted Latin word", "DE D3 E3 CA 20 31 30 2C 20 22 43 6F 6D 62 22",
     "", "", ""},
    {"numbers in brackets", "C8 20 28 31 32 29 20 7B 35 7D 20 5B 37 5D 20 31 32 2C 35 30 30", "",
     "", ""},
    {"brackets in Latin text", "73 65 65 20 28 46 69 67 2E 20 33 29 20 61 20 5B 62 5D 20 3C 20 79",
     "", "", ""},
};

TEST(AppleConverters, CodePage1256ThroughAppleComesBack) {
    for (const RoundTrip& r : kRoundTrips) {
        const Bytes text = FromHex(r.text);
        const Bytes persian = *r.persian ? FromHex(r.persian) : text;
        const Bytes arabic = *r.arabic ? FromHex(r.arabic) : text;
        EXPECT_EQ(Hex(ThroughApple(text, kPersian)), Hex(persian)) << r.what << ": " << r.reason;
        EXPECT_EQ(Hex(ThroughApple(text, kArabic)), Hex(arabic)) << r.what << ": " << r.reason;
    }
}

// The bundled sample comes back but for what Dalu2 cannot tell apart and Apple's one comma.
// Apple stores a number in reading order, as code page 1256 does, though Dalu2 stores it
// reversed; the signs of a number with a Latin letter after it stay Latin text.
TEST(AppleConverters, NumbersInReadingOrder) {
    struct Case {
        const char* cp1256;
        const char* apple;
        const char* back;  // what code page 1256 gets back; empty: cp1256 itself
    };
    const Case cases[] = {
        {"C8 20 31 32", "C8 A0 B1 B2", ""},
        {"C8 20 33 2E 31 34", "C8 A0 B3 2E B1 B4", ""},
        {"C8 20 28 31 32 29", "C8 A0 A9 B1 B2 A8", ""},
        // The degree sign's look-alike leaves the number as it was.
        {"C8 20 31 30 B0", "C8 A0 B1 B0 5E", "C8 20 31 30 5E"},
        {"41 31 32", "41 B1 B2", ""},
    };
    for (const Case& k : cases) {
        const Bytes apple = Convert(kD22AP, Convert(kA2D2, FromHex(k.cp1256), 0), kPersian);
        EXPECT_EQ(Hex(apple), Hex(FromHex(k.apple))) << k.cp1256;
        const Bytes back = Convert(kD22A, Convert(kAP2D2, FromHex(k.apple), kPersian), 0);
        EXPECT_EQ(Hex(back), Hex(FromHex(*k.back ? k.back : k.cp1256))) << k.apple;
    }
}

TEST(AppleConverters, TheSampleThroughApple) {
    std::ifstream in(std::string(DALU_SOURCE_DIR) + "/samples/sample-cp1256.txt", std::ios::binary);
    const Bytes sample(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(sample.empty());
    Bytes expected = sample;
    std::replace(expected.begin(), expected.end(), Byte{0x98}, Byte{0xDF});
    EXPECT_EQ(Hex(ThroughApple(sample, kPersian)), Hex(expected));
    EXPECT_EQ(Hex(ThroughApple(sample, kArabic)), Hex(expected));
}

}  // namespace
}  // namespace dalu
