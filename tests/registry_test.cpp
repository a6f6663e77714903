#include "engine/registry.h"

#include <gtest/gtest.h>

#include <set>

namespace dalu {
namespace {

TEST(Registry, EveryCodingReachesEveryOtherDirectlyOrThroughDalu2) {
    for (EncodingIndex s = 0; s < 12; ++s) {
        for (EncodingIndex t = 0; t < 12; ++t) {
            const ConversionPlan plan = PlanForPair(s, t);
            if (s == t) {
                EXPECT_EQ(plan.first, NoConverter) << s;
                EXPECT_FALSE(plan.TwoPasses());
                continue;
            }
            EXPECT_NE(plan.first, NoConverter) << s << " -> " << t;
            if (plan.TwoPasses()) {
                EXPECT_EQ(LookupConverter(s, t), NoConverter);
                EXPECT_EQ(plan.first, LookupConverter(s, kDalu2));
                EXPECT_EQ(plan.second, LookupConverter(kDalu2, t));
            }
        }
    }
}

TEST(Registry, PairsWithoutARowGiveNoConverter) {
    EXPECT_EQ(LookupConverter(0, 0), NoConverter);
    EXPECT_EQ(LookupConverter(5, 5), NoConverter);
    EXPECT_EQ(LookupConverter(1, 2), NoConverter);
    EXPECT_EQ(LookupConverter(-1, 0), NoConverter);
    const ConversionPlan daluToErab = PlanForPair(1, 2);
    EXPECT_EQ(daluToErab.first, 32);
    EXPECT_EQ(daluToErab.second, 40);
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
    EXPECT_EQ(fromPairs.size(), 55u);
    EXPECT_EQ(fromPairs, fromCodes);
}

// Each code names the converter of its own pair: the letters before the "2"
// are the source's, the rest the target's.
TEST(Registry, CodesAgreeWithTheirCodingLetters) {
    auto letters = [](EncodingIndex e) {
        std::set<std::string> all;
        std::string_view s = kEncodings[e].letters;
        while (!s.empty()) {
            const auto comma = s.find(',');
            all.insert(std::string(s.substr(0, comma)));
            s = comma == std::string_view::npos ? "" : s.substr(comma + 1);
        }
        return all;
    };
    for (const ConverterPair& row : ConverterPairTable) {
        bool found = false;
        for (const std::string& a : letters(row.source)) {
            for (const std::string& b : letters(row.target)) {
                std::string code = a + "2" + b;
                if (LookupConverterCode(code) == row.id) found = true;
            }
        }
        EXPECT_TRUE(found) << row.source << " -> " << row.target;
    }
}

TEST(Registry, LookupConverterCodeUpperCasesTheCallersText) {
    std::string code = "d22w97";
    EXPECT_EQ(LookupConverterCode(code), 54);
    EXPECT_EQ(code, "D22W97");

    struct Case {
        std::string code;
        ConverterId id;
    };
    const Case cases[] = {
        {"D22", NoConverter}, {"", NoConverter},   {" ", NoConverter}, {"I2K ", NoConverter},
        {"w972d2", 83},       {"ap2z", 4},         {"a2d", 0},         {"M2D2", 28},
    };
    for (Case c : cases) EXPECT_EQ(LookupConverterCode(c.code), c.id) << c.code;
}

TEST(Registry, CodesWithoutAConverterRunInTwoPassesThroughDalu2) {
    struct Case {
        std::string code;
        ConverterId first;
        ConverterId second;
    };
    const Case cases[] = {
        {"I2K", 17, NoConverter},  // a converter of its own
        {"I2W", 19, 53},
        {"Z2K", 90, 43},
        {"k2w", 25, 53},
        {"E2W97", 8, 54},
    };
    for (const Case& c : cases) {
        auto plan = PlanForCode(c.code);
        ASSERT_TRUE(plan) << c.code;
        EXPECT_EQ(plan->first, c.first) << c.code;
        EXPECT_EQ(plan->second, c.second) << c.code;
    }
    for (const char* bad : {"", "D22", "XYZ", "Q2K", "K2Q", "2"}) {
        EXPECT_FALSE(PlanForCode(bad)) << bad;
    }
}

TEST(Registry, CodingsAreFoundByNameNumberOrCodePage) {
    EXPECT_EQ(FindEncoding("iransystem"), 11);
    EXPECT_EQ(FindEncoding("IranSystem"), 11);
    EXPECT_EQ(FindEncoding("CP1256"), 9);
    EXPECT_EQ(FindEncoding("arabicwin"), 9);
    EXPECT_EQ(FindEncoding("0"), 0);
    EXPECT_EQ(FindEncoding("11"), 11);
    EXPECT_FALSE(FindEncoding("12"));
    EXPECT_FALSE(FindEncoding("-1"));
    EXPECT_FALSE(FindEncoding("dalu3"));
    EXPECT_FALSE(FindEncoding(""));
}

}  // namespace
}  // namespace dalu
