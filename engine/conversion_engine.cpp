#include "engine/conversion_engine.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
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

Status WriteHeader(OutputHeaderKind kind, File& output) {
    const std::span<const Byte> header = HeaderBytes(kind);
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

// Appends a converter's output. Most calls write one byte, which a plain
// push_back appends far faster than a general range insert.
inline void AppendTo(std::vector<Byte>& to, std::span<const Byte> bytes) {
    if (bytes.size() == 1) {
        to.push_back(bytes[0]);
    } else if (!bytes.empty()) {
        to.insert(to.end(), bytes.begin(), bytes.end());
    }
}

// The font tag of the Zarnegar control-code reader.
constexpr std::string_view kFontTag = "<F =";

// A font tag in a converter's output. Only looked for while the state word is
// set, so kept out of the chunk loop.
[[gnu::noinline]] bool HasFontTag(std::span<const Byte> bytes) {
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
            if (Status written =
                    WriteZarnegarDocument(*input, *output, options.formatTags, progress, context_);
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
    if (route != Route::PerPosition && route != Route::MlsSource) {
        return Error{"the converter " + NameOf(d) + " does not convert streams"};
    }
    if (route == Route::MlsSource) {
        if (Status checked = ReadMlsHeader(input); !checked.ok()) return checked;
    }
    return ConvertOpened(d.convert, d, input, output, options, progress);
}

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
    if (Status written = WriteHeader(handling.header, output); !written.ok()) return written;

    // An MLS file is read as cells whatever the line mode says: it has no LF line ends (its line
    // end is a cell), and reading it as lines turned round would split its cells, taking each
    // attribute for a character code.
    const bool lineMode = options.lineMode && handling.route != Route::MlsSource;
    Status result =
        lineMode
            ? ConvertLines(input, output, convert, handling.beforeStartOfLine, options, progress)
            : ConvertBlocks(stream, output, documentRoute.get(), convert, options, progress);
    zarnegar_.text.documentMode = false;
    return result;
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

// Offers the positions of a chunk, one after another, to a converter and keeps
// what it writes in `text`. Runs of the converter's plain bytes, when the chunk
// has them, are written by table without calling it.
template <class Convert>
[[gnu::flatten]] ChunkEnd ConvertChunk(const ConverterCall& window, ConverterContext& context,
                                       const ChunkPositions& chunk, OutputBuffer& text) {
    constexpr Convert convert{};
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
    // Where the next record goes, held in locals as well.
    Byte* at = text.Room();
    const Byte* roomEnd = text.RoomEnd();
    // The plain bytes under the state word last seen.
    int tablesState = *call.state;
    const PlainBytes::Table* table = plain ? plain->ForState(tablesState) : nullptr;
    const PlainBytes::ByteMap* map = plain ? plain->MapForState(tablesState) : nullptr;
    while (index < count) {
        if (static_cast<std::size_t>(roomEnd - at) < OutputRecord::kCapacity) [[unlikely]] {
            text.KeepUpTo(at);
            at = text.Room();
            roomEnd = text.RoomEnd();
        }
        // A plain byte is not affected by the state word's changes that
        // the converter made before it: the tables are those of the state
        // word now.
        if (*call.state != tablesState) {
            tablesState = *call.state;
            table = plain ? plain->ForState(tablesState) : nullptr;
            map = plain ? plain->MapForState(tablesState) : nullptr;
        }
        if (const unsigned m = map ? (*map)[positions[index]] : PlainBytes::kNotPlain;
            m == PlainBytes::kFromTable) {
            // A plain byte that writes none or several bytes, from its entry
            // (the room holds a record).
            const PlainBytes::Entry& entry = (*table)[positions[index]];
            std::memcpy(at, entry.bytes.data(), PlainBytes::kMaxOutput);
            at += entry.length;
            ++index;
            callsWithoutProgress = 0;
            continue;
        } else if (m != PlainBytes::kNotPlain) {
            const Byte* const from = positions + index;
            const Byte* const end = from + std::min(count - index, roomEnd - at);
            const Byte* const stop = MapPlainRun(*map, from, end, at);
            index += stop - from;
            callsWithoutProgress = 0;
            if (stop == end || (*map)[*stop] != PlainBytes::kNotPlain) continue;
        }
        const std::size_t p = first + static_cast<std::size_t>(index);
        if (neighbours) {
            // What the byte and its two neighbours decided, without a call.
            const Byte* const here = positions + index;
            if (const NeighbourCache::Entry* known = neighbours->Find(
                    p >= 1 ? here[-1] : call.beforeStart, *here, here[1], *call.state)) {
                std::memcpy(at, known->bytes.data(), NeighbourCache::kMaxOutput);
                *call.state = known->stateAfter;
                index += known->consumed;
                callsWithoutProgress = 0;
                at += known->length;
                if (known->length >= kFontTag.size() && *call.state != 0 &&
                    HasFontTag({at - known->length, known->length})) [[unlikely]] {
                    text.KeepUpTo(at);
                    text.insertAt = text.size();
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
        out.WriteInto(at);
        const int pendingBefore = context.pendingLatinRun.length;
        int r = convert(call, chunk);
        if (!last && context.pendingLatinRun.length > pendingBefore) [[unlikely]] {
            // The converter keeps a run for the rest of the text. Rather than
            // splitting it, read it again at the start of the next chunk, so
            // that it comes out as from a short file; a run as long as a chunk,
            // or one cut short by a 0 byte, is complete where it stops.
            context.pendingLatinRun.length = pendingBefore;
            if (p + static_cast<std::size_t>(r) == chunk.total && p > first &&
                p >= ConversionEngine::kContextBytes) {
                text.KeepUpTo(at);
                return {index, index, false};
            }
            context.lastChunk = true;
            out.Clear();
            r = convert(call, chunk);
            context.lastChunk = false;
        }
        if (r <= 0) [[unlikely]] {
            if (r < 0 || ++callsWithoutProgress > kMaxCallsWithoutProgress) {
                text.KeepUpTo(at);
                return {index, -1, true};
            }
        } else {
            callsWithoutProgress = 0;
        }
        index += r;
        if (r == 0 && text.insertAt > 0 && !out.empty()) [[unlikely]] {
            text.KeepUpTo(at);
            text.KeepAtInsertionPoint(out.size());
            at = text.Room();
            roomEnd = text.RoomEnd();
        } else {
            at += out.size();
            if (*call.state != 0 && HasFontTag(out.Bytes())) [[unlikely]] {
                text.KeepUpTo(at);
                text.insertAt = text.size();
            }
        }
    }
    text.KeepUpTo(at);
    return {index, -1, false};
}

template <std::size_t... I>
constexpr auto FixedChunkLoops(std::index_sequence<I...>) {
    return std::array<std::pair<ConverterFn, ChunkLoop>, sizeof...(I)>{
        {{kConverters[I].convert, &ConvertChunk<FixedConverter<kConverters[I].convert>>}...}};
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

// The positions of a document's chunk: its control records first, hidden
// stretches passed over, the text between through the converter.
ChunkEnd ConvertDocumentChunk(ZarnegarDocumentRoute& route, ConverterCall& call,
                              const ChunkPositions& chunk, ConvertedText& text) {
    OutputRecord& out = *call.out;
    std::ptrdiff_t index = chunk.index;
    int callsWithoutProgress = 0;
    while (index < chunk.count) {
        const std::size_t p = chunk.first + static_cast<std::size_t>(index);
        PlaceAt(call, p);
        out.Clear();
        int r = route.Step(call, chunk.convert, chunk.buffer + p, call.bufferEnd, !chunk.last);
        if (r == kNeedMoreBytes) {
            if (p > chunk.first && p >= ConversionEngine::kContextBytes) return {index, index, false};
            r = route.Step(call, chunk.convert, chunk.buffer + p, call.bufferEnd, false);
        }
        if (r < 0 || (r == 0 && ++callsWithoutProgress > kMaxCallsWithoutProgress)) {
            return {index, -1, true};
        }
        if (r > 0) callsWithoutProgress = 0;
        index += r;

        if (r == 0 && !out.empty() && text.insertAt > 0) {
            const auto bytes = out.Bytes();
            text.bytes.insert(text.bytes.begin() + static_cast<std::ptrdiff_t>(text.insertAt),
                              bytes.begin(), bytes.end());
            text.insertAt = 0;
        } else if (!route.Place(out, text)) {
            const auto bytes = out.Bytes();
            AppendTo(text.bytes, bytes);
            if (*call.state != 0 && HasFontTag(bytes)) text.insertAt = text.bytes.size();
        }
    }
    return {index, -1, false};
}

}  // namespace

PlainBytes ConversionEngine::PlainBytesOf(ConverterFn convert) const {
    return tuning_.plainBytes ? PlainBytes(FindProbe(convert)) : PlainBytes();
}

NeighbourCache ConversionEngine::NeighbourCacheOf(ConverterFn convert, int option) const {
    return NeighbourCache(tuning_.neighbourCache ? FindProbe(convert) : nullptr, option);
}

ChunkLoop ChunkLoopFor(ConverterFn convert) {
    for (const auto& [fn, loop] : kFixedChunkLoops) {
        if (fn == convert) return loop;
    }
    return &ConvertChunk<AnyConverter>;
}

Status ConversionEngine::ConvertBlocks(InputStream& input, File& output,
                                       ZarnegarDocumentRoute* route, ConverterFn convert,
                                       const ConversionOptions& options,
                                       platform::Progress* progress) {
    const std::size_t chunkSize =
        std::max(tuning_.chunkSize, kContextBytes + kLookAheadBytes + 1);
    // The chunk, with room for the terminating 0 that ends it for the
    // converters.
    std::vector<Byte> buffer(chunkSize + 1);
    OutputRecord out;
    // Converted text not yet written: a document's, with the pending insertion
    // point, or plain text.
    ConvertedText text;
    OutputBuffer plainText;
    const ChunkLoop convertChunk = ChunkLoopFor(convert);
    const PlainBytes plain = PlainBytesOf(convert);
    NeighbourCache neighbours = NeighbourCacheOf(convert, options.option);
    int state = options.stateWord;

    if (progress) {
        const auto size = input.Size();
        progress->SetRange(
            size ? static_cast<int>(*size / (chunkSize - kLookAheadBytes - kContextBytes) + 1) : 0);
    }

    // Writes the first n bytes of a document's converted text; its route
    // places them among its annotations.
    auto writeOut = [&](std::size_t n) {
        const bool ok = route->Write(std::span<const Byte>(text.bytes.data(), n));
        text.bytes.erase(text.bytes.begin(), text.bytes.begin() + static_cast<std::ptrdiff_t>(n));
        return ok;
    };
    // Writes the plain text converted so far; at a chunk end, a pending
    // insertion point stays behind with the bytes just before it.
    auto writePlainText = [&](bool keepInsertionPoint) {
        const std::size_t n = keepInsertionPoint
                                  ? WrittenAtChunkEnd(plainText.size(), plainText.insertAt)
                                  : plainText.size();
        const bool ok = output.Write(plainText.Bytes().data(), n);
        plainText.DropFront(n);
        return ok;
    };
    auto writeFailed = [&] {
        return Error{"cannot write " + (route ? route->ErrorText() : output.ErrorText())};
    };

    ConverterCall call;
    call.bufferStart = buffer.data();
    call.out = &out;
    call.state = &state;
    call.option = options.option;
    call.context = &context_;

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
        chunk.convert = convert;
        chunk.buffer = buffer.data();
        chunk.first = carry > 0 ? kContextBytes : 0;
        chunk.index = static_cast<std::ptrdiff_t>(skip);
        chunk.count = static_cast<std::ptrdiff_t>(total - chunk.first);
        chunk.total = total;
        chunk.last = last;
        chunk.plain = &plain;
        chunk.neighbours = neighbours.enabled() ? &neighbours : nullptr;
        std::ptrdiff_t lookAhead = 0;
        if (!last) {
            chunk.count -= static_cast<std::ptrdiff_t>(kLookAheadBytes);
            lookAhead = static_cast<std::ptrdiff_t>(kLookAheadBytes);
        }
        if (progress) progress->Step();
        if (last) context_.lastChunk = true;
        skip = 0;

        const ChunkEnd end = route ? ConvertDocumentChunk(*route, call, chunk, text)
                                   : convertChunk(call, context_, chunk, plainText);
        if (end.stalled) return Error{"internal error: a converter made no progress"};

        if (!route) {
            if (!writePlainText(true)) return writeFailed();
        } else {
            if (last) route->EndOfText(call, text);
            // Flush, keeping a pending insertion point and the bytes before it.
            if (route->FlushAtChunkEnd(text)) {
                // An annotation body is open: the route decides.
            } else if (!writeOut(WrittenAtChunkEnd(text.bytes.size(), text.insertAt))) {
                return writeFailed();
            }
        }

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
    if (route) {
        if (!writeOut(text.bytes.size())) return writeFailed();
        // A document ends with the block of its annotations.
        if (!route->Finish()) return writeFailed();
    } else if (!writePlainText(false)) {
        return writeFailed();
    }
    return {};
}

Status ConversionEngine::ConvertLines(File& input, File& output, ConverterFn convert,
                                      Byte beforeStart, const ConversionOptions& options,
                                      platform::Progress* progress) {
    platform::TextReader reader(input);
    platform::TextWriter writer(output);
    if (progress) progress->SetRange(0);
    const PlainBytes plain = PlainBytesOf(convert);
    NeighbourCache neighbours = NeighbourCacheOf(convert, options.option);
    const LineSetup setup{convert,
                          ChunkLoopFor(convert),
                          &plain,
                          neighbours.enabled() ? &neighbours : nullptr,
                          beforeStart,
                          options.option,
                          options.stateWord};
    std::vector<Byte> line;
    std::vector<Byte> converted;
    OutputBuffer text;
    while (reader.ReadLine(line, kMaxLineRead)) {
        if (progress) progress->Step();
        // The shaped codings store text in visual order: converting the line
        // backwards and turning the result round again lets the converters
        // see the letters in reading order.
        std::reverse(line.begin(), line.end());
        if (!ConvertLineInto(line, setup, text)) {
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
    const PlainBytes plain = PlainBytesOf(convert);
    // One line is too short for the neighbour cache to pay.
    ConvertLineInto(
        buffer, {convert, ChunkLoopFor(convert), &plain, nullptr, beforeStart, option, stateWord},
        text);
    return {text.Bytes().begin(), text.Bytes().end()};
}

bool ConversionEngine::ConvertLineInto(std::vector<Byte>& line, const LineSetup& setup,
                                       OutputBuffer& text) {
    text.Clear();
    context_.lastChunk = true;
    context_.pendingLatinRun.Clear();
    int state = setup.stateWord;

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
