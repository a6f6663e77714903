// DocumentConverter: Zarnegar documents, made by the test document builder, into HTML. Every page
// is read back by an HTML parser (halvocon_test_support.h).
#include "halvocon/document_converter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/halvocon_test_support.h"

namespace dalu {
namespace {

namespace body = testing::body;
using testing::ConvertToHtml;
using testing::DocumentBytes;
using testing::OnlyElements;
using testing::TagsNamed;

// Fonts of the builder's template: 7 ZAR bold 14 pt, 18 BDR 10 pt, 23 TMS 8 pt (Latin),
// 29 DGB (a symbol font).
constexpr int kZarBold = 7;
constexpr int kBdr = 18;
constexpr int kTms = 23;
constexpr int kDgb = 29;

// The last page's footer that "Page No" writes at the end of every document.
constexpr std::string_view kFooter1 =
    "<Center><Font face=lotus Style=\"font-size:14\">(1)</Font></Center>\r\n";

// A record 255 selecting a paragraph format.
DocumentBytes Format(int n) { return body::Record(255, {static_cast<Byte>(n)}); }

TEST(HalvoConverterTest, RunsInTheOtherScriptComeOutInReadingOrder) {
    // A right-to-left paragraph: Persian text, then a Latin run stored as c, b, a.
    const DocumentBytes rtl = testing::Document(body::Join({
        body::LineHead(), body::Font(kZarBold), body::Bytes({0x41, 0x4E, 0x20}),
        body::Font(kTms), body::Text("cba"), body::Font(kZarBold), body::Bytes({0x20, 0x41}),
        body::ParagraphEnd(),
    }));
    const auto a = ConvertToHtml(rtl);
    EXPECT_EQ(a.outline.visible, "اپ abc ا (1)");
    EXPECT_EQ(TagsNamed(a.outline, "font"),
              (std::vector<std::string>{"font face=ZAR style=font-size:21; Weight:700",
                                        "font face=TMS style=font-size:12",
                                        "font face=ZAR style=font-size:21; Weight:700",
                                        "font face=lotus style=font-size:14"}));

    // A left-to-right paragraph (format 6): a Persian run is stored turned round.
    const DocumentBytes ltr = testing::Document(body::Join({
        Format(6), body::LineHead(), body::Font(kTms), body::Text("abc "), body::Font(kZarBold),
        body::Bytes({0x4E, 0x41}), body::Font(kTms), body::Text(" def"), body::ParagraphEnd(),
    }));
    EXPECT_EQ(ConvertToHtml(ltr).outline.visible, "abc اپ def (1)");

    // A run still open at the end of the body is written, not lost.
    const DocumentBytes open = testing::Document(body::Join({
        body::LineHead(), body::Font(kZarBold), body::Bytes({0x41, 0x20}), body::Font(kTms),
        body::Text("zyx"),
    }));
    EXPECT_EQ(ConvertToHtml(open).outline.visible, "ا xyz(1)");
}

TEST(HalvoConverterTest, AnnotationReferencesAndFormPicturesKeepTheirPlaceInARun) {
    const DocumentBytes form = body::Bytes({0x1C, 0x7E, 0x1C, 0, 0, 0, 1, 0, 0, 0, 0});
    const DocumentBytes doc = testing::Document(body::Join({
        body::LineHead(), body::Font(kZarBold), body::Bytes({0x41}), body::Anchor(),
        body::Bytes({0x20}), body::Font(kTms), body::Anchor(), body::Text("ba"), form,
        body::Text(" "), body::Font(kZarBold), body::Bytes({0x20}), form, body::Bytes({0x20}),
        body::ParagraphEnd(),
    }));
    const auto c = ConvertToHtml(doc, OnlyElements({Option::Annote}));
    // The Latin run is stored as a reference, b, a, a form picture and a space: it reads the
    // other way round. (An object reference is followed by a byte other than 1C, which would
    // continue it.)
    EXPECT_EQ(c.html, "\xC7<Sup>1</Sup>  <Img Src=\"Form001.Pcx\">ab<Sup>2</Sup> "
                      "<Img Src=\"Form002.Pcx\"> \r\n");
}

TEST(HalvoConverterTest, FontTagsWithTheMapAndTheZoom) {
    testing::DocumentShape shape;
    shape.fonts = {{"ZAR", 1, 'R', 280}, {"ZAR", 1, 'R', 200}, {"ZAR", 1, 'B', 280},
                  {"TIT", 1, 'I', 280}, {"TIT", 1, 'X', 280}, {"TMS", 0, 'H', 160}};
    shape.formats = 1;
    const DocumentBytes doc = testing::Document(body::Join({
        body::LineHead(), body::Font(1), body::Text("AA"), body::Font(2), body::Text("AA"),
        body::Font(3), body::Text("AA"), body::Font(4), body::Text("AA"), body::Font(5),
        body::Text("AA"), body::Font(6), body::Text("aa"), body::Font(1), body::ParagraphEnd(),
    }), shape);

    struct MapHost : ConverterHost {
        FontMap LoadFontMap() override {
            return {{{"ZAR", "Lotus"}, {"TIT", "Times New Roman"}, {"TMS", "Arial"}}, 1.5};
        }
    } host;
    const auto c = ConvertToHtml(doc, OptionSet(), &host);
    EXPECT_EQ(TagsNamed(c.outline, "font"),
              (std::vector<std::string>{
                  "font face=Lotus style=font-size:21",
                  "font face=Lotus style=font-size:15",
                  "font face=Lotus style=font-size:21; Weight:700",
                  "font face=Times New Roman style=font-size:21; Font-style:Italic",
                  "font face=Times New Roman style=font-size:21; Weight:700; Font-style:Italic",
                  "font face=Arial style=font-size:12; Weight:700",
                  "font face=Lotus style=font-size:21",
                  "font face=lotus style=font-size:14",
              }));
    // Each tag closes the one before it; the last closes with its paragraph.
    EXPECT_EQ(TagsNamed(c.outline, "/font").size(), 8u);
    EXPECT_NE(c.html.find("<Font face=\"Times New Roman\" Style="), std::string::npos);

    // Without the "Fonts" element: no Font tags, and no font map.
    const auto off = ConvertToHtml(doc, OnlyElements({}), &host);
    EXPECT_EQ(off.html.find("Font"), std::string::npos);
}

TEST(HalvoConverterTest, TheSameFontAgainWritesATagOnlyInsideATable) {
    const DocumentBytes twice = body::Join({body::Font(kZarBold), body::Bytes({0x41, 0x41}),
                                            body::Font(kZarBold), body::Bytes({0x41, 0x41})});
    const DocumentBytes tableStart = body::Record(244, {0, 0, 0, 0, 0, 0, 1});
    const DocumentBytes tableEnd = body::Record(244, {1});
    const auto outside = ConvertToHtml(testing::Document(twice), OnlyElements({Option::Fonts}));
    EXPECT_EQ(TagsNamed(outside.outline, "font").size(), 1u);
    const auto inside = ConvertToHtml(testing::Document(body::Join({tableStart, twice, tableEnd})),
                                      OnlyElements({Option::Fonts, Option::Table}));
    EXPECT_EQ(inside.html,
              "<Table align=Center width=95% Border=1 cellspacing=1>\r\n"
              "<Font face=ZAR Style=\"font-size:21; Weight:700\">\xC7\xC7"
              "</Font><Font face=ZAR Style=\"font-size:21; Weight:700\">\xC7\xC7</Font></Table>\r\n");
}

TEST(HalvoConverterTest, AFontForOneCharacterOfTheSameScriptWritesNoTag) {
    // 1C 18 c 1C: font 18 serves the one character c.
    const DocumentBytes doc = testing::Document(body::Join({
        body::Font(kZarBold), body::Bytes({0x41, 0x41}), body::Font(kBdr), body::Bytes({0x42}),
        body::Font(kZarBold), body::Bytes({0x41, 0x41}),
    }));
    const auto c = ConvertToHtml(doc, OnlyElements({Option::Fonts}));
    EXPECT_EQ(TagsNamed(c.outline, "font").size(), 1u) << c.html;
    // A symbol font writes no tag either; its phrase stands in the run of its script.
    const DocumentBytes symbol = testing::Document(body::Join({
        body::Font(kZarBold), body::Bytes({0x41, 0x41}), body::Font(kDgb), body::Text(">("),
        body::Font(kZarBold), body::Bytes({0x41}),
    }));
    const auto s = ConvertToHtml(symbol, OnlyElements({Option::Fonts}));
    EXPECT_EQ(TagsNamed(s.outline, "font").size(), 1u);
    EXPECT_EQ(s.outline.visible, "اا» بسم الله الرحمن الرحيم ا");
    // Every script byte other than 1 is Latin: a font of script 2 serving one character inside
    // text of a script-0 font needs no tag either.
    testing::DocumentShape shape;
    shape.fonts[25].script = 2;  // font 26, HLV 8 pt
    const DocumentBytes latin = testing::Document(
        body::Join({body::Font(kTms), body::Text("ab"), body::Font(26), body::Text("c"),
                    body::Font(kTms), body::Text("d")}),
        shape);
    const auto l = ConvertToHtml(latin, OnlyElements({Option::Fonts}));
    EXPECT_EQ(TagsNamed(l.outline, "font").size(), 1u) << l.html;
}

TEST(HalvoConverterTest, LinesParagraphsAndAlignment) {
    const DocumentBytes doc = testing::Document(body::Join({
        body::LineHead(), body::Centre(), body::Bytes({0x41}), body::LineHead(),
        body::Bytes({0x42}), body::ParagraphEnd(), body::LineHead(),
        body::Bytes({0x1C, 0x7F, 0x08}), body::Bytes({0x43}), body::Bytes({0x1C, 0x7D, 0x10}),
        body::Bytes({0x44}), body::Bytes({0x1C, 0x7D, 0x13, 0x11}), body::ParagraphEnd(),
    }));
    struct Case {
        const char* name;
        OptionSet options;
        std::string expected;
    };
    OptionSet everything;
    for (const OptionRow& row : kOptionTable) {
        if (IsElement(row.option)) everything.working.Switch(row.option) = 1;
    }
    const Case cases[] = {
        {"no elements", OnlyElements({}),
         "\xC7\r\n\xC7\r\n\xC2&nbsp;&nbsp;&nbsp;&nbsp;\xC2&nbsp;&nbsp;&nbsp;&nbsp; | \r\n"},
        {"the defaults", OnlyElements({Option::StartParag, Option::EndParag, Option::Center,
                                       Option::EndTable}),
         "<P align=justify><Center>\xC7\r\n\xC7</Center></p>\r\n<P align=justify>\xC2"
         "&nbsp;&nbsp;&nbsp;&nbsp;\xC2&nbsp;&nbsp;&nbsp;&nbsp;<Table></p>\r\n"},
        {"every element", everything,
         "<P align=justify><Center>\xC7<Br>\r\n\xC7</Center></p>\r\n<P align=justify><Left>\xC2"
         "<Tab>&nbsp;\xC2&nbsp;&nbsp;&nbsp;&nbsp;<Table></Left></p>\r\n"},
    };
    for (const Case& c : cases) {
        std::string html = ConvertToHtml(doc, c.options).html;
        const std::size_t footer = html.find("<Center><Font face=lotus");
        if (footer != std::string::npos) html.erase(footer);
        EXPECT_EQ(html, c.expected) << c.name;
    }
}

TEST(HalvoConverterTest, AnElementWithAnEmptyWordWritesNothing) {
    OptionSet options = OnlyElements({Option::StartParag, Option::Arc});
    options.working.Text(Option::StartParag).clear();
    options.working.Text(Option::Arc).clear();
    const DocumentBytes doc = testing::Document(
        body::Join({body::LineHead(), body::Record(213, {}), body::Bytes({0x41})}));
    EXPECT_EQ(ConvertToHtml(doc, options).html, "\xC7");
}

// Every record with a note: the note with the element alone on, nothing with every element
// off, and what the defaults write (the defaults also write the last page's footer).
TEST(HalvoConverterTest, StructureNotesOfTheRecords) {
    struct Case {
        const char* name;
        DocumentBytes record;
        Option element;
        std::string note;         // with the element alone on
        std::string off;          // with every element off
        bool onByDefault;
    };
    const auto i16 = [](int v) {
        return DocumentBytes{static_cast<Byte>(v & 0xFF), static_cast<Byte>((v >> 8) & 0xFF)};
    };
    const auto cat = [](std::initializer_list<DocumentBytes> parts) { return body::Join(parts); };
    DocumentBytes columns(60, 0);  // record 243: two columns, the space between parts at 62
    columns[0] = 2, columns[2] = 118, columns[4] = 59, columns[6] = 236, columns[58] = 118;
    const Case cases[] = {
        {"213 arc", body::Record(213, {}), Option::Arc, "<Arc>\r\n", "", false},
        {"215 frame", body::Record(215, {}), Option::Cadr, "<Cadr>\r\n", "", false},
        {"224 italic line", body::Record(224, {}), Option::ItalicLine, "<Italic>\r\n", "", false},
        {"228 negative paragraph", body::Record(228, {}), Option::NegativeParag, "<Italic>\r\n",
         "", false},
        {"229 square", body::Record(229, {}), Option::Scuare, "<Scuare>\r\n", "", false},
        {"230 horizontal line", body::Record(230, {}), Option::HorzLine, "<Horz>\r\n", "", false},
        {"231 vertical line", body::Record(231, {}), Option::VertLine, "<Vert>\r\n", "", false},
        {"214 circle",
         body::Record(214, cat({i16(118), i16(236), i16(59), i16(0), i16(354), {7, 4, 1}})),
         Option::Circle,
         "<Circle: Circle, Spaces: Motlagh & Bakgrand, Black Number: 7,HORZ = 1.00, VERT = 2.00, "
         "Right = 0.50, Top = 0.00, width = 3.00>\r\n",
         "", false},
        {"214 ellipse of an unnamed fill",
         body::Record(214, cat({i16(-118), i16(0), i16(0), i16(0), i16(0), {0, 5, 0}})),
         Option::Circle,
         "<Circle: Ellipse, Spaces: , Black Number: 0,HORZ = -1.00, VERT = 0.00, Right = 0.00, "
         "Top = 0.00, width = 0.00>\r\n",
         "", false},
        {"218 counter value", body::Record(218, {9, 5, 0, 0, 0}), Option::Counter,
         "<Counter_1=5 >\r\n", "", false},
        {"218 all counters", body::Record(218, {249, 7, 0, 0, 0}), Option::Counter,
         "<Counter_10=7 >\r\n", "", false},
        {"218 counter method", body::Record(218, cat({{10, 2}, i16(3)})), Option::Counter,
         "<Counter_1 Metod : 2, Jamp: 3, >\r\n", "", false},
        {"219 page number method", body::Record(219, {2}), Option::PageNo,
         "<Page Metod: 2>\r\n" + std::string(kFooter1), "", true},
        {"222 top running text on, continuing", body::Record(222, {1, 1, 0}), Option::TopPage,
         "<Top, In Continue>\r\n", "", false},
        {"222 bottom running text off, one page", body::Record(222, {0, 0, 1}),
         Option::BottomPage, "</Bottom, In One Page>\r\n", "", false},
        {"225 column separator outside any columns: no cell to end", body::Record(225, {255}),
         Option::Column, "", "", true},
        {"233 break", body::Record(233, {2}), Option::Continue, "<Continue: \"Single Page\">\r\n",
         "", false},
        {"234 line spacing", body::Record(234, cat({{0}, i16(1500), {0}, i16(1200), i16(1000)})),
         Option::Space, "<Space, line Space = 1.50, High Parag = 0.20, Low Parag = 0.00>\r\n", "",
         false},
        {"241 direction, the list closed with the document", body::Record(241, {0}),
         Option::Fonts, "<dl dir = ltr></dl>", "<dl dir = ltr></dl>", true},
        {"242 indent", body::Record(242, cat({i16(118), i16(59), i16(-59)})), Option::Indent,
         "<Indent, Right: 1.00, Left: 0.50, Parag: -0.50 >\r\n", "", false},
        {"243 parallel columns", body::Record(243, columns), Option::Column,
         "<Column: \"Paralel\", Conunt: 2, Part Spaces: 1.00, Width1: 1.00, Margin1 : 0.50, "
         "Width2: 2.00, Margin2 : 0.00>\r\n",
         "", true},
        {"245 verse layout", body::Record(245, cat({i16(0), i16(59), {2, 0, 1}})), Option::Pome,
         "<Pome: Pellehei, Len: Longest Mesra,0.00, Space: Motenaseb 0.50,FBP: \"Isn't\">\r\n", "",
         true},
        {"245 verse layout with a length", body::Record(245, cat({i16(118), i16(0), {3, 1, 0}})),
         Option::Pome, "<Pome: Hoshmand, Len: 1.00, Space: Sabet 0.00,FBP: Is>\r\n", "", true},
        {"246 plain page", body::Record(246, cat({{0x82, 1}, i16(118), {0}})), Option::Column,
         "<Column: \"Simple Paper\", Conunt: 2, Fill: Yes, Farsi, Space: 1.00 >\r\n", "", true},
        {"246 ruled page", body::Record(246, cat({{2, 0}, i16(118), i16(59), i16(118)})),
         Option::Column,
         "<Column: \"Paper\", Conunt: 2, Fill: Yes, width: 1.00 ,ROFCOL1 : 0.50 ,ROFCOL2 : 1.00>"
         "\r\n",
         "", true},
        {"252 verse table", cat({body::Record(252, {1}), body::Record(252, {0})}), Option::Pome,
         "<Table align=center width=95% cellspacing=1>\r\n</Table>\r\n", "", true},
        {"253 alignment", body::Record(253, {64}), Option::Align, "<Align: FSpace>\r\n", "", false},
        {"253 alignment without a name", body::Record(253, {5}), Option::Align, "<Align: >\r\n",
         "", false},
        {"254 page setup",
         body::Record(254, cat({{1}, i16(118), i16(118), i16(236), i16(236), i16(0)})),
         Option::Margin,
         "<Margin, page: Portrate,right = 1.00, left = 1.00, top = 2.00, bottom = 2.00, "
         "Umgh = 0.00, >\r\n",
         "", false},
        {"255 paragraph format", Format(3), Option::Metod, "<Metod: 3>", "", false},
        {"244 table", cat({body::Record(244, {0, 0, 0, 0, 0, 0, 1}), body::Record(244, {1})}),
         Option::Table, "<Table align=Center width=95% Border=1 cellspacing=1>\r\n</Table>\r\n",
         "", true},
        {"244 a table that is not set", body::Record(244, {0, 0, 0, 0, 0, 0, 0}), Option::Table,
         "", "", true},
        {"unlisted records are passed over", body::Record(223, {0, 0, 0, 0, 0}), Option::Fonts,
         "", "", true},
    };
    for (const Case& c : cases) {
        const DocumentBytes doc = testing::Document(c.record);
        EXPECT_EQ(ConvertToHtml(doc, OnlyElements({c.element})).html, c.note) << c.name;
        EXPECT_EQ(ConvertToHtml(doc, OnlyElements({})).html, c.off) << c.name;
        std::string defaults = c.onByDefault ? c.note : c.off;
        if (c.element != Option::PageNo) defaults += kFooter1;
        EXPECT_EQ(ConvertToHtml(doc).html, defaults) << c.name;
    }
    // A column separator inside two columns that flow: the next cell.
    const DocumentBytes flow = testing::Document(body::Join({
        body::Record(246, {0x82, 0, 0, 0, 0}), body::Record(250, {1}), body::Record(225, {255}),
        body::Record(250, {0}),
    }));
    EXPECT_NE(ConvertToHtml(flow, OnlyElements({Option::Column})).html.find("</TD><TD >"),
              std::string::npos);
    // Two directions: one list element after the other.
    EXPECT_EQ(ConvertToHtml(testing::Document(body::Join({body::Record(241, {0}),
                                                          body::Record(241, {1})})),
                            OnlyElements({}))
                  .html,
              "<dl dir = ltr></dl><dl dir = rtl></dl>");
}

TEST(HalvoConverterTest, RecordsKeepTheirStateWithTheirNotesOff) {
    // A counter's value, and the page number of the last footer.
    const DocumentBytes counter = testing::Document(body::Join({
        body::Record(218, {9, 5, 0, 0, 0}), body::Bytes({0x19, 0x1C, 0x7D, '1', 0x19}),
        body::Record(219, {0, 6, 0}),
    }));
    EXPECT_EQ(ConvertToHtml(counter, OnlyElements({Option::PageNo})).html,
              "51<Page = 6>\r\n<Center><Font face=lotus Style=\"font-size:14\">(6)</Font></Center>"
              "\r\n");
    // A paragraph format sets the direction: in format 6, left to right, the Latin text is in
    // the paragraph's own script and the Persian is turned round; format 1 is right to left.
    const DocumentBytes direction = testing::Document(body::Join({
        Format(6), body::Font(kTms), body::Text("ab"), body::Font(kZarBold),
        body::Bytes({0x50, 0x41}), body::ParagraphEnd(), Format(1), body::Bytes({0x50, 0x41}),
    }));
    EXPECT_EQ(ConvertToHtml(direction, OnlyElements({})).html, "ab\xC7\x81\r\n\x81\xC7");
    // A format with the verse table flag opens a verse table; the next one closes it.
    DocumentBytes verse = testing::Document(body::Join({Format(2), Format(1)}));
    testing::SetFormatByte(verse, 2, 59, 1);
    EXPECT_EQ(ConvertToHtml(verse, OnlyElements({Option::Pome})).html,
              "<Table align=center width=95% cellspacing=1>\r\n</Table>\r\n");
}

TEST(HalvoConverterTest, CellsAndRowsInsideTables) {
    const DocumentBytes doc = testing::Document(body::Join({
        body::Record(244, {0, 0, 0, 0, 0, 0, 1}), body::LineHead(), body::Bytes({0x41}),
        body::Bytes({0x1C, 0x7D, 0x11}), body::Bytes({0x42}), body::Bytes({0x1C, 0x7D, 0x11}),
        body::Bytes({0x43}), body::ParagraphEnd(), body::Record(244, {1}),
    }));
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::Table})).html,
              "<Table align=Center width=95% Border=1 cellspacing=1>\r\n"
              "   <TR align=Center><TD>\r\n      &nbsp;\xC7\xC7"
              "\r\n   </TD>\r\n   <TD>\r\n      &nbsp;\xC2\r\n   </TD></TR>\r\n</Table>\r\n");
}

