// The contract between the conversion driver and the character converters.
//
// The driver walks the input and offers every position, with three bytes of
// context on each side, to the converter of the chosen id. The converter
// writes zero or more bytes of the target coding and says how many input
// bytes it used.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "converters/byte_map.h"

namespace dalu {

// How the font tag of a Zarnegar document's control records begins in the converted text. The
// driver looks for it in a call's output: the Latin text after it goes in at its end.
inline constexpr std::string_view kFontTag = "<F =";

// What one converter call writes. The converters were written against a
// 0-terminated record: writing a 0 ends the output, and whatever is written
// after it is not part of the output. Map entries of 00 rely on this to make a
// byte vanish. The record is bounded; it holds the longest output any
// converter writes (a full pending run written as two-byte cells, plus the
// script switches around it).
//
// A record writes into its own storage, or, when the driver points it at the
// free room at the end of its output (WriteInto), straight into that output,
// so that the common one-byte result costs no copy.
class OutputRecord {
public:
    static constexpr std::size_t kCapacity = 2 * 1000 + 64;

    OutputRecord() { WriteInto(own_.data()); }
    // The record may point into itself.
    OutputRecord(const OutputRecord&) = delete;
    OutputRecord& operator=(const OutputRecord&) = delete;

    // Starts an empty record at `room`, which holds kCapacity bytes.
    void WriteInto(Byte* room) {
        begin_ = room;
        Clear();
    }

    void Clear() {
        end_ = begin_;
        limit_ = begin_ + kCapacity;
    }

    void Put(Byte b) {
        if (b == 0) {
            limit_ = end_;  // the record ends here: nothing more is taken
            return;
        }
        if (end_ != limit_) *end_++ = b;
    }

    void Put(std::initializer_list<Byte> bytes) {
        for (Byte b : bytes) Put(b);
    }

    std::span<const Byte> Bytes() const { return {begin_, size()}; }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    bool empty() const { return end_ == begin_; }

private:
    Byte* begin_ = nullptr;
    Byte* end_ = nullptr;
    Byte* limit_ = nullptr;  // where the record ends: its capacity, or the 0 that ended it
    std::array<Byte, kCapacity> own_;  // written before it is read
};

// A run of digits or Latin text that a converter collects across calls and
// chunk ends until it is complete.
struct PendingRun {
    static constexpr std::size_t kCapacity = 1000;

    std::array<Byte, kCapacity> bytes{};
    int length = 0;
    int scan = 0;

    void Clear() {
        length = 0;
        scan = 0;
    }
    bool empty() const { return length == 0; }
};

struct ZarnegarTextState;

// Converter state that outlives one call: owned by the engine, reset by the
// driver at the start of every file (and, in line mode, of every line).
struct ConverterContext {
    // The 0 that ends the buffer is the end of the text, not of a chunk.
    bool lastChunk = false;
    PendingRun pendingLatinRun;
    // What the converters out of Zarnegar text share with the engine's
    // Zarnegar document route; the engine points it at its own state and
    // resets that at the start of every file.
    ZarnegarTextState* zarnegar = nullptr;

    void Reset() {
        lastChunk = false;
        pendingLatinRun.Clear();
    }
};

// One input position handed to a converter.
struct ConverterCall {
    Byte prev3 = 0x20;
    Byte prev2 = 0x20;
    Byte prev1 = 0x20;
    // The current byte inside the driver's 0-terminated buffer. Converters that
    // look further than the window scan through it, never past the
    // terminating 0 and never before bufferStart.
    const Byte* cursor = nullptr;
    const Byte* bufferStart = nullptr;
    // Where the terminating 0 stands. Converters that read whole cells past
    // the window (MLS) stop there, since a 0 inside the text is a real byte.
    const Byte* bufferEnd = nullptr;
    // What a byte before the buffer reads as.
    Byte beforeStart = 0x20;
    Byte next1 = 0;
    Byte next2 = 0;
    Byte next3 = 0;
    OutputRecord* out = nullptr;
    int* state = nullptr;
    int option = 0;
    ConverterContext* context = nullptr;

    Byte cur() const { return *cursor; }

    // The byte at cursor + k, reading beforeStart before the buffer and 0 from
    // its end on.
    Byte At(std::ptrdiff_t k) const {
        const Byte* p = cursor + k;
        if (p < bufferStart) return beforeStart;
        return p < bufferEnd ? *p : Byte{0};
    }
};

// Points the call at position p of a 0-terminated buffer that starts at
// call.bufferStart: a byte before the buffer reads as call.beforeStart, and
// the window stops at the terminating 0.
inline void PlaceAt(ConverterCall& call, std::size_t p) {
    const Byte* buffer = call.bufferStart;
    call.prev1 = p >= 1 ? buffer[p - 1] : call.beforeStart;
    call.prev2 = p >= 2 ? buffer[p - 2] : call.beforeStart;
    call.prev3 = p >= 3 ? buffer[p - 3] : call.beforeStart;
    call.cursor = buffer + p;
    call.next1 = buffer[p + 1];
    call.next2 = call.next1 ? buffer[p + 2] : 0;
    call.next3 = call.next2 ? buffer[p + 3] : 0;
}

// Moves a call placed at p - 1 on to p, sliding the window by one byte. Only
// where the byte at p is not 0: a 0 ends the window after it (PlaceAt), so
// the window past it must be read again.
inline void StepOn(ConverterCall& call) {
    call.prev3 = call.prev2;
    call.prev2 = call.prev1;
    call.prev1 = *call.cursor;
    ++call.cursor;
    call.next1 = call.next2;
    call.next2 = call.next3;
    call.next3 = call.next2 ? call.cursor[3] : 0;
}

// A converter returns the number of input bytes it used; 0 asks to be called
// again at the same position after it changed its state.
using ConverterFn = int (*)(const ConverterCall&);

// What one rule of a converter returns: the number of input bytes it used when
// it applies, as a converter's count; nothing when it does not, and the rules
// after it are tried.
using RuleResult = std::optional<int>;

}  // namespace dalu
