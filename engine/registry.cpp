/*
 * Looks up converters and codings in the tables of registry.h, and checks at compile time that
 * those tables agree with the converter descriptions. A conversion is planned from a pair of
 * codings or from a converter code. When no single converter exists, the plan falls back to two
 * converters through Dalu2.
 */
#include "engine/registry.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "converters/dispatch.h"

namespace dalu {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first. Each char goes through unsigned char before toupper, which is
    // undefined for negative values other than EOF.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The pair and code tables name converters that the descriptions know, and agree with them.
constexpr bool PairRowsMatchTheirConverters() {
    // The static_assert below evaluates this at compile time. A pair row whose id has no
    // descriptor, or whose codings differ from its descriptor's, stops the build.
    for (const ConverterPair& row : ConverterPairTable) {
        const int at = DescriptorIndex(row.id);
        if (at < 0) return false;
        const ConverterDescriptor& d = kConverterDescriptors[at];
        if (d.source != row.source || d.target != row.target) return false;
    }
    return true;
}

// A converter's code is the first row of the code table that names it; the rows after it are
// aliases. The copy has no code.
constexpr bool CodeRowsMatchTheirConverters() {
    for (const ConverterCode& row : ConverterCodeTable) {
        if (DescriptorIndex(row.id) < 0) return false;
    }
    for (const ConverterDescriptor& d : kConverterDescriptors) {
        bool named = false;
        std::string_view first;
        for (const ConverterCode& row : ConverterCodeTable) {
            if (row.id == d.id) {
                named = true;
                first = row.code;
                break;
            }
        }
        // For example, D22W's first row is "D22W", so its descriptor's code must be "D22W". The
        // alias "D22W6" after it is never compared. A descriptor that no row names must have an
        // empty code.
        if (named ? first != d.code : !d.code.empty()) return false;
    }
    return true;
}

static_assert(PairRowsMatchTheirConverters(), "a pair row's codings are its converter's");
static_assert(CodeRowsMatchTheirConverters(), "a code row names a described converter");

}  // namespace

ConverterId LookupConverter(EncodingIndex source, EncodingIndex target) {
    for (const ConverterPair& row : ConverterPairTable) {
        if (row.source == source && row.target == target) return row.id;
    }
    return NoConverter;
}

ConverterId LookupConverterCode(std::string& code) {
    // The caller's string is changed: "k2d2" becomes "K2D2" and then matches kK2D2.
    for (char& c : code) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (const ConverterCode& row : ConverterCodeTable) {
        if (row.code == code) return row.id;
    }
    return NoConverter;
}

ConversionPlan PlanForPair(EncodingIndex source, EncodingIndex target) {
    ConversionPlan plan{LookupConverter(source, target), NoConverter};
    // For example, Kateb into Word6 has no row, so the plan becomes K2D2 then D22W. Equal codings
    // skip this fallback and leave both halves NoConverter.
    if (plan.first == NoConverter && source != target) {
        plan.first = LookupConverter(source, kDalu2);
        plan.second = LookupConverter(kDalu2, target);
    }
    return plan;
}

std::optional<ConversionPlan> PlanForCode(std::string_view code) {
    std::string whole(code);
    // LookupConverterCode upper-cases `whole`, so the split below works on the upper-cased code.
    if (ConverterId id = LookupConverterCode(whole); id != NoConverter) {
        return ConversionPlan{id, NoConverter};
    }
    // Split at the first "2": the letters before it name the source, the tail
    // (the "2" included) names the target. Without a "2" both halves are empty.
    const std::size_t two = whole.find('2');
    const std::string sourceLetters = two == std::string::npos ? "" : whole.substr(0, two);
    const std::string tail = two == std::string::npos ? "" : whole.substr(two);
    // For example, "K2W" splits at index 1 into "K" and "2W", giving "K2D2" and "D22W". A code
    // without a "2" becomes "2D2" and "D2", which no row names, so the result is empty.
    std::string intoDalu2 = sourceLetters + "2D2";
    std::string outOfDalu2 = "D2" + tail;
    ConversionPlan plan{LookupConverterCode(intoDalu2), LookupConverterCode(outOfDalu2)};
    if (plan.first == NoConverter || plan.second == NoConverter) return std::nullopt;
    return plan;
}

std::optional<EncodingIndex> FindEncoding(std::string_view name) {
    for (const Encoding& e : kEncodings) {
        if (EqualsIgnoringCase(name, e.name)) return e.index;
    }
    if (EqualsIgnoringCase(name, "cp1256")) return kArabicWin;
    if (EqualsIgnoringCase(name, "utf-8")) return kUtf8;
    int index = -1;
    // The number must fill the whole name and be a table index: "9" gives ArabicWin, while "9x",
    // "-1" and "13" give nothing.
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (error == std::errc() && end == name.data() + name.size() && index >= 0 &&
        index < static_cast<int>(kEncodings.size())) {
        return index;
    }
    return std::nullopt;
}

}  // namespace dalu
