// The converter of every converter id.
#pragma once

#include "converters/apple_converters.h"
#include "converters/converter.h"
#include "converters/converter_ids.h"
#include "converters/logical_converters.h"
#include "converters/mls_converters.h"
#include "converters/shaping_converters.h"
#include "converters/table_converters.h"
#include "converters/zarnegar_source_converters.h"

namespace dalu {

struct ConverterEntry {
    ConverterId id;
    ConverterFn convert;
    // The same converter compiled for the probe that finds its plain bytes;
    // without it the converter has none.
    ProbeFn probe = nullptr;
};

// Every character converter by its id; a family adds its converters here as they come. The
// driver compiles its chunk loop once for each of them.
inline constexpr ConverterEntry kConverters[] = {
    // The table converters, with their probes.
    {kE2I, ConvertE2I<ConverterCall>, ConvertE2I<ProbeCall>},
    {kE2K, ConvertE2K<ConverterCall>, ConvertE2K<ProbeCall>},
    {kE2D, ConvertE2D<ConverterCall>, ConvertE2D<ProbeCall>},
    {kE2D2, ConvertE2D2<ConverterCall>, ConvertE2D2<ProbeCall>},
    {kE2S, ConvertE2S<ConverterCall>, ConvertE2S<ProbeCall>},
    {kI2E, ConvertI2E<ConverterCall>, ConvertI2E<ProbeCall>},
    {kI2K, ConvertI2K<ConverterCall>, ConvertI2K<ProbeCall>},
    {kI2D, ConvertI2D<ConverterCall>, ConvertI2D<ProbeCall>},
    {kI2D2, ConvertI2D2<ConverterCall>, ConvertI2D2<ProbeCall>},
    {kI2S, ConvertI2S<ConverterCall>, ConvertI2S<ProbeCall>},
    {kK2E, ConvertK2E<ConverterCall>, ConvertK2E<ProbeCall>},
    {kK2I, ConvertK2I<ConverterCall>, ConvertK2I<ProbeCall>},
    {kK2D, ConvertK2D<ConverterCall>, ConvertK2D<ProbeCall>},
    {kK2D2, ConvertK2D2<ConverterCall>, ConvertK2D2<ProbeCall>},
    {kK2S, ConvertK2S<ConverterCall>, ConvertK2S<ProbeCall>},
    {kD2I, ConvertD2I<ConverterCall>, ConvertD2I<ProbeCall>},
    {kD2K, ConvertD2K<ConverterCall>, ConvertD2K<ProbeCall>},
    {kD2D2, ConvertD2D2<ConverterCall>, ConvertD2D2<ProbeCall>},
    {kD2S, ConvertD2S<ConverterCall>, ConvertD2S<ProbeCall>},
    {kD22E, ConvertD22E<ConverterCall>, ConvertD22E<ProbeCall>},
    {kD22I, ConvertD22I<ConverterCall>, ConvertD22I<ProbeCall>},
    {kD22K, ConvertD22K<ConverterCall>, ConvertD22K<ProbeCall>},
    {kD22D, ConvertD22D<ConverterCall>, ConvertD22D<ProbeCall>},
    {kD22S, ConvertD22S<ConverterCall>, ConvertD22S<ProbeCall>},
    {kS2E, ConvertS2E<ConverterCall>, ConvertS2E<ProbeCall>},
    {kS2I, ConvertS2I<ConverterCall>, ConvertS2I<ProbeCall>},
    {kS2K, ConvertS2K<ConverterCall>, ConvertS2K<ProbeCall>},
    {kS2D, ConvertS2D<ConverterCall>, ConvertS2D<ProbeCall>},
    {kS2D2, ConvertS2D2<ConverterCall>, ConvertS2D2<ProbeCall>},
    // The shaping and logical converters, with their probes.
    {kA2D2, ConvertA2D2<ConverterCall>, ConvertA2D2<ProbeCall>},
    {kW72D2, ConvertW72D2<ConverterCall>, ConvertW72D2<ProbeCall>},
    {kW2D2, ConvertW2D2<ConverterCall>, ConvertW2D2<ProbeCall>},
    {kA2D, ConvertA2D<ConverterCall>, ConvertA2D<ProbeCall>},
    {kW2D, ConvertW2D<ConverterCall>, ConvertW2D<ProbeCall>},
    {kW2S, ConvertW2S<ConverterCall>, ConvertW2S<ProbeCall>},
    {kD22A, ConvertD22A<ConverterCall>, ConvertD22A<ProbeCall>},
    {kD22W, ConvertD22W<ConverterCall>, ConvertD22W<ProbeCall>},
    {kD22W7, ConvertD22W7<ConverterCall>, ConvertD22W7<ProbeCall>},
    {kD2W, ConvertD2W<ConverterCall>, ConvertD2W<ProbeCall>},
    {kE2W, ConvertE2W<ConverterCall>, ConvertE2W<ProbeCall>},
    {kS2W, ConvertS2W<ConverterCall>, ConvertS2W<ProbeCall>},
    {kE2Z, ConvertE2Z<ConverterCall>, ConvertE2Z<ProbeCall>},
    {kD2Z, ConvertD2Z<ConverterCall>, ConvertD2Z<ProbeCall>},
    {kS2Z, ConvertS2Z<ConverterCall>, ConvertS2Z<ProbeCall>},
    {kD22Z, ConvertD22Z<ConverterCall>, ConvertD22Z<ProbeCall>},
    // The Apple, MLS and Zarnegar-source converters, without probes: they are called at every
    // position (the Zarnegar sources read the context at every byte; the Apple and MLS
    // converters are not yet written over the call type).
    {kAP2D2, ConvertAP2D2},
    {kAP2Z, ConvertAP2Z},
    {kD22AP, ConvertD22AP},
    {kD22M, ConvertD22M},
    {kM2D2, MlsCellConverter},
    {kZ2E, ConvertZ2E},
    {kZ2I, ConvertZ2I},
    {kZ2D, ConvertZ2D},
    {kZ2D2, ConvertZ2D2},
    {kZ2S, ConvertZ2S},
};

// The character converter of an id, or nullptr when the id has none: ids that
// the registry never chooses, the ids whose whole-file routes do the work, and
// converters this build does not have.
ConverterFn FindConverter(int converterId);

// The probe of a converter, or nullptr when it has none.
ProbeFn FindProbe(ConverterFn convert);

}  // namespace dalu
