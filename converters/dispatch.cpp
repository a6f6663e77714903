#include "converters/dispatch.h"

#include <array>

namespace dalu {

namespace {

constexpr std::array<ConverterFn, 94> BuildTable() {
    std::array<ConverterFn, 94> table{};
    for (const ConverterEntry& e : kConverters) table[e.id] = e.convert;
    return table;
}

constexpr std::array<ConverterFn, 94> kTable = BuildTable();

}  // namespace

ConverterFn FindConverter(int converterId) {
    if (converterId < 0 || converterId >= static_cast<int>(kTable.size())) return nullptr;
    return kTable[converterId];
}

ProbeFn FindProbe(ConverterFn convert) {
    for (const ConverterEntry& e : kConverters) {
        if (e.convert == convert) return e.probe;
    }
    return nullptr;
}

}  // namespace dalu
