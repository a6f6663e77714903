#include "halvocon/tables_columns.h"

#include <algorithm>

#include "halvocon/html_template.h"
#include "halvocon/record_fields.h"

namespace dalu {

namespace {

constexpr std::string_view kNewCell = "\r\n   </TD>\r\n   <TD>\r\n      &nbsp;";
constexpr std::string_view kFourSpaces = "&nbsp;&nbsp;&nbsp;&nbsp;";
constexpr std::string_view kEndColumns = "   </TD></TR>\r\n</Table>\r\n";

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tables and verse tables
// ---------------------------------------------------------------------------------------------

void TablesAndColumns::Table(std::span<const Byte> r) {
    if (RecordU8(r, 4) != 0) {
        if (!tableOpen_) return;
        fonts_.Close();
        tableOpen_ = false;
        writer_.Text() += "</Table>\r\n";
        return;
    }
    if (RecordU8(r, 10) == 0) return;
    fonts_.Close();
    writer_.Text() += "<Table align=Center width=95% Border=1 cellspacing=1>\r\n";
    tableOpen_ = true;
}

void TablesAndColumns::VerseTable(bool open) {
    fonts_.Close();
    AppendTemplate(writer_.Text(), "<%sTable%s>\r\n",
                   {open ? "" : "/", open ? " align=center width=95% cellspacing=1" : ""});
    verseTableOpen_ = open;
}

void TablesAndColumns::CloseTables() {
    if (!AnyTableOpen()) return;
    fonts_.Close();
    tableOpen_ = false;
    verseTableOpen_ = false;
    writer_.Text() += "</Table>\r\n";
}

void TablesAndColumns::CloseTableForFormat() {
    if (!tableOpen_) return;
    fonts_.Close();
    tableOpen_ = false;
    writer_.Text() += "</Table>\r\n";
}

void TablesAndColumns::FormatVerseTable(bool verseTable) {
    if (markup_.On(Option::Pome) && verseTable != verseTableOpen_) VerseTable(verseTable);
}

bool TablesAndColumns::BeginRow() {
    if (!AnyTableOpen()) return false;
    writer_.Text() += kTableRow;
    if (tableOpen_) skipNextSeparator_ = true;
    return true;
}

void TablesAndColumns::NextCell(AreaState area) {
    geometry_.VerseCell(area, verseTableOpen_);
    if (verseTableOpen_) fonts_.Close();
    writer_.Text() += verseTableOpen_ ? kNewCell : kFourSpaces;
}

void TablesAndColumns::CellSeparator() {
    if (tableOpen_) {
        if (skipNextSeparator_) {
            skipNextSeparator_ = false;
        } else {
            fonts_.Close();
            writer_.Text() += kNewCell;
        }
    } else if (markup_.On(Option::EndTable)) {
        markup_.Framed(writer_.Text(), markup_.Word(Option::EndTable));
    } else {
        writer_.Text() += " | ";
    }
}

// ---------------------------------------------------------------------------------------------
// One-line tables
// ---------------------------------------------------------------------------------------------

void TablesAndColumns::OneLineTable(std::span<const Byte> r) {
    const int cells = RecordI16(r, 4);
    const bool sameTable = oneLine_ == OneLine::Continuing && cells == oneLineCells_;
    if (oneLine_ == OneLine::Continuing) oneLine_ = OneLine::Open;
    cellsLeft_ = cells;
    oneLineCells_ = cells;
    if (!markup_.On(Option::OneTable)) return;
    fonts_.Close();
    std::string& out = writer_.Text();
    if (sameTable) {
        out += "   </TD></TR>\r\n   <TR align=Center><TD>\r\n      &nbsp;";
        return;
    }
    CloseOneLineTable();
    AppendTemplate(out, "%s%s%s, Count=%d%s\r\n",
                   {markup_.Begin(), markup_.Word(Option::OneTable), "", cells, markup_.End()});
    out += "<Table align=Center width=95% Border=1 cellspacing=1>\r\n"
           "   <TR align=Center ><TD>\r\n      &nbsp;";
    oneLine_ = OneLine::Open;
}

// A table followed at once by another with the same number of cells goes on with a new row.
// Without "End Table" the cells are set apart by bars; the table ends all the same.
void TablesAndColumns::OneLineCellEnd(std::span<const Byte> r) {
    --cellsLeft_;
    if (!markup_.On(Option::OneTable)) return;
    fonts_.Close();
    std::string& out = writer_.Text();
    if (cellsLeft_ > 0 || !markup_.On(Option::EndTable)) {
        if (markup_.On(Option::EndTable)) {
            AppendTemplate(out, "%s   </TD>\r\n   <TD>\r\n      &nbsp;", {""});
        } else {
            out += " | ";
        }
        if (cellsLeft_ > 0) return;
    }
    // The end mark is 9 bytes long; the next element's first two bytes follow it.
    const bool anotherFollows = RecordU8(r, 9) == 216 && RecordU8(r, 10) == 0xFF;
    if (!geometry_.BreakPending() && anotherFollows) {
        oneLine_ = OneLine::Continuing;
        return;
    }
    CloseOneLineTable();
}

void TablesAndColumns::CloseOneLineTable() {
    if (oneLine_ == OneLine::Closed) return;
    fonts_.Close();
    oneLine_ = OneLine::Closed;
    AppendTemplate(writer_.Text(), "%s   </TD></TR>\r\n</Table>\r\n", {""});
}

// ---------------------------------------------------------------------------------------------
// Columns
// ---------------------------------------------------------------------------------------------

void TablesAndColumns::ColumnFlow(std::span<const Byte> r) {
    if (!geometry_.SetColumnFlow(RecordU8(r, 4) != 0)) return;
    if (!markup_.On(Option::Column)) return;
    fonts_.Close();
    std::string& out = writer_.Text();
    if (geometry_.ColumnFlow()) {
        if (!ReformatPending()) {
            AppendTemplate(out, "%s%s<%sTable%s>\r\n%s",
                           {"", "", "", " width=100% cellspacing=5",
                            "   <TR><TD>\r\n      &nbsp;"});
        }
        // The columns are written as one and split when they end.
        SetReformatMark();
        return;
    }
    CloseTables();
    if (!ReformatPending()) {
        AppendTemplate(out, "%s%s<%sTable%s>\r\n%s", {"", "   </TD></TR>\r\n", "/", "", ""});
    }
}

void TablesAndColumns::ColumnSeparator() {
    // Outside the columns' table there is no cell to end.
    if (markup_.On(Option::Column) && geometry_.ColumnFlow()) {
        fonts_.Close();
        writer_.Text() += "\r\n   </TD><TD >\r\n      &nbsp;";
    }
    DropColumnReformat();
    fonts_.Forget();
}

void TablesAndColumns::ColumnBreak() {
    DropColumnReformat();
    if (!markup_.On(Option::Column)) return;
    fonts_.Close();
    writer_.Text() += "\r\n   </TD><TD>\r\n      &nbsp;";
    fonts_.Forget();
}

void TablesAndColumns::PageSetup() {
    if (geometry_.ColumnFlow()) {
        fonts_.Close();
        geometry_.EndColumnFlow();
        // A pending column reformat ends the table itself, after this element.
        if (!ReformatPending()) writer_.Text() += kEndColumns;
    }
    CloseTables();
}

void TablesAndColumns::SetReformatMark() {
    writer_.WritePageText();
    writer_.Hold();
    reformatLines_ = 0;
}

void TablesAndColumns::DropColumnReformat() {
    writer_.WritePageText();
    writer_.Release();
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
    out += kEndColumns;
    return out;
}

void TablesAndColumns::CarryOutColumnReformat() {
    if (!ReformatPending()) return;
    writer_.WriteOutput(SplitIntoColumns(writer_.TakeHeld(), reformatLines_, geometry_.Columns()));
}

void TablesAndColumns::SplitEndedColumns() {
    if (!ReformatPending() || geometry_.ColumnFlow()) return;
    writer_.WritePageText();
    CarryOutColumnReformat();
}

void TablesAndColumns::CloseForPageEnd() {
    if (AnyTableOpen()) {
        writer_.Text() += "</Table>\r\n";
    } else if (geometry_.ColumnFlow() && !ReformatPending() && markup_.On(Option::Column)) {
        writer_.Text() += kEndColumns;
    }
}

void TablesAndColumns::SplitColumnsAtPageEnd() { CarryOutColumnReformat(); }

void TablesAndColumns::ReopenOnNewPage(bool lineOpen) {
    std::string& out = writer_.Text();
    const bool columns = geometry_.ColumnFlow() && !AnyTableOpen() && markup_.On(Option::Column);
    if (columns) {
        AppendTemplate(out, "%s<Table%s>\r\n%s",
                       {"", " width=100% cellspacing=5", "   <TR><TD>\r\n      &nbsp;"});
    } else if (verseTableOpen_) {
        AppendTemplate(out, "%s<Table align=center %s cellspacing=1>\r\n", {"", "width=95%"});
    } else if (tableOpen_) {
        AppendTemplate(out, "%s<Table align=center %s cellspacing=1>\r\n",
                       {"", "width=95% Border=1"});
    }
    // A row that the page broke goes on in a row of the new table.
    if (AnyTableOpen() && lineOpen) out += kTableRow;
    if (columns) SetReformatMark();
}

void TablesAndColumns::FinishColumns() {
    if (!geometry_.ColumnFlow() || !markup_.On(Option::Column)) return;
    if (ReformatPending()) {
        CarryOutColumnReformat();
    } else {
        writer_.WriteOutput(kEndColumns);
    }
}

}  // namespace dalu
