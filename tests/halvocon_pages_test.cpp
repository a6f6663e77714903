// DocumentConverter: the page layout of a document: page accounting, page breaks, the page footer.
// Every page is read back by an HTML parser (halvocon_test_support.h).
#include "halvocon/document_converter.h"
#include "halvocon/conversion_run.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/halvocon_test_support.h"

namespace dalu {
namespace {

namespace body = testing::body;
using testing::ConvertToHtml;
using testing::DocumentBytes;
using testing::OnlyElements;

// A landscape page whose text is 2 cm high: with the template's line height of 0.5 cm, four
// one-line paragraphs fill it.
DocumentBytes ShortPage() {
    // Orientation 0, margins right and left 0, top 19 cm (2242/118), bottom 0.
    return body::Record(254, {0, 0, 0, 0, 0, 0xC2, 0x08, 0, 0});
}
// A page start: the tracking byte and the page number.
DocumentBytes PageStart(int tracking, int number) {
    return body::Record(225, {0, static_cast<Byte>(tracking), static_cast<Byte>(number & 0xFF),
                              static_cast<Byte>(number >> 8)});
}
DocumentBytes BreakRecord(int kind) { return body::Record(233, {static_cast<Byte>(kind)}); }
// One paragraph of one line holding the letter alef (0x41, written 0xC7).
DocumentBytes Paragraph() {
    return body::Join({body::LineHead(), body::Bytes({0x41}), body::ParagraphEnd()});
}
std::string Paragraphs(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "\xC7</p>\r\n";
    return out;
}

// The footer of a page that ends in the body: the number of the page that ends, the rule, and
// the note with the new page number.
std::string BreakFooter(int ended, int next) {
    return "<Center><Font face=lotus Style=\"font-size:14\">(" + std::to_string(ended) +
           ")</Font></Center>\r\n<hr width=95%>\r\n<Page = " + std::to_string(next) + ">\r\n";
}
std::string FinalFooter(int ended) {
    return "<Center><Font face=lotus Style=\"font-size:14\">(" + std::to_string(ended) +
           ")</Font></Center>\r\n";
}

TEST(HalvoPagesTest, ADocumentWithoutPageRecordsIsOnePage) {
    DocumentBytes b;
    for (int i = 0; i < 10; ++i) b = body::Join({b, Paragraph()});
    const DocumentBytes doc = testing::Document(body::Join({ShortPage(), b}));
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::PageNo, Option::EndParag})).html,
              Paragraphs(10) + FinalFooter(1));
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::EndParag})).html, Paragraphs(10));
}

TEST(HalvoPagesTest, AMeasuredPageBreaksWhenHalfALineNoLongerFits) {
    DocumentBytes b = body::Join({ShortPage(), PageStart(1, 0)});
    for (int i = 0; i < 6; ++i) b = body::Join({b, Paragraph()});
    const DocumentBytes doc = testing::Document(b);
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::PageNo, Option::EndParag})).html,
              Paragraphs(4) + BreakFooter(0, 1) + Paragraphs(2) + FinalFooter(1));
    // Lines count as well as paragraphs: a paragraph of four lines fills the page too.
    const DocumentBytes lines = testing::Document(body::Join({
        ShortPage(), PageStart(1, 0), body::LineHead(), body::Bytes({0x41}), body::LineHead(),
        body::Bytes({0x41}), body::LineHead(), body::Bytes({0x41}), body::LineHead(),
        body::Bytes({0x41}), body::ParagraphEnd(), Paragraph(),
    }));
    EXPECT_EQ(ConvertToHtml(lines, OnlyElements({Option::PageNo, Option::EndParag})).html,
              "\xC7\r\n\xC7\r\n\xC7\r\n\xC7</p>\r\n" + BreakFooter(0, 1) + Paragraphs(1) +
                  FinalFooter(1));
}

