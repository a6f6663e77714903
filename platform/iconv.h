// One conversion between character sets of the system's iconv(3), closed when it goes.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <cstdint>

namespace platform {

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) ::iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // False when the system has no conversion between the two.
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    // One call of iconv(3): converts what fits, advancing the pointers; -1
    // with errno set at a byte sequence it cannot convert, or when the output
    // is full.
    std::size_t Convert(const std::uint8_t*& in, std::size_t& inLeft, std::uint8_t*& out,
                        std::size_t& outLeft) {
        char* inChars = reinterpret_cast<char*>(const_cast<std::uint8_t*>(in));
        char* outChars = reinterpret_cast<char*>(out);
        const std::size_t r = ::iconv(cd_, &inChars, &inLeft, &outChars, &outLeft);
        in = reinterpret_cast<const std::uint8_t*>(inChars);
        out = reinterpret_cast<std::uint8_t*>(outChars);
        return r;
    }

private:
    iconv_t cd_;
};

}  // namespace platform
