#include "engine/conversion_engine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <utility>

#include "converters/dispatch.h"
#include "converters/neighbour_cache.h"
#include "converters/plain_bytes.h"
#include "engine/input_stream.h"
#include "engine/output_buffer.h"
#include "engine/unicode_route.h"
#include "engine/zarnegar_control.h"
#include "engine/zarnegar_route.h"
#include "formats/mls_header.h"
#include "formats/zarnegar_writer.h"
#include "platform/text_file.h"

namespace dalu {

namespace {

using platform::Error;
using platform::File;
using platform::Result;
using platform::Status;

// A converter that keeps answering 0 at one position would hang the run; the
// converters return 0 at most once or twice in a row, after changing state.
constexpr int kMaxCallsWithoutProgress = 16;

// What a byte before the start of the text reads as in block mode.
constexpr Byte kBeforeStartOfBlocks = 0x20;

// The name of a converter in messages: its code, or its number when it has none.
std::string NameOf(const ConverterDescriptor& d) {
    return d.code.empty() ? "id " + std::to_string(d.id) : std::string(d.code);
}

// What is written before the first converted byte.
std::span<const Byte> HeaderBytes(OutputHeaderKind kind) {
    static constexpr std::array<Byte, kMlsHeaderSize> kMls = MlsHeader();
    switch (kind) {
        case OutputHeaderKind::Mls:
            return kMls;
        case OutputHeaderKind::FarSwitch:
            return kImportTextStart;
        case OutputHeaderKind::None:
            break;
    }
    return {};
}

// Writes what comes before the first converted byte.
Status WriteHeader(std::span<const Byte> header, File& output) {
    if (!output.Write(header.data(), header.size())) {
        return Error{"cannot write " + output.ErrorText()};
    }
    return {};
}

// The failure of an id that no converter has.
Error Unavailable(ConverterId id) {
    return Error{"the converter id " + std::to_string(id) + " is not available in this version"};
}

}  // namespace

std::vector<Byte> OutputHeader(ConverterId id) {
    const ConverterDescriptor* d = FindDescriptor(id);
    if (!d) return {};
    const std::span<const Byte> header = HeaderBytes(d->handling.header);
    return {header.begin(), header.end()};
}

namespace {

// A font tag in a converter's output. Only looked for while the state word is
// set, so kept out of the chunk loop.
bool HasFontTag(std::span<const Byte> bytes) {
    return std::search(bytes.begin(), bytes.end(), kFontTag.begin(), kFontTag.end()) !=
           bytes.end();
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a == "-" || b == "-") return false;
    std::error_code ec;
    return std::filesystem::exists(b, ec) && std::filesystem::equivalent(a, b, ec);
}

}  // namespace

Route RouteOf(ConverterId id) {
    const ConverterDescriptor* d = FindDescriptor(id);
    return d ? d->handling.route : Route::Unavailable;
}

std::optional<std::string> UnavailableReason(ConverterId id) {
    if (FindDescriptor(id)) return std::nullopt;
    return Unavailable(id).message;
}

ZarnegarPrologue ConversionEngine::ReadZarnegarPrologue(ByteSource& source) {
    return StartZarnegarDocument(zarnegar_, source);
}

int ConversionEngine::DispatchConverter(ConverterId converterId, ConverterCall& call) {
    const ConverterFn convert = FindConverter(converterId);
    if (!convert) return 0;
    call.context = &context_;
    return convert(call);
}

Status ConversionEngine::ConvertFile(const std::filesystem::path& inputPath,
                                     const std::filesystem::path& outputPath,
                                     ConverterId converterId, const ConversionOptions& options,
                                     platform::Progress* progress) {
    context_.Reset();
    const ConverterDescriptor* found = FindDescriptor(converterId);
    if (!found) return Unavailable(converterId);
    const ConverterDescriptor& d = *found;
    if (SameFile(inputPath, outputPath)) {
        return Error{"'" + inputPath.string() + "' and '" + outputPath.string() +
                     "' are the same file"};
    }
    switch (d.handling.route) {
        case Route::Copy:
            return platform::CopyFileBytes(inputPath, outputPath);
        case Route::ZarnegarWriter: {
            // The Zarnegar writer owns the whole output: a document, or import text.
            Result<File> input = File::Open(inputPath, File::Mode::Read);
            if (!input.ok()) return input.error();
            Result<File> output = File::Open(outputPath, File::Mode::Write);
            if (!output.ok()) return output.error();
            if (Status written = WriteZarnegar(*input, *output, options.formatTags, progress);
                !written.ok()) {
                return written;
            }
            if (!output->Close()) return Error{"cannot write " + output->ErrorText()};
            return {};
        }
        case Route::Unicode:
            return ConvertUnicodeFile(*this, inputPath, outputPath, converterId, options, progress);
        case Route::PerPosition:
        case Route::MlsSource:
        case Route::Unavailable:
            break;
    }
    return ConvertWith(d.convert, converterId, inputPath, outputPath, options, progress);
}

