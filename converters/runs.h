// Runs: stretches of digits or Latin text that a converter collects whole, so
// that it can write them reversed (digits stored in visual order) or between
// script switches (Latin text in Zarnegar import text).
//
// A run is collected into the pending run of the converter context. When it
// reaches the end of a chunk that is not the last, the converter keeps it and
// writes nothing; the driver then carries the run's bytes into the next chunk
// and offers its first position again, so a run always comes out as it would
// from a short file (see the driver). The pending run is bounded: a run that
// fills it is complete there, and what follows it starts afresh.
#pragma once

#include <algorithm>

#include "converters/converter.h"

namespace dalu::runs {

inline bool IsAsciiLetter(Byte b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
inline bool IsAsciiDigit(Byte b) { return b >= '0' && b <= '9'; }

// A byte that can stand inside a run: below 7F, and not a line end or the
// end of the text.
inline bool IsRunByte(Byte b) { return b != 0 && b != 0x0A && b != 0x0D && b < 0x7F; }

// Printable ASCII: what Latin text between the script switches of Zarnegar
// import text holds.
inline bool IsAsciiText(Byte b) { return b >= 0x20 && b < 0x7F; }

template <class Call>
inline PendingRun& Pending(const Call& c) { return c.context->pendingLatinRun; }

inline bool RunFull(const PendingRun& run) {
    return static_cast<std::size_t>(run.length) >= PendingRun::kCapacity - 1;
}

// Appends bytes from the cursor on while `accept` holds and the pending run
// has room; returns how many were appended.
template <class Call, class Accept>
int Append(const Call& c, Accept accept) {
    PendingRun& run = Pending(c);
    int n = 0;
    while (!RunFull(run) && accept(c.cursor[n])) {
        run.bytes[static_cast<std::size_t>(run.length++)] = c.cursor[n];
        ++n;
    }
    return n;
}

// After Append: the run stopped at the end of a chunk that is not the last
// one, so it may go on in the next chunk.
template <class Call>
inline bool Continues(const Call& c, int n) {
    return c.cursor[n] == 0 && !c.context->lastChunk && !RunFull(Pending(c));
}

// Gives back the trailing bytes that `keep` rejects, among the last `n`
// appended; returns how many were given back.
template <class Call, class Keep>
int GiveBack(const Call& c, int n, Keep keep) {
    PendingRun& run = Pending(c);
    int given = 0;
    while (given < n && run.length > 0 && !keep(run.bytes[static_cast<std::size_t>(run.length - 1)])) {
        --run.length;
        ++given;
    }
    return given;
}

// Writes the pending run in stored order, or reversed, and empties it.
template <class Call>
inline void WriteInOrder(const Call& c) {
    PendingRun& run = Pending(c);
    for (int i = 0; i < run.length; ++i) c.out->Put(run.bytes[static_cast<std::size_t>(i)]);
    run.Clear();
}

template <class Call>
inline void WriteReversed(const Call& c) {
    PendingRun& run = Pending(c);
    for (int i = run.length; i > 0; --i) c.out->Put(run.bytes[static_cast<std::size_t>(i - 1)]);
    run.Clear();
}

// Writes the pending run in stored order as two-byte cells, each byte followed
// by `attribute`, and empties it. The output record holds a full run so
// written.
template <class Call>
inline void WriteAsCells(const Call& c, Byte attribute) {
    static_assert(2 * (PendingRun::kCapacity - 1) < OutputRecord::kCapacity);
    PendingRun& run = Pending(c);
    for (int i = 0; i < run.length; ++i) {
        c.out->Put({run.bytes[static_cast<std::size_t>(i)], attribute});
    }
    run.Clear();
}

// Where a Latin run into Zarnegar import text starts: at an ASCII letter or
// digit or one of "[]{}", and at the space or ASCII sign before a letter or
// digit, so that "<area>" goes into the Latin text whole (a "<" left outside
// it reads back as a guillemet). The bytes below 20 are the codings' own marks
// and signs, never part of Latin text; but a 0 byte in the text starts a run,
// which consumes it without output.
template <class Call>
inline bool StartsZarnegarLatinRun(const Call& c) {
    const auto letterOrDigit = [](Byte b) { return IsAsciiLetter(b) || IsAsciiDigit(b); };
    const Byte b = c.cur();
    return b == 0 || letterOrDigit(b) || b == '[' || b == ']' || b == '{' || b == '}' ||
           (IsAsciiText(b) && letterOrDigit(c.next1));
}

// Outside Latin text the readers of import text take "<" and ">", and a
// doubled parenthesis, for the guillemets. So a byte that the converter's
// `map` writes as "<" or ">", or as a parenthesis that the next byte's would
// double (as in "))", or "(«" where the guillemet is written "(("), goes in as
// Latin text, where it is read as it stands. (Such text came back with
// guillemets in place of the brackets.) The source's own guillemets are
// written before this rule is tried.
template <class Call>
inline RuleResult ZarnegarSignAsLatin(const Call& c, const ByteMap& map) {
    const Byte written = map[c.cur()];
    const bool doubled =
        (written == '(' || written == ')') && c.next1 != 0 && map[c.next1] == written;
    if (written != '<' && written != '>' && !doubled) return std::nullopt;
    c.out->Put({'/', 'L', 'a', 't', '/', written, '/', 'F', 'a', 'r', '/'});
    return 1;
}

// The Latin run into Zarnegar import text, called when the converter's start
// test holds at `cur`. The run takes printable ASCII only: a byte below 20 is a
// mark or sign of the source coding, which its map writes outside the Latin
// text (inside it, the readers of import text would take it for a byte of
// another coding). A run with a Latin letter (or one of "[]{}") is written
// in reading order, as every coding that writes import text stores it, between
// the switches "/Lat/" and "/Far/", after giving back its trailing spaces and
// `closing` bracket, which belong to the Persian text around it. A run without
// a letter (a number) stays Persian text and goes through the map byte by byte.
template <class Call>
inline int ZarnegarLatinRun(const Call& c, const ByteMap& map, Byte closing) {
    PendingRun& run = Pending(c);
    const int before = run.length;
    const int n = Append(c, IsAsciiText);
    if (n == 0) return 1;  // a 0 byte in the text: nothing to write
    if (Continues(c, n)) return n;
    const bool latin = before > 0 || std::any_of(run.bytes.begin() + before, run.bytes.begin() + run.length,
                                                 [](Byte b) {
                                                     return IsAsciiLetter(b) || b == '[' || b == ']' ||
                                                            b == '{' || b == '}';
                                                 });
    if (!latin) {
        for (int i = 0; i < run.length; ++i) {
            // An entry 00 drops its byte, not the rest of the run.
            if (const Byte b = map[run.bytes[static_cast<std::size_t>(i)]]) c.out->Put(b);
        }
        run.Clear();
        return n;
    }
    const int given = GiveBack(c, n, [closing](Byte b) { return b != 0x20 && b != closing; });
    c.out->Put({'/', 'L', 'a', 't', '/'});
    WriteInOrder(c);
    c.out->Put({'/', 'F', 'a', 'r', '/'});
    return n - given;
}

}  // namespace dalu::runs
