// The rule scans of convert: which rule wins where, characters and letter case, the log,
// and the index scan giving the same result as the level scan.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convert/characters.h"
#include "convert/convert_window.h"
#include "convert/rules.h"
#include "convert/scan.h"

namespace dalu {
namespace {

using Lines = std::vector<std::string>;

// Builds a rule list from search and replace lines, with no log.
RuleList Rules(Lines search, Lines replace) {
    return getitem(std::move(search), std::move(replace), nullptr);
}

// Runs both scans and checks that they agree before handing back the result.
std::string ScanBoth(std::string_view text, const RuleList& rules, bool matchCase) {
    // The level scan gets no log; the index scan gets an index built from the same rules and the
    // same case setting.
    const std::string byLevels = ScanByLevels(text, rules, matchCase, nullptr);
    const std::string byIndex = ScanByIndex(text, rules, RuleIndex(rules, matchCase));
    EXPECT_EQ(byLevels, byIndex) << "the scans disagree on [" << text << "]";
    return byIndex;
}

// One table row: the lines of both rule files, the text, whether case must match, and the text
// both scans must give.
struct ScanCase {
    const char* name;
    Lines search;
    Lines replace;
    std::string text;
    bool matchCase;
    std::string expected;
};

// Lets gtest print a row by its name instead of its bytes, many of which are not printable.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ScanCase> kScanCases = {
    // Which rule wins.
    {"PrefixRuleHidesLongerOne", {"ab", "abc"}, {"X", "Y"}, "abcd", false, "Xcd"},
    {"ShorterWinsWhateverTheOrder", {"abc", "ab"}, {"Y", "X"}, "abcd", false, "Xcd"},
    {"FirstFailsAtLastLevelSecondMatches", {"abc", "abd"}, {"Y", "Z"}, "abd", false, "Z"},
    {"EqualLengthsEarlierRuleWins", {"a?c", "ab?"}, {"1", "2"}, "abc", false, "1"},
    {"EqualLengthsEarlierRuleWinsSwapped", {"ab?", "a?c"}, {"2", "1"}, "abc", false, "2"},
    {"SameSearchTwiceFirstWins", {"ab", "ab"}, {"1", "2"}, "ab", false, "1"},
    {"MatchConsumesItsText", {"aa"}, {"b"}, "aaa", false, "ba"},
    {"ReplacementIsNotScannedAgain", {"a", "b"}, {"b", "c"}, "ab", false, "bc"},
    {"MatchAtLastCharacter", {"d"}, {"!"}, "abcd", false, "abc!"},
    {"MatchEndingAtLastCharacter", {"cd"}, {"!"}, "abcd", false, "ab!"},
    // The wildcard.
    {"WildcardMatchesAnyCharacter", {"a?c"}, {"-"}, "abc axc a?c ac", false, "- - - ac"},
    {"WildcardDoesNotMatchPastTheEnd", {"a?"}, {"X"}, "ba", false, "ba"},
    {"WildcardAtEndBeforeTheEnd", {"a?"}, {"X"}, "bab", false, "bX"},
    {"WildcardFirst", {"?b"}, {"X"}, "abcb", false, "XX"},
    {"WildcardMatchesOneWholeLetter", {"a?c"}, {"-"}, "a\u06CCc", false, "-"},
    // Letter case.
    {"CaseIgnored", {"ALIGN"}, {"P"}, "align", false, "P"},
    {"CaseMatched", {"ALIGN"}, {"P"}, "align", true, "align"},
    {"CaseMatchedExactly", {"align"}, {"P"}, "align", true, "P"},
    {"CaseIgnoredBeyondAscii", {"\u00C9t\u00E9"}, {"E"}, "\u00E9T\u00C9", false, "E"},
    {"CaseMatchedBeyondAscii", {"\u00C9"}, {"E"}, "\u00E9", true, "\u00E9"},
    {"GreekFinalSigmaUpperCases", {"\u03A3"}, {"s"}, "\u03C2\u03C3", false, "ss"},
    {"DotlessIUpperCasesToI", {"i"}, {"x"}, "\u0131I", false, "xx"},
    {"DottedCapitalIIsItsOwnLetter", {"i"}, {"x"}, "\u0130", false, "\u0130"},
    {"SharpSHasNoSimpleUpperCase", {"SS"}, {"x"}, "\u00DF", false, "\u00DF"},
    {"DeseretOutsideBmp", {"\U00010400"}, {"x"}, "\U00010428", false, "x"},
    // Persian letters.
    {"PersianWord", {"\u0645\u06CC"}, {"\u0645\u064A"}, "\u0645\u06CC \u0631\u0648\u062F",
     false, "\u0645\u064A \u0631\u0648\u062F"},
    // Bytes that are not UTF-8 pass through and match only themselves.
    {"StrayBytePassesThrough", {"b"}, {"X"}, "a\xFF" "b\xC3", false, "a\xFF" "X\xC3"},
    {"StrayByteMatchesItself", {"\xFF"}, {"X"}, "a\xFF" "b", false, "aXb"},
    {"WildcardMatchesStrayByte", {"a?b"}, {"X"}, "a\xFF" "b", false, "X"},
    {"CutSequenceIsNotTheWholeLetter", {"\xE2\x82"}, {"X"}, "\xE2\x82\xAC", false, "\xE2\x82\xAC"},
    {"CutSequenceMatchesItsBytes", {"\xE2\x82"}, {"X"}, "\xE2\x82" "A", false, "XA"},
    {"OverlongFormIsTwoStrayBytes", {"?"}, {"."}, "\xC0\xAF", false, ".."},
    // Rule lists.
    {"EmptySearchLineIsSkipped", {"", "b"}, {"E", "B"}, "ab", false, "aB"},
    {"NoRulesCopiesTheText", {}, {}, "abc", false, "abc"},
    {"OnlyEmptyRulesCopyTheText", {"", ""}, {"x", "y"}, "abc", false, "abc"},
    {"OneCharacterWithoutMatch", {"x"}, {"y"}, "a", false, "a"},
    {"EmptyText", {"a"}, {"b"}, "", false, ""},
    {"SearchLineWithoutReplaceLineRemoves", {"a", "b"}, {"1"}, "abc", false, "1c"},
    {"ReplacementMayBeEmpty", {"b"}, {""}, "abc", false, "ac"},
    {"ReplacementIsLiteral", {"a"}, {"?&\\1"}, "a", false, "?&\\1"},
};

// Runs each table row as a test of its own.
class ConvertScanCase : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ConvertScanCase, BothScansGiveTheExpectedText) {
    const ScanCase& c = GetParam();
    EXPECT_EQ(ScanBoth(c.text, Rules(c.search, c.replace), c.matchCase), c.expected);
}

