// The control records of a Zarnegar document's text: what the reader consumes, what it writes,
// and what it tells the route and the converters.
#include "engine/zarnegar_control.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/converter_harness.h"
#include "tests/zarnegar_document_builder.h"

namespace dalu {
namespace {

using testing::DocumentBytes;
using testing::Hex;
namespace body = testing::body;

using Kind = ZarnegarControlKind;

struct ReadResult {
    ZarnegarControl control;
    std::string out;
    int state;
};

// A state with the template's fonts, the counters at 1, as at the start of a run.
ZarnegarState TemplateState() {
    ZarnegarState z;
    z.StartRun();
    for (const testing::FontShape& f : testing::TemplateFonts()) {
        z.fonts.push_back({f.code, f.script, f.style, f.twentieths / 20});
    }
    return z;
}

// Reads the record at the start of `bytes` and applies it, as the document route does.
ReadResult ReadAt(ZarnegarState& z, DocumentBytes bytes, bool tags, int state = 0,
                  bool moreFollow = false, bool anchorWaiting = false) {
    OutputRecord out;
    const std::size_t size = bytes.size();
    bytes.resize(size + 8, 0);
    const ZarnegarControl control =
        ReadZarnegarControl(bytes.data(), bytes.data() + size,
                            {.moreFollow = moreFollow, .anchorWaiting = anchorWaiting,
                             .formatTags = tags});
    ApplyZarnegarControl(z, control, out, state, tags, false);
    const auto written = out.Bytes();
    return {control, std::string(written.begin(), written.end()), state};
}

TEST(ZarnegarControl, RecordsAndWhatTheyWrite) {
    struct Case {
        const char* name;
        DocumentBytes bytes;
        bool tags;
        Kind kind;
        int length;
        const char* out;
    };
    const Case cases[] = {
        {"a paragraph head writes a space", body::Bytes({0x01, 0x00, 0x0A, 0x00}), false,
         Kind::ParagraphHead, 4, " "},
        {"01 05 is no record", body::Bytes({0x01, 0x05}), false, Kind::Text, 0, ""},
        {"a letter is no record", body::Bytes({0x41, 0xFF}), false, Kind::Text, 0, ""},
        {"a paragraph end lets its last byte be read on its own", body::Bytes({0x1C, 0x7D, 0x1A}),
         true, Kind::ParagraphEnd, 2, ""},
        {"1C n 1A is a paragraph end too", body::Bytes({0x1C, 0x05, 0x1A}), true,
         Kind::ParagraphEnd, 2, ""},
        {"centre with tags", body::Bytes({0x1C, 0x7D, 0x07}), true, Kind::Alignment, 3,
         "<align = Center>"},
        {"left with tags", body::Bytes({0x1C, 0x7F, 0x08}), true, Kind::Alignment, 3,
         "<align = left>"},
        {"alignment without tags is three spaces", body::Bytes({0x1C, 0x12, 0x07}), false,
         Kind::Alignment, 3, "   "},
        {"1C n 08 is a font change", body::Bytes({0x1C, 0x12, 0x08}), false, Kind::FontChange, 2,
         ""},
        {"an anchor", testing::body::Anchor(), false, Kind::Anchor, 11, ""},
        {"a skip mark", body::Bytes({0x1C, 0x7F, 0x0F}), false, Kind::SkipMark, 0, ""},
        {"length 997 is believed", body::Bytes({0xE6, 0xFF, 0xE5, 0x03}), false, Kind::Other, 1001,
         ""},
        {"length 998 is not", body::Bytes({0xE6, 0xFF, 0xE6, 0x03}), false, Kind::Other, 4, ""},
        {"E9 FF with D9 at 3 is 7 bytes", body::Bytes({0xE9, 0xFF, 0x40, 0xD9}), false,
         Kind::Other, 7, ""},
        {"E9 FF otherwise has its length", body::Bytes({0xE9, 0xFF, 0x02, 0x00, 1, 2}), false,
         Kind::Other, 6, ""},
        {"D5 FF is 37 bytes", body::Bytes({0xD5, 0xFF, 0x01, 0x00}), false, Kind::Other, 37, ""},
        {"F5 FF and FE FF are 15 bytes", body::Bytes({0xFE, 0xFF, 0x40, 0x00}), false, Kind::Other,
         15, ""},
        {"the end of an annotation body", body::Bytes({0xF7, 0xFF, 0x1D, 0x00}), false,
         Kind::AnnotationEnd, 33, ""},
        {"another end mark has its length", body::Bytes({0xF7, 0xFF, 0x05, 0x00}), false,
         Kind::Other, 9, ""},
        {"a page record with tags", body::Bytes({0xE1, 0xFF, 0x04, 0x00, 0x00, 0x01, 0x0C, 0x01}),
         true, Kind::Page, 8, "\r\n<Page = 268>\r\n"},
        {"a column separator is no page",
         body::Bytes({0xE1, 0xFF, 0x04, 0x00, 0xFF, 0x01, 0x0C, 0x01}), true, Kind::Other, 8, ""},
        {"a page number record", body::Bytes({0xDB, 0xFF, 0x03, 0x00, 0x00, 0x07, 0x00}), true,
         Kind::Page, 7, "\r\n<Page = 7>\r\n"},
        {"a page record without tags", body::Bytes({0xDB, 0xFF, 0x03, 0x00, 0x00, 0x07, 0x00}),
         false, Kind::Page, 7, ""},
        {"a page method record is no page", body::Bytes({0xDB, 0xFF, 0x01, 0x00, 0x02}), true,
         Kind::Other, 5, ""},
        {"a picture's tag reads forwards with its name reversed", body::Picture("a.pcx"), true,
         Kind::Picture, 10, "<Image = xcp.a >"},
        {"a picture without tags writes nothing", body::Picture("a.pcx"), false, Kind::Picture, 10,
         ""},
        {"E5 before FF is a record", body::Bytes({0xE5, 0xFF, 0x00, 0x00}), false, Kind::Other, 4,
         ""},
        {"E5 before another byte is the digit zero", body::Bytes({0xE5, 0x41}), false,
         Kind::DigitZero, 0, ""},
    };
    for (const Case& c : cases) {
        ZarnegarState z = TemplateState();
        const ReadResult r = ReadAt(z, c.bytes, c.tags);
        EXPECT_EQ(r.control.kind, c.kind) << c.name;
        EXPECT_EQ(r.control.length, c.length) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
    }
}

TEST(ZarnegarControl, WhatTheConvertersAndTheNextRecordsAreTold) {
    ZarnegarState z = TemplateState();
    ReadAt(z, body::Bytes({0x02, 0x00, 0x05, 0x00}), false);
    EXPECT_TRUE(z.text.paragraphLead2);
    ReadAt(z, body::Bytes({0x05, 0x00, 0x05, 0x00}), false);
    EXPECT_FALSE(z.text.paragraphLead2);

    ReadAt(z, body::Bytes({0x1C, 0x7D, 0x13}), false);
    EXPECT_FALSE(z.paragraphEnded) << "only while tags are written";
    ReadAt(z, body::Bytes({0x1C, 0x7D, 0x13}), true);
    EXPECT_TRUE(z.paragraphEnded);

}

TEST(ZarnegarControl, AnAlignmentTagIsClosedAtTheNextParagraphHeadAfterAParagraphEnd) {
    ZarnegarState z = TemplateState();
    EXPECT_EQ(ReadAt(z, body::Centre(), true).out, "<align = Center>");
    EXPECT_EQ(ReadAt(z, body::LineHead(), true).out, " ") << "the paragraph has not ended";
    ReadAt(z, body::ParagraphEnd(), true);
    EXPECT_EQ(ReadAt(z, body::LineHead(), true).out, " </align>");
    EXPECT_EQ(ReadAt(z, body::LineHead(), true).out, " ");
    EXPECT_FALSE(z.alignTagOpen);
}

TEST(ZarnegarControl, CountersWriteTheirValueReversedAndCount) {
    ZarnegarState z = TemplateState();
    z.counters[3] = 12;
    ReadResult r = ReadAt(z, body::Bytes({0x19, 0x1C, 0x7D, 0x33}), false);
    EXPECT_EQ(r.control.length, 4);
    EXPECT_EQ(r.out, "21");
    EXPECT_EQ(z.counters[3], 13);

    r = ReadAt(z, body::Bytes({0x19, 0x41}), false);
    EXPECT_EQ(r.control.length, 1);
    EXPECT_EQ(r.out, "1");
    EXPECT_EQ(z.counters[0], 2);

    // DA FF: counter (p[4] - 1) / 8 takes the value in bytes 5 and 6; F9 sets all ten.
    ReadAt(z, body::Bytes({0xDA, 0xFF, 0x05, 0x00, 0x11, 0x2C, 0x01}), false);
    EXPECT_EQ(z.counters[2], 300);
    EXPECT_EQ(ReadAt(z, body::Bytes({0xDF, 0xFF, 0x05, 0x00, 0xF9, 0x05, 0x00}), false)
                  .control.length,
              9);
    for (int value : z.counters) EXPECT_EQ(value, 5);
    // Code 81 and up name no counter.
    ReadAt(z, body::Bytes({0xDA, 0xFF, 0x05, 0x00, 0x51, 0x63, 0x00}), false);
    for (int value : z.counters) EXPECT_EQ(value, 5);
}

TEST(ZarnegarControl, FontChangesWriteTagsAndSwitchLatinText) {
    ZarnegarState z = TemplateState();
    // Font 1 is current at the start: choosing it again writes nothing.
    ReadResult r = ReadAt(z, body::Font(1), true);
    EXPECT_EQ(r.control.length, 2);
    EXPECT_EQ(r.out, "");

    // The first tag has no closing tag before it; later ones have.
    r = ReadAt(z, body::Font(23), true);
    EXPECT_EQ(r.out, "<F = tms8 St='R'>");
    EXPECT_EQ(r.state, 1) << "TMS is a Latin font";
    r = ReadAt(z, body::Font(7), true, 1);
    EXPECT_EQ(r.out, "</F><F = zar14 St='B'>");
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(z.announcedFonts, (std::vector<Byte>{23, 7}));

    // Without tags the font still changes, with the state word.
    r = ReadAt(z, body::Font(24), false);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(z.currentFont, 23u);

    // Numbers outside the table change nothing.
    r = ReadAt(z, body::Font(31), true, 1);
    EXPECT_EQ(r.control.length, 2);
    EXPECT_EQ(r.state, 1);
    EXPECT_EQ(z.currentFont, 23u);

    // Two fonts of the same name, size and style need no new tag.
    z.fonts[4] = z.fonts[23];
    EXPECT_EQ(ReadAt(z, body::Font(5), true).out, "");
}

TEST(ZarnegarControl, FontNamesThatDifferOnlyInCaseAreOneFont) {
    // The template's fonts 5 and 6 are both LTS 16 R: one tag, in whichever order they come.
    for (const auto& [first, second] : {std::pair{5, 6}, std::pair{6, 5}}) {
        ZarnegarState z = TemplateState();
        EXPECT_EQ(ReadAt(z, body::Font(first), true).out, "<F = lts16 St='R'>");
        EXPECT_EQ(ReadAt(z, body::Font(second), true).out, "") << first << " then " << second;
    }
    // A name in another case is the same name: the tag would read the same.
    ZarnegarState z = TemplateState();
    z.fonts[5].code = "Lts";
    EXPECT_EQ(ReadAt(z, body::Font(5), true).out, "<F = lts16 St='R'>");
    EXPECT_EQ(ReadAt(z, body::Font(6), true).out, "");
    // A name that differs in its letters is another font.
    EXPECT_EQ(ReadAt(z, body::Font(5), true).out, "");
    z.fonts[5].code = "LTT";
    EXPECT_EQ(ReadAt(z, body::Font(6), true).out, "</F><F = ltt16 St='R'>");
}

TEST(ZarnegarControl, TheSymbolFontIsKnownByItsName) {
    ZarnegarState z = TemplateState();
    z.fonts[1].code = "SMB";
    ReadAt(z, body::Font(2), false);
    EXPECT_TRUE(z.text.symbolFont);
    ReadAt(z, body::Font(1), false);
    EXPECT_FALSE(z.text.symbolFont);
}

TEST(ZarnegarControl, AnnotationsBelongToAWaitingAnchor) {
    ZarnegarState z = TemplateState();
    // No anchor waits: the body is ordinary text.
    ReadResult r = ReadAt(z, body::AnnotationStart("12"), false);
    EXPECT_EQ(r.control.kind, Kind::Other);
    EXPECT_EQ(r.control.length, 7);
    EXPECT_EQ(r.out, "");

    r = ReadAt(z, body::AnnotationStart("12"), false, 0, false, true);
    EXPECT_EQ(r.control.kind, Kind::AnnotationStart);
    EXPECT_EQ(r.control.length, 7);
    EXPECT_EQ(r.out, "12") << "the title, for the route";
}

TEST(ZarnegarControl, ATextThatReachesPastTheBytesAtHandAsksForMore) {
    ZarnegarState z = TemplateState();
    const DocumentBytes record = body::AnnotationStart("a long title");
    const DocumentBytes cut(record.begin(), record.begin() + 8);
    EXPECT_EQ(ReadAt(z, cut, false, 0, true, true).control.kind, Kind::NeedMoreBytes);
    // At the end of the text the title is what there is.
    EXPECT_EQ(ReadAt(z, cut, false, 0, false, true).out, "a l");
    EXPECT_EQ(ReadAt(z, record, false, 0, true, true).out, "a long title");
    // Without an anchor the record is passed over, title or not.
    EXPECT_EQ(ReadAt(z, cut, false, 0, true, false).control.kind, Kind::Other);

    // A picture's name is needed whole only for its tag.
    const DocumentBytes picture = body::Picture("a long name.pcx");
    const DocumentBytes cutPicture(picture.begin(), picture.begin() + 8);
    EXPECT_EQ(ReadAt(z, cutPicture, true, 0, true).control.kind, Kind::NeedMoreBytes);
    EXPECT_EQ(ReadAt(z, cutPicture, false, 0, true).control.kind, Kind::Picture);
}

}  // namespace
}  // namespace dalu
