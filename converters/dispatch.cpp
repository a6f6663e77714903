/*
 * Maps a character converter back to its probe by scanning kConverters for its function.
 */
#include "converters/dispatch.h"

namespace dalu {

ProbeFn FindProbe(ConverterFn convert) {
    for (const ConverterDescriptor& d : kConverters) {
        if (d.convert == convert) return d.probe;
    }
    return nullptr;
}

}  // namespace dalu