TEST(HalvoPagesTest, PageStartsAndBreaksFromTheDocument) {
    const OptionSet options = OnlyElements({Option::PageNo, Option::EndParag});
    // A new page number breaks the page and is taken over.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                Paragraph(), PageStart(1, 5), Paragraph()})),
                            options)
                  .html,
              Paragraphs(1) + BreakFooter(4, 5) + Paragraphs(1) + FinalFooter(5));
    // The same number breaks nothing.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                Paragraph(), PageStart(1, 0), Paragraph()})),
                            options)
                  .html,
              Paragraphs(2) + FinalFooter(1));
    // A break on a page with text on it; a break at the top of a page does nothing.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                PageStart(1, 0), BreakRecord(1), Paragraph(), BreakRecord(1),
                                Paragraph()})),
                            options)
                  .html,
              Paragraphs(1) + BreakFooter(0, 1) + Paragraphs(1) + FinalFooter(1));
    // A single-page break that reaches an even number skips it: the next page is odd. The
    // first page's number is taken over before its text: no page has ended yet.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                PageStart(1, 1), Paragraph(), BreakRecord(2), Paragraph()})),
                            options)
                  .html,
              Paragraphs(1) + BreakFooter(1, 3) + Paragraphs(1) + FinalFooter(3));
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                ShortPage(), PageStart(0, 7), Paragraph()})),
                            options)
                  .html,
              Paragraphs(1) + FinalFooter(7));
    // Without page tracking a break is not a page break.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                Paragraph(), BreakRecord(1), Paragraph()})),
                            options)
                  .html,
              Paragraphs(2) + FinalFooter(1));
}

TEST(HalvoPagesTest, WithoutPageNumbersThePagesAreNotTracked) {
    // Page starts, page breaks and a full page: with "Page No" off, no footer, no page note.
    DocumentBytes b = body::Join({ShortPage(), PageStart(1, 0), Paragraph(), BreakRecord(1)});
    for (int i = 0; i < 6; ++i) b = body::Join({b, Paragraph()});
    b = body::Join({b, PageStart(1, 7), Paragraph()});
    EXPECT_EQ(ConvertToHtml(testing::Document(b), OnlyElements({Option::EndParag})).html,
              Paragraphs(8));
}

TEST(HalvoPagesTest, APageBreakWritesTheAnnotationsOfThePageBelowARule) {
    const DocumentBytes doc = testing::Document(body::Join({
        Paragraph(), body::AnnotationStart("a"), body::LineHead(), body::Bytes({0x42}),
        body::ParagraphEnd(), body::AnnotationEnd(), PageStart(1, 2), Paragraph(),
    }));
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::PageNo, Option::EndParag,
                                               Option::Annote}))
                  .html,
              Paragraphs(1) + "<hr align=right width=30%>\r\n\xC7</p>\r\n\r\n" +
                  BreakFooter(1, 2) + Paragraphs(1) + FinalFooter(2));
    // An empty store, or an area converted with "Annote" off, writes no rule.
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::PageNo, Option::EndParag})).html,
              Paragraphs(1) + BreakFooter(1, 2) + Paragraphs(1) + FinalFooter(2));
}

TEST(HalvoPagesTest, ATableOpenAtAPageBreakClosesAndOpensAgain) {
    const DocumentBytes doc = testing::Document(body::Join({
        body::Record(244, {0, 0, 0, 0, 0, 0, 1}), body::LineHead(), body::Bytes({0x41}),
        body::ParagraphEnd(), PageStart(1, 2), body::LineHead(), body::Bytes({0x41}),
        body::ParagraphEnd(), body::Record(244, {1}),
    }));
    const std::string html =
        ConvertToHtml(doc, OnlyElements({Option::PageNo, Option::Table})).html;
    EXPECT_NE(html.find("</Table>\r\n<Center>"), std::string::npos) << html;
    EXPECT_NE(html.find("<Page = 2>\r\n<Table align=center width=95% Border=1 cellspacing=1>\r\n"),
              std::string::npos)
        << html;
}

// Records 236 (top) and 235 (bottom) holding a whole running text: the text, a trailer byte and
// the page kind.
DocumentBytes WholeRunningText(bool top, int letter, int kind) {
    return body::Record(top ? 236 : 235,
                        {static_cast<Byte>(letter), 0, static_cast<Byte>(kind)});
}
// The end of a continued running text: 247 with byte 2 = 5.
DocumentBytes RunningTextEnd() { return body::Record(247, {0, 0, 0, 0, 0}); }

