// halvocon's character mapping: what one character or field of a Zarnegar document body becomes
// in the HTML, by the selected font, the paragraph direction and the neighbouring codes.
#include "halvocon/character_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "halvocon/character_tables.h"
#include "tests/halvocon_test_support.h"

namespace dalu {
namespace {

using Codes = std::vector<Byte>;

// Each row describes one MapCharacter call and what it must write and report, so a new rule is
// tested by adding a row rather than a new test.
struct MappingCase {
    // Streamed after each failed expectation so the failing row can be found among the others.
    const char* name;
    FontKind font;
    bool rightToLeft;
    // Passed as the third state flag. For a Latin font in a right-to-left paragraph, false mirrors
    // '(' to ')' and true keeps '(' as it is.
    bool longLatinRun;
    Codes ahead;   // the current code first
    Codes behind;  // the codes stored before it, the nearest last
    std::string expected;
    // The count MapCharacter returns. It is 1 for a lone code and more when following codes are
    // folded in, such as a vowel sign or the rest of a digit run.
    int consumed;
};

// Brace-builds the input as {ahead, behind} and the state as {font, rightToLeft, longLatinRun}, in
// that order. It returns the written bytes and hands back the consumed count through the
// reference.
std::string Map(const MappingCase& c, int& consumed) {
    std::string out;
    consumed = MapCharacter({c.ahead, c.behind}, {c.font, c.rightToLeft, c.longLatinRun}, out);
    return out;
}

// One-letter aliases keep each table row on a line or two.
constexpr FontKind P = FontKind::Persian;
constexpr FontKind L = FontKind::Latin;
constexpr FontKind S = FontKind::Symbol;
// Named values for the rightToLeft column, so a row reads as rtl or ltr rather than a bare bool.
constexpr bool kRtl = true;
constexpr bool kLtr = false;

TEST(HalvoMappingTest, PersianFontRules) {
    // In right-to-left rows the following codes are in ahead, and the count shows what was folded
    // in. For example, {0x31, 0xE5, 0x35, 0x41} reads the digit run 1, 0, 5 backwards as "501" and
    // consumes 3, leaving the letter 0x41 for the next call.
    const MappingCase cases[] = {
        {"& is Allah with shadda and a right-to-left mark", P, kRtl, false, {0x26, 0x41}, {},
         "\xE1\xE1\xF8\xE5\xFE", 1},
        {"a number stored 2 1 reads 12", P, kRtl, false, {0x32, 0x31, 0x20}, {}, "12", 2},
        {"E5 in a number is 0", P, kRtl, false, {0x31, 0xE5, 0x35, 0x41}, {}, "501", 3},
        {"E5 alone is a number too", P, kRtl, false, {0xE5}, {}, "0", 1},
        {"a number ends before a code that starts a record", P, kRtl, false,
         {0x31, 0xE5, 0xFF, 0x00}, {}, "1", 1},
        {"a separated form before a letter gets a right-to-left mark", P, kRtl, false,
         {0x4A, 0x41}, {}, "\xC8\xFE", 1},
        {"... also with a vowel sign between, which it takes", P, kRtl, false,
         {0x4A, 0xD2, 0x41}, {}, "\xC8\xF3\xFE", 2},
        {"... a vowel sign without a glyph between writes no byte for it", P, kRtl, false,
         {0x4A, 0xD7, 0x41}, {}, "\xC8\xFE", 2},
        {"a separated form before a space joins nothing", P, kRtl, false, {0x4A, 0x20}, {},
         "\xC8", 1},
        {"a vowel sign before a non-letter gives no mark", P, kRtl, false, {0x4A, 0xD2, 0x20}, {},
         "\xC8", 1},
        {"B2 and hamza", P, kRtl, false, {0xB2, 0xD1}, {}, "\xC4", 2},
        {"B2 before a record D1 FF is its table byte alone", P, kRtl, false, {0xB2, 0xD1, 0xFF}, {},
         "\xE5", 1},
        {"yeh and hamza", P, kRtl, false, {0xBA, 0xD1}, {}, "\xC6", 2},
        {"yeh and E3", P, kRtl, false, {0xBB, 0xE3}, {}, "\xED", 2},
        {"yeh, a sign and E3", P, kRtl, false, {0xBA, 0xD2, 0xE3}, {}, "\xED\xF3", 3},
        {"lam-alef and madda", P, kRtl, false, {0xBF, 0xD0, 0x20}, {}, "\xE1\xC2", 2},
        {"lam-alef and hamza below", P, kRtl, false, {0xC0, 0xE1, 0x20}, {}, "\xE1\xC5", 2},
        {"lam-alef before a record E1 FF keeps its alef", P, kRtl, false, {0xBF, 0xE1, 0xFF},
         {}, "\xE1\xC7", 1},
        {"lam-alef C1 alone has fathatan", P, kRtl, false, {0xC1, 0x20}, {}, "\xE1\xC7\xF0", 1},
        {"lam-alef C0 alone", P, kRtl, false, {0xC0}, {}, "\xE1\xC7", 1},
        {"shadda with its vowel", P, kRtl, false, {0xD9}, {}, "\xF8\xF6", 1},
        {"$ is three dots", P, kRtl, false, {0x24}, {}, "\xB7\xB7\xB7", 1},
        {"alef and madda", P, kRtl, false, {0x41, 0xD0, 0x20}, {}, "\xC2", 2},
        {"alef and hamza below", P, kRtl, false, {0x42, 0xE1, 0x20}, {}, "\xC5", 2},
        {"alef before a record D1 FF", P, kRtl, false, {0x41, 0xD1, 0xFF}, {}, "\xC7", 1},
        {"a letter form", P, kRtl, false, {0x4E}, {}, "\x81", 1},
        {"an empty glyph", P, kRtl, false, {0xC8}, {}, "", 1},
        {"a code past the table", P, kRtl, false, {0xF5}, {}, "", 1},
        {"brackets of a Persian font are the other way round", P, kRtl, false, {0x28}, {}, ")", 1},
        // In a left-to-right paragraph the next code is the one stored before.
        {"ltr: a separated form before a letter stored before it", P, kLtr, false, {0x4A, 0x20},
         {0x41}, "\xC8\xFE", 1},
        {"ltr: the sign stored before, the letter before that", P, kLtr, false, {0x4A, 0x20},
         {0x41, 0xD2}, "\xC8\xF3\xFE", 1},
        {"ltr: what follows in storage is not the next letter", P, kLtr, false, {0x4A, 0x41}, {},
         "\xC8", 1},
        {"ltr: alef with the madda stored before it", P, kLtr, false, {0x41, 0x42}, {0xD0},
         "\xC2", 1},
        {"ltr: a number is read forwards all the same", P, kLtr, false, {0x32, 0x31}, {0x33},
         "12", 2},
    };
    // EXPECT rather than ASSERT, so every row is checked even after one fails.
    for (const MappingCase& c : cases) {
        int consumed = 0;
        // Both sides go through HexOf, so a mismatch in high bytes prints as readable hex instead
        // of raw code-page bytes.
        EXPECT_EQ(testing::HexOf(Map(c, consumed)), testing::HexOf(c.expected)) << c.name;
        EXPECT_EQ(consumed, c.consumed) << c.name;
    }
}

// In a Latin font the output is HTML text, so markup characters come out as entity references, and
// specials come out as numeric references.
TEST(HalvoMappingTest, LatinFontRules) {
    // Mirroring happens before escaping: in a short right-to-left run, '<' becomes '>' and is then
    // written as "&gt;".
    const MappingCase cases[] = {
        {"rtl: a short run's bracket is mirrored", L, kRtl, false, {'('}, {}, ")", 1},
        {"rtl: a long run keeps it", L, kRtl, true, {'('}, {}, "(", 1},
        {"rtl: all eight brackets, as text", L, kRtl, false, {'<'}, {}, "&gt;", 1},
        {"rtl: }", L, kRtl, false, {'}'}, {}, "{", 1},
        {"rtl: a special is a reference", L, kRtl, false, {0xC8}, {}, "&#224;", 1},
        // X is the multiplication sign only between digits or spaces; it was the sign
        // everywhere, which made "XML" "×ML".
        {"rtl: X between digits is the multiplication sign", L, kRtl, true, {'X', '4'}, {'3'},
         "&#215;", 1},
        {"rtl: X between spaces", L, kRtl, false, {'X', ' '}, {' '}, "&#215;", 1},
        {"rtl: X after a digit, before a space", L, kRtl, true, {'X', ' '}, {'3'}, "&#215;", 1},
        {"ltr: X between digits", L, kLtr, false, {'X', '4'}, {'3'}, "&#215;", 1},
        {"rtl: X in a word is the letter", L, kRtl, true, {'X', 'M', 'L'}, {' '}, "X", 1},
        {"rtl: X after a letter", L, kRtl, true, {'X', ' '}, {'O'}, "X", 1},
        {"ltr: X alone in the text", L, kLtr, false, {'X'}, {}, "X", 1},
        {"rtl: E7 is the left arrow", L, kRtl, true, {0xE7}, {}, "&#8592;", 1},
        {"rtl: 96 is written as it is", L, kRtl, false, {0x96}, {}, "\x96", 1},
        {"rtl: the apostrophe writes nothing", L, kRtl, true, {'\''}, {}, "", 1},
        {"ltr: a special is a reference", L, kLtr, false, {0xC8}, {}, "&#224;", 1},
        {"ltr: 96 writes nothing", L, kLtr, false, {0x96}, {}, "", 1},
        {"ltr: 1F writes nothing", L, kLtr, false, {0x1F}, {}, "", 1},
        {"ltr: the apostrophe is written", L, kLtr, false, {'\''}, {}, "'", 1},
        {"ltr: no mirroring", L, kLtr, false, {'('}, {}, "(", 1},
        {"ltr: a letter", L, kLtr, false, {'a'}, {}, "a", 1},
        {"ltr: & is text, not a reference", L, kLtr, false, {'&'}, {}, "&amp;", 1},
        {"ltr: < is text, not a tag", L, kLtr, false, {'<'}, {}, "&lt;", 1},
        {"ltr: a quotation mark is text", L, kLtr, false, {'"'}, {}, "&quot;", 1},
        {"rtl: > too", L, kRtl, true, {'>'}, {}, "&gt;", 1},
        {"symbol: ( is a quotation mark", S, kRtl, false, {'('}, {}, "\xBB", 1},
        {"symbol: ) too", S, kRtl, false, {')'}, {}, "\xAB", 1},
        {"symbol: other characters write nothing", S, kRtl, false, {'A'}, {}, "", 1},
    };
    // Compared as plain strings, because most expectations here are ASCII references or empty.
    for (const MappingCase& c : cases) {
        int consumed = 0;
        EXPECT_EQ(Map(c, consumed), c.expected) << c.name;
        EXPECT_EQ(consumed, c.consumed) << c.name;
    }
}

// The symbol fonts' phrases, read back as Persian: each between two spaces.
TEST(HalvoMappingTest, SymbolPhrases) {
    // Each key is a single code in a symbol font. The expected text is the phrase alone, and the
    // loop adds the surrounding spaces.
    const std::pair<char, const char*> phrases[] = {
        {'1', "قدس سره"},
        {'2', "رضي الله عنه"},
        {'3', "عليه\u200Fالسلام"},
        {'4', "رحمهم \u200Fالله"},
        {'5', "قدس سرهم"},
        {'6', "صلي الله عليه و آله وسلم"},
        {'7', "عليه السلام"},
        {'8', "عليهما السلام"},
        {'9', "صلي الله عليه و آله"},
        {'.', "عليهم السلام"},
        {';', "رحمه الله"},
        {':', "قدس سرهما"},
        {'<', "رحمهما الله"},
        {'=', "صلي الله عليه و سلم"},
        {'>', "بسم الله الرحمن الرحيم"},
    };
    // The state is Symbol, right-to-left and not a long run, with no neighbouring codes.
    for (const auto& [key, phrase] : phrases) {
        std::string out;
        const Codes code = {static_cast<Byte>(key)};
        // A phrase is produced from exactly one code, so the call must report 1 consumed.
        EXPECT_EQ(MapCharacter({code, {}}, {FontKind::Symbol, true, false}, out), 1);
        // The output bytes are passed through testing::Utf8 so they can be compared with the UTF-8
        // phrase literals.
        EXPECT_EQ(testing::Utf8(out), std::string(" ") + phrase + " ") << key;
    }
}

// A few letters of the Persian table, read back: every form of a letter is one letter.
TEST(HalvoMappingTest, PersianTableReadsAsPersian) {
    const std::pair<Codes, const char*> words[] = {
        {{0x4E, 0x50, 0x5F, 0x8E}, "پپچع"},  // forms of peh, tcheh, ain
        {{0xA0, 0xA4, 0x72, 0xBC}, "گلژي"},   // gaf, lam, jeh, yeh (the code page's Arabic yeh)
        {{0x2C, 0x3B, 0x3F, 0x3E}, "،؛؟«"},   // Arabic comma, semicolon, question mark, quote
    };
    // Each code is mapped alone, with no neighbours ahead or behind, so no joining, mark or
    // digit-run rule can take part and only the table lookup is tested.
    for (const auto& [codes, word] : words) {
        std::string out;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const Codes one = {codes[i]};
            // A default-built state is used, and the expectations require it to select the Persian
            // table. The consumed count is not checked here, and the output accumulates across the
            // loop.
            MapCharacter({one, {}}, {}, out);
        }
        EXPECT_EQ(testing::Utf8(out), word);
    }
}

TEST(HalvoMappingTest, Fields) {
    // A default OptionSet has the Time, Date and Counter switches off, which is why the first time
    // field writes nothing.
    OptionSet options;
    // Counter slots are indexed by the counter argument and all start at 1. Slot 3 is used three
    // times below, so it ends at 4.
    std::array<int, 10> counters{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // It advances only when a page-number field is written inside an annotation area. The non-area
    // call leaves it at 1, so the following calls write "1" and then "2".
    int annotationNumber = 1;
    const MappingState persian{};
    // Options, counters and the annotation number are captured by reference, so changes persist
    // from one call to the next. Each call gets a fresh FieldContext and output string.
    const auto field = [&](Byte code, int counter, const MappingState& state, bool area) {
        FieldContext context{options, counters, annotationNumber, area};
        std::string out;
        MapField(code, counter, state, context, out);
        return out;
    };

    // Time and date write their markup word when the switch is on, without Begin and End.
    EXPECT_EQ(field(0x03, 0, persian, false), "");
    // The switches are turned on only after the first check, which shows that the off state writes
    // nothing.
    options.working.Switch(Option::Time) = 1;
    options.working.Switch(Option::Date) = 1;
    // The Date field writes this configured text. The Time field writes the fixed word "Time" with
    // no text set.
    options.working.Text(Option::Date) = "today";
    EXPECT_EQ(field(0x03, 0, persian, false), "Time");
    EXPECT_EQ(field(0x04, 0, persian, false), "today");
    // With a Latin font the direction decides: left-to-right writes nothing, right-to-left writes
    // the word.
    EXPECT_EQ(field(0x03, 0, {FontKind::Latin, false, true}, false), "") << "ltr Latin";
    EXPECT_EQ(field(0x03, 0, {FontKind::Latin, true, true}, false), "Time") << "rtl Latin";

    // The page-number field is the annotation number inside an annotation area.
    EXPECT_EQ(field(0x0C, 0, persian, false), "");
    EXPECT_EQ(field(0x0C, 0, persian, true), "1");
    EXPECT_EQ(field(0x0C, 0, persian, true), "2");

    // A counter writes its value and counts on; with "Counter" on, as a note.
    EXPECT_EQ(field(0x19, 3, persian, false), "1");
    EXPECT_EQ(field(0x19, 3, persian, false), "2");
    EXPECT_EQ(field(0x19, 0, persian, false), "1");
    // The switch changes only the form written. The value still counts on, as the check that
    // counters[3] is now 4 shows.
    options.working.Switch(Option::Counter) = 1;
    EXPECT_EQ(field(0x19, 3, persian, false), "<Counter_3=3 >\r\n");
    EXPECT_EQ(counters[3], 4);
}

}  // namespace
}  // namespace dalu
