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
};

// Every character converter by its id; a family adds its converters here as they come. The
// driver compiles its chunk loop once for each of them.
inline constexpr ConverterEntry kConverters[] = {
    {5, ConvertE2I},   {6, ConvertE2K},   {7, ConvertE2D},   {8, ConvertE2D2},
    {9, ConvertE2S},   {16, ConvertI2E},  {17, ConvertI2K},  {18, ConvertI2D},
    {19, ConvertI2D2}, {20, ConvertI2S},  {22, ConvertK2E},  {23, ConvertK2I},
    {24, ConvertK2D},  {25, ConvertK2D2}, {26, ConvertK2S},  {30, ConvertD2I},
    {31, ConvertD2K},  {32, ConvertD2D2}, {34, ConvertD2S},  {40, ConvertD22E},
    {42, ConvertD22I}, {43, ConvertD22K}, {45, ConvertD22D}, {51, ConvertD22S},
    {65, ConvertS2E},  {67, ConvertS2I},  {68, ConvertS2K},  {69, ConvertS2D},
    {70, ConvertS2D2},
    {1, ConvertA2D2},  {83, ConvertW72D2}, {82, ConvertW2D2}, {0, ConvertA2D},
    {81, ConvertW2D},  {85, ConvertW2S},
    {38, ConvertD22A}, {53, ConvertD22W},  {54, ConvertD22W7}, {36, ConvertD2W},
    {10, ConvertE2W},  {72, ConvertS2W},   {11, ConvertE2Z},   {37, ConvertD2Z},
    {73, ConvertS2Z},  {55, ConvertD22Z},
    {3, ConvertAP2D2}, {4, ConvertAP2Z},   {39, ConvertD22AP}, {44, ConvertD22M},
    {28, MlsCellConverter},
    {87, ConvertZ2E},  {88, ConvertZ2I},   {89, ConvertZ2D},   {90, ConvertZ2D2},
    {92, ConvertZ2S},
};


// The character converter of an id, or nullptr when the id has none: ids that
// the registry never chooses, the ids whose whole-file routes do the work, and
// converters this build does not have.
ConverterFn FindConverter(int converterId);

}  // namespace dalu
