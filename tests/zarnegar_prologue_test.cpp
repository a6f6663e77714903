// The converter's reading of a Zarnegar document's prologue: which records count as fonts, and
// where the text is found by the search for runs of zero bytes.
#include "formats/zarnegar_prologue.h"

#include <gtest/gtest.h>

#include "tests/converter_harness.h"
#include "tests/zarnegar_document_builder.h"

namespace dalu {
namespace {

using testing::DocumentBytes;
using testing::DocumentShape;
using testing::Hex;
namespace body = testing::body;

// Reads the prologue of a whole file as the driver does: from offset 8 on.
ZarnegarPrologue Read(const DocumentBytes& file) {
    SpanSource source(std::span<const Byte>(file).subspan(8));
    return ReadZarnegarPrologue(source);
}

// The text as the driver gets it: the bytes the reader handed back, then the rest of the source.
DocumentBytes TextAfterPrologue(const DocumentBytes& file) {
    SpanSource source(std::span<const Byte>(file).subspan(8));
    ZarnegarPrologue prologue = ReadZarnegarPrologue(source);
    DocumentBytes text = prologue.bodyStart;
    Byte b = 0;
    while (source.Read(&b, 1) == 1) text.push_back(b);
    return text;
}

TEST(ZarnegarPrologue, TheTemplateKeepsItsThirtyFontsAndItsTextAt5962) {
    const DocumentBytes text = body::Join({body::LineHead(), body::Text("AB"), body::EndRecord()});
    const DocumentBytes file = testing::Document(text);
    const ZarnegarPrologue prologue = Read(file);
    ASSERT_EQ(prologue.fonts.size(), 30u);
    EXPECT_EQ(prologue.bodyOffset, testing::kTemplateBodyOffset);
    EXPECT_EQ(prologue.fonts[0], (ZarnegarFontRecord{"LTS", 1, 'R', 8}));
    EXPECT_EQ(prologue.fonts[3], (ZarnegarFontRecord{"LTS", 1, 'R', 14}));
    EXPECT_EQ(prologue.fonts[22], (ZarnegarFontRecord{"TMS", 0, 'R', 8}));
    EXPECT_EQ(prologue.fonts[29], (ZarnegarFontRecord{"CRN", 0, 'I', 18}));
    // The search read past the start of the text; those bytes come back.
    EXPECT_EQ(Hex(TextAfterPrologue(file)), Hex(text));
}

// The font table ends at the first record whose code is not a known font; that record is passed
// over, and the search for the text starts after it.
TEST(ZarnegarPrologue, AnUnknownCodeEndsTheFontTable) {
    struct Case {
        const char* name;
        std::vector<testing::FontShape> fonts;
        std::size_t kept;
    };
    const Case cases[] = {
        {"first record unknown", {{"QQQ"}}, 0},
        {"lower case is not known", {{"ZAR"}, {"zar"}, {"TMS"}}, 1},
        {"a digit first", {{"ZAR"}, {"1AB"}}, 1},
        {"all known", {{"ZAR"}, {"SMB"}, {"WDG"}, {"AR1"}}, 4},
    };
    for (const Case& c : cases) {
        DocumentShape shape;
        shape.fonts = c.fonts;
        const ZarnegarPrologue prologue = Read(testing::Document(body::Text("AB"), shape));
        EXPECT_EQ(prologue.fonts.size(), c.kept) << c.name;
        // The unknown record is read as a font record and is the start of the first format
        // record: the direction byte of the last format is still found.
        EXPECT_EQ(prologue.bodyOffset, 1024 + 32 * c.fonts.size() + 442 * 9) << c.name;
    }
}

TEST(ZarnegarPrologue, SizesAreTwentiethsOfAPoint) {
    DocumentShape shape;
    shape.fonts = {{"ZAR", 1, 'R', 0x00A0}, {"ZAR", 1, 'B', 0x0118}, {"TMS", 0, 'I', 0x00AF}};
    const ZarnegarPrologue prologue = Read(testing::Document(body::Text("AB"), shape));
    ASSERT_EQ(prologue.fonts.size(), 3u);
    EXPECT_EQ(prologue.fonts[0].size, 8);
    EXPECT_EQ(prologue.fonts[1].size, 14);
    EXPECT_EQ(prologue.fonts[2].size, 8);  // 175 / 20, the remainder dropped
}

// Bytes 8 to 14 decide the layout: "7500" anywhere before a zero byte means 32-byte records from
// offset 1024; otherwise 22-byte records from offset 15.
TEST(ZarnegarPrologue, TheVersionBytesChooseTheLayout) {
    struct Case {
        const char* version;  // bytes 8 to 14
        bool current;
    };
    const Case cases[] = {
        {"7500J\0\0", true},
        {"XX7500\0", true},
        {"\0"
         "7500\0\0",
         false},  // after a zero byte it does not count
        {"750J\0\0\0", false},
        {"ABC7500", true},
    };
    for (const Case& c : cases) {
        DocumentBytes file(1024, 0);
        std::copy_n("ZARNEGAR", 8, file.begin());
        std::copy_n(c.version, 7, file.begin() + 8);
        // An older-layout font table at 15, and a current one at 1024.
        const DocumentBytes older = testing::FontRecord({"BDR", 1, 'B', 280}, 22);
        std::copy(older.begin(), older.end(), file.begin() + 15);
        const DocumentBytes current = testing::FontRecord({"TMS", 0, 'R', 160});
        file.insert(file.end(), current.begin(), current.end());
        file.resize(file.size() + 2000, 0x41);
        const ZarnegarPrologue prologue = Read(file);
        ASSERT_EQ(prologue.fonts.size(), 1u) << c.version;
        if (c.current) {
            EXPECT_EQ(prologue.fonts[0], (ZarnegarFontRecord{"TMS", 0, 'R', 8})) << c.version;
        } else {
            // The older records end before the size field.
            EXPECT_EQ(prologue.fonts[0], (ZarnegarFontRecord{"BDR", 1, 'B', 0})) << c.version;
        }
    }
}

// A file that starts with "ZARNEGAR7500", has one font record at 1024 and then the bytes of the
// case: where is the text?
struct SearchCase {
    const char* name;
    DocumentBytes afterFonts;  // from offset 1056 on
    std::uint64_t bodyOffset;
};

DocumentBytes Zeros(std::size_t n) {
    return DocumentBytes(n, 0);
}
DocumentBytes Filler(std::size_t n) {
    return DocumentBytes(n, 0x41);
}

TEST(ZarnegarPrologue, TheTextFollowsTheLastRunOf153ZeroBytes) {
    const SearchCase cases[] = {
        // 1056: 10 filler bytes, then the run; the byte after it at 1066 + run.
        {"a run of 153", body::Join({Filler(10), Zeros(153), Filler(100)}), 1066 + 153 + 54},
        {"a run of 152 is no run", body::Join({Filler(10), Zeros(152), Filler(100)}), 54},
        {"a longer run gives one candidate; the text is measured from its end",
         body::Join({Filler(10), Zeros(400), Filler(100)}), 1066 + 400 + 54},
        {"the later of two runs",
         body::Join({Filler(10), Zeros(160), Filler(500), Zeros(153), Filler(100)}),
         1066 + 160 + 500 + 153 + 54},
        {"a run more than 1500 bytes after the last is not seen",
         body::Join({Filler(10), Zeros(153), Filler(1400), Zeros(153), Filler(100)}),
         1066 + 153 + 54},
        {"the search starts after the font table",
         body::Join({Filler(1490), Zeros(153), Filler(100)}), 54},
        {"only zero bytes after the run: the text is empty, at the end of the file",
         body::Join({Filler(10), Zeros(300)}), 1056 + 310},
    };
    for (const SearchCase& c : cases) {
        DocumentBytes file(1024, 0);
        std::copy_n("ZARNEGAR7500", 12, file.begin());
        const DocumentBytes font = testing::FontRecord({"ZAR"});
        file.insert(file.end(), font.begin(), font.end());
        // The record after the font table ends it; make it the first 32 bytes of the filler.
        const DocumentBytes notAFont(32, 0x01);
        file.insert(file.end(), notAFont.begin(), notAFont.end());
        file.insert(file.end(), c.afterFonts.begin(), c.afterFonts.end());
        const std::uint64_t expected = c.bodyOffset == 54 ? 54 : c.bodyOffset + 32;
        EXPECT_EQ(Read(file).bodyOffset, expected) << c.name;
    }
}

TEST(ZarnegarPrologue, AFileThatOnlyStartsWithTheMagicStillGetsAnOffset) {
    // The font table reaches the end of the file: the search starts with candidate 1.
    DocumentBytes tiny = {'Z', 'A', 'R', 'N', 'E', 'G', 'A', 'R', 'x', 'y'};
    EXPECT_EQ(Read(tiny).bodyOffset, 55u);
    EXPECT_TRUE(Read(tiny).fonts.empty());
    // A record that is not a font ends the table: candidate 0.
    DocumentBytes text(200, 'x');
    std::copy_n("ZARNEGAR", 8, text.begin());
    EXPECT_EQ(Read(text).bodyOffset, 54u);
    EXPECT_EQ(Hex(TextAfterPrologue(text)), Hex(DocumentBytes(text.begin() + 54, text.end())));
}

TEST(ZarnegarPrologue, ALastFormatWithDirectionZeroPutsTheTextInsideTheBody) {
    DocumentShape shape;
    shape.lastDirection = 0;
    const DocumentBytes text = body::Join({body::Text("AB"), Filler(100)});
    // The first non-zero byte after the last run is the body's first byte.
    EXPECT_EQ(Read(testing::Document(text, shape)).bodyOffset, testing::kTemplateBodyOffset + 54);
}

TEST(ZarnegarPrologue, KnownFontsAreThreeBytesExactly) {
    EXPECT_TRUE(IsKnownZarnegarFont("ZAR"));
    EXPECT_TRUE(IsKnownZarnegarFont("WDG"));
    EXPECT_TRUE(IsKnownZarnegarFont("NZ2"));
    EXPECT_FALSE(IsKnownZarnegarFont("Zar"));
    EXPECT_FALSE(IsKnownZarnegarFont("ZA"));
    EXPECT_FALSE(IsKnownZarnegarFont("ZARX"));
    EXPECT_FALSE(IsKnownZarnegarFont("XYZ"));
}

}  // namespace
}  // namespace dalu
