// Every converter, described once: its id and code, the codings it converts between, how the
// driver runs it, and its character converter with the probe that finds its plain bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "converters/apple_converters.h"
#include "converters/converter.h"
#include "converters/converter_ids.h"
#include "converters/converter_kinds.h"
#include "converters/logical_converters.h"
#include "converters/mls_converters.h"
#include "converters/shaping_converters.h"
#include "converters/table_converters.h"
#include "converters/zarnegar_source_converters.h"

namespace dalu {

// How the driver treats a converter's files, beside the loop over its positions.
struct ConverterHandling {
    Route route = Route::PerPosition;
    OutputHeaderKind header = OutputHeaderKind::None;
    // The converter reads Zarnegar documents as well as import text: the driver looks for a
    // document's header and starts at its text (block mode only).
    bool readsZarnegarDocuments = false;
    // What the bytes before the start of a line read as in line mode: spaces, but 0 for the
    // MLS cells, whose neighbours past the text are 0.
    Byte beforeStartOfLine = 0x20;
    // In line mode, each line starts from the state word the line before left (a "/Lat/"
    // stretch of Zarnegar import text runs on over line ends); otherwise from the run's first.
    bool stateCrossesLines = false;
};

// The handlings that occur.
inline constexpr ConverterHandling kPerPosition{};
inline constexpr ConverterHandling kIntoImportText{Route::PerPosition, OutputHeaderKind::FarSwitch};
inline constexpr ConverterHandling kIntoMls{Route::PerPosition, OutputHeaderKind::Mls};
inline constexpr ConverterHandling kOutOfZarnegar{Route::PerPosition, OutputHeaderKind::None, true,
                                                  0x20, true};
inline constexpr ConverterHandling kOutOfMls{Route::MlsSource, OutputHeaderKind::None, false, 0x00};
inline constexpr ConverterHandling kZarnegarWriter{Route::ZarnegarWriter};
inline constexpr ConverterHandling kCopy{Route::Copy};
inline constexpr ConverterHandling kUnicode{Route::Unicode};

struct ConverterDescriptor {
    ConverterId id = NoConverter;
    // Its name in batch scripts (the aliases are in the registry's code table).
    std::string_view code;
    EncodingIndex source = kNoCoding;
    EncodingIndex target = kNoCoding;
    ConverterHandling handling;
    // The character converter; the whole-file routes that convert no position have none.
    ConverterFn convert = nullptr;
    // The same converter compiled for the probe that finds its plain bytes;
    // without it the converter has none.
    ProbeFn probe = nullptr;
    // For a converter that also reads Zarnegar documents: its document variant for the probe.
    ProbeFn documentProbe = nullptr;
};

// Every converter by its id. The driver compiles its chunk loop once for each character
// converter.
inline constexpr ConverterDescriptor kConverterDescriptors[] = {
    // The table converters.
    {kE2I,        "E2I",   kErab,       kIranSystem, kPerPosition,    ConvertE2I<ConverterCall>, ConvertE2I<ProbeCall>},
    {kE2K,        "E2K",   kErab,       kKateb,      kPerPosition,    ConvertE2K<ConverterCall>, ConvertE2K<ProbeCall>},
    {kE2D,        "E2D",   kErab,       kDalu,       kPerPosition,    ConvertE2D<ConverterCall>, ConvertE2D<ProbeCall>},
    {kE2D2,       "E2D2",  kErab,       kDalu2,      kPerPosition,    ConvertE2D2<ConverterCall>, ConvertE2D2<ProbeCall>},
    {kE2S,        "E2S",   kErab,       kSayeh,      kPerPosition,    ConvertE2S<ConverterCall>, ConvertE2S<ProbeCall>},
    {kI2E,        "I2E",   kIranSystem, kErab,       kPerPosition,    ConvertI2E<ConverterCall>, ConvertI2E<ProbeCall>},
    {kI2K,        "I2K",   kIranSystem, kKateb,      kPerPosition,    ConvertI2K<ConverterCall>, ConvertI2K<ProbeCall>},
    {kI2D,        "I2D",   kIranSystem, kDalu,       kPerPosition,    ConvertI2D<ConverterCall>, ConvertI2D<ProbeCall>},
    {kI2D2,       "I2D2",  kIranSystem, kDalu2,      kPerPosition,    ConvertI2D2<ConverterCall>, ConvertI2D2<ProbeCall>},
    {kI2S,        "I2S",   kIranSystem, kSayeh,      kPerPosition,    ConvertI2S<ConverterCall>, ConvertI2S<ProbeCall>},
    {kK2E,        "K2E",   kKateb,      kErab,       kPerPosition,    ConvertK2E<ConverterCall>, ConvertK2E<ProbeCall>},
    {kK2I,        "K2I",   kKateb,      kIranSystem, kPerPosition,    ConvertK2I<ConverterCall>, ConvertK2I<ProbeCall>},
    {kK2D,        "K2D",   kKateb,      kDalu,       kPerPosition,    ConvertK2D<ConverterCall>, ConvertK2D<ProbeCall>},
    {kK2D2,       "K2D2",  kKateb,      kDalu2,      kPerPosition,    ConvertK2D2<ConverterCall>, ConvertK2D2<ProbeCall>},
    {kK2S,        "K2S",   kKateb,      kSayeh,      kPerPosition,    ConvertK2S<ConverterCall>, ConvertK2S<ProbeCall>},
    {kD2I,        "D2I",   kDalu,       kIranSystem, kPerPosition,    ConvertD2I<ConverterCall>, ConvertD2I<ProbeCall>},
    {kD2K,        "D2K",   kDalu,       kKateb,      kPerPosition,    ConvertD2K<ConverterCall>, ConvertD2K<ProbeCall>},
    {kD2D2,       "D2D2",  kDalu,       kDalu2,      kPerPosition,    ConvertD2D2<ConverterCall>, ConvertD2D2<ProbeCall>},
    {kD2S,        "D2S",   kDalu,       kSayeh,      kPerPosition,    ConvertD2S<ConverterCall>, ConvertD2S<ProbeCall>},
    {kD22E,       "D22E",  kDalu2,      kErab,       kPerPosition,    ConvertD22E<ConverterCall>, ConvertD22E<ProbeCall>},
    {kD22I,       "D22I",  kDalu2,      kIranSystem, kPerPosition,    ConvertD22I<ConverterCall>, ConvertD22I<ProbeCall>},
    {kD22K,       "D22K",  kDalu2,      kKateb,      kPerPosition,    ConvertD22K<ConverterCall>, ConvertD22K<ProbeCall>},
    {kD22D,       "D22D",  kDalu2,      kDalu,       kPerPosition,    ConvertD22D<ConverterCall>, ConvertD22D<ProbeCall>},
    {kD22S,       "D22S",  kDalu2,      kSayeh,      kPerPosition,    ConvertD22S<ConverterCall>, ConvertD22S<ProbeCall>},
    {kS2E,        "S2E",   kSayeh,      kErab,       kPerPosition,    ConvertS2E<ConverterCall>, ConvertS2E<ProbeCall>},
    {kS2I,        "S2I",   kSayeh,      kIranSystem, kPerPosition,    ConvertS2I<ConverterCall>, ConvertS2I<ProbeCall>},
    {kS2K,        "S2K",   kSayeh,      kKateb,      kPerPosition,    ConvertS2K<ConverterCall>, ConvertS2K<ProbeCall>},
    {kS2D,        "S2D",   kSayeh,      kDalu,       kPerPosition,    ConvertS2D<ConverterCall>, ConvertS2D<ProbeCall>},
    {kS2D2,       "S2D2",  kSayeh,      kDalu2,      kPerPosition,    ConvertS2D2<ConverterCall>, ConvertS2D2<ProbeCall>},
    // The shaping and logical converters. D22Z's function writes import text; its route, the
    // Zarnegar writer, also writes whole documents.
    {kA2D2,       "A2D2",  kArabicWin,  kDalu2,      kPerPosition,    ConvertA2D2<ConverterCall>, ConvertA2D2<ProbeCall>},
    {kW72D2,      "W72D2", kWord7,      kDalu2,      kPerPosition,    ConvertW72D2<ConverterCall>, ConvertW72D2<ProbeCall>},
    {kW2D2,       "W2D2",  kWord6,      kDalu2,      kPerPosition,    ConvertW2D2<ConverterCall>, ConvertW2D2<ProbeCall>},
    {kA2D,        "A2D",   kArabicWin,  kDalu,       kPerPosition,    ConvertA2D<ConverterCall>, ConvertA2D<ProbeCall>},
    {kW2D,        "W2D",   kWord6,      kDalu,       kPerPosition,    ConvertW2D<ConverterCall>, ConvertW2D<ProbeCall>},
    {kW2S,        "W2S",   kWord6,      kSayeh,      kPerPosition,    ConvertW2S<ConverterCall>, ConvertW2S<ProbeCall>},
    {kD22A,       "D22A",  kDalu2,      kArabicWin,  kPerPosition,    ConvertD22A<ConverterCall>, ConvertD22A<ProbeCall>},
    {kD22W,       "D22W",  kDalu2,      kWord6,      kPerPosition,    ConvertD22W<ConverterCall>, ConvertD22W<ProbeCall>},
    {kD22W7,      "D22W7", kDalu2,      kWord7,      kPerPosition,    ConvertD22W7<ConverterCall>, ConvertD22W7<ProbeCall>},
    {kD2W,        "D2W",   kDalu,       kWord6,      kPerPosition,    ConvertD2W<ConverterCall>, ConvertD2W<ProbeCall>},
    {kE2W,        "E2W",   kErab,       kWord6,      kPerPosition,    ConvertE2W<ConverterCall>, ConvertE2W<ProbeCall>},
    {kS2W,        "S2W",   kSayeh,      kWord6,      kPerPosition,    ConvertS2W<ConverterCall>, ConvertS2W<ProbeCall>},
    {kE2Z,        "E2Z",   kErab,       kZarnegar,   kIntoImportText, ConvertE2Z<ConverterCall>, ConvertE2Z<ProbeCall>},
    {kD2Z,        "D2Z",   kDalu,       kZarnegar,   kIntoImportText, ConvertD2Z<ConverterCall>, ConvertD2Z<ProbeCall>},
    {kS2Z,        "S2Z",   kSayeh,      kZarnegar,   kIntoImportText, ConvertS2Z<ConverterCall>, ConvertS2Z<ProbeCall>},
    {kD22Z,       "D22Z",  kDalu2,      kZarnegar,   kZarnegarWriter, ConvertD22Z<ConverterCall>, ConvertD22Z<ProbeCall>},
    // The Apple converters and Dalu2 into MLS.
    {kAP2D2,      "AP2D2", kApple,      kDalu2,      kPerPosition,    ConvertAP2D2<ConverterCall>, ConvertAP2D2<ProbeCall>},
    {kAP2Z,       "AP2Z",  kApple,      kZarnegar,   kIntoImportText, ConvertAP2Z<ConverterCall>, ConvertAP2Z<ProbeCall>},
    {kD22AP,      "D22AP", kDalu2,      kApple,      kPerPosition,    ConvertD22AP<ConverterCall>, ConvertD22AP<ProbeCall>},
    {kD22M,       "D22M",  kDalu2,      kMls,        kIntoMls,        ConvertD22M<ConverterCall>, ConvertD22M<ProbeCall>},
    // The Zarnegar-source converters, with a probe for import text and one for documents.
    {kZ2E,        "Z2E",   kZarnegar,   kErab,       kOutOfZarnegar,  ConvertZ2E<ConverterCall>, ConvertZ2E<ProbeCall>, ProbeZ2EDocument},
    {kZ2I,        "Z2I",   kZarnegar,   kIranSystem, kOutOfZarnegar,  ConvertZ2I<ConverterCall>, ConvertZ2I<ProbeCall>, ProbeZ2IDocument},
    {kZ2D,        "Z2D",   kZarnegar,   kDalu,       kOutOfZarnegar,  ConvertZ2D<ConverterCall>, ConvertZ2D<ProbeCall>, ProbeZ2DDocument},
    {kZ2D2,       "Z2D2",  kZarnegar,   kDalu2,      kOutOfZarnegar,  ConvertZ2D2<ConverterCall>, ConvertZ2D2<ProbeCall>, ProbeZ2D2Document},
    {kZ2S,        "Z2S",   kZarnegar,   kSayeh,      kOutOfZarnegar,  ConvertZ2S<ConverterCall>, ConvertZ2S<ProbeCall>, ProbeZ2SDocument},
    // The MLS source, without a probe: it reads a whole cell a call, and is called at every
    // position.
    {kM2D2,       "M2D2",  kMls,        kDalu2,      kOutOfMls,       MlsCellConverter},
    // The whole-file routes without a character converter.
    {NoConverter, "",      kNoCoding,   kNoCoding,   kCopy},
    {kA2U,        "A2U",   kArabicWin,  kUtf8,       kUnicode},
    {kU2A,        "U2A",   kUtf8,       kArabicWin,  kUnicode},
    {kU2D2,       "U2D2",  kUtf8,       kDalu2,      kUnicode},
    {kD22U,       "D22U",  kDalu2,      kUtf8,       kUnicode},
};

// Whether a converter's route converts positions, and so has a character converter (the
// engine tests check that each such row names one). Asked of the route, not of the function:
// a function's address is not a constant in every build (the sanitizers' builds among them).
constexpr bool HasCharacterConverter(const ConverterDescriptor& d) {
    const Route route = d.handling.route;
    return route == Route::PerPosition || route == Route::MlsSource ||
           route == Route::ZarnegarWriter;
}

namespace detail {

constexpr bool DescriptorIdsAreUnique() {
    for (std::size_t i = 0; i < std::size(kConverterDescriptors); ++i) {
        const ConverterId id = kConverterDescriptors[i].id;
        if (id < 0 || id > kMaxConverterId) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kConverterDescriptors[j].id == id) return false;
        }
    }
    return true;
}

