// Pages, annotation areas, tables, verse tables, one-line tables and columns.
//
// The converter follows the document's page layout: it measures the height used on each page
// (page accounting) so that it can break pages, write a footer with the page number and the
// running texts, and set the annotations of a page below a rule at its end; and it turns tables,
// verse tables, one-line tables and column layouts into HTML tables.
//
// What is here so far: the start and the end of an annotation area (its text goes to the
// annotation store, or is dropped when the "Annote" element is off), tables and verse tables,
// the column separator, the annotation store at the end of the document and the last page's
// footer. Page accounting, page breaks with their footers, running texts, the first paragraph of
// an annotation area, one-line tables, column flow and the column reformat come next; each has
// its place below, called from the element that drives it.
#include <algorithm>
#include <cctype>

#include "halvocon/conversion_run.h"
#include "halvocon/html_template.h"

namespace dalu {

// ---------------------------------------------------------------------------------------------
// Page accounting
// ---------------------------------------------------------------------------------------------

// A line has ended (a line head after an open line).
void ConversionRun::AccountLine() {}

// A paragraph has ended.
void ConversionRun::AccountParagraph() {}

// The next cell of a verse table (in the "Pellehei" arrangement a cell is a line).
void ConversionRun::AccountVerseCell() {}

// A character's output: inside an annotation area it takes width on the area's line; while a
// continued running text is read, it also goes to the running text.
void ConversionRun::TrackCharacterOutput(std::string_view bytes) { (void)bytes; }

// A line begins while a column reformat is pending: it is counted.
void ConversionRun::CountReformatLine() {}

// ---------------------------------------------------------------------------------------------
// Page breaks
// ---------------------------------------------------------------------------------------------

// Record 225 (not a column separator): a page start, which may break the page and switches page
// tracking.
void ConversionRun::PageStart(std::span<const Byte> r) { (void)r; }

// Record 225 with 255: the next column.
void ConversionRun::ColumnSeparator() {
    if (On(Option::Column)) Destination() += "\r\n   </TD><TD >\r\n      &nbsp;";
    reformatPending_ = false;
    currentFont_ = Font{};
}

// Record 233: a column or page break.
void ConversionRun::Break(std::span<const Byte> r) { (void)r; }

// After every element: a pending page break takes effect, with the page's annotations and its
// footer.
void ConversionRun::TakePendingPageBreak() {}

// The annotations of a page (or of the document's end) below a rule.
void ConversionRun::WriteAnnotationStore() {
    std::string tail = writtenTail_;
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (tail.find("<br>") == std::string::npos && tail.find("</p>") == std::string::npos) {
        WriteOutput("<BR>\r\n");
    }
    WriteOutput("<hr align=right width=30%>\r\n");
    WriteOutput(annotationStore_);
    annotationStore_.clear();
    areaStart_ = 0;
}

// The footer of the last page: its number (the running texts of its parity around it), with no
// rule and nothing reopened after it.
void ConversionRun::WriteFinalFooter() {
    if (pageNumber_ == 0) pageNumber_ = 1;
    ++pageNumber_;
    std::string footer = "<Center><Font face=lotus Style=\"font-size:14\">";
    if (pageNumber_ % 2 == 0) {
        // The page that ends is odd.
        if (topShown_) AppendTemplate(footer, "%s ", {runningTexts_[1]});
        if (bottomShown_) AppendTemplate(footer, "%s ", {runningTexts_[3]});
        AppendTemplate(footer, "(%d)", {pageNumber_ - 1});
    } else {
        AppendTemplate(footer, "(%d)", {pageNumber_ - 1});
        if (topShown_) AppendTemplate(footer, " %s", {runningTexts_[0]});
        if (bottomShown_) AppendTemplate(footer, " %s", {runningTexts_[2]});
    }
    if (skipPagePending_) {
        ++pageNumber_;
        skipPagePending_ = false;
    }
    footer += "</Font></Center>\r\n";
    WriteOutput(footer);
}

// ---------------------------------------------------------------------------------------------
// Running texts
// ---------------------------------------------------------------------------------------------

// Records 235 (bottom) and 236 (top).
void ConversionRun::RunningText(std::span<const Byte> r, int payloadLength, bool top) {
    (void)r;
    (void)payloadLength;
    (void)top;
}

// Record 247: with byte 2 = 5 the end of a continued running text or of a one-line table's cell;
// otherwise the end of the annotation area.
void ConversionRun::EndMark(std::span<const Byte> r) {
    if (RecordU8(r, 2) == 5) return;
    AnnotationAreaEnd();
}

// ---------------------------------------------------------------------------------------------
// Annotation areas
// ---------------------------------------------------------------------------------------------

// Record 248. The text so far goes out; the area's text goes to the annotation store.
void ConversionRun::AnnotationAreaStart() {
    EndRun();
    WritePageText();
    annotationArea_ = true;
    areaStart_ = annotationStore_.size();
    rightToLeft_ = true;
    areaRightToLeft_ = true;
    annotationParagraph_ = true;
    reservedHeight_ = lineHeight_;
}

void ConversionRun::AnnotationAreaEnd() {
    if (!annotationArea_) return;
    if (tableOpen_ || verseTableOpen_) {
        tableOpen_ = false;
        verseTableOpen_ = false;
        Destination() += "</Table>\r\n";
    }
    // The area's whole text: what went to the store since it began, and the rest.
    EndRun();
    WritePageText();
    if (On(Option::Annote)) {
        annotationStore_ += "\r\n";
    } else {
        annotationStore_.resize(areaStart_);
    }
    annotationArea_ = false;
    rightToLeft_ = bodyRightToLeft_;
    const double firstLineHeight = formats_.empty() ? 0.7 : formats_[0].lineHeightCm;
    const double firstSpacing = formats_.empty() ? 0.0 : formats_[0].paragraphSpacingCm;
    if (lineHeight_ == areaLineHeight_) lineHeight_ = firstLineHeight;
    if (paragraphSpacing_ == areaParagraphSpacing_) paragraphSpacing_ = firstSpacing;
}

// ---------------------------------------------------------------------------------------------
// Tables and verse tables
// ---------------------------------------------------------------------------------------------

// Record 244, with the "Table" element on: a table starts (when it is set at all) or ends.
void ConversionRun::Table(std::span<const Byte> r) {
    if (RecordU8(r, 4) != 0) {
        if (!tableOpen_) return;
        tableOpen_ = false;
        Destination() += "</Table>\r\n";
        return;
    }
    if (RecordU8(r, 10) == 0) return;
    Destination() += "<Table align=Center width=95% Border=1 cellspacing=1>\r\n";
    tableOpen_ = true;
}

// Record 252, with the "Pome" element on: a verse table opens or closes.
void ConversionRun::VerseTable(bool open) {
    AppendTemplate(Destination(), "<%sTable%s>\r\n",
                   {open ? "" : "/", open ? " align=center width=95% cellspacing=1" : ""});
    verseTableOpen_ = open;
}

// A paragraph format selection closes an open table first.
void ConversionRun::CloseTableForFormat() {
    if (!tableOpen_) return;
    tableOpen_ = false;
    Destination() += "</Table>\r\n";
}

// A paragraph format whose verse table flag differs from the current state opens or closes a
// verse table.
void ConversionRun::FormatVerseTable(bool verseTable) {
    if (On(Option::Pome) && verseTable != verseTableOpen_) VerseTable(verseTable);
}

// Record 216: a one-line table and the number of its cells.
void ConversionRun::OneLineTable(std::span<const Byte> r) { (void)r; }

// ---------------------------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------------------------

// Record 250: the text flows in the columns set by 243 or 246.
void ConversionRun::ColumnFlow(std::span<const Byte> r) { (void)r; }

// The text written since the reformat mark, split into columns.
void ConversionRun::CarryOutColumnReformat() { reformatPending_ = false; }

}  // namespace dalu
