// The header of an MLS file: 400 bytes before the cells, starting with the file's signature
// "MLS 2.00" and its language line, padded with spaces.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "converters/byte_map.h"
#include "platform/status.h"

namespace platform {
class File;
}

namespace dalu {

inline constexpr std::size_t kMlsHeaderSize = 400;
inline constexpr std::string_view kMlsSignature = "MLS 2.00";

// The header written before Dalu2 text converted into MLS cells: the signature and the
// language line (one language, Persian), 13 spaces, CR LF, then a space, eleven bytes 01, a
// space, eleven bytes 01, a space, and spaces up to 400 bytes.
constexpr std::array<Byte, kMlsHeaderSize> MlsHeader() {
    std::array<Byte, kMlsHeaderSize> header{};
    header.fill(' ');
    std::size_t at = 0;
    const auto put = [&](std::string_view text) {
        for (char c : text) header[at++] = static_cast<Byte>(c);
    };
    const auto repeat = [&](std::size_t count, Byte b) {
        for (std::size_t i = 0; i < count; ++i) header[at++] = b;
    };
    put("MLS 2.00  Languages:  1 0");
    repeat(13, ' ');
    put("\r\n ");
    repeat(11, 0x01);
    put(" ");
    repeat(11, 0x01);
    put(" ");
    return header;
}

// Reads the header of an MLS file and checks its signature, leaving the input at the first
// cell. Fails when the input cannot be read, does not start with "MLS 2.00" (with the warning
// users of the format know), or ends inside the header.
platform::Status ReadMlsHeader(platform::File& input);

}  // namespace dalu