TEST(HalvoPagesTest, RunningTextsInTheFooters) {
    const OptionSet options =
        OnlyElements({Option::PageNo, Option::EndParag, Option::TopPage, Option::BottomPage});
    const std::string notes = "<Top, Repeat: Odd, \"\xC7\">\r\n<Bottom, Repeat: Odd, \"\xC2\">\r\n";
    // The page that makes the number 2 ends an odd page: top text, bottom text, then the number.
    // The last page is even: its number first, then the texts for even pages (none stored).
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                WholeRunningText(true, 0x41, 2),
                                WholeRunningText(false, 0x43, 2), Paragraph(), PageStart(1, 2),
                                Paragraph()})),
                            options)
                  .html,
              notes + Paragraphs(1) +
                  "<Center><Font face=lotus Style=\"font-size:14\">\xC7 \xC2 (1)</Font>"
                  "</Center>\r\n<hr width=95%>\r\n<Page = 2>\r\n" +
                  Paragraphs(1) +
                  "<Center><Font face=lotus Style=\"font-size:14\">(2)  </Font></Center>\r\n");
    // Kind 0 switches a running text off; with its element off a record writes nothing.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                WholeRunningText(true, 0x41, 3), WholeRunningText(true, 0x41, 0),
                                Paragraph()})),
                            OnlyElements({Option::PageNo, Option::EndParag, Option::TopPage}))
                  .html,
              "<Top, Repeat: Both, \"\xC7\">\r\n<Top, Repeat: No, \"\xC7\">\r\n" +
                  Paragraphs(1) + FinalFooter(1));
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                WholeRunningText(true, 0x41, 3), Paragraph()})),
                            OnlyElements({Option::PageNo, Option::EndParag}))
                  .html,
              Paragraphs(1) + FinalFooter(1));
}

TEST(HalvoPagesTest, AContinuedRunningTextCollectsTheBodyUpToItsEndMark) {
    // The record holds the first byte (L - 6 of L = 7); bit 7 of the last byte marks it
    // continued, kind 2 (odd pages).
    const DocumentBytes start = body::Record(236, {0x41, 0, 0, 0, 0, 0, 0x82});
    const DocumentBytes doc = testing::Document(body::Join({
        start, body::Bytes({0x43}), RunningTextEnd(), Paragraph(), PageStart(1, 2),
    }));
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::PageNo, Option::EndParag,
                                               Option::TopPage}))
                  .html,
              "<Top, Repeat: Odd, \"\xC7\xC2\">\r\n" + Paragraphs(1) +
                  "<Center><Font face=lotus Style=\"font-size:14\">\xC7\xC2 (1)</Font>"
                  "</Center>\r\n<hr width=95%>\r\n<Page = 2>\r\n" +
                  "<Center><Font face=lotus Style=\"font-size:14\">(2) </Font></Center>\r\n");
    // Whatever the options say, the running text takes no room on a measured page: four lines
    // of it on a page that holds four do not break it.
    const DocumentBytes measured = testing::Document(body::Join({
        ShortPage(), PageStart(1, 0), start, body::LineHead(), body::LineHead(),
        body::LineHead(), body::LineHead(), body::LineHead(), RunningTextEnd(), Paragraph(),
    }));
    const std::string html = ConvertToHtml(measured, OnlyElements({Option::PageNo})).html;
    EXPECT_EQ(html.find("<hr"), std::string::npos) << html;
}

DocumentBytes OneLine(int cells) { return body::Record(216, {static_cast<Byte>(cells), 0}); }

