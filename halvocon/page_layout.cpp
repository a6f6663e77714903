// Pages, annotation areas, tables, verse tables, one-line tables and columns.
//
// The converter follows the document's page layout: it measures the height used on each page
// (page accounting) so that it can break pages, write a footer with the page number and the
// running texts, and set the annotations of a page below a rule at its end; and it turns tables,
// verse tables, one-line tables and column layouts into HTML tables.
//
// Columns are written as one column first and split into cells when they end: the text since
// the reformat mark is held back from the output until then (which works on standard output as
// well as on a file).
#include <algorithm>
#include <cctype>

#include "halvocon/conversion_run.h"
#include "halvocon/html_template.h"
#include "halvocon/page_text.h"

namespace dalu {

// ---------------------------------------------------------------------------------------------
// Page accounting
// ---------------------------------------------------------------------------------------------

// Only a page being measured counts; a running text takes no room on the page.
bool ConversionRun::Measuring() const { return pageTracking_ && !readingRunningText_; }

// After its first paragraph an annotation area's lines are measured with the area's heights.
bool ConversionRun::InAreaLines() const { return annotationArea_ && !annotationParagraph_; }

// A line has ended (a line head after an open line).
void ConversionRun::AccountLine() {
    if (!Measuring()) return;
    if (InAreaLines()) {
        remainingHeight_ -= areaLineHeight_;
        areaAnnotations_ = 0;
        areaUsedWidth_ = 0;
    } else {
        remainingHeight_ -= lineHeight_;
    }
    CheckPage();
}

// A paragraph has ended. Short annotations are set side by side, as many on a line as the
// document allows and as fit in the text width.
void ConversionRun::AccountParagraph() {
    if (!Measuring() || oneLineCellsLeft_ > 1) return;
    if (InAreaLines()) {
        ++areaAnnotations_;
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
    CheckPage();
}

// When not even half a line fits any more, the next column starts, or the next page.
void ConversionRun::CheckPage() {
    if (lineHeight_ / 2 <= remainingHeight_ - reservedHeight_) return;
    if (columnFlow_ && column_ < columns_) {
        ++column_;
        remainingHeight_ = columnStartHeight_;
        return;
    }
    ++pageNumber_;
    pageBreakPending_ = true;
    if (!annotationArea_) reservedHeight_ = 0;
    column_ = 1;
    remainingHeight_ = textHeight_;
    columnStartHeight_ = textHeight_;
}

// The next cell of a verse table (in the "Pellehei" arrangement a cell is a line).
void ConversionRun::AccountVerseCell() {
    constexpr int kPellehei = 2;
    if (!Measuring() || verseArrangement_ != kPellehei || !verseTableOpen_) return;
    if (annotationArea_) {
        remainingHeight_ -= areaLineHeight_;
        areaAnnotations_ = 0;
    } else {
        remainingHeight_ -= lineHeight_;
    }
    CheckPage();
}

// A character's output: inside an annotation area it takes width on the area's line; while a
// continued running text is read, it also goes to the running text.
void ConversionRun::TrackCharacterOutput(std::string_view bytes) {
    if (Measuring() && annotationArea_) areaUsedWidth_ += 0.125 * static_cast<double>(bytes.size());
    if (readingRunningText_ && continuedRunningText_) AppendToRunningText(bytes);
}

// A line begins while a column reformat is pending: it is counted.
void ConversionRun::CountReformatLine() { ++reformatLines_; }

// ---------------------------------------------------------------------------------------------
// Page breaks
// ---------------------------------------------------------------------------------------------

// Record 225 (not a column separator): a page start, which may break the page and switches page
// tracking. Pages are the "Page No" element's: with it off the record starts no tracking, so the
// page has no footers, no page notes and no automatic breaks.
void ConversionRun::PageStart(std::span<const Byte> r) {
    if (!On(Option::PageNo)) return;
    const bool tracking = RecordU8(r, 5) != 0;
    const int number = RecordI16(r, 6);
    if (number != pageNumber_ || (!tracking && !pageTracking_)) {
        // Before the document's first text no page has ended: the number is only taken over.
        if (textWritten_) pageBreakPending_ = true;
        pageNumber_ = number;
    }
    pageTracking_ = tracking && !annotationArea_;
    if (pageTracking_) {
        remainingHeight_ = textHeight_;
        reservedHeight_ = 0;
    }
}

// Record 225 with 255: the next column.
void ConversionRun::ColumnSeparator() {
    // Outside the columns' table there is no cell to end.
    if (On(Option::Column) && columnFlow_) {
        CloseFontTag();
        Destination() += "\r\n   </TD><TD >\r\n      &nbsp;";
    }
    DropColumnReformat();
    currentFont_ = Font{};
}

// Record 233: a column or page break.
void ConversionRun::Break(std::span<const Byte> r) {
    // A break at the top of a page, or on a page that is not measured, breaks nothing.
    if (!pageTracking_ || remainingHeight_ >= textHeight_) return;
    const int kind = RecordU8(r, 4);
    if (kind == 0 && columnFlow_ && column_ < columns_) {
        ++column_;
        DropColumnReformat();
        remainingHeight_ = columnStartHeight_;
        if (On(Option::Column)) {
            CloseFontTag();
            Destination() += "\r\n   </TD><TD>\r\n      &nbsp;";
            currentFont_ = Font{};
        }
        return;
    }
    pageBreakPending_ = true;
    ++pageNumber_;
    // A single-page break ends on an odd page, a double-page break on an even one: the page
    // between is left blank.
    if ((kind == 2 && pageNumber_ % 2 == 0) || (kind == 3 && pageNumber_ % 2 != 0)) {
        skipPagePending_ = true;
    }
    remainingHeight_ = textHeight_;
    reservedHeight_ = 0;
    column_ = 1;
}

// After every element: a pending page break takes effect, with the page's annotations and its
// footer.
void ConversionRun::TakePendingPageBreak() {
    if (reformatPending_ && !columnFlow_) {
        // The columns have ended.
        WritePageText();
        CarryOutColumnReformat();
    }
    // A page does not break inside an annotation area or a one-line table.
    if (!pageBreakPending_ || annotationArea_ || oneLineCellsLeft_ > 0) return;
    pageBreakPending_ = false;
    CloseFontTag();
    annotationNumber_ = 1;
    annotationCounter_ = 1;
    if (tableOpen_ || verseTableOpen_) {
        Destination() += "</Table>\r\n";
    } else if (columnFlow_ && !reformatPending_ && On(Option::Column)) {
        Destination() += "   </TD></TR>\r\n</Table>\r\n";
    }
    WritePageText();
    if (reformatPending_) CarryOutColumnReformat();
    if (On(Option::Annote) && !annotationStore_.empty()) WriteAnnotationStore();

    std::string footer = PageFooter();
    std::string& out = Destination();
    AppendTemplate(out, "%s<hr width=95%s>\r\n%s%s = %d%s\r\n",
                   {footer, "%", options_.Begin(), Word(Option::PageNo), pageNumber_,
                    options_.End()});
    // What continues on the new page opens again there.
    if (columnFlow_ && !tableOpen_ && !verseTableOpen_ && On(Option::Column)) {
        AppendTemplate(out, "%s<Table%s>\r\n%s",
                       {"", " width=100% cellspacing=5", "   <TR><TD>\r\n      &nbsp;"});
        reformatPending_ = true;
    } else if (verseTableOpen_) {
        AppendTemplate(out, "%s<Table align=center %s cellspacing=1>\r\n", {"", "width=95%"});
    } else if (tableOpen_) {
        AppendTemplate(out, "%s<Table align=center %s cellspacing=1>\r\n",
                       {"", "width=95% Border=1"});
    }
    // A row that the page broke goes on in a row of the new table.
    if ((verseTableOpen_ || tableOpen_) && lineOpen_) out += kTableRow;
    if (topOnePage_) {
        topShown_ = !topShown_;
        topOnePage_ = false;
    }
    if (bottomOnePage_) {
        bottomShown_ = !bottomShown_;
        bottomOnePage_ = false;
    }
    if (reformatPending_) SetReformatMark();
    currentFont_ = Font{};
}

// The footer of the page that has just ended: its number, with the running texts of its parity
// around it. The page number is already the next page's.
std::string ConversionRun::PageFooter() {
    std::string footer = "<Center><Font face=lotus Style=\"font-size:14\">";
    if (pageNumber_ % 2 == 0) {
        // The page that ends is odd.
        if (topShown_) AppendTemplate(footer, "%s ", {runningTexts_[1]});
        if (bottomShown_) AppendTemplate(footer, "%s ", {runningTexts_[3]});
        AppendTemplate(footer, "%s(%d)", {"", pageNumber_ - 1});
    } else {
        AppendTemplate(footer, "%s(%d)", {"", pageNumber_ - 1});
        if (topShown_) AppendTemplate(footer, "%s %s", {"", runningTexts_[0]});
        if (bottomShown_) AppendTemplate(footer, "%s %s", {"", runningTexts_[2]});
    }
    if (skipPagePending_) {
        ++pageNumber_;
        skipPagePending_ = false;
    }
    footer += "</Font></Center>\r\n";
    return footer;
}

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
    WriteOutput(PageFooter());
}

// ---------------------------------------------------------------------------------------------
// Running texts
// ---------------------------------------------------------------------------------------------

namespace {

// The page kinds of a running text, by the low bits of its last byte.
constexpr const char* kRunningTextKinds[] = {"No", "Even", "Odd", "Both"};

// The slots a running text goes to, as bits: top even, top odd, bottom even, bottom odd.
int RunningTextSlots(int kind, bool top) {
    const int evenOdd = kind >= 1 && kind <= 3 ? kind : 0;
    return top ? evenOdd : evenOdd << 2;
}

}  // namespace

void ConversionRun::AppendToRunningText(std::string_view bytes) {
    for (std::size_t i = 0; i < runningTexts_.size(); ++i) {
        if (runningTextSlots_ & (1 << i)) runningTexts_[i] += bytes;
    }
}

// Records 235 (bottom) and 236 (top). A whole running text is in the record; a continued one
// starts there and goes on in the body up to the next end mark 247 with byte 2 = 5.
void ConversionRun::RunningText(std::span<const Byte> r, int payloadLength, bool top) {
    const int last = RecordU8(r, static_cast<std::size_t>(payloadLength) + 3);
    const bool continued = (last & 0x80) != 0;
    // The body that follows is running text whatever the options say: it takes no room on the
    // page and writes no line notes.
    if (continued) readingRunningText_ = true;
    const Option position = top ? Option::TopPage : Option::BottomPage;
    if (!On(position)) return;
    const int kind = continued ? (last & 0x0F) : last;
    const int length = continued ? (payloadLength >= 7 ? payloadLength - 6 : 0)
                                 : std::max(payloadLength - 2, 0);
    const std::size_t from = std::min<std::size_t>(4, r.size());
    const std::span<const Byte> codes =
        r.subspan(from, std::min<std::size_t>(static_cast<std::size_t>(length), r.size() - from));
    // The text, with the same rules as body text.
    std::string text;
    const MappingState state{SelectedKind(), rightToLeft_, longLatinRun_};
    for (std::size_t i = 0; i < codes.size();) {
        const int consumed = MapCharacter({codes.subspan(i), codes.first(i)}, state, text);
        i += static_cast<std::size_t>(std::max(consumed, 1));
    }
    runningTextSlots_ = RunningTextSlots(kind, top);
    for (std::size_t i = 0; i < runningTexts_.size(); ++i) {
        if (runningTextSlots_ & (1 << i)) runningTexts_[i] = text;
    }
    bool& shown = top ? topShown_ : bottomShown_;
    if (kind == 0) {
        shown = false;
    } else if (!(top ? topOnePage_ : bottomOnePage_)) {
        shown = true;
    }
    const char* kindName = kind >= 0 && kind <= 3 ? kRunningTextKinds[kind] : "";
    if (continued) {
        continuedRunningText_ = true;
        AppendTemplate(Destination(), "%s%s%s, Repeat: %s, \"%s",
                       {options_.Begin(), Word(position), "", kindName, NoteText(text)});
    } else {
        AppendTemplate(Destination(), "%s%s%s, Repeat: %s, \"%s\"%s\r\n",
                       {options_.Begin(), Word(position), "", kindName, NoteText(text),
                        options_.End()});
    }
}

// Record 247: with byte 2 = 5 the end of a continued running text or of a one-line table's cell;
// otherwise the end of the annotation area.
void ConversionRun::EndMark(std::span<const Byte> r) {
    if (RecordU8(r, 2) != 5) {
        AnnotationAreaEnd();
        return;
    }
    if (readingRunningText_) {
        readingRunningText_ = false;
        if (continuedRunningText_) {
            AppendTemplate(Destination(), "%s\"%s\r\n", {"", options_.End()});
        }
        continuedRunningText_ = false;
        runningTextSlots_ = 0;
        return;
    }
    if (oneLineCellsLeft_ > 0) OneLineCellEnd(r);
}

// ---------------------------------------------------------------------------------------------
// Annotation areas
// ---------------------------------------------------------------------------------------------

// Record 248. The text so far goes out; the area's text goes to the annotation store.
void ConversionRun::AnnotationAreaStart() {
    EndRun();
    CloseFontTag();
    WritePageText();
    annotationArea_ = true;
    areaStart_ = annotationStore_.size();
    rightToLeft_ = true;
    areaRightToLeft_ = true;
    annotationParagraph_ = true;
    reservedHeight_ = lineHeight_;
}

// The first line head of an annotation area while a body line is still open: it ends the body's
// line, which goes to the output, and begins the area's first paragraph.
void ConversionRun::AreaFirstLineHead() {
    EndRun();
    std::string closing;
    if (!readingRunningText_ && On(Option::EndLine)) {
        closing = options_.Begin() + Word(Option::EndLine) + options_.End();
    }
    closing += "\r\n";
    WriteStraight(closing);
    AccountLine();  // with the body's line height: the area's first paragraph has not begun
    if (!readingRunningText_ && On(Option::StartParag)) Framed(Word(Option::StartParag));
    annotationParagraph_ = false;
    paragraphEndedInArea_ = false;
    if (reformatPending_) CountReformatLine();
    lineOpen_ = true;
}

// The first element of an annotation area is not a line head. With a body line still open, the
// element's output stays in the area and the body's paragraph is closed in the output. With no
// body line open the element belongs to the area as well (a reader wants the annotation's text
// below the rule, not in the body), and the area's first line head begins its paragraph.
void ConversionRun::AreaFirstElement() {
    if (!lineOpen_) return;
    std::string closing;
    if (!readingRunningText_ && On(Option::EndParag)) {
        closing = options_.Begin() + Word(Option::EndParag) + options_.End();
    }
    closing += "\r\n";
    WriteStraight(closing);
    if (Measuring()) {
        remainingHeight_ -= areaLineHeight_;
        areaAnnotations_ = 0;
        areaUsedWidth_ = 0;
        CheckPage();
    }
    if (!readingRunningText_ && On(Option::StartParag)) {
        CloseFontTag();
        Framed(Word(Option::StartParag));
    }
    annotationParagraph_ = false;
}

void ConversionRun::AnnotationAreaEnd() {
    if (!annotationArea_) return;
    CloseFontTag();
    CloseTables();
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
        CloseFontTag();
        tableOpen_ = false;
        Destination() += "</Table>\r\n";
        return;
    }
    if (RecordU8(r, 10) == 0) return;
    CloseFontTag();
    Destination() += "<Table align=Center width=95% Border=1 cellspacing=1>\r\n";
    tableOpen_ = true;
}

