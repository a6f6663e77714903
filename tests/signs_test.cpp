// Signs through every coding: a sign that a coding has no glyph for comes back
// as itself or as its ASCII look-alike, never as a letter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/look_alikes.h"
#include "daluconvert/conversion_job.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "tests/daluconvert_test_folder.h"

namespace dalu {
namespace {

using testing::TestFolder;

// Every byte of code page 1256 from 80 up that is not an Arabic letter, a
// vowel sign or a direction or joining control: the signs, and the Latin
// letters with accents of French.
const std::vector<Byte> kCp1256Signs = {
    0x80, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8B, 0x8C, 0x91, 0x92, 0x93,
    0x94, 0x95, 0x96, 0x97, 0x99, 0x9B, 0x9C, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6,
    0xA7, 0xA8, 0xA9, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5,
    0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xD7, 0xE0, 0xE2, 0xE7,
    0xE8, 0xE9, 0xEA, 0xEB, 0xEE, 0xEF, 0xF4, 0xF7, 0xF9, 0xFB, 0xFC,
};

// Common punctuation of today's text, in UTF-8.
const std::vector<std::string> kUnicodePunctuation = {
    "\u2010", "\u2011", "\u2012", "\u2013", "\u2014", "\u2015", "\u2018", "\u2019",
    "\u201A", "\u201B", "\u201C", "\u201D", "\u201E", "\u201F", "\u2020", "\u2021",
    "\u2022", "\u2026", "\u2030", "\u2032", "\u2033", "\u2039", "\u203A", "\u2044",
    "\u20AC", "\u2122", "\u2190", "\u2192", "\u2212", "\u00A0", "\u202F", "\u2009",
    "\u00A1", "\u00BF", "\u00A9", "\u00AE", "\u00B0", "\u00B1", "\u00D7", "\u00F7",
    "\u066D", "\u06D4", "\u060C", "\u061B", "\u061F", "\u00AB", "\u00BB", "!",
    "\"", "#", "$", "%", "&", "'", "(", ")", "*", "+", ",", "-", ".", "/", ":", ";",
    "<", "=", ">", "?", "@", "[", "\\", "]", "^", "_", "`", "{", "|", "}", "~",
};

std::string Cp1256ToUtf8(const TestFolder& folder, const std::string& text) {
    ConversionEngine engine;
    folder.Write("signs.in", text);
    const platform::Status result =
        RunPlan(engine, {kA2U, NoConverter}, folder.Path("signs.in"), folder.Path("signs.out"), {});
    EXPECT_TRUE(result.ok()) << result;
    return folder.ReadText("signs.out");
}

// The text through Dalu2 into the coding and back, as UTF-8.
std::string Through(const TestFolder& folder, const std::string& utf8, EncodingIndex coding) {
    ConversionOptions options;
    options.replaceUnmappable = true;
    auto run = [&](const std::string& text, const ConversionPlan& plan) {
        ConversionEngine engine;
        folder.Write("signs.in", text);
        std::filesystem::remove(folder.Path("signs.out"));
        const platform::Status result =
            RunPlan(engine, plan, folder.Path("signs.in"), folder.Path("signs.out"), options);
        EXPECT_TRUE(result.ok()) << result;
        return folder.ReadText("signs.out");
    };
    std::string text = run(utf8, {kU2D2, NoConverter});
    if (coding != kDalu2) {
        text = run(text, {LookupConverter(kDalu2, coding), NoConverter});
        text = run(text, {LookupConverter(coding, kDalu2), NoConverter});
    }
    return run(text, {kD22U, NoConverter});
}

// The code points of a UTF-8 text.
std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? b : b & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        }
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool IsArabicLetter(char32_t c) {
    return (c >= 0x0620 && c <= 0x064A) || (c >= 0x066E && c <= 0x06D3) ||
           (c >= 0x06FA && c <= 0x06FF);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(Signs, NeverComeBackAsLetters) {
    TestFolder folder;
    std::vector<std::string> signs;
    for (Byte b : kCp1256Signs) {
        signs.push_back(Cp1256ToUtf8(folder, std::string(1, static_cast<char>(b))));
    }
    signs.insert(signs.end(), kUnicodePunctuation.begin(), kUnicodePunctuation.end());

    // Each sign between two Persian letters, and between two Latin ones.
    const std::string kPersian = "\u0633";  // seen
    std::string text;
    for (const std::string& s : signs) text += kPersian + s + kPersian + "\n";
    for (const std::string& s : signs) text += "x" + s + "x\n";

    for (const Encoding& coding : kEncodings) {
        if (coding.index == kUtf8) continue;
        SCOPED_TRACE(std::string(coding.name));
        const std::vector<std::string> back = Lines(Through(folder, text, coding.index));
        ASSERT_EQ(back.size(), 2 * signs.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            const std::string& sign = signs[i % signs.size()];
            // Apple keeps word ligatures at a few ASCII bytes: one of them alone
            // between Persian letters is read as its word.
            if (coding.index == 4 && i < signs.size()) continue;
            std::u32string inner = CodePoints(back[i]);
            if (inner.size() >= 2) inner = inner.substr(1, inner.size() - 2);
            for (char32_t c : inner) {
                EXPECT_FALSE(IsArabicLetter(c)) << "'" << sign << "' came back as '" << back[i] << "'";
            }
        }
    }
    EXPECT_TRUE(folder.TempFolderEmpty());
}

// What the signs that Dalu2 has no glyph for come back as, through Dalu2 and
// back into code page 1256 and UTF-8.
TEST(Signs, LookAlikesThroughDalu2) {
    TestFolder folder;
    struct Case {
        const char* sign;
        const char* back;
    };
    const Case cases[] = {
        {"\u2014", "-"},   {"\u2013", "-"},    {"\u2026", "..."}, {"\u00A9", "(c)"},
        {"\u00AE", "(R)"}, {"\u2122", "TM"},   {"\u2022", "*"},   {"\u00D7", "*"},
        {"\u00B1", "+-"},  {"\u00A0", " "},    {"\u20AC", "EUR"}, {"\u201E", "\""},
        {"\u2030", "%o"},  {"\u00A2", "c"},    {"\u00E9", "e"},
        {"\u00AD", ""},    {"\u2190", "<-"},   {"\u2192", "->"},  {"\u2212", "-"},
        {"\u2010", "-"},   {"\u00BF", "?"},    {"\u06D4", "."},
        // Signs that Dalu2 has: themselves.
        {"\u00B0", "\u00B0"}, {"\u00F7", "\u00F7"}, {"\u060C", "\u060C"}, {"\u061F", "\u061F"},
        {"\u2018", "\u2018"}, {"\u00AB", "\u00AB"},
    };
    for (const Case& c : cases) {
        const std::string persian = "\u0633";
        const std::string text = persian + " " + c.sign + " " + persian + "\n";
        EXPECT_EQ(Through(folder, text, kDalu2), persian + " " + c.back + " " + persian + "\n")
            << c.sign;
    }
}

// The way from UTF-8 into code page 1256 writes the look-alike of a sign the
// code page has no place for, and keeps a sign it has.
TEST(Signs, LookAlikesIntoCodePage1256) {
    TestFolder folder;
    ConversionEngine engine;
    folder.Write("in", "a \u2190 b \u2192 c \u2212 d \u2014 e \u2026\n");
    const platform::Status result =
        RunPlan(engine, {kU2A, NoConverter}, folder.Path("in"), folder.Path("out"), {});
    ASSERT_TRUE(result.ok()) << result;
    EXPECT_EQ(folder.ReadText("out"), "a <- b -> c - d \x97 e \x85\n");
}

// Each row of the table is one character, once.
TEST(Signs, LookAlikeTableHasEachCharacterOnce) {
    for (std::size_t i = 0; i < std::size(kLookAlikes); ++i) {
        for (std::size_t j = i + 1; j < std::size(kLookAlikes); ++j) {
            EXPECT_NE(kLookAlikes[i].character, kLookAlikes[j].character) << i << " " << j;
            if (kLookAlikes[i].cp1256 != 0) {
                EXPECT_NE(kLookAlikes[i].cp1256, kLookAlikes[j].cp1256);
            }
        }
        for (char a : kLookAlikes[i].ascii) EXPECT_LT(static_cast<unsigned char>(a), 0x80);
    }
}

}  // namespace
}  // namespace dalu
