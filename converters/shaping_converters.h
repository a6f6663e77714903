// The shaping converters: from the codings that store one code per letter in
// reading order (ArabicWin, Word6, Word7) into the codings that store the
// printed shape of every letter (Dalu2, Dalu, Sayeh).
#pragma once

#include "converters/converter.h"

namespace dalu {

int ConvertA2D2(const ConverterCall& call);
int ConvertW72D2(const ConverterCall& call);
int ConvertW2D2(const ConverterCall& call);
int ConvertA2D(const ConverterCall& call);
int ConvertW2D(const ConverterCall& call);
int ConvertW2S(const ConverterCall& call);

}  // namespace dalu
