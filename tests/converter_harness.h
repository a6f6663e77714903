// Helpers for driving one converter over a short text in tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"

namespace dalu::testing {

using Bytes = std::vector<Byte>;

// Converts a short text as the driver converts a file that fits in one chunk:
// every position in order, the last chunk of the text.
inline Bytes RunConverter(ConverterId id, const Bytes& text, int option = 0) {
    ConversionEngine engine;
    return engine.ConvertLine(text, id, option, 0);
}

struct CallResult {
    Bytes out;
    int count = 0;
};

// One converter call at position p of the text (the text is the whole buffer,
// 0-terminated, bytes before it read as spaces).
inline CallResult CallAt(ConverterId id, const Bytes& text, std::size_t p, int state = 0,
                         int option = 0) {
    ConversionEngine engine;
    engine.context().lastChunk = true;
    Bytes buffer = text;
    buffer.resize(text.size() + 4, 0);
    OutputRecord out;
    ConverterCall call;
    call.bufferStart = buffer.data();
    call.bufferEnd = buffer.data() + text.size();
    PlaceAt(call, p);
    call.out = &out;
    call.state = &state;
    call.option = option;
    CallResult result;
    result.count = engine.DispatchConverter(id, call);
    const auto bytes = out.Bytes();
    result.out.assign(bytes.begin(), bytes.end());
    return result;
}

// Hex for failure messages: "8D D2 8E".
inline std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (Byte b : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

}  // namespace dalu::testing