TEST(HalvoPagesTest, OneLineTables) {
    const DocumentBytes doc = testing::Document(body::Join({
        OneLine(2), body::Bytes({0x41}), RunningTextEnd(), body::Bytes({0x43}), RunningTextEnd(),
        OneLine(2), body::Bytes({0x43}), RunningTextEnd(), body::Bytes({0x41}), RunningTextEnd(),
        OneLine(1), body::Bytes({0x41}), RunningTextEnd(), Paragraph(),
    }));
    const std::string start =
        "<Table align=Center width=95% Border=1 cellspacing=1>\r\n"
        "   <TR align=Center ><TD>\r\n      &nbsp;";
    const std::string close = "   </TD></TR>\r\n</Table>\r\n";
    // A table followed at once by one with as many cells goes on with a new row; one with
    // another number of cells is a table of its own.
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::OneTable, Option::EndTable,
                                               Option::EndParag}))
                  .html,
              "<One table, Count=2>\r\n" + start + "\xC7   </TD>\r\n   <TD>\r\n      &nbsp;\xC2" +
                  "   </TD></TR>\r\n   <TR align=Center><TD>\r\n      &nbsp;" +
                  "\xC2   </TD>\r\n   <TD>\r\n      &nbsp;\xC7" + close +
                  "<One table, Count=1>\r\n" + start + "\xC7" + close + Paragraphs(1));
    // Without "End Table" the cells are set apart by bars; the rows and tables end all the same.
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::OneTable})).html,
              "<One table, Count=2>\r\n" + start + "\xC7 | \xC2 | " +
                  "   </TD></TR>\r\n   <TR align=Center><TD>\r\n      &nbsp;" + "\xC2 | \xC7 | " +
                  close + "<One table, Count=1>\r\n" + start + "\xC7 | " + close + "\xC7\r\n");
    // A table whose cells the document does not end closes with the document.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({OneLine(2), body::Bytes({0x41})})),
                            OnlyElements({Option::OneTable, Option::EndTable}))
                  .html,
              "<One table, Count=2>\r\n" + start + "\xC7" + close);
    const DocumentBytes tableStart = body::Record(244, {0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({tableStart, Paragraph()})),
                            OnlyElements({Option::Table}))
                  .html,
              "<Table align=Center width=95% Border=1 cellspacing=1>\r\n"
              "   <TR align=Center><TD>\r\n      &nbsp;\xC7\r\n   </TD></TR>\r\n</Table>\r\n");
}

TEST(HalvoPagesTest, APageBreakWaitsForTheEndOfAOneLineTable) {
    const DocumentBytes doc = testing::Document(body::Join({
        OneLine(2), body::Bytes({0x41}), PageStart(1, 2), RunningTextEnd(), body::Bytes({0x43}),
        RunningTextEnd(), Paragraph(),
    }));
    const std::string html =
        ConvertToHtml(doc, OnlyElements({Option::OneTable, Option::EndTable, Option::PageNo}))
            .html;
    EXPECT_NE(html.find("\xC2   </TD></TR>\r\n</Table>\r\n<Center>"), std::string::npos) << html;
}

TEST(HalvoPagesTest, ColumnsAreSplitByTheirCountedLines) {
    struct Case {
        int lines;
        int columns;
        std::string expected;  // the lines' numbers, "|" where a cell begins
    };
    const Case cases[] = {
        {10, 3, "123|456|789A"},  // every 3 lines; no fourth cell
        {4, 2, "12|34"},
        {2, 3, "1|2"},            // at least one line a cell; no empty cell at the end
        {1, 1, "1"},
    };
    const std::string digits = "123456789A";
    for (const Case& c : cases) {
        std::string text;
        for (int i = 0; i < c.lines; ++i) text += std::string(1, digits[i]) + "\r\n";
        std::string expected;
        for (char ch : c.expected) {
            expected += ch == '|' ? std::string("\r\n   </TD><TD>\r\n      &nbsp;")
                                  : std::string(1, ch) + "\r\n";
        }
        EXPECT_EQ(SplitIntoColumns(text, c.lines, c.columns),
                  expected + "   </TD></TR>\r\n</Table>\r\n")
            << c.lines << " lines into " << c.columns;
    }
    // A new cell begins in the font the text was in: the font's tag closes at the end of the
    // cell and opens again in the next one. A tag closed before the end of the cell stays closed.
    EXPECT_EQ(SplitIntoColumns("<Font face=w>a</Font><Font face=x size=3>b\r\nc\r\n", 2, 2),
              "<Font face=w>a</Font><Font face=x size=3>b\r\n</Font>\r\n   </TD><TD>\r\n      &nbsp;"
              "<Font face=x size=3>c\r\n</Font>   </TD></TR>\r\n</Table>\r\n");
    EXPECT_EQ(SplitIntoColumns("<Font face=x>a</Font>\r\nb\r\n", 2, 2),
              "<Font face=x>a</Font>\r\n\r\n   </TD><TD>\r\n      &nbsp;b\r\n"
              "   </TD></TR>\r\n</Table>\r\n");
}

// Two page columns (record 246, a plain page) and column flow on (record 250).
DocumentBytes TwoColumns() {
    return body::Join({body::Record(246, {0x82, 0, 0, 0, 0}), body::Record(250, {1})});
}
const std::string kColumnTable =
    "<Table width=100% cellspacing=5>\r\n   <TR><TD>\r\n      &nbsp;";
