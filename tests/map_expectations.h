// Checks of single byte-map entries, with messages that name the map and the
// bytes in hex.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "converters/byte_map.h"

namespace dalu::testing {

struct NamedMap {
    const char* name;
    const ByteMap* map;
};

struct Entry {
    int from;
    int to;
};

inline std::string Hex(int b) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

inline void ExpectEntry(const NamedMap& m, int from, int to) {
    EXPECT_EQ((*m.map)[from], to) << m.name << " sends " << Hex(from) << " to "
                                  << Hex((*m.map)[from]) << ", expected " << Hex(to);
}

inline void ExpectEntries(const NamedMap& m, const std::vector<Entry>& entries) {
    for (const Entry& e : entries) ExpectEntry(m, e.from, e.to);
}

}  // namespace dalu::testing