Status ConversionEngine::ConvertWith(ConverterFn convert, ConverterId id,
                                     const std::filesystem::path& inputPath,
                                     const std::filesystem::path& outputPath,
                                     const ConversionOptions& options,
                                     platform::Progress* progress) {
    const ConverterDescriptor* found = FindDescriptor(id);
    if (!found) return Unavailable(id);
    const ConverterDescriptor& d = *found;
    Result<File> input = File::Open(inputPath, File::Mode::Read);
    if (!input.ok()) return input.error();
    // A file that is not an MLS file fails before the output is opened, so
    // that it is neither created nor emptied.
    if (d.handling.route == Route::MlsSource) {
        if (Status checked = ReadMlsHeader(*input); !checked.ok()) return checked;
    }
    Result<File> output = File::Open(outputPath, File::Mode::Write);
    if (!output.ok()) return output.error();
    Status result = ConvertOpened(convert, d, *input, *output, options, progress);
    if (!output->Close() && result.ok()) {
        result = Error{"cannot write " + output->ErrorText()};
    }
    return result;
}

Status ConversionEngine::ConvertStream(ConverterId id, File& input, File& output,
                                       const ConversionOptions& options,
                                       platform::Progress* progress) {
    const ConverterDescriptor* found = FindDescriptor(id);
    if (!found) return Unavailable(id);
    const ConverterDescriptor& d = *found;
    const Route route = d.handling.route;
    if (route == Route::ZarnegarWriter) {
        return WriteZarnegar(input, output, options.formatTags, progress);
    }
    if (route != Route::PerPosition && route != Route::MlsSource) {
        return Error{"the converter " + NameOf(d) + " does not convert streams"};
    }
    if (route == Route::MlsSource) {
        if (Status checked = ReadMlsHeader(input); !checked.ok()) return checked;
    }
    return ConvertOpened(d.convert, d, input, output, options, progress);
}

namespace {

// Calls one fixed converter: the chunk loop compiled for it sees the call and
// can inline it.
template <ConverterFn Convert>
struct FixedConverter {
    int operator()(const ConverterCall& call, const ChunkPositions&) const { return Convert(call); }
};

// Calls the converter the chunk names.
struct AnyConverter {
    int operator()(const ConverterCall& call, const ChunkPositions& chunk) const {
        return chunk.convert(call);
    }
};

// Writes the run of plain bytes that write one byte each from `from` on, at
// most up to `end`, at `at`, by byte map; returns where the run stopped and
// moves `at` past what it wrote. Eight bytes to a round of the loop, one room
// check for them; it needs room for end - from bytes. Out of line, so that the
// run keeps its own registers.
[[gnu::noinline]] const Byte* MapPlainRun(const PlainBytes::ByteMap& map, const Byte* from,
                                          const Byte* end, Byte*& at) {
    constexpr std::ptrdiff_t kBlock = 8;
    Byte* to = at;
    const Byte* p = from;
    while (end - p >= kBlock) {
        std::ptrdiff_t i = 0;
#pragma GCC unroll 8
        for (; i < kBlock; ++i) {
            const unsigned m = map[p[i]];
            if (m > 0xFF) break;
            to[i] = static_cast<Byte>(m);
        }
        p += i;
        to += i;
        if (i != kBlock) {
            at = to;
            return p;
        }
    }
    for (; p != end; ++p) {
        const unsigned m = map[*p];
        if (m > 0xFF) break;
        *to++ = static_cast<Byte>(m);
    }
    at = to;
    return p;
}

// The steps of the chunk loop over positions. What differs between the routes through it is
// a small type, the loop's template parameter:
//
//   int Step(ConverterCall& call, const ChunkPositions& chunk, bool moreFollow)
//       converts the position the call is placed at, writing to call.out; returns the input
//       bytes it consumed, or kNeedMoreBytes: the position needs the bytes after the chunk
//       (a run kept for more text, a record cut by the chunk end);
//   int StepAsEnd(ConverterCall& call, const ChunkPositions& chunk)
//       the same, taking the text to end with the chunk's bytes;
//   kPlaces, Placing(), Place(const ConverterCall& call, int consumed, OutputBuffer& text)
//       whether the route may take the output of a call (in *call.out) itself: a document's
//       anchors, the start and end of an annotation, a piece of a paragraph record; and takes
//       it. Output it does not take is kept in the loop's buffer.

// The converter at every position, its output kept as it comes.
template <class Convert>
struct ConverterSteps {
    static constexpr bool kPlaces = false;
    ConverterContext& context;

    int Step(const ConverterCall& call, const ChunkPositions& chunk, bool moreFollow) const {
        const int pendingBefore = context.pendingLatinRun.length;
        const int r = Convert{}(call, chunk);
        if (moreFollow && context.pendingLatinRun.length > pendingBefore) [[unlikely]] {
            return KeptRun(call, chunk, pendingBefore, r);
        }
        return r;
    }

