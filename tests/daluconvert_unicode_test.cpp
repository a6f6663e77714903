// UTF-8 through code page 1256: what comes back from the old codings, the
// characters mapped on the way in and out, and the errors with their places.
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "converters/code_page_1256.h"
#include "daluconvert/conversion_job.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "platform/iconv.h"
#include "tests/daluconvert_test_folder.h"

namespace dalu {
namespace {

using testing::TestFolder;

using testing::Fixture;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Converts a text by a plan in the test's folder; the output, or the error.
struct Converted {
    bool ok = false;
    std::string text;
    std::string error;
};

Converted Convert(const TestFolder& folder, const std::string& text, const ConversionPlan& plan,
                  ConversionOptions options = {}) {
    ConversionEngine engine;
    folder.Write("convert.in", text);
    std::filesystem::remove(folder.Path("convert.out"));
    const platform::Status result =
        RunPlan(engine, plan, folder.Path("convert.in"), folder.Path("convert.out"), options);
    if (!result.ok()) return {false, folder.ReadText("convert.out"), result.error().message};
    return {true, folder.ReadText("convert.out"), ""};
}

ConversionPlan Plan(ConverterId id) { return {id, NoConverter}; }

struct Difference {
    const char* from;
    const char* to;
    const char* why;
};

// What code page 1256 writes otherwise, whatever the coding on the far side.
const std::vector<Difference> kOnTheWayIn = {
    {"۰", "0", "Persian digits are written as ASCII digits"},
    {"۱", "1", ""}, {"۲", "2", ""}, {"۳", "3", ""}, {"۵", "5", ""}, {"۷", "7", ""},
    {"٫", ".", "the Arabic decimal separator as a point"},
    {"٬", ",", "the Arabic thousands separator as a comma"},
    {"٪", "%", "the Arabic percent sign as %"},
};

// The shaped DOS codings.
const std::vector<Difference> kShaped = {
    {"؛", "،", "no Arabic semicolon: it comes back as a comma"},
    {"«", "<", "no guillemets"},
    {"»", ">", ""},
};

TEST(DaluconvertUnicode, PersianTextComesBackFromTheOldCodings) {
    TestFolder folder;
    const std::string text = Fixture("persian-utf8.txt");
    ASSERT_FALSE(text.empty());
    struct Case {
        const char* coding;
        std::vector<std::vector<Difference>> differences;
    };
    const Case cases[] = {
        {"iransystem",
         {kOnTheWayIn, kShaped,
          {{"ؤ", "و", "IranSystem has no hamza on waw or alef"}, {"أ", "ا", ""}}}},
        {"kateb", {kOnTheWayIn, kShaped}},
        {"dalu", {kOnTheWayIn, kShaped}},
        {"dalu2", {kOnTheWayIn}},
        {"arabicwin", {kOnTheWayIn}},
    };
    for (const Case& c : cases) {
        const EncodingIndex coding = *FindEncoding(c.coding);
        const Converted there = Convert(folder, text, PlanForPair(kUtf8, coding));
        ASSERT_TRUE(there.ok) << c.coding << ": " << there.error;
        const Converted back = Convert(folder, there.text, PlanForPair(coding, kUtf8));
        ASSERT_TRUE(back.ok) << c.coding << ": " << back.error;
        std::string expected = text;
        for (const auto& list : c.differences) {
            for (const Difference& d : list) expected = ReplaceAll(expected, d.from, d.to);
        }
        EXPECT_EQ(back.text, expected) << c.coding;
    }
    EXPECT_TRUE(folder.TempFolderEmpty());
}

TEST(DaluconvertUnicode, CharactersMappedOnTheWayIn) {
    TestFolder folder;
    struct Case {
        const char* utf8;
        std::string cp1256;
    };
    const Case cases[] = {
        {"ی", "\xED"},                    // Farsi yeh: yeh
        {"ي", "\xED"},
        {"ک", "\x98"},                    // keheh has a place of its own
        {"ك", "\xDF"},
        {"۰۱۲۳۴۵۶۷۸۹", "0123456789"},      // Persian digits
        {"٠١٢٣٤٥٦٧٨٩", "0123456789"},      // Arabic-Indic digits
        {"٪٫٬", "%.,"},
        {"ۀ", "\xE5"},                    // heh with yeh above: heh
        {"ه\u0654", "\xE5"},              // the same letter written with the hamza above
        {"\u200C", "\x9D"},               // zero-width non-joiner
        {"\xEF\xBB\xBF" "abc", "abc"},    // a byte order mark at the start
        {"€ é", "\x80 \xE9"},
        {"a\r\nb\n", "a\r\nb\n"},         // line ends as they are
    };
    for (const Case& c : cases) {
        const Converted out = Convert(folder, c.utf8, Plan(kU2A));
        EXPECT_TRUE(out.ok) << c.utf8 << ": " << out.error;
        EXPECT_EQ(out.text, c.cp1256) << c.utf8;
    }
}

TEST(DaluconvertUnicode, PersianOrArabicLettersOnTheWayOut) {
    TestFolder folder;
    struct Case {
        std::string cp1256;
        const char* persian;
        const char* arabic;
    };
    const Case cases[] = {
        {"\xED", "ی", "ي"},  // yeh
        {"\xEC", "ی", "ى"},  // alef maksura: the shaped codings' one final yeh
        {"\xDF", "ک", "ك"},  // kaf
        {"\x98", "ک", "ک"},  // keheh
        {"\xC7\xE1\xED\x20\x31", "الی 1", "الي 1"},
        {"\x80\x8D\x9D", "€چ\u200C", "€چ\u200C"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Convert(folder, c.cp1256, Plan(kA2U)).text, c.persian);
        ConversionOptions arabic;
        arabic.option = 1;
        EXPECT_EQ(Convert(folder, c.cp1256, Plan(kA2U), arabic).text, c.arabic);
    }
}

TEST(DaluconvertUnicode, ErrorsNameThePlaceAndLeaveNothingBehind) {
    TestFolder folder;
    // Past the first block of 64 KiB, so that lines and columns are counted
    // across blocks; a Persian letter sits across the block's end.
    std::string longText(65535, 'a');
    longText += "س\n";
    longText += std::string(100, 'b') + "\nxy\xFF";
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"ab\xFF" "cd", "line 1, column 3: not UTF-8 (byte 0xFF)"},
        {"س\nنام 中", "line 2, column 5: U+4E2D has no place in code page 1256"},
        {"abc\xE2\x82", "line 1, column 4: not UTF-8 (bytes 0xE2 0x82 at the end of the text)"},
        {"a\xE2\x82z", "line 1, column 2: not UTF-8 (bytes 0xE2 0x82)"},
        {"\xED\xA0\x80", "line 1, column 1: not UTF-8 (byte 0xED)"},       // a surrogate
        {"\xC0\xAF", "line 1, column 1: not UTF-8 (byte 0xC0)"},           // too long a form
        {"\xF0\x9F\x98\x80", "line 1, column 1: U+1F600 has no place in code page 1256"},
        {"x\xEF\xBB\xBF", "line 1, column 2: U+FEFF has no place in code page 1256"},
        {"\u0654", "line 1, column 1: U+0654 has no place in code page 1256"},
        {longText, "line 3, column 3: not UTF-8 (byte 0xFF)"},
    };
    for (const Case& c : cases) {
        for (const ConversionPlan& plan : {Plan(kU2A), Plan(kU2D2), PlanForPair(kUtf8, 11)}) {
            folder.Write("old.out", "old text");
            ConversionEngine engine;
            folder.Write("bad.in", c.text);
            const platform::Status result =
                RunPlan(engine, plan, folder.Path("bad.in"), folder.Path("old.out"), {});
            ASSERT_FALSE(result.ok()) << c.error;
            EXPECT_EQ(result.error().message,
                      "cannot convert '" + folder.Path("bad.in").string() + "': " + c.error);
            EXPECT_EQ(folder.ReadText("old.out"), "old text") << c.error;
            const Converted fresh = Convert(folder, c.text, plan);
            EXPECT_FALSE(fresh.ok);
            EXPECT_FALSE(folder.Exists("convert.out")) << c.error;
        }
        EXPECT_EQ(folder.Names(),
                  (std::vector<std::string>{"bad.in", "convert.in", "old.out", "tmp"}));
        EXPECT_TRUE(folder.TempFolderEmpty());
    }
    // The engine's own route leaves nothing either.
    ConversionEngine engine;
    folder.Write("bad.in", "ab\xFF");
    EXPECT_FALSE(engine.ConvertFile(folder.Path("bad.in"), folder.Path("direct.out"), kU2A, {}).ok());
    EXPECT_FALSE(folder.Exists("direct.out"));
}