const std::string kNextColumn = "\r\n   </TD><TD>\r\n      &nbsp;";
const std::string kColumnsEnd = "   </TD></TR>\r\n</Table>\r\n";

std::string FromColumnTable(const std::string& html) {
    const std::size_t at = html.find(kColumnTable);
    return at == std::string::npos ? html : html.substr(at);
}

TEST(HalvoPagesTest, ColumnFlow) {
    DocumentBytes b = TwoColumns();
    for (int i = 0; i < 4; ++i) b = body::Join({b, Paragraph()});
    b = body::Join({b, body::Record(250, {0}), Paragraph()});
    EXPECT_EQ(FromColumnTable(ConvertToHtml(testing::Document(b),
                                            OnlyElements({Option::Column, Option::EndParag}))
                                  .html),
              kColumnTable + Paragraphs(2) + kNextColumn + Paragraphs(2) + kColumnsEnd +
                  Paragraphs(1));
    // Columns still open at the end of the document are split there.
    b = TwoColumns();
    for (int i = 0; i < 4; ++i) b = body::Join({b, Paragraph()});
    EXPECT_EQ(FromColumnTable(ConvertToHtml(testing::Document(b),
                                            OnlyElements({Option::Column, Option::EndParag}))
                                  .html),
              kColumnTable + Paragraphs(2) + kNextColumn + Paragraphs(2) + kColumnsEnd);
    // Without "Column" the text is one column and no table.
    const std::string plain =
        ConvertToHtml(testing::Document(b), OnlyElements({Option::EndParag})).html;
    EXPECT_EQ(plain, Paragraphs(4));
}

TEST(HalvoPagesTest, ColumnsAcrossAPageBreak) {
    // A page holds four lines in each of its two columns: ten paragraphs fill one page and
    // two lines of the next.
    DocumentBytes b = body::Join({ShortPage(), PageStart(1, 0), TwoColumns()});
    for (int i = 0; i < 10; ++i) b = body::Join({b, Paragraph()});
    const std::string html =
        ConvertToHtml(testing::Document(b),
                      OnlyElements({Option::Column, Option::EndParag, Option::PageNo}))
            .html;
    EXPECT_EQ(FromColumnTable(html),
              kColumnTable + Paragraphs(4) + kNextColumn + Paragraphs(4) + kColumnsEnd +
                  BreakFooter(0, 1) + kColumnTable + Paragraphs(1) + kNextColumn +
                  Paragraphs(1) + kColumnsEnd + FinalFooter(1));
}

TEST(HalvoPagesTest, InTheStaggeredVerseArrangementEachCellIsALine) {
    // Record 245 with arrangement 2 at byte 8; a verse table; a paragraph of four cells.
    const auto doc = [](int arrangement) {
        return testing::Document(body::Join({
            ShortPage(), PageStart(1, 0),
            body::Record(245, {0, 0, 0, 0, static_cast<Byte>(arrangement)}),
            body::Record(252, {1}), body::LineHead(), body::Bytes({0x1C, 0x7D, 0x13}),
            body::Bytes({0x1C, 0x7D, 0x13}), body::Bytes({0x1C, 0x7D, 0x13}),
            body::Bytes({0x1C, 0x7D, 0x13}), body::Bytes({0x41}), body::ParagraphEnd(),
        }));
    };
    const OptionSet options = OnlyElements({Option::PageNo, Option::Pome});
    EXPECT_NE(ConvertToHtml(doc(2), options).html.find("<hr width=95%>"), std::string::npos);
    EXPECT_EQ(ConvertToHtml(doc(1), options).html.find("<hr width=95%>"), std::string::npos);
}

TEST(HalvoPagesTest, AVerseTableInAColumnFlow) {
    DocumentBytes b = body::Join({TwoColumns(), body::Record(252, {1}), Paragraph(),
                                  Paragraph(), body::Record(252, {0}), Paragraph(),
                                  Paragraph()});
    const std::string html =
        FromColumnTable(ConvertToHtml(testing::Document(b),
                                      OnlyElements({Option::Column, Option::Pome}))
                            .html);
    EXPECT_NE(html.find(kNextColumn), std::string::npos) << html;
    EXPECT_EQ(html.substr(html.size() - kColumnsEnd.size()), kColumnsEnd) << html;
}