// Record 252, with the "Pome" element on: a verse table opens or closes.
void ConversionRun::VerseTable(bool open) {
    CloseFontTag();
    AppendTemplate(Destination(), "<%sTable%s>\r\n",
                   {open ? "" : "/", open ? " align=center width=95% cellspacing=1" : ""});
    verseTableOpen_ = open;
}

// An open table or verse table closes.
void ConversionRun::CloseTables() {
    if (!tableOpen_ && !verseTableOpen_) return;
    CloseFontTag();
    tableOpen_ = false;
    verseTableOpen_ = false;
    Destination() += "</Table>\r\n";
}

// A paragraph format selection closes an open table first.
void ConversionRun::CloseTableForFormat() {
    if (!tableOpen_) return;
    CloseFontTag();
    tableOpen_ = false;
    Destination() += "</Table>\r\n";
}

// A paragraph format whose verse table flag differs from the current state opens or closes a
// verse table.
void ConversionRun::FormatVerseTable(bool verseTable) {
    if (On(Option::Pome) && verseTable != verseTableOpen_) VerseTable(verseTable);
}

// Record 216: a one-line table and the number of its cells.
void ConversionRun::OneLineTable(std::span<const Byte> r) {
    const int cells = RecordI16(r, 4);
    const bool sameTable = oneLineTableContinuing_ && cells == oneLineCells_;
    oneLineTableContinuing_ = false;
    oneLineCellsLeft_ = cells;
    oneLineCells_ = cells;
    if (!On(Option::OneTable)) return;
    CloseFontTag();
    std::string& out = Destination();
    if (sameTable && oneLineTableOpen_) {
        out += "   </TD></TR>\r\n   <TR align=Center><TD>\r\n      &nbsp;";
        return;
    }
    CloseOneLineTable();
    AppendTemplate(out, "%s%s%s, Count=%d%s\r\n",
                   {options_.Begin(), Word(Option::OneTable), "", cells, options_.End()});
    out += "<Table align=Center width=95% Border=1 cellspacing=1>\r\n"
           "   <TR align=Center ><TD>\r\n      &nbsp;";
    oneLineTableOpen_ = true;
}

