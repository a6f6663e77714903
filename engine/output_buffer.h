// The driver's converted bytes not yet written. A converter's record is pointed at the free
// room at the end (Room), writes its bytes there, and the driver keeps them (KeepUpTo): the
// output of a position is never copied before it is written out. A pending insertion point (the Latin
// text after a font tag goes in there) is kept with the bytes: a record that a converter writes
// without consuming input goes in there, once.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

#include "converters/converter.h"

namespace dalu {

class OutputBuffer {
public:
    // Room for one record at the end.
    Byte* Room() { return RoomFor(OutputRecord::kCapacity); }

    // The output ends at `end`, a point of the room: the records written
    // there since Room() belong to it.
    void KeepUpTo(const Byte* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
    // The end of the room: a loop may start records at its own pointer while
    // a whole record fits before this.
    const Byte* RoomEnd() const { return data_.get() + capacity_; }

    // The record written at Room() holds n bytes: they go in at the pending
    // insertion point, which is then settled.
    void KeepAtInsertionPoint(std::size_t n) {
        Byte* const data = data_.get();
        std::rotate(data + insertAt, data + size_, data + size_ + n);
        size_ += n;
        insertAt = 0;
    }

    // Bytes written elsewhere go in as a record would: at the pending insertion point, which is
    // then settled, or at the end.
    void Insert(std::span<const Byte> bytes) {
        std::copy(bytes.begin(), bytes.end(), RoomFor(bytes.size()));
        if (insertAt > 0) {
            KeepAtInsertionPoint(bytes.size());
        } else {
            size_ += bytes.size();
        }
    }

    // Removes the first n bytes (written out); the insertion point is the caller's to move.
    void DropFront(std::size_t n) {
        std::copy(data_.get() + n, data_.get() + size_, data_.get());
        size_ -= n;
    }

    void Clear() {
        size_ = 0;
        insertAt = 0;
    }

    std::span<const Byte> Bytes() const { return {data_.get(), size_}; }
    std::size_t size() const { return size_; }

    // Where later output goes in; 0 = nowhere, at the end.
    std::size_t insertAt = 0;

private:
    Byte* RoomFor(std::size_t n) {
        if (capacity_ - size_ < n) Grow(n);
        return data_.get() + size_;
    }

    void Grow(std::size_t n) {
        const std::size_t capacity = std::max({2 * capacity_, size_ + n, std::size_t{16384}});
        auto data = std::make_unique_for_overwrite<Byte[]>(capacity);
        std::copy_n(data_.get(), size_, data.get());
        data_ = std::move(data);
        capacity_ = capacity;
    }

    std::unique_ptr<Byte[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace dalu
