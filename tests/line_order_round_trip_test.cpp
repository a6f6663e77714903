// Numbers, Latin words and brackets among Persian words, through Dalu2 and back.
//
// Dalu2 stores a number reversed and turns a bracket that belongs to it; the
// converters out of Dalu2 into the codings that store text in reading order
// must recognise the same numbers and brackets from the stored side, or the
// way back gives "01" for "10" and ")" for "(". Random lines, made from a
// fixed seed, try every mixture of the pieces.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "tests/converter_harness.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::Hex;

// A Persian letter in the two letter orders of the codings that store one code per letter.
struct Letter {
    Byte arabicWin;  // code page 1256, Word7
    Byte word6;
};

// Letters that every coding holds as themselves (kaf is left out: Dalu2 has one letter for
// kaf and keheh).
constexpr std::array<Letter, 32> kLetters{{
    {0xC2, 0xC1},  // alef with madda
    {0xC7, 0xC2},  // alef
    {0xC8, 0xC8},  // beh
    {0x81, 0xC9},  // peh
    {0xCA, 0xCA},  // teh
    {0xCB, 0xCC},  // theh
    {0xCC, 0xCD},  // jeem
    {0x8D, 0xCE},  // tcheh
    {0xCD, 0xCF},  // hah
    {0xCE, 0xD0},  // khah
    {0xCF, 0xD1},  // dal
    {0xD0, 0xD2},  // thal
    {0xD1, 0xD3},  // reh
    {0xD2, 0xD4},  // zain
    {0x8E, 0xD5},  // jeh
    {0xD3, 0xD6},  // seen
    {0xD4, 0xD8},  // sheen
    {0xD5, 0xD9},  // sad
    {0xD6, 0xDA},  // dad
    {0xD8, 0xDB},  // tah
    {0xD9, 0xDD},  // zah
    {0xDA, 0xDE},  // ain
    {0xDB, 0xDF},  // ghain
    {0xDD, 0xE0},  // feh
    {0xDE, 0xE1},  // qaf
    {0x90, 0xE3},  // gaf
    {0xE1, 0xE4},  // lam
    {0xE3, 0xE5},  // meem
    {0xE4, 0xE6},  // noon
    {0xE6, 0xE7},  // waw
    {0xE5, 0xE8},  // heh
    {0xED, 0xE9},  // yeh
}};

// A line as the generator makes it: bytes below 100 hex stand for themselves, kNonJoiner for
// the zero-width non-joiner, the others for the Persian letter kLetters[value - 0x100].
using Line = std::vector<int>;
constexpr int kNonJoiner = 0xFF;
constexpr int kLetter = 0x100;
// The letters of kLetters from beh on, but dal, thal, reh, zain, jeh and waw, join the next;
// only after those does a zero-width non-joiner stand in a word that the shaped codings keep,
// and not after tah and zah either, which Dalu2 draws alike joined or not.
bool ANonJoinerMayFollow(int letterIndex) {
    const Byte b = kLetters[static_cast<std::size_t>(letterIndex)].arabicWin;
    for (Byte never : {0xCF, 0xD0, 0xD1, 0xD2, 0x8E, 0xE6, 0xD8, 0xD9}) {
        if (b == never) return false;
    }
    return letterIndex >= 2;
}
// The guillemets, in every coding here.
constexpr int kOpenGuillemet = 0xAB;
constexpr int kCloseGuillemet = 0xBB;

enum class Letters { kArabicWin, kWord6 };

Bytes Render(const Line& line, Letters letters) {
    Bytes bytes;
    for (int v : line) {
        if (v == kNonJoiner) {
            // Word6 writes its non-joiner as FE.
            bytes.push_back(letters == Letters::kArabicWin ? 0x9D : 0xFE);
        } else if (v < kLetter) {
            bytes.push_back(static_cast<Byte>(v));
        } else {
            const Letter& l = kLetters[static_cast<std::size_t>(v - kLetter)];
            bytes.push_back(letters == Letters::kArabicWin ? l.arabicWin : l.word6);
        }
    }
    return bytes;
}

// Random lines of Persian words, Latin words, numbers with . , : / - between their digits,
// every bracket pair and the guillemets, and signs such as "%s", "<" or "-" on their own.
class LineMaker {
public:
    explicit LineMaker(std::uint32_t seed) : rng_(seed) {}

    Line Make() {
        Line line;
        const int pieces = 1 + Below(8);
        for (int i = 0; i < pieces; ++i) {
            if (i > 0) Append(line, Separator());
            Line piece = Piece();
            if (Below(4) == 0) piece = Bracketed(piece);
            if (Below(5) == 0) piece.push_back(Pick(",.:;!?"));
            Append(line, piece);
        }
        return line;
    }

private:
    // A number below n; the generator's own arithmetic, so that the lines are the same with
    // every standard library.
    int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    int Pick(const std::string& from) {
        const auto i = static_cast<std::size_t>(Below(static_cast<int>(from.size())));
        return static_cast<unsigned char>(from[i]);
    }

    static void Append(Line& line, const Line& more) {
        line.insert(line.end(), more.begin(), more.end());
    }

    Line Separator() {
        switch (Below(8)) {
            case 0:
                return {' ', '-', ' '};
            case 1:
                return {' ', ' '};
            default:
                return {' '};
        }
    }

    Line Piece() {
        switch (Below(10)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return PersianWord();
            case 4:
            case 5:
                return LatinWord();
            case 6:
            case 7:
            case 8:
                return Number();
            default:
                return Sign();
        }
    }

    Line PersianWord() {
        Line word;
        const int length = 1 + Below(6);
        for (int i = 0; i < length; ++i) {
            const int letter = Below(static_cast<int>(kLetters.size()));
            if (i > 0 && ANonJoinerMayFollow(word.back() - kLetter) && Below(5) == 0) {
                word.push_back(kNonJoiner);
            }
            word.push_back(kLetter + letter);
        }
        return word;
    }