TEST(HalvoConverterTest, AnnotationAreas) {
    const DocumentBytes doc = testing::Document(body::Join({
        body::LineHead(), body::Bytes({0x41}), body::Anchor(), body::Bytes({0x20}),
        body::ParagraphEnd(), body::AnnotationStart("a"), body::LineHead(),
        body::Bytes({0x0C, 0x20, 0x42}),
        body::ParagraphEnd(), body::AnnotationEnd(), body::LineHead(), body::Bytes({0x43}),
        body::ParagraphEnd(),
    }));
    // The area's text goes below a rule at the end; the page-number field inside it is the
    // annotation's number.
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::Annote, Option::EndParag})).html,
              "\xC7<Sup>1</Sup> </p>\r\n\xC2</p>\r\n<hr align=right width=30%>\r\n"
              "1 \xC7</p>\r\n\r\n");
    // Without "Annote" the area's text is dropped.
    EXPECT_EQ(ConvertToHtml(doc, OnlyElements({Option::EndParag})).html,
              "\xC7 </p>\r\n\xC2</p>\r\n");
    // A body that does not end a line before the rule gets a line break.
    const DocumentBytes bare = testing::Document(body::Join({
        body::Bytes({0x41}), body::AnnotationStart("a"), body::Bytes({0x42}), body::AnnotationEnd(),
    }));
    EXPECT_EQ(ConvertToHtml(bare, OnlyElements({Option::Annote})).html,
              "\xC7<BR>\r\n<hr align=right width=30%>\r\n\xC7\r\n");
}

