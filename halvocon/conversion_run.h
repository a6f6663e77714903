// One conversion of a Zarnegar document into HTML: the document's state from the first byte of
// the header to the end of the body, and what the converter does with each element.
//
//   conversion_run.cpp    the run (reading the body), characters, fonts, lines, paragraphs,
//                         alignment, object references, the dispatch of the records
//   structure_notes.cpp   the structure notes of the records
//   pictures.cpp          pictures named in the document and pictures embedded in it
//   page_layout.cpp       pages, annotation areas, tables, verse tables, one-line tables,
//                         columns
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/zarnegar_layout.h"
#include "halvocon/body_window.h"
#include "halvocon/character_mapping.h"
#include "halvocon/document_converter.h"
#include "halvocon/option_set.h"

namespace dalu {

// The fields of a record, counted from its code byte (the code is byte 0, FF byte 1, the payload
// length at 2, the payload from 4); a field past the bytes at hand reads 0.
int RecordU8(std::span<const Byte> r, std::size_t at);
int RecordI16(std::span<const Byte> r, std::size_t at);
// Text written as one column, split into `columns` cells by its lines (CR LF); ends the table.
std::string SplitIntoColumns(std::string_view text, int lines, int columns);
std::int32_t RecordI32(std::span<const Byte> r, std::size_t at);
// A stored length (1/118 cm) in centimetres.
double RecordCm(std::span<const Byte> r, std::size_t at);

// A new row of a table, and its first cell.
inline constexpr std::string_view kTableRow = "   <TR align=Center><TD>\r\n      &nbsp;";

class ConversionRun {
public:
    ConversionRun(const OptionSet& options, ConverterHost* host,
                  const std::filesystem::path& pictureFolder, std::size_t blockSize,
                  HtmlSink& output);

    DocumentResult Convert(ByteSource& document, std::optional<std::uint64_t> length,
                           platform::Progress* progress);

private:
    struct Font {
        std::string code;
        int script = 0;  // 1 Persian; every other value is a Latin script
        bool Persian() const { return script == 1; }
        char style = 0;
        int size = 0;    // points
        std::string face;  // the font map's name as the face attribute's value in the page
        bool SameFace(const Font& o) const {
            return code == o.code && style == o.style && size == o.size;
        }
    };

    enum class Alignment { None, Center, Left };

    // A picture embedded in the document, from its record to the end of its data and trailer.
    struct PendingPicture {
        std::string name;           // the record's name with ".Pcx"
        std::uint64_t trailer = 0;  // T
        bool nameUsable = false;    // the name may be a file name in the output folder
        std::string data;
        bool trailerSkipped = false;
    };

    bool On(Option element) const { return options_.IsOn(element); }
    const std::string& Word(Option element) const { return options_.Word(element); }
    FontKind SelectedKind() const;

    // The body, element by element.
    void ReadBody(BodyWindow& window, platform::Progress* progress);
    // Acts on one element and moves past it; false when the body ends with it.
    bool Element(BodyWindow& window, const ZarnegarElement& e);
    void Character(BodyWindow& window);
    void Field(const ZarnegarElement& e);
    void FontSelection(int number, std::span<const Byte> escape);
    void WriteFontTag(const Font& font);
    void CloseFontTag();
    void ReopenFontTag();
    void LineHead();
    void ParagraphControl(int control);
    void ParagraphEnd();
    void AlignmentControl(Alignment alignment);
    void CloseAlignment();
    void ObjectReference(bool formPicture);
    void Record(int code, int payloadLength, std::span<const Byte> r, std::size_t length);
    void EndOfBody();

    // Structure notes (structure_notes.cpp).
    void SimpleNote(Option element);
    void NoteCircle(std::span<const Byte> r);
    void Counter(std::span<const Byte> r, int payloadLength);
    void PageNumber(std::span<const Byte> r);
    void RunningTextMode(std::span<const Byte> r);
    void NoteBreak(std::span<const Byte> r);
    void LineSpacing(std::span<const Byte> r);
    void Direction(std::span<const Byte> r);
    void NoteIndent(std::span<const Byte> r);
    void ParallelColumns(std::span<const Byte> r, std::size_t length);
    void VerseLayout(std::span<const Byte> r);
    void PageColumns(std::span<const Byte> r);
    void NoteAlignment(std::span<const Byte> r);
    void PageSetup(std::span<const Byte> r);
    void ParagraphFormat(std::span<const Byte> r);

    // Pictures (pictures.cpp).
    void PictureRecord(std::span<const Byte> r, std::size_t length);
    // The picture's data; false when it reaches past the end of the body.
    bool PictureData(BodyWindow& window, std::uint64_t length);
    void PictureTrailer();
    void FinishPicture();
    void WritePictureFile(const std::string& name, const std::string& data);

