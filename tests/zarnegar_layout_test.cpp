// The Zarnegar document layout: the header with its fonts and paragraph formats, and the body
// read element by element.
#include "formats/zarnegar_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/converter_harness.h"
#include "tests/zarnegar_document_builder.h"

namespace dalu {
namespace {

using testing::DocumentBytes;
using testing::DocumentShape;
using testing::Hex;
namespace body = testing::body;
using Kind = ZarnegarElementKind;

std::optional<ZarnegarHeader> Header(const DocumentBytes& file) {
    SpanSource source(file);
    return ReadZarnegarHeader(source);
}

TEST(ZarnegarLayout, TheTemplateHeader) {
    const DocumentBytes file = testing::Document(body::Text("AB"));
    EXPECT_TRUE(IsZarnegarDocument(file));
    const std::optional<ZarnegarHeader> header = Header(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->annotationsPerLine, 2);
    ASSERT_EQ(header->fonts.size(), 30u);
    EXPECT_EQ(header->fonts[28], (ZarnegarFontRecord{"DGB", 0, 'R', 14}));
    ASSERT_EQ(header->formats.size(), 9u);
    EXPECT_EQ(header->bodyOffset, 1024u + 960 + 3978);
    EXPECT_NEAR(header->formats[0].lineHeightCm, 0.5, 0.001);
    EXPECT_NEAR(header->formats[0].paragraphSpacingCm, 0.0, 1e-9);
    EXPECT_TRUE(header->formats[0].rightToLeft);
    EXPECT_FALSE(header->formats[5].rightToLeft);
    EXPECT_TRUE(header->bodyStart.empty());
}

TEST(ZarnegarLayout, FormatRecordsKeepSpacingAndDirection) {
    DocumentShape shape;
    shape.formats = 2;
    DocumentBytes file = testing::Document(body::Text("AB"), shape);
    const std::size_t first = 1024 + 32 * 30;
    const std::size_t second = first + 442;
    // Format 2: spacing in thousandths of format 1's (1500 = one and a half lines), 0.25 line
    // above and 0.5 below, a verse table.
    testing::PutU16(file, second + 68, 1500);
    file[second + 70] = 0;
    testing::PutU16(file, second + 71, 1250);
    testing::PutU16(file, second + 73, 1500);
    file[second + 59] = 1;
    const std::optional<ZarnegarHeader> header = Header(file);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->formats.size(), 2u);
    EXPECT_NEAR(header->formats[1].lineHeightCm, 59.0 / 118 * 1.5, 1e-9);
    EXPECT_NEAR(header->formats[1].paragraphSpacingCm, 0.75, 1e-9);
    EXPECT_TRUE(header->formats[1].verseTable);
}

TEST(ZarnegarLayout, TheFontTableEndsAtTheFirstRecordThatIsNotAFont) {
    DocumentShape shape;
    shape.fonts = {{"ZAR"}, {"N2Z"}, {"1AB"}};
    const std::optional<ZarnegarHeader> header = Header(testing::Document(body::Text("AB"), shape));
    ASSERT_TRUE(header);
    // Any letter and two letters or digits make a font record, known or not.
    ASSERT_EQ(header->fonts.size(), 2u);
    // The third record is the start of the format records: the body begins 32 bytes earlier
    // than the file's own layout says, as the reader sees it.
    EXPECT_EQ(header->bodyOffset, 1024u + 64 + 3978);

    shape.fonts = {{"9AB"}};
    const std::optional<ZarnegarHeader> none = Header(testing::Document(body::Text("AB"), shape));
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->fonts.empty());
    EXPECT_EQ(none->bodyOffset, 1024u + 3978);
}

TEST(ZarnegarLayout, AFileShorterThanItsHeaderHasNoBody) {
    DocumentBytes file = testing::Document({});
    EXPECT_TRUE(Header(file));
    file.resize(file.size() - 1);  // the last format record is cut
    EXPECT_FALSE(Header(file));
    EXPECT_FALSE(Header(DocumentBytes(1000, 'Z')));
    EXPECT_FALSE(IsZarnegarDocument(body::Text("ZARNEGAR750")));
}

