// The conversion driver: converts one input file into one output file with
// one converter.
//
// It reads the input in chunks (block mode) or in text lines (line mode),
// offers every position with its neighbours to the converter, collects the
// converter's output and writes it. A two-pass conversion runs two of them as
// one stream (engine/pass_chain.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "converters/converter.h"
#include "engine/registry.h"
#include "engine/zarnegar_state.h"
#include "formats/zarnegar_prologue.h"
#include "platform/file.h"
#include "platform/progress.h"
#include "platform/status.h"

namespace dalu {

// What the user chose besides the converter.
struct ConversionOptions {
    // Convert as text lines instead of as a byte stream.
    bool lineMode = false;
    // Passed unchanged to the converters that take it (the Arabic setting).
    int option = 0;
    // Initial value of the state word.
    int stateWord = 0;
    // Write format tags for Zarnegar documents.
    bool formatTags = false;
    // Collect Zarnegar annotations at the end of the output instead of inline.
    bool annotationsAtEnd = false;
    // Into code page 1256 from UTF-8: write "?" for a character the code page
    // cannot hold (and for bytes that are not UTF-8) instead of failing.
    bool replaceUnmappable = false;
};

// How the driver runs a converter id (Route::Unavailable for an id without one); the
// description of every id is in converters/dispatch.h.
Route RouteOf(ConverterId id);

// What the driver writes before the first converted byte for an id: the
// 400-byte MLS header, "/Far/" for Zarnegar import text, or nothing.
std::vector<Byte> OutputHeader(ConverterId id);

// Whether a run with this id can take place in this build; when not, the
// reason to show the user.
std::optional<std::string> UnavailableReason(ConverterId id);

// The Zarnegar writer over text in memory, where only memory can run short.
platform::Result<std::vector<Byte>> WriteZarnegarDocument(std::span<const Byte> text,
                                                          bool document);

class PlainBytes;
class NeighbourCache;
struct ConverterDescriptor;
struct ConverterHandling;

// The positions of one block-mode chunk that the converter is offered.
struct ChunkPositions {
    ConverterFn convert = nullptr;
    // The chunk, 0-terminated at `total`.
    Byte* buffer = nullptr;
    std::size_t total = 0;
    // Positions are counted from `first` (the bytes before it are context):
    // from `index` up to, not including, `count`.
    std::size_t first = 0;
    std::ptrdiff_t index = 0;
    std::ptrdiff_t count = 0;
    // The chunk ends the text.
    bool last = false;
    // The converter's plain bytes, written by table; nullptr: every position
    // goes through the converter.
    const PlainBytes* plain = nullptr;
    // What the converter wrote where its neighbours alone decided; nullptr:
    // the converter is called at every position that is not plain.
    NeighbourCache* neighbours = nullptr;
};

// Where the positions of a chunk stopped.
struct ChunkEnd {
    std::ptrdiff_t index = 0;       // the first position not converted
    std::ptrdiff_t rereadFrom = -1; // a kept run starts here: read it again in the next chunk
    bool stalled = false;           // the converter stopped consuming input
};

class OutputBuffer;

// The loop over a chunk's positions for one converter; every converter has
// one compiled for it, so that its call is direct.
using ChunkLoop = ChunkEnd (*)(const ConverterCall& window, ConverterContext& context,
                               const ChunkPositions& chunk, OutputBuffer& text);
ChunkLoop ChunkLoopFor(ConverterFn convert);

// The engine lives as long as the program: converters share state with it
// across calls (the pending Latin run, the last-chunk flag), and the driver
// resets that state at the start of every file.
class InputStream;
class ZarnegarDocumentRoute;

class ConversionEngine {
public:
    ConversionEngine() { context_.zarnegar = &zarnegar_.text; }
    // The converter context points into the engine.
    ConversionEngine(const ConversionEngine&) = delete;
    ConversionEngine& operator=(const ConversionEngine&) = delete;

    // The size of a block-mode chunk, and what a chunk keeps of its
    // neighbours: bytes before the first position as context, bytes after
    // the last as look-ahead.
    static constexpr std::size_t kChunkSize = 64 * 1024;
    static constexpr std::size_t kContextBytes = 10;
    static constexpr std::size_t kLookAheadBytes = 80;
    // The longest piece of a line that line mode reads at once, its LF
    // included.
    static constexpr std::size_t kMaxLineRead = 999;
    // A pending insertion point further into the accumulated output than this
    // is kept across a chunk end together with the bytes before it.
    static constexpr std::size_t kInsertionKeep = 22;
    // The smallest chunk from which on the output does not depend on the chunk
    // size: a kept run as long as the pending run holds, with the context
    // before it and the look-ahead after it, fits in one. A smaller chunk
    // writes such a run in parts.
    static constexpr std::size_t kWholeRunChunkSize =
        kContextBytes + PendingRun::kCapacity + kLookAheadBytes + 1;

