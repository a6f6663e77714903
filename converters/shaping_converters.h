// The shaping converters: from the codings that store one code per letter in
// reading order (ArabicWin, Word6, Word7) into the codings that store the
// printed shape of every letter (Dalu2, Dalu, Sayeh).
#pragma once

#include "converters/converter.h"
#include "converters/probe_call.h"

namespace dalu {

// Each converter is compiled for the driver's ConverterCall and for the ProbeCall
// that finds the bytes its map alone writes (converters/probe_call.h).

template <class Call>
int ConvertA2D2(const Call& call);
template <class Call>
int ConvertW72D2(const Call& call);
template <class Call>
int ConvertW2D2(const Call& call);
template <class Call>
int ConvertA2D(const Call& call);
template <class Call>
int ConvertW2D(const Call& call);
template <class Call>
int ConvertW2S(const Call& call);

}  // namespace dalu
