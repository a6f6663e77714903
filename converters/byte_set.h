// Sets and parallel tables of bytes, with the membership rules every converter
// relies on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "converters/byte_map.h"

namespace dalu {

// A set of bytes with an order: its members also have indices, which pick the
// entry of a parallel table. The coding data was kept as 0-terminated strings,
// so the 0 byte stands at the index just past the last member. Whether 0 is a
// member is the rule's choice: ContainsOrEnd counts it (a rule that also holds
// at the end of the text, where next1 is 0, and for a 0 byte inside it),
// Contains does not.
class ByteSet {
public:
    constexpr ByteSet(std::initializer_list<Byte> members) : size_(static_cast<int>(members.size())) {
        for (auto& i : index_) i = -1;
        int i = 0;
        for (Byte b : members) {
            if (b == 0) throw "0 is implicitly the last member of every set";
            if (index_[b] < 0) index_[b] = static_cast<std::int16_t>(i);
            ++i;
        }
        index_[0] = static_cast<std::int16_t>(size_);
    }

    // Two sets written one after the other, as one set.
    constexpr ByteSet(const ByteSet& first, const ByteSet& second) : size_(first.size_ + second.size_) {
        for (int b = 0; b < 256; ++b) {
            index_[b] = first.index_[b];
            if (b != 0 && index_[b] < 0 && second.index_[b] >= 0) {
                index_[b] = static_cast<std::int16_t>(first.size_ + second.index_[b]);
            }
        }
        index_[0] = static_cast<std::int16_t>(size_);
    }

    constexpr int size() const { return size_; }
    constexpr int IndexOf(Byte b) const { return index_[b]; }
    constexpr bool Contains(Byte b) const { return b != 0 && index_[b] >= 0; }
    constexpr bool ContainsOrEnd(Byte b) const { return index_[b] >= 0; }

private:
    std::array<std::int16_t, 256> index_{};
    int size_;
};

// True when b is a member of the set; never for 0.
constexpr bool Contains(const ByteSet& set, Byte b) { return set.Contains(b); }

// True when b is a member of the set or 0: the end of the text (or a 0 byte in
// it) counts as a member.
constexpr bool ContainsOrEnd(const ByteSet& set, Byte b) { return set.ContainsOrEnd(b); }

// The index of the first occurrence of b; the set's length for 0; -1 when b
// is not a member.
constexpr int IndexOf(const ByteSet& set, Byte b) { return set.IndexOf(b); }

// A table parallel to a set: entry i belongs to member i. Read at the index of
// the terminating 0 it gives 0, so a rule that matched the end of the text
// writes nothing.
template <std::size_t N>
class Parallel {
public:
    constexpr Parallel(const Byte (&entries)[N]) {
        for (std::size_t i = 0; i < N; ++i) entries_[i] = entries[i];
    }
    constexpr Byte operator[](int i) const {
        return (i >= 0 && static_cast<std::size_t>(i) < N) ? entries_[i] : Byte{0};
    }
    static constexpr std::size_t size() { return N; }

private:
    std::array<Byte, N> entries_{};
};

}  // namespace dalu
