// DocumentConverter: whatever a document holds, it never becomes markup in the page. Every page
// is read back by an HTML parser (halvocon_test_support.h).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "halvocon/document_converter.h"
#include "tests/halvocon_test_support.h"

namespace dalu {
namespace {

namespace body = testing::body;
using testing::ConvertToHtml;
using testing::DocumentBytes;
using testing::OnlyElements;

constexpr int kTms = 23;  // a Latin font of the builder's template

DocumentBytes Format(int n) { return body::Record(255, {static_cast<Byte>(n)}); }

// Latin text in a left-to-right paragraph (format 6), stored as it reads.
DocumentBytes LatinParagraph(std::string_view text) {
    return body::Join({Format(6), body::LineHead(), body::Font(kTms), body::Text(text),
                       body::ParagraphEnd()});
}
// Latin text in a right-to-left paragraph, stored turned round.
DocumentBytes LatinRun(std::string_view text) {
    return body::Join({body::Font(kTms), body::Text(std::string(text.rbegin(), text.rend()))});
}

// Whether a start tag of the page carries an attribute of this name.
bool HasAttribute(const testing::HtmlOutline& outline, std::string_view name) {
    for (const std::string& tag : outline.tags) {
        if (tag.find(" " + std::string(name) + "=") != std::string::npos) return true;
        if (tag.size() >= name.size() + 1 &&
            tag.compare(tag.size() - name.size() - 1, std::string::npos,
                        " " + std::string(name)) == 0) {
            return true;
        }
    }
    return false;
}

TEST(HalvoMarkupTest, DocumentTextIsNeverMarkup) {
    const std::string script = "x <script>alert(1)</script> y";
    const DocumentBytes tableStart = body::Record(244, {0, 0, 0, 0, 0, 0, 1});
    struct Case {
        const char* name;
        DocumentBytes body;
        OptionSet options;
        std::string visible;  // what a browser shows
    };
    const Case cases[] = {
        {"a script in the body", LatinParagraph(script), {}, script + " (1)"},
        {"a comment's start hides nothing",
         body::Join({LatinParagraph("a <!-- b"), LatinParagraph("c")}), {}, "a <!-- b c (1)"},
        {"a reference is text", LatinParagraph("&amp; &#60;"), {}, "&amp; &#60; (1)"},
        {"a quotation mark", LatinParagraph("say \"no\""), {}, "say \"no\" (1)"},
        {"a Latin run in a Persian paragraph",
         body::Join({body::LineHead(), LatinRun("<b>bold</b>"), body::ParagraphEnd()}), {},
         "<b>bold</b> (1)"},
        {"a Persian quotation mark",
         body::Join({body::LineHead(), body::Bytes({0x22, 0x41, 0x22}), body::ParagraphEnd()}),
         {}, "\"ا\" (1)"},
        {"an annotation",
         body::Join({body::LineHead(), body::Bytes({0x41}), body::Anchor(), body::Bytes({0x20}),
                     body::ParagraphEnd(),
                     body::AnnotationStart("a"), body::LineHead(), LatinRun("<i>x</i>"),
                     body::ParagraphEnd(), body::AnnotationEnd()}),
         OnlyElements({Option::Annote}), "ا1 <i>x</i>"},
        {"a table cell",
         body::Join({tableStart, body::LineHead(), LatinRun("<td>a</td>"), body::ParagraphEnd(),
                     body::Record(244, {1})}),
         OnlyElements({Option::Table}), "<td>a</td>"},
        {"a running text in the footer",
         body::Join({body::Font(kTms), body::Record(236, {'<', 'b', '>', 0, 3}),
                     body::Font(7), body::LineHead(), body::Bytes({0x41}), body::ParagraphEnd()}),
         OnlyElements({Option::TopPage, Option::PageNo}), "ا <b> (1)"},
    };
    for (const Case& c : cases) {
        const auto page = ConvertToHtml(testing::Document(c.body), c.options);
        EXPECT_EQ(page.outline.visible, c.visible) << c.name << "\n" << page.html;
        for (const char* tag : {"script", "b", "i", "/script", "/b", "/i"}) {
            EXPECT_TRUE(testing::TagsNamed(page.outline, tag).empty())
                << c.name << ": <" << tag << ">\n" << page.html;
        }
    }
}

// With the default Begin "<" and End ">" a structure note is a tag: a document's text inside it
// adds no attribute to it, and a note shown as text shows the text as it is.
TEST(HalvoMarkupTest, DocumentTextInsideANoteAddsNothingToIt) {
    const std::string name = "x\" onerror=\"alert(1)";
    const DocumentBytes picture = body::Picture(name);
    const auto asTag = ConvertToHtml(testing::Document(picture), OnlyElements({Option::Picture}));
    EXPECT_FALSE(HasAttribute(asTag.outline, "onerror")) << asTag.html;

    OptionSet brackets = OnlyElements({Option::Picture, Option::TopPage});
    brackets.working.Text(Option::Begin) = "[";
    brackets.working.Text(Option::End) = "]";
    EXPECT_EQ(ConvertToHtml(testing::Document(picture), brackets).outline.visible,
              "[Img: \"" + name + "\"]");

    // A running text, whole in its record or continued in the body.
    const DocumentBytes whole = body::Join({
        body::Font(kTms), body::Record(236, {'1', '(', 't', 'r', 'e', 'l', 'a', '=', 'r', 'e',
                                             'v', 'o', 'e', 's', 'u', 'o', 'm', 'n', 'o', ' ',
                                             'x', 0, 3}),
    });
    const auto wholeNote = ConvertToHtml(testing::Document(whole), OnlyElements({Option::TopPage}));
    EXPECT_FALSE(HasAttribute(wholeNote.outline, "onmouseover")) << wholeNote.html;
    // The body's text of a continued running text stands inside the note as well.
    const DocumentBytes continued = body::Join({
        body::Record(236, {0x41, 0, 0, 0, 0, 0, 0x83}), body::Bytes({0x20, 0x41, '=', 0x41}),
        body::Record(247, {0, 0, 0, 0, 0}),
    });
    const auto continuedNote =
        ConvertToHtml(testing::Document(continued), OnlyElements({Option::TopPage}));
    EXPECT_EQ(continuedNote.outline.tags.size(), 1u) << continuedNote.html;
    EXPECT_EQ(ConvertToHtml(testing::Document(continued), brackets).outline.visible,
              "[Top, Repeat: Both, \"ا ا=ا\"]");
}

// A Font tag holds from one font selection to the next, across paragraphs, cells, pages and
// annotation areas; it closes before their markup and opens again after it, so that the page is
// well nested (every page the tests write is checked by tidy as well).
TEST(HalvoMarkupTest, FontTagsCloseBeforeTheMarkupTheyWouldCross) {
    const std::string zar = "<Font face=ZAR Style=\"font-size:21; Weight:700\">";
    const DocumentBytes paragraphs = body::Join({
        body::LineHead(), body::Font(7), body::Bytes({0x41}), body::ParagraphEnd(),
        body::LineHead(), body::Centre(), body::Bytes({0x41}), body::ParagraphEnd(),
    });
    EXPECT_EQ(ConvertToHtml(testing::Document(paragraphs),
                            OnlyElements({Option::Fonts, Option::StartParag, Option::EndParag,
                                          Option::Center}))
                  .html,
              "<P align=justify>" + zar + "\xC7</Font></p>\r\n<P align=justify><Center>" + zar +
                  "\xC7</Font></Center></p>\r\n");

    const DocumentBytes tableStart = body::Record(244, {0, 0, 0, 0, 0, 0, 1});
    // (A row's first cell separator only follows the cell its row began with.)
    const DocumentBytes separator = body::Bytes({0x1C, 0x7D, 0x11});
    const DocumentBytes cells = body::Join({
        tableStart, body::LineHead(), body::Font(7), body::Bytes({0x41}), separator,
        body::Bytes({0x41}), separator, body::Bytes({0x42}), body::ParagraphEnd(),
        body::Record(244, {1}),
    });
    EXPECT_EQ(ConvertToHtml(testing::Document(cells), OnlyElements({Option::Fonts, Option::Table}))
                  .html,
              "<Table align=Center width=95% Border=1 cellspacing=1>\r\n"
              "   <TR align=Center><TD>\r\n      &nbsp;" + zar + "\xC7\xC7</Font>"
              "\r\n   </TD>\r\n   <TD>\r\n      &nbsp;" + zar + "\xC7</Font>"
              "\r\n   </TD></TR>\r\n</Table>\r\n");

    // Across a page break and an annotation area; and a document that ends inside a paragraph.
    const DocumentBytes pages = body::Join({
        body::Record(225, {0, 1, 1, 0}), body::LineHead(), body::Font(7), body::Bytes({0x41}),
        body::Anchor(), body::Bytes({0x20}), body::AnnotationStart("a"), body::Bytes({0x42}),
        body::AnnotationEnd(), body::Bytes({0x41}), body::Record(233, {1}), body::Bytes({0x43}),
    });
    const auto page = ConvertToHtml(testing::Document(pages));
    EXPECT_EQ(page.outline.visible, "ا1 ا ا (1) آ(2)") << page.html;
    EXPECT_EQ(testing::TagsNamed(page.outline, "font").size(),
              testing::TagsNamed(page.outline, "/font").size())
        << page.html;

    // Two columns that flow, split by their lines inside a paragraph.
    const DocumentBytes columns = body::Join({
        body::Record(246, {0x82, 0, 0, 0, 0}), body::Record(250, {1}), body::LineHead(),
        body::Font(7), body::Bytes({0x41}), body::LineHead(), body::Bytes({0x43}),
        body::ParagraphEnd(), body::Record(250, {0}),
    });
    const auto split = ConvertToHtml(testing::Document(columns));
    EXPECT_NE(split.html.find("\xC7\r\n</Font>\r\n   </TD><TD>\r\n      &nbsp;" + zar +
                              "\xC2</Font></p>"),
              std::string::npos)
        << split.html;
}

// The user's texts are held in UTF-8; the page is in code page 1256. A character the code page
// has no place for (the Persian yeh) is written as a reference.
TEST(HalvoMarkupTest, TheUsersTextsAreWrittenInThePagesCodePage) {
    OptionSet options = OnlyElements({Option::Picture, Option::Fonts});
    options.working.Text(Option::Begin) = "«";
    options.working.Text(Option::End) = "»";
    options.working.Text(Option::Picture) = "تصویر";
    struct Host : ConverterHost {
        FontMap LoadFontMap() override { return {{{"ZAR", "نازنین"}}, 1.5}; }
    } host;
    const DocumentBytes doc = testing::Document(body::Join({
        body::Picture("a.pcx"), body::LineHead(), body::Font(7), body::Bytes({0x41}),
    }));
    EXPECT_EQ(ConvertToHtml(doc, options, &host).html,
              "\xAB\xCA\xD5\xE6&#1740;\xD1: \"a.pcx\"\xBB\r\n"
              "\xAB" "Font face=\xE4\xC7\xD2\xE4&#1740;\xE4 Style=\"font-size:21; Weight:700\"\xBB"
              "\xC7\xAB/Font\xBB");
}

}  // namespace
}  // namespace dalu