// Record 247 with byte 2 = 5 inside a one-line table: the end of a cell. A table followed at
// once by another with the same number of cells goes on with a new row. Without "End Table"
// the cells are set apart by bars; the table ends all the same.
void ConversionRun::OneLineCellEnd(std::span<const Byte> r) {
    --oneLineCellsLeft_;
    if (!On(Option::OneTable)) return;
    CloseFontTag();
    std::string& out = Destination();
    if (oneLineCellsLeft_ > 0 || !On(Option::EndTable)) {
        if (On(Option::EndTable)) {
            AppendTemplate(out, "%s   </TD>\r\n   <TD>\r\n      &nbsp;", {""});
        } else {
            out += " | ";
        }
        if (oneLineCellsLeft_ > 0) return;
    }
    // The end mark is 9 bytes long; the next element's first two bytes follow it.
    const bool anotherFollows = RecordU8(r, 9) == 216 && RecordU8(r, 10) == 0xFF;
    if (!pageBreakPending_ && anotherFollows) {
        oneLineTableContinuing_ = true;
        return;
    }
    CloseOneLineTable();
}

void ConversionRun::CloseOneLineTable() {
    if (!oneLineTableOpen_) return;
    CloseFontTag();
    oneLineTableOpen_ = false;
    AppendTemplate(Destination(), "%s   </TD></TR>\r\n</Table>\r\n", {""});
}

