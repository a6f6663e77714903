// Placeholder until the shaping rules land.
#include "converters/shaping_converters.h"

#include "converters/maps_logical_to_shaped.h"
#include "converters/table_rules.h"

namespace dalu {

int ConvertA2D2(const ConverterCall& c) { return rules::Mapped(c, kA2D2Map); }
int ConvertW72D2(const ConverterCall& c) { return rules::Mapped(c, kA2D2Map); }
int ConvertW2D2(const ConverterCall& c) { return rules::Mapped(c, kW2D2Map); }
int ConvertA2D(const ConverterCall& c) { return rules::Mapped(c, kA2DMap); }
int ConvertW2D(const ConverterCall& c) { return rules::Mapped(c, kW2DMap); }
int ConvertW2S(const ConverterCall& c) { return rules::Mapped(c, kW2SMap); }

}  // namespace dalu
