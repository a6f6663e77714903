// The codings by number, and the kinds of route and header a converter takes: what a
// converter's description (converters/dispatch.h) and the registry of codings
// (engine/registry.h) are both written in.
#pragma once

namespace dalu {

// The number of a coding. UTF-8 came last, after the twelve codings of the
// DOS and Windows programs, so that the numbers in stored settings keep their
// meaning; the window's radio buttons follow the same order.
using EncodingIndex = int;

inline constexpr EncodingIndex kDalu2 = 0;
inline constexpr EncodingIndex kDalu = 1;
inline constexpr EncodingIndex kErab = 2;
inline constexpr EncodingIndex kSayeh = 3;
inline constexpr EncodingIndex kApple = 4;
inline constexpr EncodingIndex kKateb = 5;
inline constexpr EncodingIndex kWord6 = 6;
inline constexpr EncodingIndex kWord7 = 7;
inline constexpr EncodingIndex kMls = 8;
inline constexpr EncodingIndex kArabicWin = 9;
inline constexpr EncodingIndex kZarnegar = 10;
inline constexpr EncodingIndex kIranSystem = 11;
inline constexpr EncodingIndex kUtf8 = 12;
// No coding: the side of the copy, which converts nothing.
inline constexpr EncodingIndex kNoCoding = -1;

// How the driver runs a converter.
enum class Route {
    Copy,            // the file is copied unchanged
    PerPosition,     // the chunk or line loop with a character converter
    MlsSource,       // an MLS file: its 400-byte header is checked, then its cells converted
    ZarnegarWriter,  // a whole Zarnegar document or import text is written
    Unicode,         // UTF-8 through code page 1256 (engine/unicode_route.h)
    Unavailable,     // no converter for this id in this build
};

// What the driver writes before the first converted byte.
enum class OutputHeaderKind {
    None,
    Mls,        // the 400-byte header of an MLS file
    FarSwitch,  // "/Far/", which opens Zarnegar import text in Persian
};

}  // namespace dalu
