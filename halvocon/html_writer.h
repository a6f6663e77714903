// Where a conversion's HTML goes, and the markup it is written with.
//
// PageMarkup is the user's option set as the page is written with it: the markup words, Begin and
// End are the user's texts (in UTF-8) put into the page's code page.
//
// HtmlWriter holds the HTML that has not gone out yet and sends it on. An element's output goes
// to the page text; the page text goes to the output, or to the annotation store while an
// annotation area is open. The store goes to the output below a rule at the end of a page. Text
// that is to be split into columns is held back from the output until it is split.
#pragma once

#include <string>
#include <string_view>

#include "halvocon/document_converter.h"
#include "halvocon/option_set.h"

namespace dalu {

class PageMarkup {
public:
    explicit PageMarkup(const OptionSet& options);

    // The element's switch is on and its markup word is not empty.
    bool On(Option element) const { return options_.IsOn(element); }
    const std::string& Word(Option element) const { return options_.Word(element); }
    const std::string& Begin() const { return options_.Begin(); }
    const std::string& End() const { return options_.End(); }
    const OptionSet& options() const { return options_; }

    // Appends Begin, the word and End; Begin, "/", the word and End.
    void Framed(std::string& out, std::string_view word) const;
    void FramedClosing(std::string& out, std::string_view word) const;

private:
    const OptionSet options_;
};

class HtmlWriter {
public:
    explicit HtmlWriter(HtmlSink& sink) : sink_(sink) {}

    // The page text: where an element's output goes.
    std::string& Text() { return text_; }
    // The page text goes on: to the annotation store while an annotation area is open, else to
    // the output.
    void WritePageText();
    // To the output, past the page text.
    void WriteStraight(std::string_view text);
    // To the output as it is (held while columns are held).
    void WriteOutput(std::string_view bytes);
    // Writing to the output has failed; nothing more is written.
    bool Failed() const { return failed_; }

    // An annotation area opens: the page text goes to the store from here on.
    void OpenArea();
    // The area closes, its text (the page text included) kept in the store, followed by CR LF, or
    // taken back from it. What earlier areas left in the store stays.
    void CloseArea(bool keep);
    bool StoreEmpty() const { return store_.empty(); }
    // The store goes out below a rule, on a line of its own, and is emptied.
    void WriteStore();

    // From here on the output is held (the text of columns, to be split when they end); what
    // was held before goes out first.
    void Hold();
    // What is held goes out as it is.
    void Release();
    bool Holding() const { return holding_; }
    // What is held, no longer held.
    std::string TakeHeld();

private:
    HtmlSink& sink_;
    bool failed_ = false;
    std::string text_;
    bool toStore_ = false;
    std::string store_;          // the annotation areas' text since the last page break
    std::size_t areaStart_ = 0;  // where the open area's text begins in the store
    std::string tail_;           // the last bytes of page text written to the output
    bool holding_ = false;
    std::string held_;
};

}  // namespace dalu
