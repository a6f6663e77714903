// The table converters: each decides from the current byte and a few bytes
// around it, by a map and a short ordered list of rules.
#pragma once

#include "converters/converter.h"

namespace dalu {

int ConvertE2I(const ConverterCall& call);
int ConvertE2K(const ConverterCall& call);
int ConvertE2D(const ConverterCall& call);
int ConvertE2D2(const ConverterCall& call);
int ConvertE2S(const ConverterCall& call);
int ConvertI2E(const ConverterCall& call);
int ConvertI2K(const ConverterCall& call);
int ConvertI2D(const ConverterCall& call);
int ConvertI2D2(const ConverterCall& call);
int ConvertI2S(const ConverterCall& call);
int ConvertK2E(const ConverterCall& call);
int ConvertK2I(const ConverterCall& call);
int ConvertK2D(const ConverterCall& call);
int ConvertK2D2(const ConverterCall& call);
int ConvertK2S(const ConverterCall& call);
int ConvertD2I(const ConverterCall& call);
int ConvertD2K(const ConverterCall& call);
int ConvertD2D2(const ConverterCall& call);
int ConvertD2S(const ConverterCall& call);
int ConvertD22E(const ConverterCall& call);
int ConvertD22I(const ConverterCall& call);
int ConvertD22K(const ConverterCall& call);
int ConvertD22D(const ConverterCall& call);
int ConvertD22S(const ConverterCall& call);
int ConvertS2E(const ConverterCall& call);
int ConvertS2I(const ConverterCall& call);
int ConvertS2K(const ConverterCall& call);
int ConvertS2D(const ConverterCall& call);
int ConvertS2D2(const ConverterCall& call);

}  // namespace dalu