// The third argument names each test after its row, so row names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, ConvertScanCase, ::testing::ValuesIn(kScanCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The ';' closing each search line keeps any one from being a prefix of another, so "w10;" cannot
// hide "w100;" and each word must be replaced by its own rule, those past the hundred and first
// included.
TEST(ConvertScan, RulesPastTheHundredAndFirstApply) {
    Lines search, replace;
    for (int i = 0; i < 150; ++i) {
        search.push_back("w" + std::to_string(i) + ";");
        replace.push_back("<" + std::to_string(i) + ">");
    }
    EXPECT_EQ(ScanBoth("w0; w100; w101; w149;", Rules(search, replace), false),
              "<0> <100> <101> <149>");
}

// Random rule lists over a small alphabet that makes rules collide: prefixes, equal
// lengths, wildcards, letters that differ only in case, letters that upper-case to ASCII,
// multi-byte letters and stray bytes.
TEST(ConvertScan, IndexScanAgreesWithLevelScanOnRandomRules) {
    // Pieces, not bytes: each is an ASCII character, a whole multi-byte letter, or the single
    // stray byte "\xFF" or "\xE2".
    const std::vector<std::string> alphabet = {
        "a", "b", "A", "B", "?", "\u00E9", "\u00C9", "\u0131", "I", "i", "\xFF", "\u06CC", "\xE2",
    };
    // A fixed seed makes every run draw the same rounds, so a failing round number can be run
    // again.
    std::mt19937 random(20240607);
    // Both bounds are inclusive.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    auto word = [&](int maxLength) {
        std::string s;
        // A word has 0 to maxLength pieces, so empty search lines and empty texts are drawn too.
        for (int n = pick(0, maxLength); n > 0; --n)
            s += alphabet[pick(0, static_cast<int>(alphabet.size()) - 1)];
        return s;
    };
    for (int round = 0; round < 3000; ++round) {
        Lines search, replace;
        const int count = pick(0, 8);
        for (int i = 0; i < count; ++i) {
            search.push_back(word(4));
            replace.push_back("<" + std::to_string(i) + ">");
        }
        // About one round in five with rules drops the last replace line, so the rule that removes
        // its match is covered as well.
        if (pick(0, 4) == 0 && !replace.empty()) replace.pop_back();
        const RuleList rules = Rules(search, replace);
        const std::string text = word(30);
        const bool matchCase = pick(0, 1) == 1;

        std::vector<std::pair<std::uint64_t, bool>> levelTicks, indexTicks;
        std::uint64_t tick = 0;
        ScanTicks ticks;
        // A period of 1 to 3 steps; both scans must tick on the same steps with the same
        // lastMatched flag.
        ticks.period = static_cast<std::uint64_t>(pick(1, 3));
        // The one callback writes through into, which is switched to the second vector, with tick
        // reset to 0, before the index scan, so the two records can be compared entry by entry.
        std::vector<std::pair<std::uint64_t, bool>>* into = &levelTicks;
        ticks.onTick = [&](bool lastMatched) { into->push_back({++tick, lastMatched}); };

        const std::string byLevels = ScanByLevels(text, rules, matchCase, nullptr, &ticks);
        into = &indexTicks;
        tick = 0;
        const std::string byIndex = ScanByIndex(text, rules, RuleIndex(rules, matchCase), &ticks);
        // ASSERT ends the test at the first round that disagrees instead of reporting up to 3000
        // of them.
        ASSERT_EQ(byLevels, byIndex) << "round " << round << " text [" << text << "]";
        ASSERT_EQ(levelTicks, indexTicks) << "round " << round;
    }
}