// ---------------------------------------------------------------------------------------------
// Reading the body
// ---------------------------------------------------------------------------------------------

// A body with a little of everything, long enough to end blocks anywhere: runs, numbers, long
// records, pictures, chains of controls.
DocumentBytes Mixed(int repeats) {
    DocumentBytes picture = body::Record(226, {255, 0, 0, 0, 0, 0x10, 0x27, 0, 0, 3, 'P', 'I', 'C',
                                               0, 0, 0, 0});
    for (int i = 0; i < 10000; ++i) picture.push_back(static_cast<Byte>(i * 7));
    DocumentBytes parts = body::Join({
        body::LineHead(), body::Font(kZarBold), body::Bytes({0x4A, 0xD2, 0x41, 0x32, 0x31, 0xE5}),
        body::Font(kTms), body::Text("(cba) "), body::Font(kZarBold), body::Bytes({0xBF, 0xD0}),
        body::Record(243, DocumentBytes(3000, 1)), body::Bytes({0x31, 0x32, 0x33}),
        body::Bytes({0x1C, 0x7D, 0x07, 0x1A, 0x1A}), body::LineHead(), body::Anchor(),
        body::Bytes({0x20}), body::SkipMark(), body::Text("hidden"), body::Bytes({0x0E}), picture,
        body::AnnotationStart("n"), body::LineHead(), body::Bytes({0x0C, 0x44}),
        body::AnnotationEnd(), body::Record(235, DocumentBytes(500, 0x41)),
        body::Bytes({0x19, 0x1C, 0x7D, '2'}), body::ParagraphEnd(),
    });
    DocumentBytes all;
    for (int i = 0; i < repeats; ++i) all.insert(all.end(), parts.begin(), parts.end());
    return testing::Document(all);
}

