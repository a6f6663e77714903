/*
 * Checks the opening of an MLS file by reading its 400-byte header in one call, then reports a
 * read failure, a wrong signature or a short header, in that order.
 */
#include "formats/mls_header.h"

#include <algorithm>

#include "platform/file.h"

namespace dalu {

using platform::Error;
using platform::Status;

Status ReadMlsHeader(platform::File& input) {
    std::array<Byte, kMlsHeaderSize> header{};
    const std::size_t n = input.Read(header.data(), header.size());
    if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
    // A 5-byte file fails here as not MLS; only one starting with "MLS 2.00" but under 400 bytes
    // reaches the short-header error.
    if (n < kMlsSignature.size() ||
        !std::equal(kMlsSignature.begin(), kMlsSignature.end(), header.begin())) {
        return Error{input.DisplayName() +
                     ": Error!!! Input file is not MLS font. (It does not start with \"MLS 2.00\".)"};
    }
    if (n < kMlsHeaderSize) {
        return Error{input.DisplayName() +
                     " is not a whole MLS file: its 400-byte header is cut short"};
    }
    return {};
}

}  // namespace dalu
