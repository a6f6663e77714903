/*
 * Checks the registry's tables and lookups against each other. Every ordered pair of codings gets
 * a plan: either one converter, or two passes joined at Dalu2. The pair table and the code table
 * list the same converter ids, and each code is spelled from its two codings' letters. Looking up
 * a code upper-cases the caller's string in place. Planning by code falls back to two passes
 * through Dalu2 when no row converts the pair directly.
 */
#include "engine/registry.h"

#include <gtest/gtest.h>

#include "converters/dispatch.h"

#include <set>

namespace dalu {
namespace {

// A coding paired with itself gets an empty plan. Any other pair gets at least a first pass, and
// two passes only where no direct converter exists; those two passes are exactly the lookups into
// and out of Dalu2.
TEST(Registry, EveryCodingReachesEveryOtherDirectlyOrThroughDalu2) {
    const EncodingIndex codings = static_cast<EncodingIndex>(kEncodings.size());
    for (EncodingIndex s = 0; s < codings; ++s) {
        for (EncodingIndex t = 0; t < codings; ++t) {
            const ConversionPlan plan = PlanForPair(s, t);
            if (s == t) {
                EXPECT_EQ(plan.first, NoConverter) << s;
                EXPECT_FALSE(plan.TwoPasses());
                continue;
            }
            EXPECT_NE(plan.first, NoConverter) << s << " -> " << t;
            if (plan.TwoPasses()) {
                // A two-pass plan is only right when the pair has no row of its own, since a
                // direct row would make the second pass needless.
                EXPECT_EQ(LookupConverter(s, t), NoConverter);
                EXPECT_EQ(plan.first, LookupConverter(s, kDalu2));
                EXPECT_EQ(plan.second, LookupConverter(kDalu2, t));
            }
        }
    }
}

// A route that converts positions names the converter that converts them, and a whole-file
// route names none (the driver takes one for the other from the route).
TEST(Registry, PositionRoutesAndOnlyTheyHaveACharacterConverter) {
    for (const ConverterDescriptor& d : kConverterDescriptors) {
        // For every descriptor, HasCharacterConverter must agree with whether its convert pointer
        // is set.
        EXPECT_EQ(HasCharacterConverter(d), d.convert != nullptr) << d.code;
    }
}

TEST(Registry, PairsWithoutARowGiveNoConverter) {
    EXPECT_EQ(LookupConverter(kDalu2, kDalu2), NoConverter);
    EXPECT_EQ(LookupConverter(kKateb, kKateb), NoConverter);
    // Dalu to Erab has no row, so LookupConverter gives NoConverter. PlanForPair still finds a
    // route: kD2D2 into Dalu2, then kD22E out.
    EXPECT_EQ(LookupConverter(kDalu, kErab), NoConverter);
    // A negative coding index lies outside the table and gives NoConverter rather than a fault.
    EXPECT_EQ(LookupConverter(-1, kDalu2), NoConverter);
    const ConversionPlan daluToErab = PlanForPair(kDalu, kErab);
    EXPECT_EQ(daluToErab.first, kD2D2);
    EXPECT_EQ(daluToErab.second, kD22E);
}

TEST(Registry, CodesCoverExactlyThePairTableIds) {
    std::set<ConverterId> fromPairs, fromCodes;
    for (const ConverterPair& row : ConverterPairTable) {
        EXPECT_NE(row.source, row.target);
        fromPairs.insert(row.id);
    }
    for (const ConverterCode& row : ConverterCodeTable) {
        EXPECT_FALSE(row.code.empty());
        fromCodes.insert(row.id);
    }
    // The count of 59 distinct ids is the 55 old ids plus the 4 UTF-8 ones checked below.
    EXPECT_EQ(fromPairs.size(), 59u);
    // Equal sets mean every pair row has a code and no code names an id missing from the pair
    // table.
    EXPECT_EQ(fromPairs, fromCodes);
}

// The twelve codings of the old programs keep their numbers, their 55
// converters (ids up to 93) and their 60 codes; UTF-8 came after them, with
// four routes of its own.
TEST(Registry, UnicodeCameAfterTheTwelveCodings) {
    const char* names[] = {"Dalu2", "Dalu", "Erab",      "Sayeh",    "Apple",      "Kateb", "Word6",
                           "Word7", "MLS",  "ArabicWin", "Zarnegar", "IranSystem", "UTF8"};
    for (EncodingIndex e = 0; e < static_cast<EncodingIndex>(kEncodings.size()); ++e) {
        EXPECT_EQ(kEncodings[e].index, e);
        EXPECT_EQ(kEncodings[e].name, names[e]);
    }
    EXPECT_EQ(kEncodings[kUtf8].letters, "U");

    std::set<ConverterId> oldIds, unicodeIds;
    for (const ConverterPair& row : ConverterPairTable) {
        // A row with UTF-8 on either side counts as a UTF-8 route.
        const bool unicode = row.source == kUtf8 || row.target == kUtf8;
        (unicode ? unicodeIds : oldIds).insert(row.id);
        if (!unicode) {
            EXPECT_LE(row.id, 93);
        }
    }
    EXPECT_EQ(oldIds.size(), 55u);
    EXPECT_FALSE(oldIds.count(NoConverter));
    EXPECT_EQ(unicodeIds, (std::set<ConverterId>{kA2U, kU2A, kU2D2, kD22U}));
    // Index 59 is the 60th code, the last of the old ones, so the UTF-8 codes all follow it.
    EXPECT_EQ(ConverterCodeTable[59].code, "W972D2");  // the old codes first, in their order

    struct Case {
        EncodingIndex source;
        EncodingIndex target;
        ConverterId first;
        ConverterId second;
    };
    // Only ArabicWin and Dalu2 convert to and from UTF-8 directly. Other codings go through Dalu2,
    // as IranSystem does with kI2D2 then kD22U.
    const Case pairs[] = {
        {kArabicWin, kUtf8, kA2U, NoConverter},
        {kUtf8, kArabicWin, kU2A, NoConverter},
        {kUtf8, kDalu2, kU2D2, NoConverter},
        {kDalu2, kUtf8, kD22U, NoConverter},
        {kIranSystem, kUtf8, kI2D2, kD22U},
        {kUtf8, kKateb, kU2D2, kD22K},
        {kZarnegar, kUtf8, kZ2D2, kD22U},
        {kUtf8, kUtf8, NoConverter, NoConverter},
    };
    for (const Case& c : pairs) {
        const ConversionPlan plan = PlanForPair(c.source, c.target);
        EXPECT_EQ(plan.first, c.first) << c.source << " -> " << c.target;
        EXPECT_EQ(plan.second, c.second) << c.source << " -> " << c.target;
    }
}

// Each code names the converter of its own pair: the letters before the "2"
// are the source's, the rest the target's.
TEST(Registry, CodesAgreeWithTheirCodingLetters) {
    // Splits a coding's comma-separated letters into a set, so "A,B" gives {"A","B"}. A string
    // with no comma yields itself alone.
    auto letters = [](EncodingIndex e) {
        std::set<std::string> all;
        std::string_view s = kEncodings[e].letters;
        while (!s.empty()) {
            const auto comma = s.find(',');
            all.insert(std::string(s.substr(0, comma)));
            // When find returns npos, substr takes the whole rest, and the remainder is then
            // emptied so the loop ends.
            s = comma == std::string_view::npos ? "" : s.substr(comma + 1);
        }
        return all;
    };
    for (const ConverterPair& row : ConverterPairTable) {
        bool found = false;
        for (const std::string& a : letters(row.source)) {
            for (const std::string& b : letters(row.target)) {
                std::string code = a + "2" + b;
                // One spelling that finds this row's id is enough, since a coding may have several
                // letter forms.
                if (LookupConverterCode(code) == row.id) found = true;
            }
        }
        EXPECT_TRUE(found) << row.source << " -> " << row.target;
    }
}

TEST(Registry, LookupConverterCodeUpperCasesTheCallersText) {
    std::string code = "d22w97";
    EXPECT_EQ(LookupConverterCode(code), kD22W7);
    // The lookup takes a non-const string and upper-cases it in place, so the caller's text
    // changes.
    EXPECT_EQ(code, "D22W97");

    struct Case {
        std::string code;
        ConverterId id;
    };
    const Case cases[] = {
        {"D22", NoConverter}, {"", NoConverter},   {" ", NoConverter}, {"I2K ", NoConverter},
        {"w972d2", kW72D2},   {"ap2z", kAP2Z},     {"a2d", kA2D},      {"M2D2", kM2D2},
    };
    // Each case is copied because the lookup modifies its argument and the table is const.
    for (Case c : cases) EXPECT_EQ(LookupConverterCode(c.code), c.id) << c.code;
}

TEST(Registry, CodesWithoutAConverterRunInTwoPassesThroughDalu2) {
    struct Case {
        std::string code;
        ConverterId first;
        ConverterId second;
    };
    const Case cases[] = {
        {"I2K", kI2K, NoConverter},  // a converter of its own
        {"I2W", kI2D2, kD22W},
        {"Z2K", kZ2D2, kD22K},
        {"k2w", kK2D2, kD22W},
        {"E2W97", kE2D2, kD22W7},
        {"a2u", kA2U, NoConverter},
        {"U2D2", kU2D2, NoConverter},
        {"I2U", kI2D2, kD22U},
        {"u2k", kU2D2, kD22K},
        {"W972U", kW72D2, kD22U},
        {"U2W6", kU2D2, kD22W},
    };
    for (const Case& c : cases) {
        // PlanForCode gives an empty optional for an unknown code. A code without a converter of
        // its own, like "I2W", becomes the source's pass into Dalu2 followed by Dalu2's pass to
        // the target.
        auto plan = PlanForCode(c.code);
        ASSERT_TRUE(plan) << c.code;
        EXPECT_EQ(plan->first, c.first) << c.code;
        EXPECT_EQ(plan->second, c.second) << c.code;
    }
    // An empty code, a missing side of the "2", or unknown letters on either side gives no plan.
    for (const char* bad : {"", "D22", "XYZ", "Q2K", "K2Q", "2"}) {
        EXPECT_FALSE(PlanForCode(bad)) << bad;
    }
}

TEST(Registry, CodingsAreFoundByNameNumberOrCodePage) {
    EXPECT_EQ(FindEncoding("iransystem"), kIranSystem);
    EXPECT_EQ(FindEncoding("IranSystem"), kIranSystem);
    EXPECT_EQ(FindEncoding("CP1256"), kArabicWin);
    EXPECT_EQ(FindEncoding("arabicwin"), kArabicWin);
    EXPECT_EQ(FindEncoding("0"), kDalu2);
    EXPECT_EQ(FindEncoding("11"), kIranSystem);
    // "12" is UTF-8's index, the last; "13" lies past the end and is refused below.
    EXPECT_EQ(FindEncoding("12"), kUtf8);
    EXPECT_EQ(FindEncoding("utf8"), kUtf8);
    EXPECT_EQ(FindEncoding("UTF-8"), kUtf8);
    EXPECT_FALSE(FindEncoding("13"));
    EXPECT_FALSE(FindEncoding("-1"));
    EXPECT_FALSE(FindEncoding("dalu3"));
    EXPECT_FALSE(FindEncoding(""));
}

}  // namespace
}  // namespace dalu