TEST(HalvoPagesTest, TheFirstElementOfAnAnnotationAreaEndsTheBodysOpenLine) {
    const OptionSet options = OnlyElements(
        {Option::Annote, Option::EndLine, Option::StartParag, Option::EndParag});
    // A line head: the body's line ends in the output, the area's paragraph begins in the store.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                body::LineHead(), body::Bytes({0x41}), body::AnnotationStart("a"),
                                body::LineHead(), body::Bytes({0x43}), body::ParagraphEnd(),
                                body::AnnotationEnd()})),
                            options)
                  .html,
              "<P align=justify>\xC7<Br>\r\n<hr align=right width=30%>\r\n"
              "<P align=justify>\xC2</p>\r\n\r\n");
    // Another element: it stays in the area; the body's paragraph ends in the output.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                body::LineHead(), body::Bytes({0x41}), body::AnnotationStart("a"),
                                body::Bytes({0x43}), body::ParagraphEnd(),
                                body::AnnotationEnd()})),
                            options)
                  .html,
              "<P align=justify>\xC7</p>\r\n<hr align=right width=30%>\r\n"
              "\xC2<P align=justify></p>\r\n\r\n");
    // No body line open: the element belongs to the area.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({
                                Paragraph(), body::AnnotationStart("a"), body::Bytes({0x43}),
                                body::LineHead(), body::Bytes({0x43}), body::ParagraphEnd(),
                                body::AnnotationEnd()})),
                            options)
                  .html,
              "<P align=justify>\xC7</p>\r\n<hr align=right width=30%>\r\n"
              "\xC2<P align=justify>\xC2</p>\r\n\r\n");
}

TEST(HalvoPagesTest, AnAnnotationAreaAcrossAPageEndStaysOnItsPage) {
    // Three lines leave half a line; the area's line fills the page, but the page breaks only
    // once the area has ended, with the area's text below the rule of the page that ends.
    DocumentBytes b = body::Join({ShortPage(), PageStart(1, 0)});
    for (int i = 0; i < 3; ++i) b = body::Join({b, Paragraph()});
    b = body::Join({b, body::AnnotationStart("a"), body::LineHead(), body::Bytes({0x43}),
                    body::ParagraphEnd(), body::AnnotationEnd(), Paragraph()});
    EXPECT_EQ(ConvertToHtml(testing::Document(b),
                            OnlyElements({Option::PageNo, Option::EndParag, Option::Annote}))
                  .html,
              Paragraphs(3) + "<hr align=right width=30%>\r\n\xC2</p>\r\n\r\n" +
                  BreakFooter(0, 1) + Paragraphs(1) + FinalFooter(1));
}

TEST(HalvoPagesTest, ATwoPageDocumentShowsItsPartsInOrder) {
    // Page 1: a running text at the top of every page, a paragraph with an annotation, a table.
    // Page 2: two columns.
    const DocumentBytes doc = testing::Document(body::Join({
        WholeRunningText(true, 0x41, 3), body::LineHead(), body::Bytes({0x43}), body::Anchor(),
        body::Bytes({0x20}), body::ParagraphEnd(), body::AnnotationStart("a"), body::LineHead(),
        body::Bytes({0x0C, 0x20, 0x43, 0x43}), body::ParagraphEnd(), body::AnnotationEnd(),
        body::Record(244, {0, 0, 0, 0, 0, 0, 1}), Paragraph(), body::Record(244, {1}),
        PageStart(1, 2), TwoColumns(), Paragraph(), Paragraph(), body::Record(250, {0}),
    }));
    const testing::Converted c = ConvertToHtml(
        doc, OnlyElements({Option::PageNo, Option::Annote, Option::Table, Option::Column,
                           Option::TopPage, Option::EndParag}));
    // The body, its annotation below the rule, the footer with the running text, page 2's
    // columns, and the last footer.
    EXPECT_EQ(c.outline.visible, "آ1 ا 1 آآ ا (1) ا ا (2) ا") << c.html;
    std::vector<std::string> structure;
    for (const std::string& tag : c.outline.tags) {
        if (tag.rfind("table", 0) == 0 || tag.rfind("hr", 0) == 0 || tag.rfind("td", 0) == 0) {
            structure.push_back(tag.substr(0, tag.find(' ')));
        }
    }
    EXPECT_EQ(structure,
              (std::vector<std::string>{"table", "td", "hr", "hr", "table", "td", "td"}))
        << c.html;
}

}  // namespace
}  // namespace dalu