TEST(DaluconvertUnicode, ReplaceWritesAQuestionMarkInstead) {
    TestFolder folder;
    ConversionOptions replace;
    replace.replaceUnmappable = true;
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"ab\xFF" "cd", "ab?cd"},
        {"a 中 b", "a ? b"},
        {"a\xE2\x82z", "a?z"},          // one mark for the start of a sequence
        {"x\xF0\x9F\x98\x80y", "x?y"},
        {"abc\xE2\x82", "abc?"},
    };
    for (const Case& c : cases) {
        const Converted out = Convert(folder, c.text, Plan(kU2A), replace);
        EXPECT_TRUE(out.ok) << out.error;
        EXPECT_EQ(out.text, c.expected);
    }
}

TEST(DaluconvertUnicode, LongTextsStreamThroughEveryRoute) {
    TestFolder folder;
    std::string text;
    while (text.size() < 300000) text += Fixture("persian-utf8.txt");
    const Converted cp1256 = Convert(folder, text, Plan(kU2A));
    ASSERT_TRUE(cp1256.ok) << cp1256.error;
    const Converted back = Convert(folder, cp1256.text, Plan(kA2U));
    ASSERT_TRUE(back.ok) << back.error;
    std::string expected = text;
    for (const Difference& d : kOnTheWayIn) expected = ReplaceAll(expected, d.from, d.to);
    EXPECT_EQ(back.text, expected);
    // U2D2 and D22U are U2A and A2U around the ArabicWin converters.
    const Converted dalu2 = Convert(folder, text, Plan(kU2D2));
    const Converted viaArabicWin = Convert(folder, cp1256.text, Plan(1));
    EXPECT_EQ(dalu2.text, viaArabicWin.text);
    const Converted fromDalu2 = Convert(folder, dalu2.text, Plan(kD22U));
    const Converted viaD22A =
        Convert(folder, Convert(folder, dalu2.text, Plan(38)).text, Plan(kA2U));
    EXPECT_EQ(fromDalu2.text, viaD22A.text);
    EXPECT_TRUE(folder.TempFolderEmpty());
}