    int StepAsEnd(const ConverterCall& call, const ChunkPositions& chunk) const {
        context.lastChunk = true;
        const int r = Convert{}(call, chunk);
        context.lastChunk = false;
        return r;
    }

    // The converter keeps a run for the rest of the text. Rather than splitting it, the loop
    // reads it again at the start of the next chunk, so that it comes out as from a short file;
    // a run cut short by a 0 byte is complete where it stops.
    int KeptRun(const ConverterCall& call, const ChunkPositions& chunk, int pendingBefore,
                int consumed) const {
        context.pendingLatinRun.length = pendingBefore;
        if (call.cursor + consumed == call.bufferEnd) return kNeedMoreBytes;
        call.out->Clear();
        return StepAsEnd(call, chunk);
    }

    static bool Placing() { return false; }
    static bool Place(const ConverterCall&, int, OutputBuffer&) { return false; }
    // The plain bytes and the neighbour cache answer for every position.
    static constexpr bool TablesApplyAt(const ConverterCall&, Byte) { return true; }
};

// A Zarnegar document's positions: its control records first, hidden stretches passed over,
// the text between through the converter; the route places what the annotations write.
struct DocumentSteps {
    static constexpr bool kPlaces = true;
    ZarnegarDocumentRoute& route;

    int Step(ConverterCall& call, const ChunkPositions& chunk, bool moreFollow) const {
        Byte* const p = chunk.buffer + (call.cursor - call.bufferStart);
        return route.Step(call, chunk.convert, p, call.bufferEnd, moreFollow);
    }
    int StepAsEnd(ConverterCall& call, const ChunkPositions& chunk) const {
        return Step(call, chunk, false);
    }
    bool Placing() const { return route.Placing(); }
    bool Place(const ConverterCall& call, int, OutputBuffer& text) const {
        return route.Place(*call.out, text);
    }
    // The tables answer only where the step would call the converter on a clean context: the
    // reader reads on and takes the byte for text wherever it stands, the symbol font is off and
    // no Latin stretch waits to be written (what the document's probes stand for).
    bool TablesApplyAt(const ConverterCall& call, Byte b) const {
        return IsZarnegarTextByte(b) && route.ReadsPlainText() &&
               call.context->pendingLatinRun.empty();
    }
};

// A Zarnegar document written from Dalu2: the body coder at every position, with the
// converter's runs kept whole; each call's output is a piece for the document writer, whose
// records go into the loop's buffer as they are made.
struct DocumentWriterSteps : ConverterSteps<AnyConverter> {
    static constexpr bool kPlaces = true;
    ZarnegarDocumentWriter& writer;

