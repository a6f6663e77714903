// The Zarnegar writer: the body coder rule by rule; the paragraph records of a document, read
// back with the document layout reader, which also checks that every record is whole (its
// length right, nothing in it reaching into the next); the template; failures; and daluconvert
// writing documents and import text that its own reader reads back.
//
// Expected bytes are worked out by hand from the rules and the body map. In the hex strings
// "/Far/" stands for the five ASCII bytes of the switch that opens import text.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/conversion_engine.h"
#include "formats/zarnegar_layout.h"
#include "formats/zarnegar_prologue.h"
#include "formats/zarnegar_writer.h"
#include "tests/converter_harness.h"
#include "tests/zarnegar_document_builder.h"

namespace dalu {
namespace {

using testing::Bytes;
using testing::FromHex;
using testing::Hex;

Bytes Repeat(Byte b, std::size_t n) { return Bytes(n, b); }

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

const Bytes kEndRecord = FromHex("DF FF 05 00 00 00 00 00 00");

// ---------------------------------------------------------------------------------------------
// Reading a document back
// ---------------------------------------------------------------------------------------------

// What the layout reader makes of a written document: the content of each paragraph record
// (the bytes after its line head), and whether the end record closes it. Every record is
// checked on the way: a line head 01 00 LL 00 where it begins, LL equal to the bytes up to the
// next record, and no element of its content reaching past its end.
struct ReadBack {
    std::vector<Bytes> records;
    bool ended = false;
};

ReadBack ReadDocument(const Bytes& document) {
    ReadBack result;
    SpanSource source(document);
    const std::optional<ZarnegarHeader> header = ReadZarnegarHeader(source);
    EXPECT_TRUE(header.has_value());
    if (!header) return result;
    EXPECT_EQ(header->bodyOffset, kZarnegarTemplateSize);
    EXPECT_EQ(header->fonts.size(), 30u);

    const std::span<const Byte> file(document);
    ZarnegarBodyReader reader(static_cast<int>(header->fonts.size()));
    auto next = [&](std::size_t at) {
        const std::size_t n = std::min(ZarnegarBodyReader::kLookAhead, file.size() - at);
        return reader.Next(file.subspan(at, n), at + n == file.size());
    };
    std::size_t at = kZarnegarTemplateSize;
    while (at < file.size()) {
        std::optional<ZarnegarElement> e = next(at);
        if (!e) {
            ADD_FAILURE() << "the reader cannot decide at " << at;
            return result;
        }
        if (e->kind == ZarnegarElementKind::Record) {
            EXPECT_EQ(e->value, 0xDF);
            EXPECT_EQ(at + e->length, file.size()) << "the end record is not last";
            result.ended = Bytes(file.begin() + static_cast<std::ptrdiff_t>(at), file.end()) ==
                           kEndRecord;
            return result;
        }
        if (e->kind != ZarnegarElementKind::LineHead || file[at] != 0x01 || file[at + 3] != 0) {
            ADD_FAILURE() << "no line head at " << at << ": " << Hex(Bytes(file.begin() + at,
                                                                          file.begin() + at + 4));
            return result;
        }
        const std::size_t length = file[at + 2];
        const std::size_t start = at + 4;
        const std::size_t end = start + length;
        if (end > file.size()) {
            ADD_FAILURE() << "record at " << at << " reaches past the end of the file";
            return result;
        }
        for (at = start; at < end;) {
            e = next(at);
            if (!e || e->truncated || at + e->length > end) {
                ADD_FAILURE() << "an element at " << at << " reaches out of its record";
                return result;
            }
            at += e->length;
        }
        result.records.emplace_back(file.begin() + static_cast<std::ptrdiff_t>(start),
                                    file.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return result;
}

// A document or import text written from `text` in memory, where writing cannot fail.
Bytes Written(const Bytes& text, bool document) {
    platform::Result<Bytes> written = WriteZarnegarDocument(text, document);
    EXPECT_TRUE(written.ok()) << written.status();
    return written.ok() ? std::move(*written) : Bytes{};
}

// The records of a document written from `text`, read back; the document must be complete.
std::vector<Bytes> Records(const Bytes& text) {
    const ReadBack back = ReadDocument(Written(text, true));
    EXPECT_TRUE(back.ended) << "no end record";
    return back.records;
}

std::vector<std::string> HexRecords(const std::vector<Bytes>& records) {
    std::vector<std::string> out;
    for (const Bytes& r : records) out.push_back(Hex(r));
    return out;
}

// ---------------------------------------------------------------------------------------------
// The body coder
// ---------------------------------------------------------------------------------------------

struct Coded {
    Bytes piece;
    int count = 0;
    int pending = 0;
};

// One call of the body coder at position `at` of a buffer that holds `text` (bytes before it
// read as 0).
Coded Code(const Bytes& text, std::size_t at, bool lastChunk = true) {
    ConverterContext context;
    context.lastChunk = lastChunk;
    Bytes buffer = text;
    buffer.resize(text.size() + 4, 0);
    OutputRecord out;
    int state = 0;
    ConverterCall call;
    call.bufferStart = buffer.data();
    call.bufferEnd = buffer.data() + text.size();
    call.beforeStart = 0;
    PlaceAt(call, at);
    call.out = &out;
    call.state = &state;
    call.context = &context;
    Coded result;
    result.count = ZarnegarBodyCoder(call);
    result.piece.assign(out.Bytes().begin(), out.Bytes().end());
    result.pending = context.pendingLatinRun.length;
    return result;
}

TEST(ZarnegarBodyCoder, RulesInOrder) {
    struct Case {
        const char* what;
        const char* text;
        std::size_t at;
        const char* piece;
        int count;
    };
    const Case cases[] = {
        // Latin runs: reversed, in font 23, back to font 18 unless a line break follows.
        {"run before CR LF", "41 42 43 0D 0A", 0, "1C 17 43 42 41", 3},
        {"run before B1", "41 42 43 B1", 0, "1C 17 43 42 41", 3},
        {"run before a lone LF", "41 42 43 0A", 0, "1C 17 43 42 41", 3},
        {"run at the end of the text", "61 62", 0, "1C 17 62 61 1C 12", 2},
        {"trailing space and ( given back", "61 62 20 28 8D", 0, "1C 17 62 61 1C 12", 2},
        {"a ) stays in the run", "61 29 8D", 0, "1C 17 29 61 1C 12", 2},
        {"brackets start runs", "5B 61 5D 8D", 0, "1C 17 5D 61 5B 1C 12", 3},
        {"Dalu2 punctuation in a run", "61 19 62 1C 63 0D", 0, "1C 17 63 3B 62 2C 61", 5},
        {"a full stop in a run is Latin", "61 2E", 0, "1C 17 2E 61 1C 12", 2},
        // A number without a letter keeps its order and stays in the Persian font.
        {"digits", "31 32 33", 0, "31 32 33", 3},
        {"no give-back without a letter", "31 32 20 8D", 0, "31 32 20", 3},
        {"a full stop in a number", "31 2E 35 20 8D", 0, "31 2F 35 20", 4},
        // Line breaks.
        {"B1", "B1", 0, "0D 0A", 1},
        {"CR LF", "0D 0A", 0, "0D 0A", 2},
        {"a lone LF", "0A 8D", 0, "0D 0A", 1},
        {"a lone CR goes to the map", "0D 8D", 0, "0D", 1},
        // The shadda with a vowel.
        {"0E", "0E", 0, "D8 DF", 1},
        {"14", "14", 0, "D8 E0", 1},
        {"12", "12", 0, "D8 D7", 1},
        // A lam before an alef with madda or hamza.
        {"lam, alef with madda", "F1 81", 0, "BF D0", 2},
        {"joined lam, alef with hamza above", "8E F1 86", 1, "C0 D1", 2},
        {"lam, alef with hamza below", "F1 88", 0, "BF E1", 2},
        {"lam, mark, alef", "F1 01 86", 0, "BF D2 E4 D1", 3},
        {"lam, mark, no alef", "F1 01 8D", 0, "A7", 1},
        // Allah.
        {"the ligature", "F1 F1 12 F6", 1, "26", 3},
        {"the lam before it", "F1 F1 12 F6", 0, "A7", 1},
        // A base glyph and its mark.
        {"alef with hamza below", "87", 0, "41 E1", 1},
        {"yeh with hamza", "8A", 0, "BA D1", 1},
        {"yeh", "FB", 0, "BA E3", 1},
        // An alef or lam-alef with fathatan.
        {"alef, fathatan", "82 06", 0, "47", 2},
        {"joined alef, fathatan", "8E 82 06", 1, "48", 2},
        {"lam-alef, fathatan", "F0 06", 0, "C1", 2},
        {"joined lam-alef, fathatan", "8E F0 06", 1, "C2", 2},
        // Tah and zah.
        {"tah at the start before a joining letter", "AB 8E", 0, "87", 1},
        {"tah between joining letters", "8E AB 8E", 1, "86", 1},
        {"tah after a joining letter", "8E AB", 1, "85", 1},
        {"tah joined through a mark", "8E 01 AB", 2, "85", 1},
        {"tah joining through a mark", "AB 01 8E", 0, "87", 1},
        {"zah before a joining letter", "AC 8E", 0, "8B", 1},
        {"tah alone", "AB", 0, "84", 1},
        // The forms that change after a joining letter.
        {"beh after beh", "8E 8E", 1, "4C", 1},
        {"waw with hamza after yeh with hamza", "8C 89", 1, "C6", 1},
        {"a 0 before joins nothing", "8E 00 8E", 2, "4D", 1},
        {"beh alone", "8D", 0, "4A", 1},
        // The map, and what the body must not hold as text.
        {"full stop", "2E", 0, "2F", 1},
        {"slash", "2F", 0, "2E", 1},
        {"FF", "FF", 0, "40", 1},
        {"08", "08", 0, "", 1},
        {"10", "10", 0, "", 1},
        {"1A", "1A", 0, "", 1},
        {"a 0 byte", "00 8D", 0, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Coded coded = Code(FromHex(c.text), c.at);
        EXPECT_EQ(Hex(coded.piece), Hex(FromHex(c.piece)));
        EXPECT_EQ(coded.count, c.count);
        EXPECT_EQ(coded.pending, 0);
    }
}

TEST(ZarnegarBodyCoder, KeepsARunOnlyAtTheEndOfABufferThatIsNotTheLast) {
    const Coded kept = Code(FromHex("61 62"), 0, false);
    EXPECT_EQ(Hex(kept.piece), "");
    EXPECT_EQ(kept.count, 2);
    EXPECT_EQ(kept.pending, 2);

    // A 0 byte inside the text ends the run there.
    const Coded ended = Code(FromHex("61 00 62"), 0, false);
    EXPECT_EQ(Hex(ended.piece), "1C 17 61 1C 12");
    EXPECT_EQ(ended.count, 1);
    EXPECT_EQ(ended.pending, 0);
}

// ---------------------------------------------------------------------------------------------
// Documents
// ---------------------------------------------------------------------------------------------

TEST(ZarnegarWriter, ParagraphRecords) {
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"nothing", "", {}},
        {"a Latin run ended by a line break", "41 42 43 0D 0A", {"1C 17 43 42 41 1C 7D 1A"}},
        {"a Persian paragraph", "8D 20 8E 8E 0D 0A", {"1C 12 4A 20 4D 4C 1C 7D 1A"}},
        {"Latin inside Persian", "8D 20 61 62 20 8D 0D 0A",
         {"1C 12 4A 20 1C 17 62 61 1C 12 20 4A 1C 7D 1A"}},
        {"a paragraph that starts in Latin", "61 20 8D", {"1C 17 61 1C 12 20 4A"}},
        {"Allah takes back its lam", "F1 F1 12 F6", {"1C 12 26"}},
        {"tah at the very start", "AB 8E", {"1C 12 87 4C"}},
        {"digits keep their order", "31 32 33", {"1C 12 31 32 33"}},
        {"text after the last line break", "8D 0D 0A 8D", {"1C 12 4A 1C 7D 1A", "1C 12 4A"}},
        {"B1 ends a paragraph", "8D B1 8D", {"1C 12 4A 1C 7D 1A", "1C 12 4A"}},
        {"lone LFs end paragraphs", "8D 0A 8D 0A", {"1C 12 4A 1C 7D 1A", "1C 12 4A 1C 7D 1A"}},
        {"empty paragraphs", "0D 0A 0D 0A", {"1C 12 1C 7D 1A", "1C 12 1C 7D 1A"}},
        {"a lone CR ends a record only", "8D 0D 8D", {"1C 12 4A 0D", "1C 12 4A"}},
        {"a 0 byte ends a Latin run", "61 62 00 63", {"1C 17 62 61 1C 12 1C 17 63 1C 12"}},
        {"no control after a font selection", "08 1A 10 8D", {"1C 12 4A"}},
        {"no record mark", "8D FF FF 05 00", {"1C 12 4A 40 40 E2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HexRecords(Records(FromHex(c.text))), c.records);
    }
}

TEST(ZarnegarWriter, AnEmptyTextIsTheTemplateAndTheEndRecord) {
    const auto& tmpl = ZarnegarDocumentTemplate();
    EXPECT_EQ(Written(Bytes{}, true),
              Join({Bytes(tmpl.begin(), tmpl.end()), kEndRecord}));
    EXPECT_EQ(Written(Bytes{}, false), FromHex("/Far/"));
}

// The readers read a line head inside a paragraph as a space: the writer cuts a long paragraph
// only at a space, and leaves that space out. (It once cut after any punctuation or bracket
// too, and kept the space, so the text came back with a space added at every cut.)
TEST(ZarnegarWriter, CutsALongParagraphAtTheFirstSpaceFrom150BytesAndLeavesItOut) {
    // A space after 10 letters does not cut; the 150th byte is a letter; the full stop after
    // it does not cut either; the space after that does, and is the next record's head.
    const Bytes text =
        Join({Repeat(0x8D, 10), {0x20}, Repeat(0x8D, 140), {0x2E, 0x20}, Repeat(0x8D, 5)});
    const std::vector<Bytes> expected = {
        Join({{0x1C, 0x12}, Repeat(0x4A, 10), {0x20}, Repeat(0x4A, 140), {0x2F}}),
        Join({{0x1C, 0x12}, Repeat(0x4A, 5)}),
    };
    EXPECT_EQ(HexRecords(Records(text)), HexRecords(expected));
}

TEST(ZarnegarWriter, RecordsThatWouldReach256BytesAreCutWhereTheyFit) {
    const Bytes persian = {0x1C, 0x12};
    const Bytes latin = {0x1C, 0x17};
    struct Case {
        const char* what;
        Bytes text;
        std::vector<Bytes> records;
    };
    const Case cases[] = {
        {"letters without a break byte", Repeat(0x8D, 600),
         {Join({persian, Repeat(0x4A, 253)}), Join({persian, Repeat(0x4A, 253)}),
          Join({persian, Repeat(0x4A, 94)})}},
        {"at a space that fits, which is left out",
         Join({Repeat(0x8D, 100), {0x20}, Repeat(0x8D, 300)}),
         {Join({persian, Repeat(0x4A, 100)}), Join({persian, Repeat(0x4A, 253)}),
          Join({persian, Repeat(0x4A, 47)})}},
        {"not at a comma", Join({Repeat(0x8D, 100), {0x2C}, Repeat(0x8D, 300)}),
         {Join({persian, Repeat(0x4A, 100), {0x2C}, Repeat(0x4A, 152)}),
          Join({persian, Repeat(0x4A, 148)})}},
        {"inside a number", Repeat(0x31, 300),
         {Join({persian, Repeat(0x31, 253)}), Join({persian, Repeat(0x31, 47)})}},
        {"inside a Latin run, which goes on in the Latin font",
         Join({Repeat(0x61, 300), {0x0D, 0x0A}}),
         {Join({latin, Repeat(0x61, 253)}), Join({latin, Repeat(0x61, 47), {0x1C, 0x7D, 0x1A}})}},
        // The lam is cut off into a record of its own, and the ligature still takes it back.
        {"Allah after a cut", Join({Repeat(0x8D, 253), {0xF1, 0xF1, 0x12, 0xF6}}),
         {Join({persian, Repeat(0x4A, 253)}), Join({persian, {0x26}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(HexRecords(Records(c.text)), HexRecords(c.records));
    }
}

TEST(ZarnegarWriter, ALatinRunLongerThanThePendingRunLosesNothing) {
    const std::vector<Bytes> records = Records(Join({Repeat(0x61, 2500), {0x0D, 0x0A}}));
    std::size_t letters = 0;
    for (const Bytes& r : records) {
        letters += static_cast<std::size_t>(std::count(r.begin(), r.end(), Byte{0x61}));
        // Every record of the run is in the Latin font.
        EXPECT_EQ(Hex(Bytes(r.begin(), r.begin() + 2)), "1C 17");
    }
    EXPECT_EQ(letters, 2500u);
}

// A Latin run that crosses the end of a chunk's positions is written once, reversed as a whole.
TEST(ZarnegarWriter, LatinRunAcrossAChunkEnd) {
    const Bytes run = FromHex("61 62 63 64 65 66 67 68 69 6A");
    const Bytes written = FromHex("1C 17 6A 69 68 67 66 65 64 63 62 61");
    constexpr std::size_t kEnd = ConversionEngine::kChunkSize - ConversionEngine::kLookAheadBytes;
    for (std::size_t start : {kEnd - 10, kEnd - 5, kEnd - 1, kEnd, kEnd + 1, 2 * kEnd - 5}) {
        SCOPED_TRACE(start);
        Bytes text;
        while (text.size() < start) text.push_back(text.size() % 4 == 3 ? 0x20 : 0x8D);
        text = Join({text, run, {0x0D, 0x0A}});
        Bytes body;
        for (const Bytes& r : Records(text)) body.insert(body.end(), r.begin(), r.end());
        const auto found = std::search(body.begin(), body.end(), written.begin(), written.end());
        EXPECT_NE(found, body.end()) << "the run is not written whole";
        EXPECT_EQ(std::count(body.begin(), body.end(), Byte{0x17}), 1);
    }
}

// Import text is "/Far/" and what D22Z makes of the whole text, however the chunks fall.
TEST(ZarnegarWriter, ImportTextIsTheSwitchAndTheConverterOutput) {
    Bytes acrossChunks;
    while (acrossChunks.size() < ConversionEngine::kChunkSize - ConversionEngine::kLookAheadBytes - 5) {
        acrossChunks.push_back(acrossChunks.size() % 5 ? 0x8D : 0x20);
    }
    acrossChunks = Join({acrossChunks, FromHex("61 62 63 64 65 66 67 68 69 6A 20 8E 8D 0D 0A")});
    const Bytes cases[] = {
        FromHex("8D 20 61 62 20 8D 0D 0A"),
        FromHex("F1 86 31 32 20 8D"),
        FromHex("61 62 00 63 64"),
        acrossChunks,
    };
    for (const Bytes& text : cases) {
        SCOPED_TRACE(::testing::Message() << text.size() << " bytes");
        ConversionEngine engine;
        EXPECT_EQ(Hex(Written(text, false)),
                  Hex(Join({FromHex("/Far/"), engine.ConvertLine(text, kD22Z, 0, 0)})));
    }
}

// ---------------------------------------------------------------------------------------------
// The template
// ---------------------------------------------------------------------------------------------

TEST(ZarnegarWriter, TheTemplateReadsBackAsTabled) {
    const auto& tmpl = ZarnegarDocumentTemplate();
    const Bytes bytes(tmpl.begin(), tmpl.end());
    EXPECT_TRUE(IsZarnegarDocument(bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 13), "ZARNEGAR7500J");

    SpanSource source(bytes);
    const std::optional<ZarnegarHeader> header = ReadZarnegarHeader(source);
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->bodyOffset, 5962u);
    EXPECT_EQ(header->annotationsPerLine, 2);
    const std::vector<testing::FontShape> fonts = testing::TemplateFonts();
    ASSERT_EQ(header->fonts.size(), fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(header->fonts[i].code, fonts[i].code);
        EXPECT_EQ(header->fonts[i].script, fonts[i].script);
        EXPECT_EQ(header->fonts[i].style, fonts[i].style);
        EXPECT_EQ(header->fonts[i].size, fonts[i].twentieths / 20);
    }
    ASSERT_EQ(header->formats.size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(header->formats[i].rightToLeft, i != 5 && i != 6) << "format " << i + 1;
    }
    EXPECT_NEAR(header->formats[0].lineHeightCm, 0.5, 0.001);

    // The converter's own prologue reader finds the text at the same place.
    SpanSource afterMagic(std::span<const Byte>(bytes).subspan(8));
    const ZarnegarPrologue prologue = ReadZarnegarPrologue(afterMagic);
    EXPECT_EQ(prologue.bodyOffset, 5962u);
    EXPECT_EQ(prologue.fonts.size(), 30u);
}

// ---------------------------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------------------------

// The files of a failing run: the input gives `good` bytes of Persian text, then fails; the
// output keeps what it is given or refuses it (with the error number `writeError`); or memory
// runs out at the first chunk, as the progress bar moves.
class FailingFiles {
public:
    enum class Output { Keeps, Refuses, OutOfMemory };

    struct OutOfMemoryProgress : platform::Progress {
        void SetRange(int) override {}
        void Step() override { throw std::bad_alloc(); }
    };

    FailingFiles(std::size_t good, Output output, int writeError = ENOSPC)
        : good_(good), output_(output), writeError_(writeError) {
        in_ = ::fopencookie(this, "rb", {.read = Read, .write = nullptr, .seek = nullptr,
                                         .close = nullptr});
        out_ = ::fopencookie(this, "wb", {.read = nullptr, .write = Write, .seek = nullptr,
                                          .close = nullptr});
    }
    ~FailingFiles() {
        std::fclose(in_);
        std::fclose(out_);
    }

    platform::Status Run(bool document) {
        platform::File input = platform::File::Borrow(in_, "in");
        platform::File output = platform::File::Borrow(out_, "out");
        ConversionEngine engine;
        OutOfMemoryProgress outOfMemory;
        platform::Status result = engine.WriteZarnegar(
            input, output, document, output_ == Output::OutOfMemory ? &outOfMemory : nullptr);
        std::fflush(out_);
        return result;
    }
    const Bytes& written() const { return written_; }

private:
    static ssize_t Read(void* cookie, char* data, std::size_t size) {
        auto& self = *static_cast<FailingFiles*>(cookie);
        if (self.given_ == self.good_) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, self.good_ - self.given_);
        std::fill_n(data, n, static_cast<char>(0x8D));
        self.given_ += n;
        return static_cast<ssize_t>(n);
    }
    static ssize_t Write(void* cookie, const char* data, std::size_t size) {
        auto& self = *static_cast<FailingFiles*>(cookie);
        switch (self.output_) {
            case Output::Refuses:
                errno = self.writeError_;
                return -1;
            case Output::OutOfMemory:
            case Output::Keeps:
                break;
        }
        self.written_.insert(self.written_.end(), data, data + size);
        return static_cast<ssize_t>(size);
    }

    std::size_t good_;
    std::size_t given_ = 0;
    Output output_;
    int writeError_;
    Bytes written_;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

// A read error after some chunks of text: what was converted before it is written, and the
// document lacks its end record.
TEST(ZarnegarWriter, AReadErrorIsReportedAndLeavesNoEndRecord) {
    for (const bool document : {true, false}) {
        FailingFiles files(3 * ConversionEngine::kChunkSize, FailingFiles::Output::Keeps);
        const platform::Status written = files.Run(document);
        ASSERT_FALSE(written.ok());
        EXPECT_EQ(written.error().message, "cannot read 'in': Input/output error");
        if (document) {
            const ReadBack back = ReadDocument(files.written());
            EXPECT_FALSE(back.ended);
            EXPECT_FALSE(back.records.empty());
        }
    }
}

TEST(ZarnegarWriter, WriteErrorsAndAFailedAllocationAreReported) {
    // The output fails at its first chunk, long before the input does.
    for (const bool document : {true, false}) {
        FailingFiles refusing(200000, FailingFiles::Output::Refuses);
        const platform::Status refused = refusing.Run(document);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message, "cannot write 'out': No space left on device");
        FailingFiles outOfMemory(200000, FailingFiles::Output::OutOfMemory);
        const platform::Status overflowed = outOfMemory.Run(document);
        ASSERT_FALSE(overflowed.ok());
        EXPECT_EQ(overflowed.error().message, "not enough memory to write 'out'");
    }
}

// ---------------------------------------------------------------------------------------------
// daluconvert
// ---------------------------------------------------------------------------------------------

class ZarnegarWriterCli : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-zwriter-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "tmp");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the program in the test's folder; the exit status.
    int Daluconvert(const std::string& args) {
        const std::string command = "cd '" + dir_.string() + "' && TMPDIR='" +
                                    (dir_ / "tmp").string() + "' '" DALUCONVERT_BIN "' -q " +
                                    args + " >stdout.txt 2>stderr.txt";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
    void Write(const std::string& name, const Bytes& bytes) {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void Write(const std::string& name, const std::string& text) {
        Write(name, Bytes(text.begin(), text.end()));
    }
    Bytes Read(const std::string& name) {
        std::ifstream in(dir_ / name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string ReadText(const std::string& name) {
        const Bytes b = Read(name);
        return std::string(b.begin(), b.end());
    }

    std::filesystem::path dir_;
};

TEST_F(ZarnegarWriterCli, WritesDocumentsAndImportTextFromDalu2) {
    const Bytes text = FromHex("8D 20 8E 8D 2E 20 61 62 20 8D 0D 0A 31 32 0D 0A F1 F1 12 F6");
    Write("in.d2", text);
    ASSERT_EQ(Daluconvert("-F -f dalu2 -t zarnegar in.d2 out.zar"), 0) << ReadText("stderr.txt");
    EXPECT_EQ(Read("out.zar"), Written(text, true));
    ASSERT_EQ(Daluconvert("-f dalu2 -t zarnegar in.d2 out.txt"), 0) << ReadText("stderr.txt");
    const Bytes importText = Read("out.txt");
    EXPECT_EQ(importText, Written(text, false));
    ASSERT_GE(importText.size(), 5u);
    EXPECT_EQ(Hex(Bytes(importText.begin(), importText.begin() + 5)), Hex(FromHex("/Far/")));

    // Read back, every record head is a space; the rest is the text again.
    ASSERT_EQ(Daluconvert("-f zarnegar -t dalu2 out.zar back.d2"), 0) << ReadText("stderr.txt");
    EXPECT_EQ(Hex(Read("back.d2")),
              Hex(FromHex("20 8D 20 8E 8D 2E 20 61 62 20 8D 0D 0A 20 31 32 0D 0A 20 F1 F1 12 F6")));
}

// Text in UTF-8, written as a document and read back by daluconvert, and written as import
// text and read back. Differences, by case: the head of every paragraph is read as a space (the
// heads of the further records of a cut paragraph stand for the space the writer cut at); a
// line end comes back as CR LF; the Dalu2 pivot has one letter for kaf and keheh (back as
// keheh) and no zero-width non-joiner (back as the right-to-left mark after the letter that kept
// its non-joining form). Import text keeps Latin words in reading order both ways.
std::string LongParagraph() {
    std::string text;
    for (int i = 0; i < 40; ++i) text += i % 7 == 6 ? "کتاب، (خوب) است. " : "سلام دنیا ";
    return text + "پایان";
}

TEST_F(ZarnegarWriterCli, ReadsBackWhatItWrote) {
    struct Case {
        const char* what;
        std::string text;
        std::string document;
        std::optional<std::string> importText;
    };
    const Case cases[] = {
        {"Persian lines", "سلام دنیا.\r\nخوب است؟\r\n", " سلام دنیا.\r\n خوب است؟\r\n",
         "سلام دنیا.\r\nخوب است؟\r\n"},
        {"numbers and Latin words", "سال 1375 با Word 6 و Zarnegar\r\n",
         " سال 1375 با Word 6 و Zarnegar\r\n", "سال 1375 با Word 6 و Zarnegar\r\n"},
        {"Latin words alone", "hello world 123\r\n", " hello world 123\r\n",
         "hello world 123\r\n"},
        {"a paragraph long enough to be cut", LongParagraph() + "\r\n",
         " " + LongParagraph() + "\r\n", LongParagraph() + "\r\n"},
        {"LF line ends and no line end at the end", "یک\nدو\nسه", " یک\r\n دو\r\n سه",
         "یک\nدو\nسه"},
        {"kaf and keheh, the non-joiner", "كتاب کتاب می‌خواهم",
         " کتاب کتاب می\u200cخواهم", "کتاب کتاب می\u200cخواهم"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("in.txt", c.text);
        ASSERT_EQ(Daluconvert("-F -f utf8 -t zarnegar in.txt notes.zar"), 0)
            << ReadText("stderr.txt");
        EXPECT_TRUE(ReadDocument(Read("notes.zar")).ended);
        ASSERT_EQ(Daluconvert("-f zarnegar -t utf8 notes.zar back.txt"), 0);
        EXPECT_EQ(ReadText("back.txt"), c.document);

        ASSERT_EQ(Daluconvert("-f utf8 -t zarnegar in.txt notes.txt"), 0) << ReadText("stderr.txt");
        ASSERT_EQ(Daluconvert("-f zarnegar -t utf8 notes.txt back.txt"), 0);
        if (c.importText) {
            EXPECT_EQ(ReadText("back.txt"), *c.importText);
        }
    }
}

TEST_F(ZarnegarWriterCli, TheCodePage1256SampleReadsBack) {
    const std::filesystem::path sample =
        std::filesystem::path(DALU_SOURCE_DIR) / "samples" / "sample-cp1256.txt";
    ASSERT_EQ(Daluconvert("-F -f arabicwin -t zarnegar '" + sample.string() + "' sample.zar"), 0)
        << ReadText("stderr.txt");
    ASSERT_EQ(Daluconvert("-f zarnegar -t dalu2 sample.zar back.d2"), 0);
    ASSERT_EQ(Daluconvert("-f arabicwin -t dalu2 '" + sample.string() + "' sample.d2"), 0);
    // The Dalu2 text again, with a space for each of the four paragraph heads, and the comma
    // in "12,500" as the Arabic comma 19: the Persian fonts of a document have no other.
    Bytes expected;
    bool lineStart = true;
    for (Byte b : Read("sample.d2")) {
        if (lineStart) expected.push_back(0x20);
        expected.push_back(b == 0x2C ? 0x19 : b);
        lineStart = b == 0x0A;
    }
    EXPECT_EQ(Hex(Read("back.d2")), Hex(expected));
}

// The names of the paragraph formats are Persian words in the body's codes.
TEST_F(ZarnegarWriterCli, TheFormatNamesArePersianWords) {
    const char* const words[] = {"متن",    "عنوان", "زیرعنوان", "شعر",  "پانویس",
                                 "لاتین", "فرمول", "جدول",     "فهرست"};
    const auto& tmpl = ZarnegarDocumentTemplate();
    for (std::size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(words[i]);
        const auto record = tmpl.begin() + 1984 + 442 * static_cast<std::ptrdiff_t>(i);
        const Bytes name(record, std::find(record, record + 59, Byte{0}));
        Bytes document(tmpl.begin(), tmpl.end());
        const Byte head[] = {0x01, 0x00, static_cast<Byte>(name.size() + 2), 0x00, 0x1C, 0x12};
        document.insert(document.end(), std::begin(head), std::end(head));
        document.insert(document.end(), name.begin(), name.end());
        document.insert(document.end(), kEndRecord.begin(), kEndRecord.end());
        Write("name.zar", document);
        ASSERT_EQ(Daluconvert("-f zarnegar -t utf8 name.zar name.txt"), 0);
        EXPECT_EQ(ReadText("name.txt"), " " + std::string(words[i]));
    }
}

TEST_F(ZarnegarWriterCli, AFailedRunLeavesNoOutput) {
    // The driver's own run: the input cannot be read (reading the process's own memory file
    // from its start fails), the error says so, and the document has no end record.
    ConversionEngine engine;
    ConversionOptions options;
    options.formatTags = true;
    const platform::Status result =
        engine.ConvertFile("/proc/self/mem", Path("out.zar"), kD22Z, options);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().message.find("cannot read"), std::string::npos) << result;
    EXPECT_FALSE(ReadDocument(Read("out.zar")).ended);

    // daluconvert replaces the output only after a run that succeeded.
    Write("old.zar", std::string("old"));
    EXPECT_EQ(Daluconvert("-F -f dalu2 -t zarnegar /proc/self/mem old.zar"), 1);
    EXPECT_NE(ReadText("stderr.txt").find("cannot read"), std::string::npos);
    EXPECT_EQ(ReadText("old.zar"), "old");
}

}  // namespace
}  // namespace dalu
