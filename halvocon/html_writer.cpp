#include "halvocon/html_writer.h"

#include <algorithm>
#include <cctype>

#include "halvocon/page_text.h"

namespace dalu {

namespace {

// The option set as the page is written with it: the markup words, Begin and End are the user's
// texts, held in UTF-8, and go into the page's code page.
OptionSet InPageCodePage(const OptionSet& options) {
    OptionSet inPage = options;
    for (std::string& text : inPage.working.texts) text = UserTextInPage(text);
    return inPage;
}

}  // namespace

PageMarkup::PageMarkup(const OptionSet& options) : options_(InPageCodePage(options)) {}

void PageMarkup::Framed(std::string& out, std::string_view word) const {
    out += Begin();
    out += word;
    out += End();
}

void PageMarkup::FramedClosing(std::string& out, std::string_view word) const {
    out += Begin();
    out += '/';
    out += word;
    out += End();
}

void HtmlWriter::WriteOutput(std::string_view bytes) {
    if (bytes.empty() || failed_) return;
    if (holding_) {
        // Columns to be split: held until they are.
        held_ += bytes;
        return;
    }
    if (!sink_.Write(bytes)) failed_ = true;
}

void HtmlWriter::WritePageText() {
    if (text_.empty()) return;
    if (toStore_) {
        store_ += text_;
    } else {
        WriteStraight(text_);
    }
    text_.clear();
}

void HtmlWriter::WriteStraight(std::string_view text) {
    WriteOutput(text);
    // What a page break looks at: whether the text before its rule ends a line.
    constexpr std::size_t kTail = 6;
    tail_ += text.size() >= kTail ? text.substr(text.size() - kTail) : text;
    if (tail_.size() > kTail) tail_.erase(0, tail_.size() - kTail);
}

void HtmlWriter::OpenArea() {
    toStore_ = true;
    areaStart_ = store_.size();
}

void HtmlWriter::CloseArea(bool keep) {
    WritePageText();
    if (keep) {
        store_ += "\r\n";
    } else {
        store_.resize(areaStart_);
    }
    toStore_ = false;
}

void HtmlWriter::WriteStore() {
    std::string tail = tail_;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail.find("<br>") == std::string::npos && tail.find("</p>") == std::string::npos) {
        WriteOutput("<BR>\r\n");
    }
    WriteOutput("<hr align=right width=30%>\r\n");
    WriteOutput(store_);
    store_.clear();
    areaStart_ = 0;
}

void HtmlWriter::Hold() {
    Release();
    holding_ = true;
    held_.clear();
}

void HtmlWriter::Release() {
    if (!holding_) return;
    WriteOutput(TakeHeld());
}

std::string HtmlWriter::TakeHeld() {
    holding_ = false;
    std::string held = std::move(held_);
    held_.clear();
    return held;
}

}  // namespace dalu