TEST(ZarnegarLayout, WithoutFormatRecordsTheBodyStartsRightAfterTheFonts) {
    DocumentShape shape;
    shape.formats = 0;
    shape.fonts = {{"ZAR"}};
    const DocumentBytes text =
        body::Join({body::LineHead(), body::Text("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")});
    const std::optional<ZarnegarHeader> header = Header(testing::Document(text, shape));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->bodyOffset, 1056u);
    // The reader read the body's first 32 bytes to see that they are no font.
    EXPECT_EQ(Hex(header->bodyStart), Hex(DocumentBytes(text.begin(), text.begin() + 32)));
}

// Reads a whole body, as a caller that hands the reader windows of at most `window` bytes and
// skips elements that reach past them.
struct Read {
    Kind kind;
    std::uint64_t at;
    std::uint64_t length;
    int value;
    bool truncated;
};

std::vector<Read> ReadBody(const DocumentBytes& bytes, int fonts = 30,
                           std::size_t window = ZarnegarBodyReader::kLookAhead) {
    ZarnegarBodyReader reader(fonts);
    std::vector<Read> elements;
    std::uint64_t at = 0;
    while (at < bytes.size()) {
        const std::size_t n = std::min<std::uint64_t>(window, bytes.size() - at);
        const bool atEnd = at + n == bytes.size();
        const auto e = reader.Next(std::span<const Byte>(bytes).subspan(at, n), atEnd);
        if (!e) {
            ADD_FAILURE() << "no element at " << at;
            break;
        }
        elements.push_back({e->kind, at, e->length, e->value, e->truncated});
        at += e->length;
    }
    return elements;
}

std::string Describe(const std::vector<Read>& elements) {
    static const char* names[] = {"control", "object", "font",    "skipped", "hidden", "line",
                                  "record",  "data",   "trailer", "field",   "char",   "ignored"};
    std::string s;
    for (const Read& e : elements) {
        if (!s.empty()) s += ' ';
        s += names[static_cast<int>(e.kind)];
        s += ":" + std::to_string(e.length);
        if (e.kind == Kind::ParagraphControl || e.kind == Kind::FontSelection ||
            e.kind == Kind::Record || e.kind == Kind::Field) {
            s += "=" + std::to_string(e.value);
        }
        if (e.truncated) s += "!";
    }
    return s;
}