    static bool Placing() { return true; }
    bool Place(const ConverterCall& call, int consumed, OutputBuffer& text) const {
        writer.Piece(call.out->Bytes(), consumed, call.cur());
        TakeWritten(writer, text);
        return true;
    }
    // The records the writer has made go into the loop's buffer.
    static void TakeWritten(ZarnegarDocumentWriter& writer, OutputBuffer& text) {
        std::vector<Byte>& written = writer.Written();
        if (written.empty()) return;
        text.Insert(written);
        written.clear();
    }
};

// Where the loop writes the next record, and how far it may, held in locals
// so that a byte a converter writes cannot be taken for either.
struct Room {
    explicit Room(OutputBuffer& text) : at(text.Room()), end(text.RoomEnd()) {}
    Byte* at;
    const Byte* end;
};

// A position that needs the bytes after the chunk is offered again at the start of the next
// one, with the context before it; one at the very start of the text or of the chunk would
// find no more there, and is taken as it is.
bool ReadAgainInNextChunk(const ChunkPositions& chunk, std::size_t p) {
    return p > chunk.first && p >= ConversionEngine::kContextBytes;
}

// A call that consumed nothing but wrote output after a font tag: its output goes in at the
// pending insertion point.
[[gnu::noinline]] void KeepAtInsertionPoint(OutputBuffer& text, const OutputRecord& out,
                                            Room& room) {
    text.KeepUpTo(room.at);
    text.KeepAtInsertionPoint(out.size());
    room = Room(text);
}

// A font tag in a converter's output, just kept: the text after it goes in at its end, until a
// call that consumes nothing puts it there.
[[gnu::noinline]] void MarkInsertionPointAfterFontTag(OutputBuffer& text,
                                                      std::span<const Byte> written, Room& room) {
    if (!HasFontTag(written)) return;
    text.KeepUpTo(room.at);
    text.insertAt = text.size();
}

// Offers the output of a call to a route that places output itself; true when it took it.
// Output it leaves is kept where the call wrote it, at the room.
template <class Steps>
bool PlacedByRoute(Steps& steps, const ConverterCall& call, int consumed, OutputBuffer& text,
                   Room& room) {
    if constexpr (!Steps::kPlaces) {
        return false;
    } else {
        if (!steps.Placing()) return false;
        text.KeepUpTo(room.at);
        const bool placed = steps.Place(call, consumed, text);
        room = Room(text);
        return placed;
    }
}

// Offers the positions of a chunk, one after another, to the route's steps and keeps what they
// write in `text`. Runs of the converter's plain bytes, when the chunk has them, are written by
// table without a step.
template <class Steps>
[[gnu::flatten]] ChunkEnd ConvertChunk(Steps& steps, const ConverterCall& window,
                                       const ChunkPositions& chunk, OutputBuffer& text) {
    // The window and the record are the loop's own, so that the compiler
    // need keep only what the converter reads.
    ConverterCall call = window;
    OutputRecord out;
    call.out = &out;
    // Held in locals: a byte the converter writes could otherwise be any of them.
    const std::size_t first = chunk.first;
    const std::ptrdiff_t count = chunk.count;
    const bool last = chunk.last;
    const PlainBytes* const plain = chunk.plain;
    NeighbourCache* const neighbours = chunk.neighbours;
    const Byte* const positions = chunk.buffer + first;
    std::ptrdiff_t index = chunk.index;
    int callsWithoutProgress = 0;
    // The position the window was last placed at.
    const Byte* placedAt = nullptr;
    Room room(text);
    // The plain bytes under the state word last seen.
    int tablesState = *call.state;
    const PlainBytes::Table* table = plain ? plain->ForState(tablesState) : nullptr;
    const PlainBytes::ByteMap* map = plain ? plain->MapForState(tablesState) : nullptr;
    while (index < count) {
        if (static_cast<std::size_t>(room.end - room.at) < OutputRecord::kCapacity) [[unlikely]] {
            text.KeepUpTo(room.at);
            room = Room(text);
        }
        // A plain byte is not affected by the state word's changes that
        // the converter made before it: the tables are those of the state
        // word now.
        if (*call.state != tablesState) {
            tablesState = *call.state;
            table = plain ? plain->ForState(tablesState) : nullptr;
            map = plain ? plain->MapForState(tablesState) : nullptr;
        }
        bool tables = steps.TablesApplyAt(call, positions[index]);
        if (const unsigned m = map && tables ? (*map)[positions[index]] : PlainBytes::kNotPlain;
            m == PlainBytes::kFromTable) {
            // A plain byte that writes none or several bytes, from its entry
            // (the room holds a record).
            const PlainBytes::Entry& entry = (*table)[positions[index]];
            std::memcpy(room.at, entry.bytes.data(), PlainBytes::kMaxOutput);
            room.at += entry.length;
            ++index;
            callsWithoutProgress = 0;
            continue;
        } else if (m != PlainBytes::kNotPlain) {
            const Byte* const from = positions + index;
            const Byte* const end = from + std::min(count - index, room.end - room.at);
            const Byte* const stop = MapPlainRun(*map, from, end, room.at);
            index += stop - from;
            callsWithoutProgress = 0;
            if (stop == end || (*map)[*stop] != PlainBytes::kNotPlain) continue;
            tables = steps.TablesApplyAt(call, *stop);
        }
        const std::size_t p = first + static_cast<std::size_t>(index);
        if (neighbours && tables) {
            // What the byte and its two neighbours decided, without a call.
            const Byte* const here = positions + index;
            if (const NeighbourCache::Entry* known = neighbours->Find(
                    p >= 1 ? here[-1] : call.beforeStart, *here, here[1], *call.state)) {
                std::memcpy(room.at, known->bytes.data(), NeighbourCache::kMaxOutput);
                *call.state = known->stateAfter;
                index += known->consumed;
                callsWithoutProgress = 0;
                room.at += known->length;
                if (known->length >= kFontTag.size() && *call.state != 0) [[unlikely]] {
                    MarkInsertionPointAfterFontTag(text, {room.at - known->length, known->length},
                                                   room);
                }
                continue;
            }
        }
        // Most calls consume one byte: the window then slides on from there.
        if (placedAt && placedAt + 1 == positions + index && call.next1 != 0) {
            StepOn(call);
        } else {
            PlaceAt(call, p);
        }
        placedAt = call.cursor;
        out.WriteInto(room.at);
        int r = steps.Step(call, chunk, !last);
        if (r == kNeedMoreBytes) [[unlikely]] {
            if (ReadAgainInNextChunk(chunk, p)) {
                text.KeepUpTo(room.at);
                return {index, index, false};
            }
            out.Clear();
            r = steps.StepAsEnd(call, chunk);
        }
        if (r <= 0) [[unlikely]] {
            // A step that keeps answering 0 at one position would hang the run.
            if (r < 0 || ++callsWithoutProgress > kMaxCallsWithoutProgress) {
                text.KeepUpTo(room.at);
                return {index, -1, true};
            }
        } else {
            callsWithoutProgress = 0;
        }
        index += r;
        if (r == 0 && text.insertAt > 0 && !out.empty()) [[unlikely]] {
            KeepAtInsertionPoint(text, out, room);
        } else if (!PlacedByRoute(steps, call, r, text, room)) {
            room.at += out.size();
            if (*call.state != 0) [[unlikely]] {
                MarkInsertionPointAfterFontTag(text, {room.at - out.size(), out.size()}, room);
            }
        }
    }
    text.KeepUpTo(room.at);
    return {index, -1, false};
}

// The chunk loop of a converter on the plain route.
template <class Convert>
ChunkEnd ConvertChunkWith(const ConverterCall& window, ConverterContext& context,
                          const ChunkPositions& chunk, OutputBuffer& text) {
    ConverterSteps<Convert> steps{context};
    return ConvertChunk(steps, window, chunk, text);
}

template <std::size_t... I>
constexpr auto FixedChunkLoops(std::index_sequence<I...>) {
    return std::array<std::pair<ConverterFn, ChunkLoop>, sizeof...(I)>{
        {{kConverters[I].convert, &ConvertChunkWith<FixedConverter<kConverters[I].convert>>}...}};
}

constexpr auto kFixedChunkLoops =
    FixedChunkLoops(std::make_index_sequence<std::size(kConverters)>());

// How much of the converted text a chunk end writes out: all of it, or, with an
// insertion point pending further in than the keep, the bytes up to that many
// before it, which stay behind with the point (moved to the front). A point
// closer to the start is given up.
std::size_t WrittenAtChunkEnd(std::size_t size, std::size_t& insertAt) {
    constexpr std::size_t kKeep = ConversionEngine::kInsertionKeep;
    if (insertAt > kKeep) {
        const std::size_t n = insertAt - kKeep;
        insertAt = kKeep;
        return n;
    }
    insertAt = 0;
    return size;
}

// What a block-mode run does besides the positions: the chunk loop it runs, and where its
// converted text goes. Each provides Chunk (the loop over one chunk), EndOfText (output due
// at the end of the text), TakesFlush (a chunk end's flush that the route makes itself), Write,
// Finish (the end of the run, after the last write) and ErrorText (why a write failed).

// Text written to the output file as it is.
struct FileBlocks {
    File& output;

