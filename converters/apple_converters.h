// The converters of the Apple coding: Apple into Dalu2 and into Zarnegar import
// text, and Dalu2 into Apple. Apple stores one code per letter in reading
// order; the option value says whether the text is Persian (0) or Arabic
// (any other value), which changes what a few bytes mean.
#pragma once

#include "converters/converter.h"

namespace dalu {

int ConvertAP2D2(const ConverterCall& call);
int ConvertAP2Z(const ConverterCall& call);
int ConvertD22AP(const ConverterCall& call);

}  // namespace dalu