    Line LatinWord() {
        Line word;
        const int length = 1 + Below(7);
        for (int i = 0; i < length; ++i) {
            word.push_back(Pick("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        }
        return word;
    }

    Line Number() {
        Line number;
        const int groups = 1 + Below(3);
        for (int g = 0; g < groups; ++g) {
            if (g > 0) number.push_back(Pick(".,:/-"));
            const int digits = 1 + Below(4);
            for (int i = 0; i < digits; ++i) number.push_back('0' + Below(10));
        }
        return number;
    }

    Line Sign() {
        switch (Below(6)) {
            case 0:
                return {'%', 's'};
            case 1:
                return {'<'};
            case 2:
                return {'>'};
            case 3:
                return {'-'};
            case 4:
                return {'='};
            default:
                return {'"', 'x', '"'};
        }
    }

    Line Bracketed(const Line& inside) {
        static constexpr std::array<std::array<int, 2>, 5> kPairs{{
            {'(', ')'}, {'[', ']'}, {'{', '}'}, {'<', '>'}, {kOpenGuillemet, kCloseGuillemet}}};
        const auto& pair = kPairs[static_cast<std::size_t>(Below(static_cast<int>(kPairs.size())))];
        Line line{pair[0]};
        Append(line, inside);
        line.push_back(pair[1]);
        return line;
    }

    std::mt19937 rng_;
};

Bytes Through(ConversionEngine& engine, const Bytes& text, ConverterId there, ConverterId back) {
    return engine.ConvertLine(engine.ConvertLine(text, there, 0, 0), back, 0, 0);
}

constexpr int kLines = 3000;

struct Pair {
    const char* name;
    ConverterId into;
    ConverterId outOf;
    Letters letters;
};

// Every line comes back whole through the coding pair. The failures of one pair are
// reported for the first few lines only, with both sides in hex.
void ExpectLinesComeBack(const Pair& pair) {
    ConversionEngine engine;
    LineMaker maker(20261213);
    int failed = 0;
    for (int i = 0; i < kLines; ++i) {
        const Bytes line = Render(maker.Make(), pair.letters);
        const Bytes back = Through(engine, line, pair.into, pair.outOf);
        if (back != line && ++failed <= 5) {
            ADD_FAILURE() << pair.name << " line " << i << "\n  text " << Hex(line) << "\n  back "
                          << Hex(back) << "\n  dalu2 "
                          << Hex(engine.ConvertLine(line, pair.into, 0, 0));
        }
    }
    EXPECT_EQ(failed, 0) << pair.name << ": lines that do not come back";
}

TEST(LineOrderRoundTrip, LogicalCodingsThroughDalu2) {
    for (const Pair& pair : {Pair{"ArabicWin", kA2D2, kD22A, Letters::kArabicWin},
                             Pair{"Word7", kW72D2, kD22W7, Letters::kArabicWin},
                             Pair{"Word6", kW2D2, kD22W, Letters::kWord6}}) {
        ExpectLinesComeBack(pair);
    }
}

// A direct converter writes what its route through Dalu2 writes: the same text, read back
// into Dalu2 (a shaped coding may write one sign in two ways, such as Dalu's own digits and the
// ASCII ones). The source text of a shaped coding is made from the line through Dalu2.
struct Direct {
    const char* name;
    ConverterId direct;
    ConverterId intoDalu2;
    ConverterId outOfDalu2;
    ConverterId readBack;  // the target into Dalu2
    Letters letters;
    ConverterId makeSource;  // out of Dalu2 into the source coding; none for a logical source
};

void ExpectDirectAgreesWithRoute(const Direct& d) {
    ConversionEngine engine;
    LineMaker maker(20261214);
    int failed = 0;
    for (int i = 0; i < kLines; ++i) {
        // Lines end as in a file: a letter at the very end of the text is taken as joined.
        Bytes text = Render(maker.Make(), d.letters);
        text.insert(text.end(), {0x0D, 0x0A});
        if (d.makeSource != NoConverter) text = Through(engine, text, kA2D2, d.makeSource);
        const Bytes direct = Through(engine, text, d.direct, d.readBack);
        const Bytes route = engine.ConvertLine(Through(engine, text, d.intoDalu2, d.outOfDalu2),
                                               d.readBack, 0, 0);
        if (direct != route && ++failed <= 5) {
            ADD_FAILURE() << d.name << " line " << i << "\n  text   " << Hex(text) << "\n  direct "
                          << Hex(direct) << "\n  route  " << Hex(route);
        }
    }
    EXPECT_EQ(failed, 0) << d.name << ": lines where the direct converter differs from its route";
}

TEST(LineOrderRoundTrip, DirectConvertersAgreeWithTheirRoute) {
    for (const Direct& d :
         {Direct{"A2D", kA2D, kA2D2, kD22D, kD2D2, Letters::kArabicWin, NoConverter},
          Direct{"W2D", kW2D, kW2D2, kD22D, kD2D2, Letters::kWord6, NoConverter},
          Direct{"W2S", kW2S, kW2D2, kD22S, kS2D2, Letters::kWord6, NoConverter},
          Direct{"D2W", kD2W, kD2D2, kD22W, kW2D2, Letters::kArabicWin, kD22D},
          Direct{"E2W", kE2W, kE2D2, kD22W, kW2D2, Letters::kArabicWin, kD22E},
          Direct{"S2W", kS2W, kS2D2, kD22W, kW2D2, Letters::kArabicWin, kD22S}}) {
        ExpectDirectAgreesWithRoute(d);
    }
}

}  // namespace
}  // namespace dalu