TEST(HalvoConverterTest, BlocksOfAnySizeGiveTheSamePage) {
    const DocumentBytes doc = Mixed(5);
    OptionSet all;
    for (const OptionRow& row : kOptionTable) {
        if (IsElement(row.option)) all.working.Switch(row.option) = 1;
    }
    const std::string whole = ConvertToHtml(doc, all, nullptr, doc.size()).html;
    for (std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{90}, std::size_t{2000},
                              std::size_t{4096}}) {
        EXPECT_EQ(ConvertToHtml(doc, all, nullptr, block).html, whole) << "blocks of " << block;
    }
}

TEST(HalvoConverterTest, DocumentsThatEndEarly) {
    const DocumentBytes doc =
        testing::Document(body::Join({body::LineHead(), body::Bytes({0x41})}));

    // The file ends inside the format records: unusable.
    DocumentBytes header(doc.begin(), doc.begin() + 3000);
    EXPECT_EQ(ConvertToHtml(header).result, DocumentResult::Unusable);
    // No body at all.
    const DocumentBytes empty = testing::Document({});
    const auto e = ConvertToHtml(empty);
    EXPECT_EQ(e.result, DocumentResult::EmptyBody);
    EXPECT_EQ(e.html, "");

    // A record or a picture that reaches past the end of the file ends the body; what came
    // before it is written, with the end of the document.
    DocumentBytes longRecord = body::Bytes({0xE2, 0xFF, 0x03, 0x03});  // 771 bytes announced
    longRecord.resize(600, 0x77);
    const std::pair<DocumentBytes, std::string> tails[] = {
        {body::Bytes({0xE2, 0xFF, 0x20, 0x00, 5}), "\xC7"},
        {longRecord, "\xC7"},
        // The picture's record is whole (its note is written), its data is not.
        {body::Record(226, {255, 0, 0, 0, 0, 100, 0, 0, 0, 1, 'X', 0, 0, 0, 0}),
         "\xC7<Img: \"X.Pcx\">\r\n"},
    };
    for (const auto& [tail, html] : tails) {
        for (std::size_t block : {std::size_t{1}, DocumentConverter::kBlockSize}) {
            const auto c = ConvertToHtml(testing::Document(body::Join({body::Bytes({0x41}), tail})),
                                         OnlyElements({Option::Picture}), nullptr, block);
            EXPECT_EQ(c.result, DocumentResult::Converted);
            EXPECT_EQ(c.html, html) << "blocks of " << block;
        }
    }

    // A file shorter than the length announced: the read failed.
    DocumentConverter converter{OptionSet()};
    SpanSource source(doc);
    StringSink sink;
    EXPECT_EQ(converter.ConvertDocument(source, sink, doc.size() + 10), DocumentResult::ReadFailed);
}

TEST(HalvoConverterTest, ProgressStepsOncePerBlock) {
    const DocumentBytes doc = Mixed(1);
    struct Bar : platform::Progress {
        int range = -1, steps = 0;
        void SetRange(int n) override { range = n; }
        void Step() override { ++steps; }
    } bar;
    DocumentConverter converter{OptionSet()};
    SpanSource source(doc);
    StringSink sink;
    converter.ConvertDocument(source, sink, doc.size(), &bar);
    const int blocks = static_cast<int>((doc.size() - testing::kTemplateBodyOffset + 1999) / 2000);
    EXPECT_EQ(bar.range, blocks);
    EXPECT_EQ(bar.steps, blocks);
}

}  // namespace
}  // namespace dalu
