// The converters into the logical codings: from the shaped codings (Dalu2,
// Dalu, Erab, Sayeh) into Zarnegar import text and the Windows codings
// (ArabicWin, Word6, Word7), folding letter forms back into letters.
#pragma once

#include "converters/converter.h"

namespace dalu {

int ConvertD22A(const ConverterCall& call);
int ConvertD22W(const ConverterCall& call);
int ConvertD22W7(const ConverterCall& call);
int ConvertD2W(const ConverterCall& call);
int ConvertE2W(const ConverterCall& call);
int ConvertS2W(const ConverterCall& call);
int ConvertE2Z(const ConverterCall& call);
int ConvertD2Z(const ConverterCall& call);
int ConvertS2Z(const ConverterCall& call);
// Called by the Zarnegar document writer, not by the driver's loop.
int ConvertD22Z(const ConverterCall& call);

}  // namespace dalu
