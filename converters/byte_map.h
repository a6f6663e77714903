// Byte maps: the 256-entry tables that say what each byte of a coding becomes
// when no rule of a converter claims it.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace dalu {

using Byte = std::uint8_t;

// Entry b is the byte that b becomes. An entry 00 writes nothing: the
// converter's output string ends there.
using ByteMap = std::array<Byte, 256>;

// One departure from the identity, written as the tables write it: from -> to.
struct ByteChange {
    Byte from;
    Byte to;
};

// Marks an entry that a coding leaves undefined. Such a byte is passed through
// unchanged, so that nothing a user stored is lost; every map treats it alike.
inline constexpr int kUndefined = -1;

// Builds a map the way the coding charts read: the identity, then the listed
// changes, then sixteen-entry rows from `firstRow` up to FF (kUndefined keeps
// the identity). A row count that does not reach exactly FF fails to compile.
constexpr ByteMap MakeMap(std::initializer_list<ByteChange> changes, int firstRow,
                          std::initializer_list<int> rows) {
    ByteMap map{};
    for (int b = 0; b < 256; ++b) map[b] = static_cast<Byte>(b);
    for (const ByteChange& c : changes) map[c.from] = c.to;
    if (firstRow < 0 || firstRow > 256 || static_cast<int>(rows.size()) != 256 - firstRow) {
        throw "map rows must run from the first row to FF";
    }
    int b = firstRow;
    for (int entry : rows) {
        if (entry != kUndefined) {
            if (entry < 0 || entry > 0xFF) throw "map entry out of range";
            map[b] = static_cast<Byte>(entry);
        }
        ++b;
    }
    return map;
}

// A map that is the identity but for the listed changes.
constexpr ByteMap MakeMap(std::initializer_list<ByteChange> changes) {
    return MakeMap(changes, 256, {});
}

}  // namespace dalu
