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

    // The same as a byte map, one look-up telling what to do with a byte: the
    // one byte a plain byte writes, kFromTable for a plain byte that writes
    // none or several (its entry says which), kNotPlain for a byte left to the
    // converter.
    static constexpr std::uint16_t kNotPlain = 0x100;
    static constexpr std::uint16_t kFromTable = 0x200;
    using ByteMap = std::array<std::uint16_t, 256>;

    PlainBytes() = default;
    // Large: made once a run and lent out, never copied.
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
            if (!any) continue;
            any_[static_cast<std::size_t>(state)] = true;
            ByteMap& map = maps_[static_cast<std::size_t>(state)];
            std::transform(table.begin(), table.end(), map.begin(), [](const Entry& e) {
                if (!e.plain) return kNotPlain;
                return e.length == 1 ? std::uint16_t{e.bytes[0]} : kFromTable;
            });
        }
    }

    // Leaves the bytes for which `leaves` holds to the converter under every state word: a
    // route that reads such a byte itself before the converter (a control record of a document)
    // must see it.
    void LeaveToConverter(bool (*leaves)(Byte)) {
        for (int state = 0; state < kStateWords; ++state) {
            const auto s = static_cast<std::size_t>(state);
            for (int b = 0; b < 256; ++b) {
                if (!leaves(static_cast<Byte>(b))) continue;
                tables_[s][static_cast<std::size_t>(b)] = Entry{};
                maps_[s][static_cast<std::size_t>(b)] = kNotPlain;
            }
        }
    }

    // The table under a state word, or nullptr when no byte is plain there.
    const Table* ForState(int state) const {
        return Any(state) ? &tables_[static_cast<std::size_t>(state)] : nullptr;
    }
    // The byte map under a state word, or nullptr when no byte is plain there.
    const ByteMap* MapForState(int state) const {
        return Any(state) ? &maps_[static_cast<std::size_t>(state)] : nullptr;
    }

private:
    // Whether some byte is plain under a state word.
    bool Any(int state) const {
        return static_cast<unsigned>(state) < unsigned{kStateWords} &&
               any_[static_cast<std::size_t>(state)];
    }

    static Entry Probe(ProbeFn probe, Byte b, int state) {
        ProbeCall call(b, state);
        const int used = probe(call);
        const auto written = call.out->Bytes();
        Entry entry;
        // The driver looks for a font tag "<F =" inside one call's output; a
        // byte that writes one whole is left to the converter.
        const bool fontTag =
            std::equal(written.begin(), written.end(), kFontTag.begin(), kFontTag.end());
        if (used != 1 || call.readOther || call.readNeighbours || call.readOption ||
            call.StateAfter() != state ||
            written.size() > kMaxOutput || fontTag) {
            return entry;
        }
        std::copy(written.begin(), written.end(), entry.bytes.begin());
        entry.length = static_cast<std::uint8_t>(written.size());
        entry.plain = true;
        return entry;
    }

    std::array<Table, kStateWords> tables_{};
    std::array<ByteMap, kStateWords> maps_{};
    std::array<bool, kStateWords> any_{};
};

}  // namespace dalu
