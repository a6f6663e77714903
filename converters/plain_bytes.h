// The plain bytes of a converter: the bytes that, as the current byte, always
// consume themselves alone and write the same few bytes, whatever stands around
// them. The driver writes runs of them by table lookup instead of calling the
// converter.
//
// They are found, not listed: the converter's probe is called once for every
// byte value (and every state word the driver asks about). A byte whose call
// read nothing but itself and the state word, left the state word as it was,
// used one byte and wrote at most kMaxOutput bytes is plain under that state
// word (see converters/probe_call.h for why no context can change that path).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "converters/probe_call.h"

namespace dalu {

class PlainBytes {
public:
    static constexpr std::size_t kMaxOutput = 4;
    // The state words probed; under any other the converter is always called.
    static constexpr int kStateWords = 4;

    // What a plain byte writes: `length` bytes of `bytes` (the rest are 0, so
    // that all four can be copied at once).
    struct Entry {
        std::array<Byte, kMaxOutput> bytes{};
        std::uint8_t length = 0;
        bool plain = false;
    };
    using Table = std::array<Entry, 256>;

    PlainBytes() = default;
    // Points into its own tables.
    PlainBytes(const PlainBytes&) = delete;
    PlainBytes& operator=(const PlainBytes&) = delete;

    // Probes every byte under every state word; a null probe finds none.
    explicit PlainBytes(ProbeFn probe) {
        if (!probe) return;
        for (int state = 0; state < kStateWords; ++state) {
            Table& table = tables_[static_cast<std::size_t>(state)];
            bool any = false;
            for (int b = 0; b < 256; ++b) {
                table[static_cast<std::size_t>(b)] = Probe(probe, static_cast<Byte>(b), state);
                any = any || table[static_cast<std::size_t>(b)].plain;
            }
            if (any) found_[static_cast<std::size_t>(state)] = &table;
        }
    }

    // The table under a state word, or nullptr when no byte is plain there.
    const Table* ForState(int state) const {
        if (static_cast<unsigned>(state) >= unsigned{kStateWords}) return nullptr;
        return found_[static_cast<std::size_t>(state)];
    }

private:
    static Entry Probe(ProbeFn probe, Byte b, int state) {
        ProbeCall call(b, state);
        const int used = probe(call);
        const auto written = call.out->Bytes();
        Entry entry;
        // The driver looks for a font tag "<F =" inside one call's output; a
        // byte that writes one whole is left to the converter.
        static constexpr Byte kFontTag[] = {'<', 'F', ' ', '='};
        const bool fontTag = std::equal(written.begin(), written.end(), std::begin(kFontTag),
                                        std::end(kFontTag));
        if (used != 1 || call.readOther || call.StateAfter() != state ||
            written.size() > kMaxOutput || fontTag) {
            return entry;
        }
        std::copy(written.begin(), written.end(), entry.bytes.begin());
        entry.length = static_cast<std::uint8_t>(written.size());
        entry.plain = true;
        return entry;
    }

    std::array<Table, kStateWords> tables_{};
    // The tables with a plain byte; nullptr for the others.
    std::array<const Table*, kStateWords> found_{};
};

}  // namespace dalu