    // How the driver goes through a file. The output is the same whatever
    // they are, from kWholeRunChunkSize on (the tests vary them to show it).
    struct Tuning {
        // Bytes read at once; at least one position more than the context
        // and the look-ahead.
        std::size_t chunkSize = kChunkSize;
        // Write runs of the converter's plain bytes by table.
        bool plainBytes = true;
        // Take what the converter wrote from the neighbour cache where its
        // byte and the two beside it decided it.
        bool neighbourCache = true;
    };
    void SetTuning(const Tuning& tuning) { tuning_ = tuning; }

    // Converts inputPath into outputPath ("-" for standard input or output).
    // The output is created or replaced.
    platform::Status ConvertFile(const std::filesystem::path& inputPath,
                                 const std::filesystem::path& outputPath, ConverterId converterId,
                                 const ConversionOptions& options,
                                 platform::Progress* progress = nullptr);

    // The per-position route with a converter of the caller's, treating the
    // files as the route of `id` does (the headers it writes, the MLS header it
    // reads), then the chunk or line loop.
    platform::Status ConvertWith(ConverterFn convert, ConverterId id,
                                 const std::filesystem::path& inputPath,
                                 const std::filesystem::path& outputPath,
                                 const ConversionOptions& options,
                                 platform::Progress* progress = nullptr);

    // The per-position, MLS and Zarnegar writer routes over files the caller has
    // opened (in memory, for instance); the caller closes them. Other routes fail.
    platform::Status ConvertStream(ConverterId id, platform::File& input, platform::File& output,
                                   const ConversionOptions& options,
                                   platform::Progress* progress = nullptr);

    // The Zarnegar writer, the route of D22Z, over open files: Dalu2 text into a document
    // (`document`) or into import text. A document is complete only when the status is ok:
    // after a failure its end record is missing.
    platform::Status WriteZarnegar(platform::File& input, platform::File& output, bool document,
                                   platform::Progress* progress = nullptr);

    // Hands one position to the converter of the id and returns the number of
    // bytes it consumed; 0 for an id without a converter. The call's context
    // is the engine's own.
    int DispatchConverter(ConverterId converterId, ConverterCall& call);

    // Converts one line (already reversed by the caller in line mode), every
    // line starting from the caller's state word.
    std::vector<Byte> ConvertLine(std::span<const Byte> line, ConverterId converterId, int option,
                                  int stateWord);
    std::vector<Byte> ConvertLine(std::span<const Byte> line, ConverterFn convert, int option,
                                  int stateWord, Byte beforeStart = 0x20);

    // The converter state shared across calls, for tests and for the routes
    // that call converters themselves.
    ConverterContext& context() { return context_; }

    // Reads the prologue of a Zarnegar document from a source just after its
    // magic "ZARNEGAR": the document's fonts, and where its text begins. The
    // Zarnegar-source converters then read the text as a document body.
    ZarnegarPrologue ReadZarnegarPrologue(ByteSource& source);

    // What the engine keeps of the Zarnegar document being converted.
    ZarnegarState& zarnegar() { return zarnegar_; }

private:
    platform::Status ConvertOpened(ConverterFn convert, const ConverterDescriptor& descriptor,
                                   platform::File& input, platform::File& output,
                                   const ConversionOptions& options,
                                   platform::Progress* progress);
    platform::Status ConvertLines(platform::File& input, platform::File& output,
                                  ConverterFn convert, const ConverterHandling& handling,
                                  const ConversionOptions& options, platform::Progress* progress);

    // What every line of a line-mode run is converted with.
    struct LineSetup {
        ConverterFn convert;
        ChunkLoop loop;
        const PlainBytes* plain;
        NeighbourCache* neighbours;
        Byte beforeStart;
        int option;
    };
    // Converts one line into `text`, starting from the state word `state` and leaving in it the
    // state word after the line; false when the converter stopped making progress.
    bool ConvertLineInto(std::vector<Byte>& line, const LineSetup& setup, int& state,
                         OutputBuffer& text);

    // The plain bytes a probe finds, none when the tuning turns them off.
    PlainBytes PlainBytesOf(ProbeFn probe) const;
    // The neighbour cache of a run with a probe, empty when the tuning turns it off.
    NeighbourCache NeighbourCacheOf(ProbeFn probe, int option) const;

    ZarnegarState zarnegar_;
    ConverterContext context_;
    Tuning tuning_;
};

}  // namespace dalu
