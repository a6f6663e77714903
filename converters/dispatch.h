// The converter of every converter id.
#pragma once

#include "converters/apple_converters.h"
#include "converters/converter.h"
#include "converters/logical_converters.h"
#include "converters/mls_converters.h"
#include "converters/shaping_converters.h"
#include "converters/table_converters.h"
#include "converters/zarnegar_source_converters.h"

namespace dalu {

struct ConverterEntry {
    int id;
    ConverterFn convert;
    // The same converter compiled for the probe that finds its plain bytes;
    // without it the converter has none.
    ProbeFn probe = nullptr;
};

// Every character converter by its id; a family adds its converters here as they come. The
// driver compiles its chunk loop once for each of them.
inline constexpr ConverterEntry kConverters[] = {
    // The table converters, with their probes.
    {5, ConvertE2I<ConverterCall>, ConvertE2I<ProbeCall>},
    {6, ConvertE2K<ConverterCall>, ConvertE2K<ProbeCall>},
    {7, ConvertE2D<ConverterCall>, ConvertE2D<ProbeCall>},
    {8, ConvertE2D2<ConverterCall>, ConvertE2D2<ProbeCall>},
    {9, ConvertE2S<ConverterCall>, ConvertE2S<ProbeCall>},
    {16, ConvertI2E<ConverterCall>, ConvertI2E<ProbeCall>},
    {17, ConvertI2K<ConverterCall>, ConvertI2K<ProbeCall>},
    {18, ConvertI2D<ConverterCall>, ConvertI2D<ProbeCall>},
    {19, ConvertI2D2<ConverterCall>, ConvertI2D2<ProbeCall>},
    {20, ConvertI2S<ConverterCall>, ConvertI2S<ProbeCall>},
    {22, ConvertK2E<ConverterCall>, ConvertK2E<ProbeCall>},
    {23, ConvertK2I<ConverterCall>, ConvertK2I<ProbeCall>},
    {24, ConvertK2D<ConverterCall>, ConvertK2D<ProbeCall>},
    {25, ConvertK2D2<ConverterCall>, ConvertK2D2<ProbeCall>},
    {26, ConvertK2S<ConverterCall>, ConvertK2S<ProbeCall>},
    {30, ConvertD2I<ConverterCall>, ConvertD2I<ProbeCall>},
    {31, ConvertD2K<ConverterCall>, ConvertD2K<ProbeCall>},
    {32, ConvertD2D2<ConverterCall>, ConvertD2D2<ProbeCall>},
    {34, ConvertD2S<ConverterCall>, ConvertD2S<ProbeCall>},
    {40, ConvertD22E<ConverterCall>, ConvertD22E<ProbeCall>},
    {42, ConvertD22I<ConverterCall>, ConvertD22I<ProbeCall>},
    {43, ConvertD22K<ConverterCall>, ConvertD22K<ProbeCall>},
    {45, ConvertD22D<ConverterCall>, ConvertD22D<ProbeCall>},
    {51, ConvertD22S<ConverterCall>, ConvertD22S<ProbeCall>},
    {65, ConvertS2E<ConverterCall>, ConvertS2E<ProbeCall>},
    {67, ConvertS2I<ConverterCall>, ConvertS2I<ProbeCall>},
    {68, ConvertS2K<ConverterCall>, ConvertS2K<ProbeCall>},
    {69, ConvertS2D<ConverterCall>, ConvertS2D<ProbeCall>},
    {70, ConvertS2D2<ConverterCall>, ConvertS2D2<ProbeCall>},
    {1, ConvertA2D2<ConverterCall>, ConvertA2D2<ProbeCall>},  {83, ConvertW72D2<ConverterCall>, ConvertW72D2<ProbeCall>}, {82, ConvertW2D2<ConverterCall>, ConvertW2D2<ProbeCall>}, {0, ConvertA2D<ConverterCall>, ConvertA2D<ProbeCall>},
    {81, ConvertW2D<ConverterCall>, ConvertW2D<ProbeCall>},  {85, ConvertW2S<ConverterCall>, ConvertW2S<ProbeCall>},
    {38, ConvertD22A<ConverterCall>, ConvertD22A<ProbeCall>}, {53, ConvertD22W<ConverterCall>, ConvertD22W<ProbeCall>},  {54, ConvertD22W7<ConverterCall>, ConvertD22W7<ProbeCall>}, {36, ConvertD2W<ConverterCall>, ConvertD2W<ProbeCall>},
    {10, ConvertE2W<ConverterCall>, ConvertE2W<ProbeCall>},  {72, ConvertS2W<ConverterCall>, ConvertS2W<ProbeCall>},   {11, ConvertE2Z<ConverterCall>, ConvertE2Z<ProbeCall>},   {37, ConvertD2Z<ConverterCall>, ConvertD2Z<ProbeCall>},
    {73, ConvertS2Z<ConverterCall>, ConvertS2Z<ProbeCall>},  {55, ConvertD22Z<ConverterCall>, ConvertD22Z<ProbeCall>},
    {3, ConvertAP2D2}, {4, ConvertAP2Z},   {39, ConvertD22AP}, {44, ConvertD22M},
    {28, MlsCellConverter},
    {87, ConvertZ2E},  {88, ConvertZ2I},   {89, ConvertZ2D},   {90, ConvertZ2D2},
    {92, ConvertZ2S},
};


// The character converter of an id, or nullptr when the id has none: ids that
// the registry never chooses, the ids whose whole-file routes do the work, and
// converters this build does not have.
ConverterFn FindConverter(int converterId);

// The probe of a converter, or nullptr when it has none.
ProbeFn FindProbe(ConverterFn convert);

}  // namespace dalu
