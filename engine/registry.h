// The codings the converter knows and the converters between them.
//
// Every conversion is chosen here: by the pair of codings a user picks, or by
// the converter code written in a batch script. Dalu2 is the pivot: every
// coding converts into Dalu2 and Dalu2 into every coding, so a pair without a
// converter of its own runs in two passes through Dalu2.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "converters/converter_ids.h"
#include "converters/converter_kinds.h"

namespace dalu {

struct Encoding {
    EncodingIndex index;
    std::string_view name;         // the coding's name
    std::string_view letters;      // in converter codes; an alias after a comma
};

inline constexpr std::array<Encoding, 13> kEncodings{{
    {0, "Dalu2", "D2"},
    {1, "Dalu", "D"},
    {2, "Erab", "E"},
    {3, "Sayeh", "S"},
    {4, "Apple", "AP"},
    {5, "Kateb", "K"},
    {6, "Word6", "W,W6"},
    {7, "Word7", "W7,W97"},
    {8, "MLS", "M"},
    {9, "ArabicWin", "A"},
    {10, "Zarnegar", "Z"},
    {11, "IranSystem", "I"},
    {12, "UTF8", "U"},
}};

// The codings' numbers (kDalu2, ..., kUtf8) are in converters/converter_kinds.h, the
// converters' numbers (kA2D2, kD22Z, NoConverter, ...) in converters/converter_ids.h, and what
// each converter is and how the driver runs it in converters/dispatch.h.

// Which converter turns one coding into another.
struct ConverterPair {
    EncodingIndex source;
    EncodingIndex target;
    ConverterId id;
};

// In table order; the scan takes the first row whose source and target match.
inline constexpr std::array<ConverterPair, 59> ConverterPairTable{{
    {0, 1, kD22D},    {0, 4, kD22AP},   {0, 5, kD22K},    {0, 11, kD22I},   {0, 8, kD22M},
    {0, 3, kD22S},    {0, 6, kD22W},    {0, 7, kD22W7},   {0, 10, kD22Z},   {0, 2, kD22E},
    {0, 9, kD22A},    {1, 0, kD2D2},    {1, 5, kD2K},     {1, 11, kD2I},    {1, 3, kD2S},
    {1, 6, kD2W},     {1, 10, kD2Z},    {3, 0, kS2D2},    {3, 1, kS2D},     {3, 6, kS2W},
    {3, 5, kS2K},     {3, 11, kS2I},    {3, 10, kS2Z},    {3, 2, kS2E},     {11, 0, kI2D2},
    {11, 1, kI2D},    {11, 5, kI2K},    {11, 3, kI2S},    {11, 2, kI2E},    {10, 0, kZ2D2},
    {10, 1, kZ2D},    {10, 11, kZ2I},   {10, 3, kZ2S},    {10, 2, kZ2E},    {5, 0, kK2D2},
    {5, 1, kK2D},     {5, 11, kK2I},    {5, 3, kK2S},     {5, 2, kK2E},     {6, 0, kW2D2},
    {6, 1, kW2D},     {6, 3, kW2S},     {2, 0, kE2D2},    {2, 1, kE2D},     {2, 5, kE2K},
    {2, 11, kE2I},    {2, 3, kE2S},     {2, 6, kE2W},     {2, 10, kE2Z},    {4, 0, kAP2D2},
    {4, 10, kAP2Z},   {9, 0, kA2D2},    {9, 1, kA2D},     {8, 0, kM2D2},    {7, 0, kW72D2},
    {9, 12, kA2U},    {12, 9, kU2A},    {12, 0, kU2D2},   {0, 12, kD22U},
}};

// The name of a converter in batch scripts: source letters, "2", target letters.
struct ConverterCode {
    std::string_view code;
    ConverterId id;
};

// In table order (the first match wins); several codes are aliases of one
// converter, since Word6 is also W6 and Word7 is also W97.
inline constexpr std::array<ConverterCode, 64> ConverterCodeTable{{
    {"D22D", kD22D},   {"D22K", kD22K},   {"D22I", kD22I},   {"D22M", kD22M},   {"D22S", kD22S},
    {"D22W", kD22W},   {"D22W6", kD22W},  {"D22W7", kD22W7}, {"D22W97", kD22W7}, {"D22Z", kD22Z},
    {"D22E", kD22E},   {"D22A", kD22A},   {"D22AP", kD22AP}, {"D2D2", kD2D2},   {"D2K", kD2K},
    {"D2I", kD2I},     {"D2S", kD2S},     {"D2W", kD2W},     {"D2W6", kD2W},    {"D2Z", kD2Z},
    {"S2D2", kS2D2},   {"S2D", kS2D},     {"S2W", kS2W},     {"S2W6", kS2W},    {"S2K", kS2K},
    {"S2I", kS2I},     {"S2Z", kS2Z},     {"S2E", kS2E},     {"I2D2", kI2D2},   {"I2D", kI2D},
    {"I2K", kI2K},     {"I2S", kI2S},     {"I2E", kI2E},     {"Z2D2", kZ2D2},   {"Z2D", kZ2D},
    {"Z2I", kZ2I},     {"Z2S", kZ2S},     {"Z2E", kZ2E},     {"K2D2", kK2D2},   {"K2D", kK2D},
    {"K2I", kK2I},     {"K2S", kK2S},     {"K2E", kK2E},     {"W2D2", kW2D2},   {"W2D", kW2D},
    {"W2S", kW2S},     {"E2D2", kE2D2},   {"E2D", kE2D},     {"E2K", kE2K},     {"E2I", kE2I},
    {"E2S", kE2S},     {"E2W", kE2W},     {"E2Z", kE2Z},     {"AP2D2", kAP2D2}, {"AP2Z", kAP2Z},
    {"A2D2", kA2D2},   {"A2D", kA2D},     {"M2D2", kM2D2},   {"W72D2", kW72D2}, {"W972D2", kW72D2},
    {"A2U", kA2U},     {"U2A", kU2A},     {"U2D2", kU2D2},   {"D22U", kD22U},
}};

// The converter for a pair of codings, or NoConverter when the pair has no row
// (always so for equal codings).
ConverterId LookupConverter(EncodingIndex source, EncodingIndex target);

// The converter named by a code. The code is upper-cased in place (ASCII
// letters only), then compared in full with every row; NoConverter when none
// matches.
ConverterId LookupConverterCode(std::string& code);

// The converters of one conversion: one pass, or two through a Dalu2 file.
struct ConversionPlan {
    ConverterId first = NoConverter;
    ConverterId second = NoConverter;

    bool TwoPasses() const { return second != NoConverter; }
};

// The plan for a pair of codings: the direct converter, else the two through
// Dalu2, else (equal codings) a copy.
ConversionPlan PlanForPair(EncodingIndex source, EncodingIndex target);

// The plan for a converter code: the code itself, else the source letters
// followed by "2D2" and then "D2" followed by the rest from the first "2"
// (K2W runs as K2D2 then D22W). Empty when either half names no converter.
std::optional<ConversionPlan> PlanForCode(std::string_view code);

// The coding with the given name, compared without regard to letter case; also
// "cp1256" for ArabicWin, "utf-8" for UTF8 and the index number itself.
std::optional<EncodingIndex> FindEncoding(std::string_view name);

}  // namespace dalu
