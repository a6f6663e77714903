#include "halvocon/character_mapping.h"

#include <algorithm>

#include "halvocon/character_tables.h"
#include "halvocon/page_text.h"

namespace dalu {

namespace {

constexpr char kRightToLeftMark = '\xFE';

// The word Allah with shadda, and a right-to-left mark: what the Persian "&" stands for.
constexpr std::string_view kAllah = "\xE1\xE1\xF8\xE5\xFE";
// "$": three middle dots.
constexpr std::string_view kThreeDots = "\xB7\xB7\xB7";
constexpr char kShadda = '\xF8';
constexpr char kLam = '\xE1';
constexpr char kAlef = '\xC7';
constexpr char kFathatan = '\xF0';

// The codes a letter takes with it: madda (D0), hamza (D1, E1). An alef or a lam-alef followed
// by one of them is written as the code page's alef with madda (C2), with hamza above (C3) or
// below (C5).
constexpr int kMadda = 0xD0;
constexpr int kHamza = 0xD1;
constexpr int kHamzaBelow = 0xE1;
constexpr int kRecordMark = 0xFF;

constexpr char AlefWith(int mark) {
    return mark == kMadda ? '\xC2' : mark == kHamza ? '\xC3' : '\xC5';
}

constexpr bool IsLetterCode(int code) { return code >= 0x41 && code <= 0xCF; }
constexpr bool IsVowelSign(int code) { return code >= 0xD2 && code <= 0xE0; }
constexpr bool IsAlefMark(int code) {
    return code == kMadda || code == kHamza || code == kHamzaBelow;
}

constexpr std::array<bool, 256> MakeSeparatedLookup() {
    std::array<bool, 256> lookup{};
    for (Byte b : kHalvoSeparatedForms) lookup[b] = true;
    return lookup;
}
constexpr std::array<bool, 256> kSeparated = MakeSeparatedLookup();

constexpr std::array<int, 256> MakeLatinLookup() {
    std::array<int, 256> lookup{};
    for (const LatinSpecial& s : kHalvoLatinSpecials) lookup[s.code] = s.reference;
    return lookup;
}
constexpr std::array<int, 256> kLatinReference = MakeLatinLookup();

// A table byte; 00 writes nothing. The quotation mark is text, written as a reference.
void PutMapped(std::string& out, int code) {
    const Byte b = kHalvoPersianMap[static_cast<Byte>(code)];
    if (b != 0) AppendPageText(out, static_cast<char>(b));
}

int MapPersian(const CodeWindow& codes, bool rightToLeft, std::string& out) {
    const Byte c = codes.ahead[0];
    // The k-th code after the current one in reading order; -1 past the text.
    const auto next = [&](std::size_t k) -> int {
        if (rightToLeft) return k < codes.ahead.size() ? codes.ahead[k] : -1;
        return k <= codes.behind.size() ? codes.behind[codes.behind.size() - k] : -1;
    };
    // The codes that a rule takes together with the current one lie after it only in a
    // right-to-left paragraph; in a left-to-right one they were stored (and read) before it, and
    // the code after the current one belongs to the text before it: it is read in its turn.
    const auto taking = [&](int count) { return rightToLeft ? count : 1; };
    // A code followed by FF begins a record, not a letter: a rule that takes the codes after
    // the current one stops before it.
    const auto isCharacter = [&](std::size_t k) {
        return !rightToLeft || next(k + 1) != kRecordMark;
    };

    if (c == '&') {
        out += kAllah;
        return 1;
    }

    if (IsNumberCode(c)) {
        // Numbers are stored with their digits turned round.
        std::size_t end = 1;
        while (end < codes.ahead.size() && IsNumberCode(codes.ahead[end]) &&
               (end + 1 >= codes.ahead.size() || codes.ahead[end + 1] != kRecordMark)) {
            ++end;
        }
        for (std::size_t i = end; i-- > 0;) {
            out += codes.ahead[i] == 0xE5 ? '0' : static_cast<char>(codes.ahead[i]);
        }
        return static_cast<int>(end);
    }

    if (kSeparated[c]) {
        const int n1 = next(1);
        if (IsLetterCode(n1)) {
            PutMapped(out, c);
            out += kRightToLeftMark;
            return 1;
        }
        if (IsVowelSign(n1) && IsLetterCode(next(2))) {
            PutMapped(out, c);
            PutMapped(out, n1);
            out += kRightToLeftMark;
            return taking(2);
        }
    }

    if (c == 0xB2 || c == 0xB3) {
        if (next(1) == kHamza && isCharacter(1)) {
            out += '\xC4';
            return taking(2);
        }
    }
    if (c == 0xBA || c == 0xBB) {  // yeh
        const int n1 = next(1);
        if (n1 == kHamza && isCharacter(1)) {
            out += '\xC6';  // yeh with hamza
            return taking(2);
        }
        if (n1 == 0xE3 && isCharacter(1)) {
            out += '\xED';
            return taking(2);
        }
        if (n1 >= 0xD1 && n1 <= 0xE2 && next(2) == 0xE3 && isCharacter(2)) {
            out += '\xED';
            PutMapped(out, n1);
            return taking(3);
        }
    }

    if (c >= 0xBF && c <= 0xC2) {  // lam-alef
        out += kLam;
        const int n1 = next(1);
        if (IsAlefMark(n1) && next(2) != kRecordMark) {
            out += AlefWith(n1);
            return taking(2);
        }
        out += kAlef;
        if (c == 0xC1 || c == 0xC2) out += kFathatan;
        return 1;
    }

    if (c >= 0xD9 && c <= 0xDE) {  // shadda with a vowel sign
        out += kShadda;
        PutMapped(out, c);
        return 1;
    }

    if (c == '$') {
        out += kThreeDots;
        return 1;
    }

    if (c == 0x41 || c == 0x42) {  // alef
        const int n1 = next(1);
        if (IsAlefMark(n1) && next(2) != kRecordMark) {
            out += AlefWith(n1);
            return taking(2);
        }
    }

    PutMapped(out, c);
    return 1;
}

constexpr Byte MirroredBracket(Byte c) {
    switch (c) {
        case '(': return ')';
        case ')': return '(';
        case '<': return '>';
        case '>': return '<';
        case '[': return ']';
        case ']': return '[';
        case '{': return '}';
        case '}': return '{';
        default: return c;
    }
}

// The Latin fonts draw 58 as the letter X; it is the multiplication sign only where it stands as
// one, between digits or spaces ("3X4", "3 X 4"). (Every X once became the sign, so "XML" came
// out as "×ML".)
constexpr Byte kLetterX = 0x58;

bool StandsAsSign(const CodeWindow& codes) {
    const auto signSide = [](int b) { return b == ' ' || (b >= '0' && b <= '9'); };
    const int before = codes.behind.empty() ? -1 : codes.behind.back();
    const int after = codes.ahead.size() > 1 ? codes.ahead[1] : -1;
    return signSide(before) && signSide(after);
}

void MapLatin(const CodeWindow& codes, const MappingState& state, std::string& out) {
    Byte c = codes.ahead[0];
    // Latin text inside a right-to-left paragraph is stored turned round, brackets included;
    // a longer run keeps them as they are.
    if (state.rightToLeft && !state.longLatinRun) c = MirroredBracket(c);
    if (c == kLetterX && !StandsAsSign(codes)) {
        out += static_cast<char>(c);
        return;
    }
    if (const int reference = kLatinReference[c]) {
        out += "&#" + std::to_string(reference) + ";";
        return;
    }
    // "&", "<", ">" and the quotation mark are text, written as references.
    if (!state.rightToLeft) {
        if (c >= 0x20 && c <= 0x7E) AppendPageText(out, static_cast<char>(c));
        return;
    }
    if (c != '\'') AppendPageText(out, static_cast<char>(c));
}

void MapSymbol(Byte c, std::string& out) {
    const std::size_t phrase = kHalvoSymbolKeys.find(static_cast<char>(c));
    if (phrase != std::string_view::npos) {
        out += ' ';
        out += kHalvoSymbolPhrases[phrase];
        out += ' ';
    } else if (c == '(') {
        out += '\xBB';  // right-pointing double angle quotation mark
    } else if (c == ')') {
        out += '\xAB';  // left-pointing double angle quotation mark
    }
}

}  // namespace

int MapCharacter(const CodeWindow& codes, const MappingState& state, std::string& out) {
    if (codes.ahead.empty()) return 0;
    switch (state.font) {
        case FontKind::Symbol:
            MapSymbol(codes.ahead[0], out);
            return 1;
        case FontKind::Latin:
            MapLatin(codes, state, out);
            return 1;
        case FontKind::Persian:
            break;
    }
    return MapPersian(codes, state.rightToLeft, out);
}

void MapField(Byte code, int counter, const MappingState& state, FieldContext& context,
              std::string& out) {
    const OptionSet& options = context.options;
    switch (code) {
        case 0x03:
        case 0x04: {
            if (state.font == FontKind::Latin && !state.rightToLeft) return;
            const Option element = code == 0x03 ? Option::Time : Option::Date;
            if (options.SwitchOn(element)) out += options.Word(element);
            return;
        }
        case 0x0C:
            if (context.inAnnotationArea) out += std::to_string(context.annotationNumber++);
            return;
        case 0x19: {
            const std::size_t n = static_cast<std::size_t>(std::clamp(counter, 0, 9));
            int& value = context.counters[n];
            if (options.IsOn(Option::Counter)) {
                // "%s%s_%d=%d %s\r\n": Begin, the markup word, the counter, its value, End.
                out += options.Begin() + options.Word(Option::Counter) + "_" + std::to_string(n) +
                       "=" + std::to_string(value) + " " + options.End() + "\r\n";
            } else {
                out += std::to_string(value);
            }
            ++value;
            return;
        }
        default:
            return;
    }
}

}  // namespace dalu