    static void EndOfText(ConverterCall&, OutputBuffer&) {}
    static bool TakesFlush(OutputBuffer&) { return false; }
    bool Write(std::span<const Byte> bytes) const {
        return output.Write(bytes.data(), bytes.size());
    }
    static bool Finish() { return true; }
    std::string ErrorText() const { return output.ErrorText(); }
};

// Plain text: the converter's own loop.
struct PlainBlocks : FileBlocks {
    ChunkLoop loop;

    ChunkEnd Chunk(const ConverterCall& call, ConverterContext& context,
                   const ChunkPositions& chunk, OutputBuffer& text) const {
        return loop(call, context, chunk, text);
    }
};

// A Zarnegar document: its route steps the positions and places the text among the
// annotations.
struct DocumentBlocks {
    ZarnegarDocumentRoute& route;

    ChunkEnd Chunk(const ConverterCall& call, ConverterContext&, const ChunkPositions& chunk,
                   OutputBuffer& text) const {
        DocumentSteps steps{route};
        return ConvertChunk(steps, call, chunk, text);
    }
    void EndOfText(ConverterCall& call, OutputBuffer& text) const { route.EndOfText(call, text); }
    // While an annotation body is open, the route decides.
    bool TakesFlush(OutputBuffer& text) const { return route.FlushAtChunkEnd(text); }
    bool Write(std::span<const Byte> bytes) const { return route.Write(bytes); }
    // A document ends with the block of its annotations.
    bool Finish() const { return route.Finish(); }
    std::string ErrorText() const { return route.ErrorText(); }
};

// A Zarnegar document written from Dalu2: the records as the writer makes them, and at the end
// of the text the last paragraph and the end record.
struct DocumentWriterBlocks : FileBlocks {
    ZarnegarDocumentWriter& writer;