    // Pages, annotation areas, tables and columns (page_layout.cpp).
    bool Measuring() const;
    bool InAreaLines() const;
    void AccountLine();
    void CheckPage();
    void AccountParagraph();
    void AccountVerseCell();
    void TrackCharacterOutput(std::string_view bytes);
    void CountReformatLine();
    void PageStart(std::span<const Byte> r);
    void ColumnSeparator();
    void Break(std::span<const Byte> r);
    void TakePendingPageBreak();
    std::string PageFooter();
    void SetReformatMark();
    void ReleaseHeldColumns();
    void DropColumnReformat();
    void RunningText(std::span<const Byte> r, int payloadLength, bool top);
    void AppendToRunningText(std::string_view bytes);
    void EndMark(std::span<const Byte> r);
    void AnnotationAreaStart();
    void AnnotationAreaEnd();
    void AreaFirstLineHead();
    void AreaFirstElement();
    void Table(std::span<const Byte> r);
    void VerseTable(bool open);
    void FormatVerseTable(bool verseTable);
    void CloseTables();
    void CloseTableForFormat();
    void OneLineTable(std::span<const Byte> r);
    void OneLineCellEnd(std::span<const Byte> r);
    void CloseOneLineTable();
    void ColumnFlow(std::span<const Byte> r);
    void CarryOutColumnReformat();
    void WriteAnnotationStore();
    void WriteFinalFooter();

    // Output.
    // Where an element's output goes: the page text, which goes to the output, or to the
    // annotation store while an annotation area is on.
    std::string& Destination() { return pageText_; }
    // The output of a character, a field or an object reference: to the destination when the
    // selected font's script is the paragraph's, else turned round into the run buffer.
    void Place(std::string_view bytes);
    bool InOwnScript() const { return latin_ != rightToLeft_; }
    // Ends the run: the run buffer turned round again, at the end of the destination.
    void EndRun();
    // Begin, a markup word, End; Begin, "/", a markup word, End.
    void Framed(std::string_view word);
    void FramedClosing(std::string_view word);
    void WritePageText();
    // To the output, past the destination (the body's text while an annotation area is on).
    void WriteStraight(std::string_view text);
    void WriteOutput(std::string_view bytes);

    // The option set with its texts (the user's, in UTF-8) in the page's code page.
    const OptionSet options_;
    ConverterHost* host_;
    const std::filesystem::path& pictureFolder_;
    std::size_t blockSize_;
    HtmlSink& output_;
    bool writeFailed_ = false;

    std::vector<Font> fonts_;
    std::vector<ZarnegarParagraphFormat> formats_;
    int annotationsPerLine_ = 0;
    double zoom_ = 1.0;

    Font currentFont_;  // the font last written as a tag; an empty one (script 0) at first
    bool fontTagOpen_ = false;
    Font tagFont_;               // the font of the last tag written
    bool fontToReopen_ = false;  // its tag was closed before markup; the text after reopens it
    bool latin_ = false;
    bool symbol_ = false;
    bool longLatinRun_ = false;
    bool rightToLeft_ = true;      // the paragraph direction
    bool bodyRightToLeft_ = true;  // the body's, which returns when an annotation area ends
    bool areaRightToLeft_ = true;  // the annotation area's

    std::array<int, 10> counters_{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    int annotationNumber_ = 1;   // the field 0C inside an annotation area
    int annotationCounter_ = 1;  // the numbers of the annotation references
    int pageNumber_ = 0;
    int formPictureNumber_ = 1;
    int extractedPictureNumber_ = 1;

    // Geometry, in centimetres.
    double textWidth_ = 17.0;
    double textHeight_ = 34.0;
    double lineHeight_ = 0.7;
    double paragraphSpacing_ = 0;
    double firstFormatLineHeight_ = 0.7;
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

    // Modes.
    bool pageTracking_ = false;
    bool annotationArea_ = false;
    bool readingRunningText_ = false;
    bool continuedRunningText_ = false;
    bool lineOpen_ = false;
    bool pageBreakPending_ = false;
    bool directionListOpen_ = false;  // the element of the last direction record
    bool textWritten_ = false;  // the document's text has begun: there is a page to end
    int oneLineCellsLeft_ = 0;
    bool oneLineTableContinuing_ = false;
    int oneLineCells_ = 0;  // the cells of the last one-line table
    bool oneLineTableOpen_ = false;  // its HTML table has not been closed
    // The columns written since the reformat mark, held until they are split, and their lines.
    bool reformatHolding_ = false;
    std::string reformatText_;
    int reformatLines_ = 0;
    bool tableOpen_ = false;
    bool verseTableOpen_ = false;
    bool columnFlow_ = false;
    bool reformatPending_ = false;
    bool skipPagePending_ = false;
    bool skipNextSeparator_ = false;
    bool paragraphEndedInArea_ = false;
    bool annotationParagraph_ = false;
    Alignment alignment_ = Alignment::None;

    // Running texts: top even, top odd, bottom even, bottom odd.
    std::array<std::string, 4> runningTexts_;
    bool topShown_ = false;
    bool bottomShown_ = false;
    bool topOnePage_ = false;
    bool bottomOnePage_ = false;
    int runningTextSlots_ = 0;  // the slots a continued running text being read goes to (bits)

    std::string runBuffer_;        // the current run, turned round
    std::string pageText_;         // produced since the last write
    std::string annotationStore_;  // the annotation areas' text since the last page break
    std::size_t areaStart_ = 0;    // where the open annotation area's text begins in the store
    std::string writtenTail_;      // the last bytes of page text written to the output
    std::optional<PendingPicture> picture_;
    std::string scratch_;          // the output of one character
};

}  // namespace dalu
