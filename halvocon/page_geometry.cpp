/*
 * Keeps a running count, in centimetres, of the height left on the page as lines, paragraphs,
 * verse cells and annotation-area lines are reported. Start, SetPage, SetLineSpacing and SetFormat
 * set the heights. Each reporting method subtracts a height and then calls CheckPage, which moves
 * to the next column or page. A new page raises pageNumber_ and sets breakPending_, which stays
 * set until TakeBreak clears it. Break can also leave a blank page pending, and SkipBlankPage
 * counts that page later.
 */
#include "halvocon/page_geometry.h"

#include "halvocon/record_fields.h"

namespace dalu {

namespace {

// A4, in centimetres.
constexpr double kShortSide = 21.0;
constexpr double kLongSide = 29.69;

}  // namespace

void PageGeometry::Start(int annotationsPerLine, const ZarnegarParagraphFormat* firstFormat) {
    annotationsPerLine_ = annotationsPerLine;
    // With no format, the defaults of 0.7 cm line height and no paragraph spacing stay.
    if (!firstFormat) return;
    lineHeight_ = firstFormat->lineHeightCm;
    paragraphSpacing_ = firstFormat->paragraphSpacingCm;
    // These first heights are what AreaEnded restores and what relative line spacing scales.
    firstLineHeight_ = lineHeight_;
    firstParagraphSpacing_ = paragraphSpacing_;
}

void PageGeometry::LineEnded(AreaState area) {
    if (!Measuring()) return;
    // After its first paragraph an annotation area's lines are measured with the area's heights.
    if (area == AreaState::Open) {
        remainingHeight_ -= areaLineHeight_;
        areaAnnotations_ = 0;
        areaUsedWidth_ = 0;
    } else {
        remainingHeight_ -= lineHeight_;
    }
    CheckPage(area);
}

// Short annotations are set side by side, as many on a line as the document allows and as fit in
// the text width.
void PageGeometry::ParagraphEnded(AreaState area, int cellsLeft) {
    // Inside a one-line table only the paragraph of its last cell takes height.
    if (!Measuring() || cellsLeft > 1) return;
    if (area == AreaState::Open) {
        ++areaAnnotations_;
        // With 3 per line, annotations 1 to 3 share the line charged for the first. The fourth
        // takes a new line and resets the count and width.
        if (areaAnnotations_ > annotationsPerLine_ || areaUsedWidth_ >= textWidth_) {
            remainingHeight_ -= areaLineHeight_ + areaParagraphSpacing_;
            areaAnnotations_ = 0;
            areaUsedWidth_ = 0;
        } else {
            if (areaAnnotations_ == 1) remainingHeight_ -= areaLineHeight_ + areaParagraphSpacing_;
            areaUsedWidth_ += 0.5;
        }
    } else {
        remainingHeight_ -= lineHeight_ + paragraphSpacing_;
    }
    CheckPage(area);
}

void PageGeometry::VerseCell(AreaState area, bool verseTableOpen) {
    constexpr int kPellehei = 2;
    if (!Measuring() || verseArrangement_ != kPellehei || !verseTableOpen) return;
    if (area != AreaState::Off) {
        remainingHeight_ -= areaLineHeight_;
        areaAnnotations_ = 0;
    } else {
        remainingHeight_ -= lineHeight_;
    }
    CheckPage(area);
}

void PageGeometry::AreaCharacter(AreaState area, std::size_t bytes) {
    if (Measuring() && area != AreaState::Off) areaUsedWidth_ += 0.125 * static_cast<double>(bytes);
}

void PageGeometry::AreaLine(AreaState area) {
    if (!Measuring()) return;
    remainingHeight_ -= areaLineHeight_;
    areaAnnotations_ = 0;
    areaUsedWidth_ = 0;
    CheckPage(area);
}

void PageGeometry::CheckPage(AreaState area) {
    // With a 0.7 cm line and 0.7 cm reserved for an area, the break comes once less than 1.05 cm
    // remains.
    if (lineHeight_ / 2 <= remainingHeight_ - reservedHeight_) return;
    if (columnFlow_ && column_ < columns_) {
        ++column_;
        // Each column starts with the height that was left when column flow began, so the columns
        // share one band of the page.
        remainingHeight_ = columnStartHeight_;
        return;
    }
    ++pageNumber_;
    breakPending_ = true;
    // While an area is open its reserved line carries over to the new page.
    if (area == AreaState::Off) reservedHeight_ = 0;
    column_ = 1;
    remainingHeight_ = textHeight_;
    columnStartHeight_ = textHeight_;
}

void PageGeometry::PageStart(bool tracking, int number, AreaState area, bool textWritten) {
    if (number != pageNumber_ || (!tracking && !tracking_)) {
        // Before the document's first text no page has ended: the number is only taken over.
        if (textWritten) breakPending_ = true;
        pageNumber_ = number;
    }
    // Opening tracking inside an annotation area leaves the page unmeasured.
    tracking_ = tracking && area == AreaState::Off;
    if (tracking_) {
        remainingHeight_ = textHeight_;
        reservedHeight_ = 0;
    }
}

PageGeometry::Broken PageGeometry::Break(int kind) {
    // A break at the top of a page, or on a page that is not measured, breaks nothing.
    if (!tracking_ || remainingHeight_ >= textHeight_) return Broken::Nothing;
    if (kind == 0 && columnFlow_ && column_ < columns_) {
        ++column_;
        remainingHeight_ = columnStartHeight_;
        return Broken::Column;
    }
    breakPending_ = true;
    ++pageNumber_;
    // A single-page break ends on an odd page, a double-page break on an even one: the page
    // between is left blank.
    if ((kind == 2 && pageNumber_ % 2 == 0) || (kind == 3 && pageNumber_ % 2 != 0)) {
        skipPagePending_ = true;
    }
    remainingHeight_ = textHeight_;
    reservedHeight_ = 0;
    column_ = 1;
    return Broken::Page;
}

void PageGeometry::SkipBlankPage() {
    if (!skipPagePending_) return;
    ++pageNumber_;
    skipPagePending_ = false;
}

void PageGeometry::EndLastPage() {
    // A document that never set a page number is page 1, so this gives 2.
    if (pageNumber_ == 0) pageNumber_ = 1;
    ++pageNumber_;
}

void PageGeometry::SetPage(bool portrait, double right, double left, double top, double bottom) {
    // In portrait with 2 cm margins, the width is 17 cm and the height is 25.69 cm.
    textWidth_ = (portrait ? kShortSide : kLongSide) - right - left;
    textHeight_ = (portrait ? kLongSide : kShortSide) - top - bottom;
}

void PageGeometry::SetLineSpacing(int spacing, bool length, int above, int below) {
    // A length is in 1/118 cm, so 236 gives 2 cm. Otherwise 1500 gives 1.5 times the first
    // format's line height.
    lineHeight_ = length ? spacing * (1.0 / 118) : spacing * 0.001 * firstLineHeight_;
    paragraphSpacing_ = Biased(above) + Biased(below);
}

void PageGeometry::SetFormat(const ZarnegarParagraphFormat& format, AreaState area) {
    lineHeight_ = format.lineHeightCm;
    paragraphSpacing_ = format.paragraphSpacingCm;
    if (area != AreaState::Off) {
        areaLineHeight_ = format.lineHeightCm;
        areaParagraphSpacing_ = format.paragraphSpacingCm;
    }
}

void PageGeometry::AreaEnded() {
    // Heights that a later format changed away from the area's values are kept.
    if (lineHeight_ == areaLineHeight_) lineHeight_ = firstLineHeight_;
    if (paragraphSpacing_ == areaParagraphSpacing_) paragraphSpacing_ = firstParagraphSpacing_;
}

bool PageGeometry::SetColumnFlow(bool requested) {
    const bool on = requested && columns_ > 1;
    if (on == columnFlow_) return false;
    columnFlow_ = on;
    // The column start height is taken when flow turns on, so later columns begin at the same
    // height.
    if (on) columnStartHeight_ = remainingHeight_;
    return true;
}

}  // namespace dalu