    ChunkEnd Chunk(const ConverterCall& call, ConverterContext& context,
                   const ChunkPositions& chunk, OutputBuffer& text) const {
        DocumentWriterSteps steps{{context}, writer};
        return ConvertChunk(steps, call, chunk, text);
    }
    void EndOfText(ConverterCall&, OutputBuffer& text) const {
        writer.End();
        DocumentWriterSteps::TakeWritten(writer, text);
    }
};

// What a block-mode run converts with.
struct BlockSetup {
    ConverterFn convert;
    // The converter's plain bytes and neighbour cache; nullptr: every position is stepped.
    const PlainBytes* plain;
    NeighbourCache* neighbours;
    // What a byte before the start of the text reads as.
    Byte beforeStart;
    int option;
    int stateWord;
    std::size_t chunkSize;
};

// The block-mode run: reads chunks of the input, keeping kContextBytes before the first
// position of each and kLookAheadBytes after its last, carries what is left over into the next,
// and hands each to the route's chunk loop.
template <class Blocks>
Status ConvertBlocks(InputStream& input, const Blocks& blocks, ConverterContext& context,
                     const BlockSetup& setup, platform::Progress* progress) {
    constexpr std::size_t kContextBytes = ConversionEngine::kContextBytes;
    constexpr std::size_t kLookAheadBytes = ConversionEngine::kLookAheadBytes;
    const std::size_t chunkSize =
        std::max(setup.chunkSize, kContextBytes + kLookAheadBytes + 1);
    // The chunk, with room for the terminating 0 that ends it for the
    // converters.
    std::vector<Byte> buffer(chunkSize + 1);
    OutputRecord out;
    // Converted text not yet written, with a pending insertion point.
    OutputBuffer text;
    int state = setup.stateWord;

    if (progress) {
        const auto size = input.Size();
        progress->SetRange(
            size ? static_cast<int>(*size / (chunkSize - kLookAheadBytes - kContextBytes) + 1) : 0);
    }

    // Writes the converted text; at a chunk end, a pending insertion point stays behind with
    // the bytes just before it.
    auto flush = [&](bool keepInsertionPoint) {
        const std::size_t n =
            keepInsertionPoint ? WrittenAtChunkEnd(text.size(), text.insertAt) : text.size();
        const bool ok = blocks.Write(text.Bytes().first(n));
        text.DropFront(n);
        return ok;
    };
    auto writeFailed = [&] { return Error{"cannot write " + blocks.ErrorText()}; };

    ConverterCall call;
    call.bufferStart = buffer.data();
    call.beforeStart = setup.beforeStart;
    call.out = &out;
    call.state = &state;
    call.option = setup.option;
    call.context = &context;

    std::size_t carry = 0;  // bytes at the start of the buffer kept from the last chunk
    std::size_t skip = 0;   // positions a converter consumed beyond the last chunk
    for (;;) {
        const std::size_t want = chunkSize - carry;
        const std::size_t n = input.Read(buffer.data() + carry, want);
        if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
        const bool last = n < want || input.AtEnd();
        if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
        const std::size_t total = carry + n;
        buffer[total] = 0;
        call.bufferEnd = buffer.data() + total;

        // After the first chunk the first bytes are only context; before the
        // last, the last bytes are only look-ahead.
        ChunkPositions chunk;
        chunk.convert = setup.convert;
        chunk.buffer = buffer.data();
        chunk.first = carry > 0 ? kContextBytes : 0;
        chunk.index = static_cast<std::ptrdiff_t>(skip);
        chunk.count = static_cast<std::ptrdiff_t>(total - chunk.first);
        chunk.total = total;
        chunk.last = last;
        chunk.plain = setup.plain;
        chunk.neighbours = setup.neighbours;
        std::ptrdiff_t lookAhead = 0;
        if (!last) {
            chunk.count -= static_cast<std::ptrdiff_t>(kLookAheadBytes);
            lookAhead = static_cast<std::ptrdiff_t>(kLookAheadBytes);
        }
        if (progress) progress->Step();
        if (last) context.lastChunk = true;
        skip = 0;

        const ChunkEnd end = blocks.Chunk(call, context, chunk, text);
        if (end.stalled) return Error{"internal error: a converter made no progress"};

        if (last) blocks.EndOfText(call, text);
        if (!blocks.TakesFlush(text) && !flush(true)) return writeFailed();

        if (last) break;
        // Move the unconverted look-ahead and the context before it to the
        // start of the buffer; a converter that consumed beyond the buffer
        // has its overrun skipped in the next chunk instead.
        const std::ptrdiff_t index = end.rereadFrom >= 0 ? end.rereadFrom : end.index;
        const std::ptrdiff_t newCarry = lookAhead + (chunk.count - index);
        if (newCarry > 0) {
            const std::size_t from = chunk.first + static_cast<std::size_t>(index) - kContextBytes;
            const std::size_t keep = static_cast<std::size_t>(newCarry) + kContextBytes;
            std::memmove(buffer.data(), buffer.data() + from, keep);
            carry = keep;
        } else {
            carry = 0;
            skip = static_cast<std::size_t>(-newCarry);
        }
    }
    if (!flush(false) || !blocks.Finish()) return writeFailed();
    return {};
}

}  // namespace

