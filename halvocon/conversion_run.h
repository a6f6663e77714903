// One conversion of a Zarnegar document into HTML: reads the body element by element and puts
// each element's effects in order. The state of the page lives in the parts the run is made of:
//
//   html_writer.h      PageMarkup (the option set in the page's code page) and HtmlWriter (the
//                      page text, the annotation store, the output, text held for columns)
//   running_texts.h    RunningTexts: the headers and footers, and the body text they collect
//   font_tags.h        FontTags: the font table, the current font and the open Font tag
//   page_geometry.h    PageGeometry: page and column heights, the page number, page breaks
//   annotations.h      Annotations: the annotation area and the annotation numbers
//   tables_columns.h   TablesAndColumns: tables, verse tables, one-line tables, columns
//   pictures.h         Pictures: named and embedded pictures
//   structure_notes.h  StructureNotes: the notes of the records
//
// The run itself keeps what the characters are read with (the script of the selected font, the
// paragraph direction, the run of the other script), the counters, and whether a line is open.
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
#include "halvocon/annotations.h"
#include "halvocon/body_window.h"
#include "halvocon/character_mapping.h"
#include "halvocon/document_converter.h"
#include "halvocon/font_tags.h"
#include "halvocon/html_writer.h"
#include "halvocon/option_set.h"
#include "halvocon/page_geometry.h"
#include "halvocon/pictures.h"
#include "halvocon/running_texts.h"
#include "halvocon/structure_notes.h"
#include "halvocon/tables_columns.h"

namespace dalu {

class ConversionRun {
public:
    ConversionRun(const OptionSet& options, ConverterHost* host,
                  const std::filesystem::path& pictureFolder, std::size_t blockSize,
                  HtmlSink& output);
    // The parts refer to each other: a run stays where it was made.
    ConversionRun(const ConversionRun&) = delete;
    ConversionRun& operator=(const ConversionRun&) = delete;

    DocumentResult Convert(ByteSource& document, std::optional<std::uint64_t> length,
                           platform::Progress* progress);

private:
    enum class Alignment { None, Center, Left };

    bool On(Option element) const { return markup_.On(element); }
    const std::string& Word(Option element) const { return markup_.Word(element); }
    MappingState Mapping() const;

    // The body, element by element.
    void ReadBody(BodyWindow& window, platform::Progress* progress);
    // Acts on one element and moves past it; false when the body ends with it.
    bool Element(BodyWindow& window, const ZarnegarElement& e);
    void Character(BodyWindow& window);
    void Field(const ZarnegarElement& e);
    void FontSelection(int number, std::span<const Byte> escape);
    void LineHead();
    void ParagraphControl(int control);
    void ParagraphEnd();
    void AlignmentControl(Alignment alignment);
    void CloseAlignment();
    void ObjectReference(bool formPicture);
    void Record(int code, int payloadLength, std::span<const Byte> r, std::size_t length);
    void Direction(std::span<const Byte> r);
    void ParagraphFormat(std::span<const Byte> r);
    void PageStart(std::span<const Byte> r);
    void Break(std::span<const Byte> r);
    void EndMark(std::span<const Byte> r);
    void AnnotationAreaStart();
    void AnnotationAreaEnd();
    // The first line head of an annotation area while a body line is still open.
    void AreaFirstLineHead();
    // The first element of an annotation area is not a line head.
    void AreaFirstElement();
    // After every element: a pending page break takes effect, with the page's annotations and
    // its footer.
    void TakePendingPageBreak();
    std::string PageFooter();
    void EndOfBody();

    // The output of a character, a field or an object reference: to the page text when the
    // selected font's script is the paragraph's, else turned round into the run buffer.
    void Place(std::string_view bytes);
    bool InOwnScript() const { return latin_ != rightToLeft_; }
    // Ends the run: the run buffer turned round again, at the end of the page text.
    void EndRun();

    const PageMarkup markup_;
    ConverterHost* host_;
    std::size_t blockSize_;

    // The parts, each on the ones above it.
    HtmlWriter writer_;
    RunningTexts runningTexts_;
    FontTags fonts_;
    PageGeometry geometry_;
    Annotations annotations_;
    TablesAndColumns tables_;
    Pictures pictures_;
    StructureNotes notes_;

    std::vector<ZarnegarParagraphFormat> formats_;

    // What the characters are read with.
    bool latin_ = false;
    bool symbol_ = false;
    bool longLatinRun_ = false;
    bool rightToLeft_ = true;      // the paragraph direction
    bool bodyRightToLeft_ = true;  // the body's, which returns when an annotation area ends
    std::string runBuffer_;        // the current run, turned round

    std::array<int, 10> counters_{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    bool lineOpen_ = false;
    bool directionListOpen_ = false;  // the element of the last direction record
    bool textWritten_ = false;  // the document's text has begun: there is a page to end
    Alignment alignment_ = Alignment::None;
    std::string scratch_;  // the output of one character
};

}  // namespace dalu
