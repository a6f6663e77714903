// The converters of the Apple coding: Apple into Dalu2 and into Zarnegar import
// text, and Dalu2 into Apple. Apple stores one code per letter in reading
// order; the option value says whether the text is Persian (0) or Arabic
// (any other value), which changes what a few bytes mean.
#pragma once

#include "converters/converter.h"
#include "converters/probe_call.h"

namespace dalu {

// Each converter is compiled for the driver's ConverterCall and for the ProbeCall that finds the
// bytes its map alone writes (converters/probe_call.h). The option is read only on the paths
// that it decides, so that the bytes it does not touch can be plain.

template <class Call>
int ConvertAP2D2(const Call& call);
template <class Call>
int ConvertAP2Z(const Call& call);
template <class Call>
int ConvertD22AP(const Call& call);

}  // namespace dalu
