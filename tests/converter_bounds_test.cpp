// Every converter, fed every byte value at every position of a short text,
// stays inside its buffers (run under the sanitizers to see a stray read) and
// always moves forward.
#include <gtest/gtest.h>

#include <memory>

#include "converters/dispatch.h"
#include "engine/conversion_engine.h"

namespace dalu {
namespace {

constexpr Byte kFillers[] = {0x00, 0x0A, 0x20, 0x31, 0x61, 0x81, 0x8E, 0xF1, 0x01, 0xFF};
constexpr std::size_t kLength = 4;

// Converts the text the way the driver does, from a heap buffer of exactly
// the text and its terminating 0, so that any read beyond it is caught.
void ConvertExactly(ConversionEngine& engine, ConverterFn convert, const Byte* text, int option) {
    auto buffer = std::make_unique<Byte[]>(kLength + 1);
    std::copy(text, text + kLength, buffer.get());
    buffer[kLength] = 0;
    engine.context().Reset();
    engine.context().lastChunk = true;
    int state = 0;
    OutputRecord out;
    ConverterCall call;
    call.bufferStart = buffer.get();
    call.bufferEnd = buffer.get() + kLength;
    call.out = &out;
    call.state = &state;
    call.option = option;
    call.context = &engine.context();
    int stalls = 0;
    for (std::size_t p = 0; p < kLength;) {
        PlaceAt(call, p);
        out.Clear();
        const int r = convert(call);
        ASSERT_GE(r, 0);
        ASSERT_LE(out.size(), OutputRecord::kCapacity - 1);
        if (r == 0) {
            ASSERT_LT(++stalls, 4) << "no progress at " << p;
        } else {
            stalls = 0;
        }
        p += static_cast<std::size_t>(r);
    }
}

TEST(ConverterBounds, EveryByteAtEveryPositionStaysInsideTheBuffer) {
    ConversionEngine engine;
    for (const ConverterDescriptor& d : kConverters) {
        for (int option : {0, 1}) {
            for (Byte filler : kFillers) {
                for (int b = 0; b < 256; ++b) {
                    for (std::size_t k = 0; k < kLength; ++k) {
                        Byte text[kLength];
                        std::fill(text, text + kLength, filler);
                        text[k] = static_cast<Byte>(b);
                        ConvertExactly(engine, d.convert, text, option);
                        if (::testing::Test::HasFatalFailure()) {
                            FAIL() << "converter " << d.code << ", byte " << b << " at " << k
                                   << ", filler " << int(filler);
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace dalu
