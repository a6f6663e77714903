// The fields of a record of a Zarnegar document's body, counted from its code byte (the code is
// byte 0, FF byte 1, the payload length at 2, the payload from 4). A field past the bytes at hand
// reads 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/byte_source.h"

namespace dalu {

inline int RecordU8(std::span<const Byte> r, std::size_t at) { return at < r.size() ? r[at] : 0; }

inline int RecordI16(std::span<const Byte> r, std::size_t at) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(RecordU8(r, at) | RecordU8(r, at + 1) << 8));
}

inline std::int32_t RecordI32(std::span<const Byte> r, std::size_t at) {
    const std::uint32_t v = static_cast<std::uint32_t>(RecordU8(r, at)) |
                            static_cast<std::uint32_t>(RecordU8(r, at + 1)) << 8 |
                            static_cast<std::uint32_t>(RecordU8(r, at + 2)) << 16 |
                            static_cast<std::uint32_t>(RecordU8(r, at + 3)) << 24;
    return static_cast<std::int32_t>(v);
}

// A stored length (1/118 cm) in centimetres.
inline double RecordCm(std::span<const Byte> r, std::size_t at) {
    return RecordI16(r, at) * (1.0 / 118);
}

// Thousandths stored with a bias of 1000 (a stored 1500 is 0.5).
inline double Biased(int stored) { return (stored - 1000) * 0.001; }

}  // namespace dalu
