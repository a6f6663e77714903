#include "halvocon/font_tags.h"

#include <climits>

#include "halvocon/html_template.h"
#include "halvocon/page_text.h"

namespace dalu {

namespace {

// A font name of the font map (the user's, in UTF-8) as the value of the face attribute. A name
// of one word is written as it is; one that an unquoted attribute value cannot hold (Times New
// Roman) is quoted, so that the browser takes the whole name.
std::string FaceValue(std::string_view name) {
    const bool plain =
        !name.empty() && name.find_first_of(" \t\r\n\f\"'=<>`&") == std::string_view::npos;
    if (plain) return std::string(name);
    return "\"" + PageText(name) + "\"";
}

}  // namespace

void FontTags::Load(const std::vector<ZarnegarFontRecord>& fonts, ConverterHost* host) {
    for (const ZarnegarFontRecord& f : fonts) {
        fonts_.push_back({f.code, f.script, f.style, f.size, f.code});
    }
    if (!markup_.On(Option::Fonts)) return;
    FontMap map = host ? host->LoadFontMap() : FontMap{};
    std::vector<DocumentFontName> names;
    for (const PageFont& f : fonts_) names.push_back({f.code, f.code});
    zoom_ = ApplyFontMap(map, names, host);
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        fonts_[i].face = UserTextInPage(FaceValue(names[i].htmlName));
    }
}

void FontTags::Write(const PageFont& font) {
    current_ = font;
    if (tag_ == Tag::Open) markup_.FramedClosing(writer_.Text(), markup_.Word(Option::Fonts));
    WriteTag(font);
}

void FontTags::WriteTag(const PageFont& font) {
    std::string& out = writer_.Text();
    const double points = font.size * zoom_;
    const int size = points < INT_MAX ? static_cast<int>(points) : INT_MAX;
    AppendTemplate(out, "%s%s face=%s Style=\"font-size:%d",
                   {markup_.Begin(), markup_.Word(Option::Fonts), font.face, size});
    switch (font.style) {
        case 'B':
        case 'H':
            out += "; Weight:700";
            break;
        case 'I':
        case 'J':
            out += "; Font-style:Italic";
            break;
        case 'X':
            out += "; Weight:700; Font-style:Italic";
            break;
        default:
            break;
    }
    out += '"';
    out += markup_.End();
    tag_ = Tag::Open;
    tagFont_ = font;
}

void FontTags::Close() {
    if (tag_ != Tag::Open || runningTexts_.Reading()) return;
    markup_.FramedClosing(writer_.Text(), markup_.Word(Option::Fonts));
    tag_ = Tag::Closed;
}

void FontTags::Reopen() {
    if (tag_ == Tag::Closed && !runningTexts_.Reading()) WriteTag(tagFont_);
}

}  // namespace dalu
