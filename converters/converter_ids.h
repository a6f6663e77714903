// Every converter's number, by its code (source letters, "2", target letters).
// The number is what batch scripts and stored settings select a converter by; a gap is a
// number no converter has.
#pragma once

namespace dalu {

// The number that selects one converter.
using ConverterId = int;

inline constexpr ConverterId kA2D = 0;
inline constexpr ConverterId kA2D2 = 1;
inline constexpr ConverterId kAP2D2 = 3;
inline constexpr ConverterId kAP2Z = 4;
inline constexpr ConverterId kE2I = 5;
inline constexpr ConverterId kE2K = 6;
inline constexpr ConverterId kE2D = 7;
inline constexpr ConverterId kE2D2 = 8;
inline constexpr ConverterId kE2S = 9;
inline constexpr ConverterId kE2W = 10;
inline constexpr ConverterId kE2Z = 11;
inline constexpr ConverterId kI2E = 16;
inline constexpr ConverterId kI2K = 17;
inline constexpr ConverterId kI2D = 18;
inline constexpr ConverterId kI2D2 = 19;
inline constexpr ConverterId kI2S = 20;
inline constexpr ConverterId kK2E = 22;
inline constexpr ConverterId kK2I = 23;
inline constexpr ConverterId kK2D = 24;
inline constexpr ConverterId kK2D2 = 25;
inline constexpr ConverterId kK2S = 26;
inline constexpr ConverterId kM2D2 = 28;
inline constexpr ConverterId kD2I = 30;
inline constexpr ConverterId kD2K = 31;
inline constexpr ConverterId kD2D2 = 32;
inline constexpr ConverterId kD2S = 34;
inline constexpr ConverterId kD2W = 36;
inline constexpr ConverterId kD2Z = 37;
inline constexpr ConverterId kD22A = 38;
inline constexpr ConverterId kD22AP = 39;
inline constexpr ConverterId kD22E = 40;
inline constexpr ConverterId kD22I = 42;
inline constexpr ConverterId kD22K = 43;
inline constexpr ConverterId kD22M = 44;
inline constexpr ConverterId kD22D = 45;
inline constexpr ConverterId kD22S = 51;
inline constexpr ConverterId kD22W = 53;
inline constexpr ConverterId kD22W7 = 54;
inline constexpr ConverterId kD22Z = 55;
inline constexpr ConverterId kS2E = 65;
inline constexpr ConverterId kS2I = 67;
inline constexpr ConverterId kS2K = 68;
inline constexpr ConverterId kS2D = 69;
inline constexpr ConverterId kS2D2 = 70;
inline constexpr ConverterId kS2W = 72;
inline constexpr ConverterId kS2Z = 73;
inline constexpr ConverterId kW2D = 81;
inline constexpr ConverterId kW2D2 = 82;
inline constexpr ConverterId kW72D2 = 83;
inline constexpr ConverterId kW2S = 85;
inline constexpr ConverterId kZ2E = 87;
inline constexpr ConverterId kZ2I = 88;
inline constexpr ConverterId kZ2D = 89;
inline constexpr ConverterId kZ2D2 = 90;
inline constexpr ConverterId kZ2S = 92;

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

}  // namespace dalu
