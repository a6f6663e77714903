// Placeholder until the rules into the logical codings land.
#include "converters/logical_converters.h"

#include "converters/maps_dalu2.h"
#include "converters/maps_into_logical.h"
#include "converters/table_rules.h"

namespace dalu {

int ConvertD22A(const ConverterCall& c) { return rules::Mapped(c, kD22AMap); }
int ConvertD22W(const ConverterCall& c) { return rules::Mapped(c, kD22WMap); }
int ConvertD22W7(const ConverterCall& c) { return rules::Mapped(c, kD22W7Map); }
int ConvertD2W(const ConverterCall& c) { return rules::Mapped(c, kD2WMap); }
int ConvertE2W(const ConverterCall& c) { return rules::Mapped(c, kE2WMap); }
int ConvertS2W(const ConverterCall& c) { return rules::Mapped(c, kS2WMap); }
int ConvertE2Z(const ConverterCall& c) { return rules::Mapped(c, kE2ZMap); }
int ConvertD2Z(const ConverterCall& c) { return rules::Mapped(c, kD2ZMap); }
int ConvertS2Z(const ConverterCall& c) { return rules::Mapped(c, kS2ZMap); }
int ConvertD22Z(const ConverterCall& c) { return rules::Mapped(c, kD22ZMap); }

}  // namespace dalu