static_assert(DescriptorIdsAreUnique(), "every converter id is described once, within the range");

// Where each id's row is, -1 for an id without one.
inline constexpr auto kDescriptorIndex = [] {
    std::array<int, kMaxConverterId + 1> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(kConverterDescriptors); ++i) {
        index[static_cast<std::size_t>(kConverterDescriptors[i].id)] = static_cast<int>(i);
    }
    return index;
}();

constexpr std::size_t CountCharacterConverters() {
    std::size_t n = 0;
    for (const ConverterDescriptor& d : kConverterDescriptors) n += HasCharacterConverter(d) ? 1 : 0;
    return n;
}

}  // namespace detail

// Where an id's row is in kConverterDescriptors, or -1 when no converter has it. The checks made
// while compiling go by the index: an address is no constant in every build.
constexpr int DescriptorIndex(ConverterId id) {
    if (id < 0 || id > kMaxConverterId) return -1;
    return detail::kDescriptorIndex[static_cast<std::size_t>(id)];
}

// The description of an id, or nullptr when no converter has it.
constexpr const ConverterDescriptor* FindDescriptor(ConverterId id) {
    const int at = DescriptorIndex(id);
    return at < 0 ? nullptr : &kConverterDescriptors[at];
}

// The descriptions that have a character converter, in the table's order.
inline constexpr auto kConverters = [] {
    std::array<ConverterDescriptor, detail::CountCharacterConverters()> rows{};
    std::size_t n = 0;
    for (const ConverterDescriptor& d : kConverterDescriptors) {
        if (HasCharacterConverter(d)) rows[n++] = d;
    }
    return rows;
}();

// The character converter of an id, or nullptr when the id has none: ids that
// the registry never chooses, and the whole-file routes that convert no position.
constexpr ConverterFn FindConverter(ConverterId id) {
    const ConverterDescriptor* d = FindDescriptor(id);
    return d ? d->convert : nullptr;
}

// The probe of a converter, or nullptr when it has none.
ProbeFn FindProbe(ConverterFn convert);

}  // namespace dalu
