// Helpers for driving one converter over a short text in tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "converters/dispatch.h"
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

// A converter's code for failure messages: "E2I"; the number of an id without one.
inline std::string CodeOf(ConverterId id) {
    const ConverterDescriptor* d = FindDescriptor(id);
    return d && !d->code.empty() ? std::string(d->code) : "id " + std::to_string(id);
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

// Bytes written as the tables write them: "8E F8" -> {0x8E, 0xF8}; text
// between slashes stands for itself: "/Lat/ 61" -> {'/', 'L', 'a', 't', '/',
// 0x61}; "" -> {}.
inline Bytes FromHex(const std::string& text) {
    Bytes bytes;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ') {
            ++i;
        } else if (text[i] == '/') {
            const std::size_t end = text.find('/', i + 1);
            bytes.insert(bytes.end(), text.begin() + static_cast<std::ptrdiff_t>(i),
                         text.begin() + static_cast<std::ptrdiff_t>(end + 1));
            i = end + 1;
        } else {
            bytes.push_back(static_cast<Byte>(std::stoi(text.substr(i, 2), nullptr, 16)));
            i += 2;
        }
    }
    return bytes;
}

// One converter call at position `at` of `text`, with the state word 0.
struct CallCase {
    ConverterId id;
    const char* text;
    std::size_t at;
    const char* out;
    int count;
};

// A whole text through one converter.
struct TextCase {
    ConverterId id;
    const char* text;
    const char* out;
};

inline void ExpectCalls(const std::vector<CallCase>& cases) {
    for (const CallCase& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "converter " << CodeOf(c.id) << ", text " << c.text << ", at " << c.at);
        const auto result = CallAt(c.id, FromHex(c.text), c.at);
        EXPECT_EQ(Hex(result.out), Hex(FromHex(c.out)));
        EXPECT_EQ(result.count, c.count);
    }
}

inline void ExpectTexts(const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "converter " << CodeOf(c.id) << ", text " << c.text);
        EXPECT_EQ(Hex(RunConverter(c.id, FromHex(c.text))), Hex(FromHex(c.out)));
    }
}

}  // namespace dalu::testing
