// What one character or field of a Zarnegar document body becomes in halvocon's HTML: bytes of
// code page 1256, numeric character references, or nothing, and how many codes it takes. The
// converter decides where the bytes go (see document_converter.h).
#pragma once

#include <array>
#include <span>
#include <string>

#include "converters/byte_map.h"
#include "halvocon/option_set.h"

namespace dalu {

// The kind of the selected font decides what a character code means.
enum class FontKind {
    Persian,
    Latin,
    Symbol,  // SMB, ESY and DGB: characters stand for whole phrases
};

// The codes around the position: the current code and those after it, and the codes before
// it (nearest last). A left-to-right paragraph stores a Persian run turned round, so there the
// code that follows a letter in reading order is the one stored before it.
struct CodeWindow {
    std::span<const Byte> ahead;
    std::span<const Byte> behind;
};

struct MappingState {
    FontKind font = FontKind::Persian;
    bool rightToLeft = true;
    // A Latin font selected for more than one character: its brackets are not mirrored.
    bool longLatinRun = false;
};

// Maps the character at ahead[0] (a byte 1F-26 or 28-FF) and appends its output to `out`.
// Returns the number of codes it took: 1, or more for a number, a letter with its vowel sign,
// hamza or madda, or a lam-alef with its madda or hamza. A number is taken whole: the caller
// gives the window up to the code after the number's last digit (or up to the end of the body).
int MapCharacter(const CodeWindow& codes, const MappingState& state, std::string& out);

// Whether a code continues a Persian number (the digits, and E5 for zero).
constexpr bool IsNumberCode(Byte code) { return (code >= '0' && code <= '9') || code == 0xE5; }

// What the fields write with.
struct FieldContext {
    const OptionSet& options;
    std::array<int, 10>& counters;
    int& annotationNumber;
    bool inAnnotationArea = false;
};

// Maps a field: 03 time, 04 date, 0C page number (the annotation number inside an annotation
// area), 19 counter `counter`. Appends its output to `out`; a counter or annotation number
// that is written then counts on.
void MapField(Byte code, int counter, const MappingState& state, FieldContext& context,
              std::string& out);

}  // namespace dalu
