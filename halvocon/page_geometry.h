// The geometry of a document's pages and the accounting of the height used on them, in
// centimetres: the converter measures every line and paragraph so that it can break pages (and
// columns) where the document's pages break, and set a page's annotations below a rule at its
// end. It also keeps the page number and whether a page break is pending.
#pragma once

#include <cstddef>
#include <optional>

#include "formats/zarnegar_layout.h"
#include "halvocon/running_texts.h"

namespace dalu {

// Where the annotation area stands, for the lines measured in it.
enum class AreaState {
    Off,             // no annotation area is open
    FirstParagraph,  // an area has opened; its first paragraph has not begun
    Open,            // inside an area: its lines are measured with its own heights
};

class PageGeometry {
public:
    explicit PageGeometry(const RunningTexts& runningTexts) : runningTexts_(runningTexts) {}

    // The document's annotations per line, and its first paragraph format, which gives the line
    // height and paragraph spacing at the start and after an annotation area.
    void Start(int annotationsPerLine, const ZarnegarParagraphFormat* firstFormat);

    // Only a page being measured counts; a running text takes no room on the page.
    bool Measuring() const { return tracking_ && !runningTexts_.Reading(); }
    bool Tracking() const { return tracking_; }

    // A line has ended (a line head after an open line).
    void LineEnded(AreaState area);
    // A paragraph has ended, `cellsLeft` one-line table cells before its end.
    void ParagraphEnded(AreaState area, int cellsLeft);
    // The next cell of a verse table (in the "Pellehei" arrangement a cell is a line).
    void VerseCell(AreaState area, bool verseTableOpen);
    // A character's output inside an annotation area takes width on the area's line.
    void AreaCharacter(AreaState area, std::size_t bytes);
    // The first element of an annotation area ends the body's paragraph with an area line.
    void AreaLine(AreaState area);

    // Record 225 (not a column separator): a page start with the page number `number`, which
    // breaks the page once the document's text has begun (`textWritten`), and switches page
    // tracking.
    void PageStart(bool tracking, int number, AreaState area, bool textWritten);
    // Record 233 of `kind`: what the break breaks.
    enum class Broken { Nothing, Column, Page };
    Broken Break(int kind);

    // A page break is pending; it takes effect once taken.
    bool BreakPending() const { return breakPending_; }
    void TakeBreak() { breakPending_ = false; }
    int PageNumber() const { return pageNumber_; }
    void SetPageNumber(int number) { pageNumber_ = number; }
    // After a footer: a page left blank between a single-page or double-page break and its page.
    void SkipBlankPage();
    // The number of the page after the last one, for the last footer.
    void EndLastPage();

    double TextWidth() const { return textWidth_; }
    // Record 254: the page's orientation and margins.
    void SetPage(bool portrait, double right, double left, double top, double bottom);
    // Record 234: the line spacing, a length or thousandths of format 1's, and the space above
    // and below paragraphs in thousandths with a bias of 1000.
    void SetLineSpacing(int spacing, bool length, int above, int below);
    // Record 255: a paragraph format's heights, also the area's inside an annotation area.
    void SetFormat(const ZarnegarParagraphFormat& format, AreaState area);
    // Record 248: an annotation area reserves a line at the foot of the page.
    void AreaStarted() { reservedHeight_ = lineHeight_; }
    // Record 247: the annotation area's heights return to format 1's.
    void AreaEnded();

    int Columns() const { return columns_; }
    void SetColumns(int count) { columns_ = count; }
    bool ColumnFlow() const { return columnFlow_; }
    // Record 250: the text flows in the columns (when there are columns); false when nothing
    // changes.
    bool SetColumnFlow(bool requested);
    void EndColumnFlow() { columnFlow_ = false; }
    void SetVerseArrangement(int arrangement) { verseArrangement_ = arrangement; }

private:
    // When not even half a line fits any more, the next column starts, or the next page.
    void CheckPage(AreaState area);

    const RunningTexts& runningTexts_;
    int annotationsPerLine_ = 0;

    double textWidth_ = 17.0;
    double textHeight_ = 34.0;
    double lineHeight_ = 0.7;
    double paragraphSpacing_ = 0;
    double firstLineHeight_ = 0.7;
    double firstParagraphSpacing_ = 0;
    double areaLineHeight_ = 0.5;
    double areaParagraphSpacing_ = 0;
    double remainingHeight_ = 34.0;
    double reservedHeight_ = 0;
    double areaUsedWidth_ = 0;
    double columnStartHeight_ = 34.0;
    int columns_ = 1;
    int column_ = 1;
    int areaAnnotations_ = 0;
    int verseArrangement_ = 0;

    bool tracking_ = false;
    bool columnFlow_ = false;
    int pageNumber_ = 0;
    bool breakPending_ = false;
    bool skipPagePending_ = false;
};

}  // namespace dalu