// The per-position route once the files are open and an MLS header has been read past.
Status ConversionEngine::ConvertOpened(ConverterFn convert, const ConverterDescriptor& descriptor,
                                       File& input, File& output,
                                       const ConversionOptions& options,
                                       platform::Progress* progress) {
    const ConverterHandling& handling = descriptor.handling;
    context_.Reset();
    zarnegar_.StartRun();
    // A Zarnegar source may be a document rather than import text: its route
    // starts at the document's text (block mode only).
    InputStream stream(input);
    std::unique_ptr<ZarnegarDocumentRoute> documentRoute;
    if (handling.readsZarnegarDocuments && !options.lineMode) {
        Result<std::unique_ptr<ZarnegarDocumentRoute>> begun =
            ZarnegarDocumentRoute::Begin(zarnegar_, stream, output, options);
        if (!begun.ok()) {
            zarnegar_.text.documentMode = false;
            return begun.error();
        }
        documentRoute = std::move(*begun);
    }
    if (Status written = WriteHeader(HeaderBytes(handling.header), output); !written.ok()) {
        return written;
    }

    // An MLS file is read as cells whatever the line mode says: it has no LF line ends (its line
    // end is a cell), and reading it as lines turned round would split its cells, taking each
    // attribute for a character code.
    const bool lineMode = options.lineMode && handling.route != Route::MlsSource;
    Status result;
    if (lineMode) {
        result = ConvertLines(input, output, convert, handling, options, progress);
    } else if (documentRoute) {
        // The document's own probe, which stands for the described converter only; the bytes
        // that may begin a control record are the reader's, and no table answers for them.
        const ProbeFn probe = convert == descriptor.convert ? descriptor.documentProbe : nullptr;
        PlainBytes plain = PlainBytesOf(probe);
        plain.LeaveToConverter([](Byte b) { return !IsZarnegarTextByte(b); });
        NeighbourCache neighbours = NeighbourCacheOf(probe, options.option);
        result = ConvertBlocks(stream, DocumentBlocks{*documentRoute}, context_,
                               {convert, &plain, neighbours.enabled() ? &neighbours : nullptr,
                                kBeforeStartOfBlocks, options.option, options.stateWord,
                                tuning_.chunkSize},
                               progress);
    } else {
        const PlainBytes plain = PlainBytesOf(FindProbe(convert));
        NeighbourCache neighbours = NeighbourCacheOf(FindProbe(convert), options.option);
        result = ConvertBlocks(stream, PlainBlocks{{output}, ChunkLoopFor(convert)}, context_,
                               {convert, &plain, neighbours.enabled() ? &neighbours : nullptr,
                                kBeforeStartOfBlocks, options.option, options.stateWord,
                                tuning_.chunkSize},
                               progress);
    }
    zarnegar_.text.documentMode = false;
    return result;
}

Status ConversionEngine::WriteZarnegar(File& input, File& output, bool document,
                                       platform::Progress* progress) {
    context_.Reset();
    // The writer reads the text as it stands: no option, the state word 0, and 0 before the
    // start of the text.
    constexpr int kOption = 0;
    constexpr int kStateWord = 0;
    constexpr Byte kBeforeText = 0;
    InputStream stream(input);
    try {
        if (!document) {
            // Import text: the switch to Persian, then the text through D22Z.
            if (Status written = WriteHeader(kImportTextStart, output); !written.ok()) {
                return written;
            }
            constexpr ConverterFn convert = ConvertD22Z<ConverterCall>;
            const PlainBytes plain = PlainBytesOf(FindProbe(convert));
            NeighbourCache neighbours = NeighbourCacheOf(FindProbe(convert), kOption);
            return ConvertBlocks(stream, PlainBlocks{{output}, ChunkLoopFor(convert)}, context_,
                                 {convert, &plain, neighbours.enabled() ? &neighbours : nullptr,
                                  kBeforeText, kOption, kStateWord, tuning_.chunkSize},
                                 progress);
        }
        // A document: the template, then the records of the text.
        if (Status written = WriteHeader(ZarnegarDocumentTemplate(), output); !written.ok()) {
            return written;
        }
        ZarnegarDocumentWriter writer;
        return ConvertBlocks(stream, DocumentWriterBlocks{{output}, writer}, context_,
                             {ZarnegarBodyCoder, nullptr, nullptr, kBeforeText, kOption,
                              kStateWord, tuning_.chunkSize},
                             progress);
    } catch (const std::bad_alloc&) {
        // The one exception the standard containers raise: a buffer could not grow.
        return Error{"not enough memory to write " + output.DisplayName()};
    }
}

Result<std::vector<Byte>> WriteZarnegarDocument(std::span<const Byte> text, bool document) {
    // fmemopen wants room for at least one byte; an empty text is a stream read to its end.
    const Byte none = 0;
    std::FILE* in = ::fmemopen(const_cast<Byte*>(text.empty() ? &none : text.data()),
                               std::max<std::size_t>(text.size(), 1), "rb");
    if (!in) return Error{"not enough memory to write the document"};
    if (text.empty()) std::fgetc(in);
    char* written = nullptr;
    std::size_t length = 0;
    std::FILE* out = ::open_memstream(&written, &length);
    if (!out) {
        std::fclose(in);
        return Error{"not enough memory to write the document"};
    }
    Status result;
    {
        File input = File::Borrow(in, "the text");
        File output = File::Borrow(out, "the document");
        ConversionEngine engine;
        result = engine.WriteZarnegar(input, output, document, nullptr);
        if (!output.Close() && result.ok()) result = Error{"cannot write " + output.ErrorText()};
    }
    std::fclose(in);
    std::fclose(out);
    Result<std::vector<Byte>> bytes = result.ok() ? Result<std::vector<Byte>>(std::vector<Byte>(
                                                        written, written + length))
                                                  : Result<std::vector<Byte>>(result.error());
    std::free(written);
    return bytes;
}

