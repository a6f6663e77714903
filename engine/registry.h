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

namespace dalu {

// The number of a coding. UTF-8 came last, after the twelve codings of the
// DOS and Windows programs, so that the numbers in stored settings keep their
// meaning; the window's radio buttons follow the same order.
using EncodingIndex = int;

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

inline constexpr EncodingIndex kDalu2 = 0;
inline constexpr EncodingIndex kArabicWin = 9;
inline constexpr EncodingIndex kUtf8 = 12;

// The number that selects one converter.
using ConverterId = int;

// No converter: the file is copied unchanged.
inline constexpr ConverterId NoConverter = 56;

// UTF-8 is reached through code page 1256: A2U and U2A transcode between the
// two, U2D2 and D22U add the ArabicWin converters A2D2 and D22A on the far
// side. They are whole-file routes, not character converters.
inline constexpr ConverterId kA2U = 94;
inline constexpr ConverterId kU2A = 95;
inline constexpr ConverterId kU2D2 = 96;
inline constexpr ConverterId kD22U = 97;

// The largest converter id there is.
inline constexpr ConverterId kMaxConverterId = 97;

// Which converter turns one coding into another.
struct ConverterPair {
    EncodingIndex source;
    EncodingIndex target;
    ConverterId id;
};

// In table order; the scan takes the first row whose source and target match.
inline constexpr std::array<ConverterPair, 59> ConverterPairTable{{
    {0, 1, 45},  {0, 4, 39},   {0, 5, 43},  {0, 11, 42}, {0, 8, 44},   {0, 3, 51},
    {0, 6, 53},  {0, 7, 54},   {0, 10, 55}, {0, 2, 40},  {0, 9, 38},   {1, 0, 32},
    {1, 5, 31},  {1, 11, 30},  {1, 3, 34},  {1, 6, 36},  {1, 10, 37},  {3, 0, 70},
    {3, 1, 69},  {3, 6, 72},   {3, 5, 68},  {3, 11, 67}, {3, 10, 73},  {3, 2, 65},
    {11, 0, 19}, {11, 1, 18},  {11, 5, 17}, {11, 3, 20}, {11, 2, 16},  {10, 0, 90},
    {10, 1, 89}, {10, 11, 88}, {10, 3, 92}, {10, 2, 87}, {5, 0, 25},   {5, 1, 24},
    {5, 11, 23}, {5, 3, 26},   {5, 2, 22},  {6, 0, 82},  {6, 1, 81},   {6, 3, 85},
    {2, 0, 8},   {2, 1, 7},    {2, 5, 6},   {2, 11, 5},  {2, 3, 9},    {2, 6, 10},
    {2, 10, 11}, {4, 0, 3},    {4, 10, 4},  {9, 0, 1},   {9, 1, 0},    {8, 0, 28},
    {7, 0, 83},
    {9, 12, kA2U}, {12, 9, kU2A},  {12, 0, kU2D2}, {0, 12, kD22U},
}};

// The name of a converter in batch scripts: source letters, "2", target letters.
struct ConverterCode {
    std::string_view code;
    ConverterId id;
};

// In table order (the first match wins); several codes are aliases of one
// converter, since Word6 is also W6 and Word7 is also W97.
inline constexpr std::array<ConverterCode, 64> ConverterCodeTable{{
    {"D22D", 45},  {"D22K", 43},   {"D22I", 42},  {"D22M", 44},  {"D22S", 51},
    {"D22W", 53},  {"D22W6", 53},  {"D22W7", 54}, {"D22W97", 54}, {"D22Z", 55},
    {"D22E", 40},  {"D22A", 38},   {"D22AP", 39}, {"D2D2", 32},  {"D2K", 31},
    {"D2I", 30},   {"D2S", 34},    {"D2W", 36},   {"D2W6", 36},  {"D2Z", 37},
    {"S2D2", 70},  {"S2D", 69},    {"S2W", 72},   {"S2W6", 72},  {"S2K", 68},
    {"S2I", 67},   {"S2Z", 73},    {"S2E", 65},   {"I2D2", 19},  {"I2D", 18},
    {"I2K", 17},   {"I2S", 20},    {"I2E", 16},   {"Z2D2", 90},  {"Z2D", 89},
    {"Z2I", 88},   {"Z2S", 92},    {"Z2E", 87},   {"K2D2", 25},  {"K2D", 24},
    {"K2I", 23},   {"K2S", 26},    {"K2E", 22},   {"W2D2", 82},  {"W2D", 81},
    {"W2S", 85},   {"E2D2", 8},    {"E2D", 7},    {"E2K", 6},    {"E2I", 5},
    {"E2S", 9},    {"E2W", 10},    {"E2Z", 11},   {"AP2D2", 3},  {"AP2Z", 4},
    {"A2D2", 1},   {"A2D", 0},     {"M2D2", 28},  {"W72D2", 83}, {"W972D2", 83},
    {"A2U", kA2U}, {"U2A", kU2A},  {"U2D2", kU2D2}, {"D22U", kD22U},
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