// ---------------------------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------------------------

// Record 250: the text flows in the columns set by 243 or 246.
void ConversionRun::ColumnFlow(std::span<const Byte> r) {
    const bool on = RecordU8(r, 4) != 0 && columns_ > 1;
    if (on == columnFlow_) return;
    columnFlow_ = on;
    std::string& out = Destination();
    if (on) {
        columnStartHeight_ = remainingHeight_;
        if (!On(Option::Column)) return;
        CloseFontTag();
        if (!reformatPending_) {
            AppendTemplate(out, "%s%s<%sTable%s>\r\n%s",
                           {"", "", "", " width=100% cellspacing=5",
                            "   <TR><TD>\r\n      &nbsp;"});
        }
        // The columns are written as one and split when they end.
        reformatPending_ = true;
        SetReformatMark();
        return;
    }
    if (!On(Option::Column)) return;
    CloseFontTag();
    CloseTables();
    if (!reformatPending_) {
        AppendTemplate(out, "%s%s<%sTable%s>\r\n%s", {"", "   </TD></TR>\r\n", "/", "", ""});
    }
}

// Where the text to split into columns begins: everything written from here on is held.
void ConversionRun::SetReformatMark() {
    WritePageText();
    ReleaseHeldColumns();
    reformatHolding_ = true;
    reformatText_.clear();
    reformatLines_ = 0;
}

