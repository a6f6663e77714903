// The converter of every converter id.
#pragma once

#include "converters/converter.h"

namespace dalu {

// The character converter of an id, or nullptr when the id has none: ids that
// the registry never chooses, the ids whose whole-file routes do the work, and
// converters this build does not have.
ConverterFn FindConverter(int converterId);

}  // namespace dalu