// The code page's table is the system's own: every byte has the same character both ways, and
// every character of the basic plane that the system places in the code page the table places
// there too, on the same byte.
TEST(DaluconvertUnicode, CodePageTableIsTheSystems) {
    platform::Iconv toUnicode("UTF-32LE", "CP1256");
    platform::Iconv toCodePage("CP1256", "UTF-32LE");
    ASSERT_TRUE(toUnicode.ok() && toCodePage.ok());
    for (unsigned b = 0; b < 0x100; ++b) {
        const Byte in[1] = {static_cast<Byte>(b)};
        Byte out[4] = {};
        const Byte* ip = in;
        std::size_t inLeft = 1;
        Byte* op = out;
        std::size_t outLeft = 4;
        ASSERT_NE(toUnicode.Convert(ip, inLeft, op, outLeft), static_cast<std::size_t>(-1)) << b;
        const char32_t c = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
        EXPECT_EQ(CodePage1256Character(static_cast<Byte>(b)), c) << "byte " << b;
    }
    for (char32_t c = 0; c < 0x10000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // no characters
        const Byte in[4] = {static_cast<Byte>(c), static_cast<Byte>(c >> 8), 0, 0};
        Byte out[1] = {};
        const Byte* ip = in;
        std::size_t inLeft = 4;
        Byte* op = out;
        std::size_t outLeft = 1;
        const bool placed = toCodePage.Convert(ip, inLeft, op, outLeft) != static_cast<std::size_t>(-1);
        const std::optional<Byte> ours = CodePage1256Byte(c);
        ASSERT_EQ(ours.has_value(), placed) << "U+" << std::hex << static_cast<unsigned>(c);
        if (placed) {
            EXPECT_EQ(*ours, out[0]) << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }
}

}  // namespace
}  // namespace dalu
