// A converter call that notes what the converter reads.
//
// The converters are templates over their call type: the driver calls them
// with a ConverterCall, and the fast path calls them once per byte value with a
// ProbeCall, whose fields beside the current byte note every read. A call that
// read nothing but its current byte took a path that no neighbour, option,
// context or chunk end can change: that byte always writes what it wrote then.
#pragma once

#include <cstddef>
#include <type_traits>

#include "converters/converter.h"

namespace dalu {

// A value of the call that notes, when read, that the result depended on it.
template <class T>
class Tracked {
public:
    Tracked(T value, bool& read) : value_(value), read_(&read) {}

    operator T() const {
        *read_ = true;
        return value_;
    }
    // A pointer reached through (the context).
    T operator->() const
        requires std::is_pointer_v<T>
    {
        *read_ = true;
        return value_;
    }

private:
    T value_;
    bool* read_;
};

// One probed position: the byte `cur` alone in a text of one byte, the last
// chunk, under the state word `state`. The state word is noted apart, so that
// a byte that reads it but leaves it as it was can still be plain under that
// state word; so are the two neighbours and the option, which a plain byte
// reads no more than anything else, but which the neighbour cache
// (converters/neighbour_cache.h) keys its results by.
struct ProbeCall {
    explicit ProbeCall(Byte cur, int stateWord) : state_(stateWord) {
        text_[0] = cur;
        context_.lastChunk = true;
    }
    // A position with the given neighbours and option: a call that reads no more than these
    // writes what the converter writes wherever they stand around `cur`.
    ProbeCall(Byte before, Byte cur, Byte after, int stateWord, int optionValue)
        : ProbeCall(cur, stateWord) {
        prev1 = Tracked<Byte>(before, readNeighbours);
        next1 = Tracked<Byte>(after, readNeighbours);
        option = Tracked<int>(optionValue, readOption);
    }
    // The fields point into the probe itself.
    ProbeCall(const ProbeCall&) = delete;
    ProbeCall& operator=(const ProbeCall&) = delete;

private:
    Byte text_[8] = {};
    int state_;
    ConverterContext context_;
    OutputRecord record_;

public:
    // Something besides the current byte, the state word, the two neighbours
    // and the option was read.
    mutable bool readOther = false;
    bool readState = false;
    bool readNeighbours = false;
    bool readOption = false;

    Tracked<Byte> prev3{0x20, readOther};
    Tracked<Byte> prev2{0x20, readOther};
    Tracked<Byte> prev1{0x20, readNeighbours};
    Tracked<const Byte*> cursor{text_, readOther};
    Tracked<const Byte*> bufferStart{text_, readOther};
    Tracked<const Byte*> bufferEnd{text_ + 1, readOther};
    Tracked<Byte> beforeStart{0x20, readOther};
    Tracked<Byte> next1{0, readNeighbours};
    Tracked<Byte> next2{0, readOther};
    Tracked<Byte> next3{0, readOther};
    OutputRecord* out = &record_;
    Tracked<int*> state{&state_, readState};
    Tracked<int> option{0, readOption};
    Tracked<ConverterContext*> context{&context_, readOther};

    Byte cur() const { return text_[0]; }
    Byte At(std::ptrdiff_t k) const {
        if (k == 0) return cur();
        readOther = true;
        return k < 0 ? Byte{0x20} : Byte{0};
    }

    // The state word after the call.
    int StateAfter() const { return state_; }
};

using ProbeFn = int (*)(const ProbeCall&);

}  // namespace dalu
