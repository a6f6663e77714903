// The converters into the logical codings: from the shaped codings (Dalu2,
// Dalu, Erab, Sayeh) into Zarnegar import text and the Windows codings
// (ArabicWin, Word6, Word7), folding letter forms back into letters.
#pragma once

#include "converters/converter.h"
#include "converters/probe_call.h"

namespace dalu {

// Each converter is compiled for the driver's ConverterCall and for the ProbeCall
// that finds the bytes its map alone writes (converters/probe_call.h).

template <class Call>
int ConvertD22A(const Call& call);
template <class Call>
int ConvertD22W(const Call& call);
template <class Call>
int ConvertD22W7(const Call& call);
template <class Call>
int ConvertD2W(const Call& call);
template <class Call>
int ConvertE2W(const Call& call);
template <class Call>
int ConvertS2W(const Call& call);
template <class Call>
int ConvertE2Z(const Call& call);
template <class Call>
int ConvertD2Z(const Call& call);
template <class Call>
int ConvertS2Z(const Call& call);
// Called by the Zarnegar document writer, not by the driver's loop.
template <class Call>
int ConvertD22Z(const Call& call);

}  // namespace dalu
