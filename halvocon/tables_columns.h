// The tables of a page: a document's tables, verse tables, one-line tables and column layouts
// become HTML tables.
//
// Columns are written as one column first and split into cells when they end (a column
// reformat): the text since the reformat mark is held back from the output until then (which
// works on standard output as well as on a file).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "formats/byte_source.h"
#include "halvocon/font_tags.h"
#include "halvocon/html_writer.h"
#include "halvocon/page_geometry.h"

namespace dalu {

// A new row of a table, and its first cell.
inline constexpr std::string_view kTableRow = "   <TR align=Center><TD>\r\n      &nbsp;";

// Text written as one column, split into `columns` cells by its lines (CR LF); ends the table.
std::string SplitIntoColumns(std::string_view text, int lines, int columns);

class TablesAndColumns {
public:
    TablesAndColumns(const PageMarkup& markup, HtmlWriter& writer, FontTags& fonts,
                     PageGeometry& geometry)
        : markup_(markup), writer_(writer), fonts_(fonts), geometry_(geometry) {}

    bool TableOpen() const { return tableOpen_; }
    bool VerseTableOpen() const { return verseTableOpen_; }
    // A table or a verse table is open.
    bool AnyTableOpen() const { return tableOpen_ || verseTableOpen_; }
    // One-line table cells are still to come.
    int CellsLeft() const { return cellsLeft_; }
    // Inside any table: every font is written again there, as a cell may be moved away from its
    // neighbours.
    bool InsideTable() const { return cellsLeft_ > 0 || AnyTableOpen(); }

    // Record 244, with the "Table" element on: a table starts (when it is set at all) or ends.
    void Table(std::span<const Byte> r);
    // Record 252, with the "Pome" element on: a verse table opens or closes.
    void VerseTable(bool open);
    // A paragraph format closes an open table first; then, with its verse table flag different
    // from the current state, it opens or closes a verse table.
    void CloseTableForFormat();
    void FormatVerseTable(bool verseTable);
    // An open table or verse table closes.
    void CloseTables();

    // A paragraph begins inside a table or verse table: a new row. False outside them.
    bool BeginRow();
    // 1C 7D 13: the next cell of a verse table.
    void NextCell(AreaState area);
    // 1C 7D 11: a cell separator.
    void CellSeparator();

    // Record 216: a one-line table and the number of its cells.
    void OneLineTable(std::span<const Byte> r);
    // Record 247 with byte 2 = 5 inside a one-line table: the end of a cell.
    void OneLineCellEnd(std::span<const Byte> r);
    void CloseOneLineTable();

    // Record 250: the text flows in the columns set by 243 or 246, or no longer.
    void ColumnFlow(std::span<const Byte> r);
    // Record 225 with 255: the next column.
    void ColumnSeparator();
    // Record 233 that moved to the next column.
    void ColumnBreak();
    // Record 254 ends column flow.
    void PageSetup();

    // A line begins while columns are being written as one: it is counted for the split.
    void LineBegun() {
        if (ReformatPending()) ++reformatLines_;
    }
    // Columns are being written as one, to be split when they end: their text is held.
    bool ReformatPending() const { return writer_.Holding(); }
    // After every element: columns that have ended are split.
    void SplitEndedColumns();
    // A page ends: its open tables close before the page text goes out.
    void CloseForPageEnd();
    // The page text of an ending page has gone out: its columns are split.
    void SplitColumnsAtPageEnd();
    // The tables that continue open again on the new page, `lineOpen` a row the page broke;
    // columns are written as one again from here.
    void ReopenOnNewPage(bool lineOpen);
    // The end of the document, after its page text: columns still flowing end.
    void FinishColumns();

private:
    // Where the text to split into columns begins: everything written from here on is held.
    void SetReformatMark();
    // A column begun in the document itself ends the reformat: what was held stays one column.
    void DropColumnReformat();
    void CarryOutColumnReformat();

    const PageMarkup& markup_;
    HtmlWriter& writer_;
    FontTags& fonts_;
    PageGeometry& geometry_;

    bool tableOpen_ = false;
    bool verseTableOpen_ = false;
    bool skipNextSeparator_ = false;  // a row's first cell separator begins no new cell

    int cellsLeft_ = 0;     // of the one-line table being read
    int oneLineCells_ = 0;  // the cells of the last one-line table
    enum class OneLine {
        Closed,      // no one-line table is open in the page
        Open,        // the HTML table of the last one-line table is open
        Continuing,  // its last cell has ended, and a table with as many cells follows as a row
    };
    OneLine oneLine_ = OneLine::Closed;

    int reformatLines_ = 0;  // the lines written since the reformat mark
};

}  // namespace dalu
