// The fonts of a document as the page writes them: the font table with the font map's names, the
// font last written as a tag, and the Font tag that stays open from one font selection to the
// next. Markup of paragraphs, alignment, tables, columns and pages may not cut through a tag:
// before such markup the tag closes, and the text after it opens it again.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "formats/zarnegar_layout.h"
#include "halvocon/document_converter.h"
#include "halvocon/html_writer.h"
#include "halvocon/running_texts.h"

namespace dalu {

struct PageFont {
    std::string code;
    int script = 0;  // 1 Persian; every other value is a Latin script
    bool Persian() const { return script == 1; }
    char style = 0;
    int size = 0;      // points
    std::string face;  // the font map's name as the face attribute's value in the page
    bool SameFace(const PageFont& o) const {
        return code == o.code && style == o.style && size == o.size;
    }
};

class FontTags {
public:
    FontTags(const PageMarkup& markup, HtmlWriter& writer, const RunningTexts& runningTexts)
        : markup_(markup), writer_(writer), runningTexts_(runningTexts) {}

    // The document's fonts; with the "Fonts" element on, their face names and the zoom come from
    // the font map (which the host may let the user complete).
    void Load(const std::vector<ZarnegarFontRecord>& fonts, ConverterHost* host);
    std::size_t Count() const { return fonts_.size(); }
    // Font `number` of the body, from 1.
    const PageFont& Font(int number) const { return fonts_[static_cast<std::size_t>(number - 1)]; }

    // The font last written as a tag; an empty one (script 0) at first and after it is forgotten.
    const PageFont& Current() const { return current_; }
    // The next font selection writes its tag whatever font it is (a new page, a new cell).
    void Forget() { current_ = PageFont{}; }

    // `font` becomes current and its tag is written, after the closing tag of the open one.
    void Write(const PageFont& font);
    // Before markup: the open tag closes, to be opened again by the text after the markup.
    // Inside a running text's note no tag is written.
    void Close();
    // Text follows: a tag closed before markup opens again.
    void Reopen();

private:
    enum class Tag {
        None,    // no tag written yet
        Open,    // the last tag is open
        Closed,  // the last tag was closed before markup; the text after it reopens it
    };

    void WriteTag(const PageFont& font);

    const PageMarkup& markup_;
    HtmlWriter& writer_;
    const RunningTexts& runningTexts_;
    std::vector<PageFont> fonts_;
    double zoom_ = 1.0;
    PageFont current_;
    Tag tag_ = Tag::None;
    PageFont tagFont_;  // the font of the last tag written
};

}  // namespace dalu