TEST(ConvertScan, TicksAtVisitedMultiplesOfThePeriod) {
    // Positions 1 (a), 2 (bc, a match), 4 (a), 5 (bc): of the even ones, 2 and 4 are
    // visited; the step before 4 was a match.
    const RuleList rules = Rules({"bc"}, {"X"});
    std::vector<bool> seen;
    // Period 2, then the callback that records each tick's flag.
    ScanTicks ticks{2, [&](bool lastMatched) { seen.push_back(lastMatched); }};
    EXPECT_EQ(ScanByLevels("abcabc", rules, false, nullptr, &ticks), "aXaX");
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    seen.clear();
    // The index scan must tick on the same steps with the same flags.
    EXPECT_EQ(ScanByIndex("abcabc", rules, RuleIndex(rules, false), &ticks), "aXaX");
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(ConvertScan, LogOfOneRunLineForLine) {
    // The log is written into a string so its whole text can be compared.
    std::ostringstream out;
    RuleLog log(out);
    // Given the log, getitem writes the "Getting Items..." part: each search line as bef and each
    // replace line as aft, numbered from 0, empty lines included.
    const RuleList rules = getitem({"ab", "", "c"}, {"X", "", "Y"}, &log);
    EXPECT_EQ(ScanText("ac", rules, false, &log), "aY");
    // At character 1, "a", the candidates are rules 0 and 2 (okbuf lists them by their place in
    // the rule list, skipping the empty rule 1); at level 1 only "ab" matches, at level 2 its "b"
    // is not the text's "c" and no candidate is left, so "a" is copied. At character 2, "c"
    // matches rule 2 at level 1, whose length is 1, and becomes "Y". Characters count from 1 and
    // rule places from 0.
    const std::vector<std::string> expected = {
        "Getting Items...",
        "----------------",
        "  bef(0)=ab",
        "  bef(1)=",
        "  bef(2)=c",
        "----------------",
        "  aft(0)=X",
        "  aft(1)=",
        "  aft(2)=Y",
        "----------------",
        "Start to read charachters",
        "----------------",
        "  char at 1 = [a]",
        "checking...",
        "               FOR 0 TO 2",
        "                    okbuf(0) is [0] at 0, it is [ab]",
        "                    okbuf(1) is [2] at 1, it is [c]",
        "FOR 0 TO 1",
        "start new FOR at 0",
        "  At 0; Level 1; charchter [a] is equal by [a]",
        "start new FOR at 2",
        "  At 2; Level 1; charchter [c] is not equal by [a]",
        "               FOR 0 TO 0",
        "                    okbuf(0) is [0] at 0, it is [ab]",
        "FOR 0 TO 0",
        "start new FOR at 0",
        "  At 0; Level 2; charchter [b] is not equal by [c]",
        "               FOR 0 TO -1",
        "----------------",
        "  char at 2 = [c]",
        "checking...",
        "               FOR 0 TO 2",
        "                    okbuf(0) is [0] at 0, it is [ab]",
        "                    okbuf(1) is [2] at 1, it is [c]",
        "FOR 0 TO 1",
        "start new FOR at 0",
        "  At 0; Level 1; charchter [a] is not equal by [c]",
        "start new FOR at 2",
        "  At 2; Level 1; charchter [c] is equal by [c]",
        "  At 2; Level 1; Length of [c] is 1 and equal by LEVEL",
        "  Found [c] and Replaced by [Y]",
        "----------------",
        "----------------",
    };
    std::string joined;
    // Every log line ends in CRLF, the last one included.
    for (const std::string& line : expected) joined += line + "\r\n";
    EXPECT_EQ(out.str(), joined);
}

TEST(ConvertScan, LogShowsTheEndOfTextAsNothing) {
    std::ostringstream out;
    RuleLog log(out);
    // The rules are built without the log, so only the scan writes to it.
    const RuleList rules = getitem({"a?"}, {"X"}, nullptr);
    EXPECT_EQ(ScanText("a", rules, false, &log), "a");
    // At level 2 the wildcard has no text left to match, and the missing character is logged as
    // [].
    EXPECT_NE(out.str().find("  At 0; Level 2; charchter [?] is not equal by []\r\n"),
              std::string::npos)
        << out.str();
}

TEST(ConvertScan, LogKeepsLettersAndStrayBytesWhole) {
    std::ostringstream out;
    RuleLog log(out);
    const RuleList rules = getitem({"x"}, {"y"}, nullptr);
    ScanText("\u06CC\xFF", rules, false, &log);
    // A multi-byte letter is logged whole and a stray byte as itself, each as one character.
    EXPECT_NE(out.str().find("  char at 1 = [\u06CC]\r\n"), std::string::npos);
    EXPECT_NE(out.str().find("  char at 2 = [\xFF]\r\n"), std::string::npos);
}

TEST(ConvertCharacters, DecodingKeepsEveryByte) {
    // Valid text, stray bytes, cut-off sequences and forms the decoder refuses; each must encode
    // back to exactly the bytes it came from.
    const std::string samples[] = {
        "plain", "\u0633\u0644\u0627\u0645", "\U0001F600", "\xFF\xFE", "\xC3", "\xE2\x82",
        "\xED\xA0\x80",  // a surrogate: three stray bytes
        "\xF4\x90\x80\x80", "\x80" "a\xBF",
    };
    for (const std::string& s : samples) EXPECT_EQ(EncodeText(DecodeText(s)), s);
    // A refused three-byte form decodes to three units, one per stray byte, while a whole
    // three-byte letter decodes to one.
    EXPECT_EQ(DecodeText("\xED\xA0\x80").size(), 3u);
    EXPECT_EQ(DecodeText("\xE2\x82\xAC").size(), 1u);
    // An ASCII letter, a multi-byte letter, a stray byte and a four-byte letter count as one
    // character each.
    EXPECT_EQ(CountChars("a\u06CC\xFF\U0001F600"), 4u);
    EXPECT_TRUE(IsUtf8(""));
    EXPECT_TRUE(IsUtf8("a\u06CC\U0001F600"));
    // Only the first three samples are UTF-8; each of the others holds at least one stray byte.
    for (const std::string& s : samples) {
        if (s != "plain" && s != "\u0633\u0644\u0627\u0645" && s != "\U0001F600") {
            EXPECT_FALSE(IsUtf8(s)) << s;
        }
    }
}

TEST(ConvertCharacters, SimpleUpperCase) {
    // Pairs of a character and its simple upper case; upper-case letters, digits, letters with no
    // single upper case and letters without case map to themselves, and the stray byte at
    // kRawByteBase + 0xE9 is not taken for the letter with that code.
    const std::pair<Char, Char> cases[] = {
        {U'a', U'A'}, {U'Z', U'Z'}, {U'1', U'1'}, {0x00E9, 0x00C9}, {0x00FF, 0x0178},
        {0x00B5, 0x039C}, {0x0101, 0x0100}, {0x0100, 0x0100}, {0x01C6, 0x01C4}, {0x01C5, 0x01C4},
        {0x03C2, 0x03A3}, {0x0450, 0x0400}, {0x1F80, 0x1F88}, {0x00DF, 0x00DF}, {0x0131, U'I'},
        {0x017F, U'S'}, {0x1D79, 0xA77D}, {0xFF41, 0xFF21}, {0x10428, 0x10400},
        {0x1E922, 0x1E900}, {0x06CC, 0x06CC}, {kRawByteBase + 0xE9, kRawByteBase + 0xE9},
    };
    for (const auto& [c, upper] : cases) {
        EXPECT_EQ(SimpleUpper(c), upper) << std::hex << static_cast<unsigned>(c);
    }
}

TEST(ConvertRules, SplittingWindowsAndFiles) {
    // A window's text keeps an empty last line after a final line end; only "\n" splits, any "\r"
    // before it is dropped, and a lone "\r" stays inside its line.
    EXPECT_EQ(SplitWindowLines(""), Lines{});
    EXPECT_EQ(SplitWindowLines("a"), Lines{"a"});
    EXPECT_EQ(SplitWindowLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
    EXPECT_EQ(SplitWindowLines("<align\r\n"), (Lines{"<align", ""}));
    EXPECT_EQ(SplitWindowLines("a\rb"), Lines{"a\rb"});
    // A file's final line end closes a line and starts none, so only empty lines before it count.
    EXPECT_EQ(SplitFileLines(""), Lines{});
    EXPECT_EQ(SplitFileLines("a\r\nb\r\n"), (Lines{"a", "b"}));
    EXPECT_EQ(SplitFileLines("a\n\n"), (Lines{"a", ""}));
    EXPECT_EQ(SplitFileLines("\n"), Lines{""});
}

TEST(ConvertRules, MissingReplaceLinesAreTheNonEmptySearchLinesPastTheLast) {
    // Places count from 0 in the search list: "b" at 1 and "d" at 3 have no replace line, the
    // empty line at 2 is not reported, and an empty search line past the last replace line is
    // never reported.
    EXPECT_EQ(Rules({"a", "b", "", "d"}, {"1"}).MissingReplacements(),
              (std::vector<std::size_t>{1, 3}));
    EXPECT_TRUE(Rules({"a", ""}, {"1"}).MissingReplacements().empty());
}

TEST(ConvertProgress, StepOfTheBar) {
    struct Case {
        int full;
        std::uint64_t length;
        std::uint64_t period;
        int increment;
    };
    // For example 1000 over a length of 3 gives period 1 and increment 333, and 1000 over
    // 20,000,000 gives period 100,000 and increment 5, which 200 times makes 1000. A length of 0
    // or a full value of 0 gives period and increment 0.
    const Case cases[] = {
        {1000, 3, 1, 333},         {1000, 20'000'000, 100'000, 5}, {100, 100, 1, 1},
        {3, 7, 10, 4},             {4000, 1, 1, 4000},             {100, 0, 0, 0},
        {0, 10, 0, 0},             {1, UINT64_MAX, 1'000'000'000'000'000'000, 0},
    };
    for (const Case& c : cases) {
        const ProgressStep step = ComputeProgressStep(c.full, c.length);
        EXPECT_EQ(step.period, c.period) << c.full << " over " << c.length;
        EXPECT_EQ(step.increment, c.increment) << c.full << " over " << c.length;
    }
}

}  // namespace
}  // namespace dalu
