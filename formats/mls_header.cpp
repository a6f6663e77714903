#include "formats/mls_header.h"

#include <algorithm>

#include "platform/file.h"

namespace dalu {

bool WriteMlsHeader(platform::File& output) {
    static constexpr std::array<Byte, kMlsHeaderSize> kHeader = MlsHeader();
    return output.Write(kHeader.data(), kHeader.size());
}

bool ReadMlsHeader(platform::File& input, std::string& error) {
    std::array<Byte, kMlsHeaderSize> header{};
    const std::size_t n = input.Read(header.data(), header.size());
    if (input.Failed()) {
        error = "cannot read " + input.ErrorText();
        return false;
    }
    if (n < kMlsSignature.size() ||
        !std::equal(kMlsSignature.begin(), kMlsSignature.end(), header.begin())) {
        error = input.DisplayName() +
                ": Error!!! Input file is not MLS font. (It does not start with \"MLS 2.00\".)";
        return false;
    }
    if (n < kMlsHeaderSize) {
        error = input.DisplayName() + " is not a whole MLS file: its 400-byte header is cut short";
        return false;
    }
    return true;
}

}  // namespace dalu
