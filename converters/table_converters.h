// The table converters: each decides from the current byte and a few bytes
// around it, by a map and a short ordered list of rules.
#pragma once

#include "converters/converter.h"
#include "converters/probe_call.h"

namespace dalu {

// Each converter is compiled for the driver's ConverterCall and for the ProbeCall
// that finds the bytes its map alone writes (converters/probe_call.h).

template <class Call>
int ConvertE2I(const Call& call);
template <class Call>
int ConvertE2K(const Call& call);
template <class Call>
int ConvertE2D(const Call& call);
template <class Call>
int ConvertE2D2(const Call& call);
template <class Call>
int ConvertE2S(const Call& call);
template <class Call>
int ConvertI2E(const Call& call);
template <class Call>
int ConvertI2K(const Call& call);
template <class Call>
int ConvertI2D(const Call& call);
template <class Call>
int ConvertI2D2(const Call& call);
template <class Call>
int ConvertI2S(const Call& call);
template <class Call>
int ConvertK2E(const Call& call);
template <class Call>
int ConvertK2I(const Call& call);
template <class Call>
int ConvertK2D(const Call& call);
template <class Call>
int ConvertK2D2(const Call& call);
template <class Call>
int ConvertK2S(const Call& call);
template <class Call>
int ConvertD2I(const Call& call);
template <class Call>
int ConvertD2K(const Call& call);
template <class Call>
int ConvertD2D2(const Call& call);
template <class Call>
int ConvertD2S(const Call& call);
template <class Call>
int ConvertD22E(const Call& call);
template <class Call>
int ConvertD22I(const Call& call);
template <class Call>
int ConvertD22K(const Call& call);
template <class Call>
int ConvertD22D(const Call& call);
template <class Call>
int ConvertD22S(const Call& call);
template <class Call>
int ConvertS2E(const Call& call);
template <class Call>
int ConvertS2I(const Call& call);
template <class Call>
int ConvertS2K(const Call& call);
template <class Call>
int ConvertS2D(const Call& call);
template <class Call>
int ConvertS2D2(const Call& call);

}  // namespace dalu