TEST(ZarnegarBody, ElementsAndTheirLengths) {
    struct Case {
        const char* name;
        DocumentBytes bytes;
        const char* elements;
        int fonts = 30;
    };
    const Case cases[] = {
        {"end of paragraph", body::Bytes({28, 125, 26, 65}), "control:3=26 char:1"},
        {"a chained end of paragraph", body::Bytes({28, 125, 26, 26, 65}),
         "control:3=26 control:1=26 char:1"},
        {"a chain ends at the first byte it does not take", body::Bytes({28, 127, 7, 16, 19, 65}),
         "control:3=7 control:1=16 ignored:1 char:1"},
        {"font 18", body::Bytes({28, 18, 65}), "font:2=18 char:1"},
        {"28 n X centres and changes no font", body::Bytes({28, 18, 7, 65}), "control:3=7 char:1"},
        {"a font the document does not have", body::Bytes({28, 18, 65}), "skipped:2 char:1", 17},
        {"28 9 X also without a font 9", body::Bytes({28, 9, 26}), "control:3=26", 3},
        {"an unknown control: Y is read afresh", body::Bytes({28, 125, 65}), "skipped:2 char:1"},
        {"a line head", body::Bytes({2, 0, 10, 0, 65}), "line:4 char:1"},
        {"2 before a letter is an ignored byte", body::Bytes({2, 65}), "ignored:1 char:1"},
        {"an unlisted record is skipped whole", body::Bytes({223, 255, 5, 0, 0, 0, 0, 0, 0, 65}),
         "record:9=223 char:1"},
        {"a negative length is the head alone", body::Bytes({230, 255, 0xFE, 0xFF, 65}),
         "record:4=230 char:1"},
        {"an end mark with byte 2 = 5 is 9 bytes", body::Bytes({247, 255, 5, 1, 0, 0, 0, 0, 0, 65}),
         "record:9=247 char:1"},
        {"fields", body::Bytes({3, 65, 12, 25, 39, 31}),
         "field:1=3 char:1 field:1=12 field:1=25 ignored:1 char:1"},
        {"a counter names its counter with 28 125 d", body::Bytes({25, 28, 125, '4', 65}),
         "field:1=25 control:3=52 char:1"},
        {"a hidden stretch reaches to the next 14", body::Bytes({28, 125, 15, 65, 66, 67, 14, 65}),
         "control:3=15 hidden:3 ignored:1 char:1"},
        {"an annotation reference, then a chained form picture",
         body::Bytes({28, 126, 28, 1, 0, 0, 0, 0, 0, 0, 0, 28, 9, 9, 0, 9, 9, 1, 9, 9, 9, 9, 65}),
         "object:11 object:11 char:1"},
        {"a record that reaches past the end of the file", body::Bytes({233, 255, 20, 0, 1, 2}),
         "record:24=233!"},
        {"an escape that ends the file", body::Bytes({65, 28}), "char:1 skipped:1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Describe(ReadBody(c.bytes, c.fonts)), c.elements) << c.name;
}

TEST(ZarnegarBody, ObjectReferencesTellFormPicturesFromAnnotations) {
    ZarnegarBodyReader reader(30);
    const DocumentBytes picture = body::Bytes({28, 126, 28, 0, 5, 5, 1, 0, 0, 0, 0});
    const DocumentBytes annotation = body::Bytes({28, 126, 28, 0, 5, 5, 2, 0, 0, 0, 0});
    EXPECT_TRUE(reader.Next(picture, true)->formPicture);
    ZarnegarBodyReader other(30);
    EXPECT_FALSE(other.Next(annotation, true)->formPicture);
}

// A record longer than any buffer, and a hidden stretch across windows: the caller skips what the
// element says, whatever the window it was read from.
TEST(ZarnegarBody, ElementsLongerThanTheWindow) {
    DocumentBytes bytes = body::Record(233, DocumentBytes(5000, 7));
    const DocumentBytes hidden =
        body::Join({body::SkipMark(), DocumentBytes(700, 'x'), body::Bytes({14, 65})});
    bytes.insert(bytes.end(), hidden.begin(), hidden.end());
    EXPECT_EQ(Describe(ReadBody(bytes, 30, 300)),
              "record:5004=233 control:3=15 hidden:300 hidden:300 hidden:100 ignored:1 char:1");
}

TEST(ZarnegarBody, AnEmbeddedPictureCarriesItsDataAndTrailer) {
    // Record 226 with K0 = 255: data size S at 9, name length K at 13, the name, trailer size T.
    const auto picture = [](std::int32_t dataSize, std::int32_t trailer) {
        DocumentBytes payload(14 + 3 + 4 - 4, 0);
        payload[0] = 0xFF;  // offset 4
        for (int i = 0; i < 4; ++i) payload[5 + i] = static_cast<Byte>(dataSize >> (8 * i));
        payload[9] = 3;  // offset 13
        payload[10] = 'a';
        payload[11] = 'b';
        payload[12] = 'c';
        for (int i = 0; i < 4; ++i) payload[13 + i] = static_cast<Byte>(trailer >> (8 * i));
        return body::Record(226, payload);
    };
    // Data, then a trailer that the following bytes do not claim as structure.
    DocumentBytes withTrailer = picture(6, 2);
    for (Byte b : body::Bytes({9, 9, 9, 9, 9, 9, 65, 65, 66})) withTrailer.push_back(b);
    EXPECT_EQ(Describe(ReadBody(withTrailer)), "record:21=226 data:6 trailer:2 char:1");

    // After the data a line head begins: no trailer.
    DocumentBytes noTrailer = picture(2, 5);
    for (Byte b : body::Bytes({9, 9, 1, 0, 6, 0, 66})) noTrailer.push_back(b);
    EXPECT_EQ(Describe(ReadBody(noTrailer)), "record:21=226 data:2 line:4 char:1");

    // Data that the file does not hold.
    DocumentBytes cut = picture(1000, 0);
    cut.push_back(1);
    EXPECT_EQ(Describe(ReadBody(cut)), "record:21=226 data:1000!");
}

TEST(ZarnegarBody, TheReaderAsksForMoreWhenItCannotTell) {
    ZarnegarBodyReader reader(30);
    const DocumentBytes escape = body::Bytes({28, 126, 28});
    EXPECT_FALSE(reader.Next(escape, false));
    EXPECT_TRUE(reader.Next(escape, true));
}

}  // namespace
}  // namespace dalu
