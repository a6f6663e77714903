// What a converter wrote at the positions that its byte, the byte before it, the byte after it
// and the state word alone decided.
//
// Most bytes that are not plain are letters whose form depends on their neighbours, and text
// repeats the same three bytes around a letter over and over. The first time a combination is
// seen, the converter's probe is called with those neighbours (converters/probe_call.h); when the
// call read nothing else (no byte further away, no chunk end, no context), its result holds
// wherever the combination stands, and later positions take it from here instead of calling the
// converter. A combination whose call read more is noted too, so that it is not probed again.
//
// Nothing is listed by hand: a rule that looks further than one byte takes the combinations
// it looks at out of the cache by itself. The cache belongs to one run (its option is fixed).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "converters/probe_call.h"

namespace dalu {

class NeighbourCache {
public:
    // The most bytes a cached result writes; a call that writes more is left to the converter.
    static constexpr std::size_t kMaxOutput = 8;

    struct Entry {
        std::uint32_t key = 0;
        bool used = false;      // the slot holds a combination
        bool decided = false;   // its call read nothing but the combination: the rest holds
        std::uint8_t length = 0;
        std::uint8_t consumed = 0;
        std::uint8_t stateAfter = 0;
        std::array<Byte, kMaxOutput> bytes{};
    };

    // A null probe caches nothing.
    NeighbourCache(ProbeFn probe, int option)
        : probe_(probe), option_(option), slots_(probe ? std::make_unique<Entry[]>(kSlots) : nullptr) {}

    bool enabled() const { return probe_ != nullptr; }

    // The result at a position with these neighbours under the state word, or nullptr when the
    // converter must be called there.
    const Entry* Find(Byte before, Byte cur, Byte after, int state) {
        if (static_cast<unsigned>(state) > 0xFF) return nullptr;
        const std::uint32_t key = static_cast<std::uint32_t>(before) |
                                  static_cast<std::uint32_t>(cur) << 8 |
                                  static_cast<std::uint32_t>(after) << 16 |
                                  static_cast<std::uint32_t>(state) << 24;
        Entry& slot = slots_[(key * 0x9E3779B1u) >> (32 - kSlotBits)];
        if (!slot.used || slot.key != key) Fill(slot, key, before, cur, after, state);
        return slot.decided ? &slot : nullptr;
    }

private:
    static constexpr unsigned kSlotBits = 14;
    static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

    [[gnu::noinline]] void Fill(Entry& slot, std::uint32_t key, Byte before, Byte cur, Byte after,
                                int state) {
        slot = Entry{};
        slot.key = key;
        slot.used = true;
        ProbeCall call(before, cur, after, state, option_);
        const int consumed = probe_(call);
        const auto written = call.out->Bytes();
        const int stateAfter = call.StateAfter();
        // A call that used no byte is the driver's to repeat at the same position; one that read
        // more than the combination, or used bytes beyond the one after it, holds only here.
        if (call.readOther || consumed < 1 || consumed > 2 || written.size() > kMaxOutput ||
            stateAfter < 0 || stateAfter > 0xFF) {
            return;
        }
        slot.decided = true;
        slot.length = static_cast<std::uint8_t>(written.size());
        slot.consumed = static_cast<std::uint8_t>(consumed);
        slot.stateAfter = static_cast<std::uint8_t>(stateAfter);
        std::copy(written.begin(), written.end(), slot.bytes.begin());
    }

    ProbeFn probe_;
    int option_;
    std::unique_ptr<Entry[]> slots_;
};

}  // namespace dalu