PlainBytes ConversionEngine::PlainBytesOf(ProbeFn probe) const {
    return tuning_.plainBytes ? PlainBytes(probe) : PlainBytes();
}

NeighbourCache ConversionEngine::NeighbourCacheOf(ProbeFn probe, int option) const {
    return NeighbourCache(tuning_.neighbourCache ? probe : nullptr, option);
}

ChunkLoop ChunkLoopFor(ConverterFn convert) {
    for (const auto& [fn, loop] : kFixedChunkLoops) {
        if (fn == convert) return loop;
    }
    return &ConvertChunkWith<AnyConverter>;
}

Status ConversionEngine::ConvertLines(File& input, File& output, ConverterFn convert,
                                      const ConverterHandling& handling,
                                      const ConversionOptions& options,
                                      platform::Progress* progress) {
    platform::TextReader reader(input);
    platform::TextWriter writer(output);
    if (progress) progress->SetRange(0);
    const PlainBytes plain = PlainBytesOf(FindProbe(convert));
    NeighbourCache neighbours = NeighbourCacheOf(FindProbe(convert), options.option);
    const LineSetup setup{convert,
                          ChunkLoopFor(convert),
                          &plain,
                          neighbours.enabled() ? &neighbours : nullptr,
                          handling.beforeStartOfLine,
                          options.option};
    std::vector<Byte> line;
    std::vector<Byte> converted;
    OutputBuffer text;
    int state = options.stateWord;
    while (reader.ReadLine(line, kMaxLineRead)) {
        if (progress) progress->Step();
        if (!handling.stateCrossesLines) state = options.stateWord;
        // The shaped codings store text in visual order: converting the line
        // backwards and turning the result round again lets the converters
        // see the letters in reading order.
        std::reverse(line.begin(), line.end());
        if (!ConvertLineInto(line, setup, state, text)) {
            return Error{"internal error: a converter made no progress"};
        }
        converted.assign(text.Bytes().rbegin(), text.Bytes().rend());
        if (!writer.Write(converted.data(), converted.size())) {
            return Error{"cannot write " + output.ErrorText()};
        }
    }
    if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
    return {};
}

std::vector<Byte> ConversionEngine::ConvertLine(std::span<const Byte> line, ConverterId converterId,
                                                int option, int stateWord) {
    const ConverterDescriptor* d = FindDescriptor(converterId);
    if (!d || !d->convert) return {};
    return ConvertLine(line, d->convert, option, stateWord, d->handling.beforeStartOfLine);
}

std::vector<Byte> ConversionEngine::ConvertLine(std::span<const Byte> line, ConverterFn convert,
                                                int option, int stateWord, Byte beforeStart) {
    std::vector<Byte> buffer(line.begin(), line.end());
    OutputBuffer text;
    const PlainBytes plain = PlainBytesOf(FindProbe(convert));
    // One line is too short for the neighbour cache to pay.
    int state = stateWord;
    ConvertLineInto(buffer, {convert, ChunkLoopFor(convert), &plain, nullptr, beforeStart, option},
                    state, text);
    return {text.Bytes().begin(), text.Bytes().end()};
}

bool ConversionEngine::ConvertLineInto(std::vector<Byte>& line, const LineSetup& setup,
                                       int& state, OutputBuffer& text) {
    text.Clear();
    context_.lastChunk = true;
    context_.pendingLatinRun.Clear();

    // The line, 0-terminated as the converters expect, with room for the
    // window past its end. A 0 inside the line does not end it: the loop runs
    // to the line's length, so the bytes after a 0 are converted as in block
    // mode rather than dropped without a word (an MLS file's Latin cells carry
    // the attribute 0).
    const std::size_t size = line.size();
    line.resize(size + 4, 0);

    ConverterCall call;
    call.bufferStart = line.data();
    call.bufferEnd = line.data() + size;
    call.beforeStart = setup.beforeStart;
    call.state = &state;
    call.option = setup.option;
    call.context = &context_;

    ChunkPositions chunk;
    chunk.convert = setup.convert;
    chunk.plain = setup.plain;
    chunk.neighbours = setup.neighbours;
    chunk.buffer = line.data();
    chunk.total = size;
    chunk.count = static_cast<std::ptrdiff_t>(size);
    chunk.last = true;
    const bool stalled = setup.loop(call, context_, chunk, text).stalled;
    line.resize(size);
    return !stalled;
}

}  // namespace dalu