// The held text goes out as it is.
void ConversionRun::ReleaseHeldColumns() {
    if (!reformatHolding_) return;
    reformatHolding_ = false;
    std::string text = std::move(reformatText_);
    reformatText_.clear();
    WriteOutput(text);
}

// A column begun in the document itself ends the reformat: what was held stays one column.
void ConversionRun::DropColumnReformat() {
    reformatPending_ = false;
    WritePageText();
    ReleaseHeldColumns();
}

// The columns written as one since the mark, split into cells: with L lines counted and Q
// columns, a new cell after every L / Q lines (at least 1), at most Q cells. A font tag open
// where a cell ends closes there and opens again at the start of the next cell, so that its text
// keeps its font and no tag crosses a cell.
std::string SplitIntoColumns(std::string_view text, int lines, int columns) {
    constexpr std::string_view kFontTag = "<Font face=";
    constexpr std::string_view kFontEnd = "</Font>";
    const int perCell = std::max(columns > 0 ? lines / columns : lines, 1);
    std::string out;
    std::string openFont;  // the font tag open at the end of the text so far, if any
    int line = 0;
    int cells = 1;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 2;
        const std::string_view piece = text.substr(at, next - at);
        out += piece;
        for (std::size_t f = piece.find('<'); f != std::string_view::npos;
             f = piece.find('<', f + 1)) {
            if (piece.substr(f, kFontEnd.size()) == kFontEnd) {
                openFont.clear();
            } else if (piece.substr(f, kFontTag.size()) == kFontTag) {
                const std::size_t close = piece.find('>', f + kFontTag.size());
                if (close == std::string_view::npos) break;
                openFont = piece.substr(f, close + 1 - f);
            }
        }
        at = next;
        if (end == std::string_view::npos) break;
        ++line;
        if (line % perCell == 0 && cells < columns && at < text.size()) {
            if (!openFont.empty()) out += kFontEnd;
            out += "\r\n   </TD><TD>\r\n      &nbsp;";
            out += openFont;
            ++cells;
        }
    }
    if (!openFont.empty()) out += kFontEnd;
    out += "   </TD></TR>\r\n</Table>\r\n";
    return out;
}

void ConversionRun::CarryOutColumnReformat() {
    reformatPending_ = false;
    if (!reformatHolding_) return;
    reformatHolding_ = false;
    const std::string text = SplitIntoColumns(reformatText_, reformatLines_, columns_);
    reformatText_.clear();
    WriteOutput(text);
}

}  // namespace dalu
