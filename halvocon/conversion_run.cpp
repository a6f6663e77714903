#include "halvocon/conversion_run.h"

#include <algorithm>
#include <climits>

#include "halvocon/html_template.h"
#include "halvocon/page_text.h"
#include "halvocon/record_fields.h"

namespace dalu {

namespace {

using Kind = ZarnegarElementKind;

constexpr Byte kEscape = 0x1C;

// The paragraph controls after 1C 7D (and their short forms).
constexpr int kCentre = 7;
constexpr int kLeft = 8;
constexpr int kParagraphEnd = 26;
constexpr int kNextCell = 19;
constexpr int kCellSeparator = 17;
constexpr int kTabulator = 16;
constexpr int kTabulator2 = 18;

constexpr std::string_view kFourSpaces = "&nbsp;&nbsp;&nbsp;&nbsp;";

bool IsSymbolFont(std::string_view code) { return code == "SMB" || code == "ESY" || code == "DGB"; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The run
// ---------------------------------------------------------------------------------------------

ConversionRun::ConversionRun(const OptionSet& options, ConverterHost* host,
                             const std::filesystem::path& pictureFolder, std::size_t blockSize,
                             HtmlSink& output)
    : markup_(options),
      host_(host),
      blockSize_(blockSize),
      writer_(output),
      runningTexts_(markup_, writer_),
      fonts_(markup_, writer_, runningTexts_),
      geometry_(runningTexts_),
      annotations_(markup_, writer_, geometry_),
      tables_(markup_, writer_, fonts_, geometry_),
      pictures_(markup_, writer_, pictureFolder, host),
      notes_(markup_, writer_, geometry_) {}

DocumentResult ConversionRun::Convert(ByteSource& document, std::optional<std::uint64_t> length,
                                      platform::Progress* progress) {
    std::optional<ZarnegarHeader> header = ReadZarnegarHeader(document);
    if (!header) return DocumentResult::Unusable;
    if (length && header->bodyOffset >= *length) return DocumentResult::EmptyBody;

    fonts_.Load(header->fonts, host_);
    formats_ = header->formats;
    geometry_.Start(header->annotationsPerLine, formats_.empty() ? nullptr : &formats_[0]);

    std::optional<std::uint64_t> bodyLength;
    if (length) bodyLength = *length - header->bodyOffset;
    BodyWindow window(document, std::move(header->bodyStart), bodyLength, blockSize_);
    if (progress) {
        progress->SetRange(bodyLength ? static_cast<int>(std::min<std::uint64_t>(
                                            (*bodyLength + blockSize_ - 1) / blockSize_, INT_MAX))
                                      : 0);
    }
    window.Ensure(1);
    if (window.Ahead().empty()) {
        return window.EndedShort() ? DocumentResult::ReadFailed : DocumentResult::EmptyBody;
    }

    ReadBody(window, progress);
    // A body shorter than announced: the file changed or could not be read to its end.
    if (window.EndedShort()) return DocumentResult::ReadFailed;
    if (!writer_.Failed()) EndOfBody();
    return writer_.Failed() ? DocumentResult::WriteFailed : DocumentResult::Converted;
}

void ConversionRun::ReadBody(BodyWindow& window, platform::Progress* progress) {
    ZarnegarBodyReader reader(static_cast<int>(fonts_.Count()));
    std::uint64_t blocks = 0;
    std::size_t want = ZarnegarBodyReader::kLookAhead;
    for (;;) {
        window.Ensure(want);
        const std::span<const Byte> ahead = window.Ahead();
        if (ahead.empty()) break;
        const std::optional<ZarnegarElement> e = reader.Next(ahead, window.AtEnd());
        if (!e) {
            // More bytes than at hand decide this element.
            want = ahead.size() + ZarnegarBodyReader::kLookAhead;
            continue;
        }
        want = ZarnegarBodyReader::kLookAhead;
        // The first element of an annotation area may end the body's paragraph.
        const bool areaFirst = annotations_.AtFirstParagraph() && e->kind != Kind::LineHead &&
                               e->kind != Kind::Ignored && e->kind != Kind::SkippedEscape &&
                               e->kind != Kind::HiddenText;
        if (!Element(window, *e)) break;
        if (areaFirst && annotations_.AtFirstParagraph()) AreaFirstElement();
        TakePendingPageBreak();
        if (window.BlocksRead() != blocks) {
            // The page text goes out once per block.
            if (progress) {
                for (; blocks < window.BlocksRead(); ++blocks) progress->Step();
            }
            blocks = window.BlocksRead();
            writer_.WritePageText();
        } else if (!annotations_.InArea() &&
                   writer_.Text().size() > DocumentConverter::kPageTextLimit) {
            writer_.WritePageText();
        }
        if (writer_.Failed()) break;
    }
    if (progress) {
        for (; blocks < window.BlocksRead(); ++blocks) progress->Step();
    }
    pictures_.Finish();
}

bool ConversionRun::Element(BodyWindow& window, const ZarnegarElement& e) {
    // An embedded picture is complete once its data (and any trailer) has been read.
    if (e.kind != Kind::PictureData && e.kind != Kind::PictureTrailer) pictures_.Finish();
    // An element that reaches past the end of the file ends the body; a hidden stretch simply
    // runs to it.
    if (e.truncated && e.kind != Kind::HiddenText) {
        pictures_.Drop();
        return false;
    }

    switch (e.kind) {
        case Kind::Character:
            Character(window);
            return true;
        case Kind::Field:
            Field(e);
            break;
        case Kind::FontSelection:
            FontSelection(e.value, window.Ahead());
            break;
        case Kind::ParagraphControl:
            ParagraphControl(e.value);
            break;
        case Kind::ObjectReference:
            ObjectReference(e.formPicture);
            break;
        case Kind::LineHead:
            LineHead();
            break;
        case Kind::Record: {
            // The whole record, and the two bytes after it (an end mark looks at them).
            const std::size_t length = static_cast<std::size_t>(e.length);
            window.Ensure(std::max(length + 2, ZarnegarBodyReader::kLookAhead));
            const std::span<const Byte> ahead = window.Ahead();
            if (ahead.size() < length) return false;  // it reaches past the end of the file
            Record(e.value, e.payloadLength,
                   ahead.first(std::min(ahead.size(), std::max(length + 2,
                                                               ZarnegarBodyReader::kLookAhead))),
                   length);
            break;
        }
        case Kind::PictureData:
            return pictures_.Data(window, e.length);
        case Kind::PictureTrailer:
            pictures_.TrailerSkipped();
            if (window.Advance(e.length) == e.length) return true;
            pictures_.Drop();  // the trailer reaches past the end of the file
            return false;
        case Kind::SkippedEscape:
        case Kind::HiddenText:
        case Kind::Ignored:
            break;
    }
    return window.Advance(e.length) == e.length;
}

MappingState ConversionRun::Mapping() const {
    const FontKind font = symbol_ ? FontKind::Symbol : latin_ ? FontKind::Latin : FontKind::Persian;
    return {font, rightToLeft_, longLatinRun_};
}

// ---------------------------------------------------------------------------------------------
// Characters and fields
// ---------------------------------------------------------------------------------------------

void ConversionRun::Character(BodyWindow& window) {
    const MappingState state = Mapping();
    if (state.font == FontKind::Persian && IsNumberCode(window.Ahead()[0])) {
        // A number is converted whole: its end must be at hand.
        for (;;) {
            const std::span<const Byte> ahead = window.Ahead();
            const auto end = std::find_if_not(ahead.begin(), ahead.end(), IsNumberCode);
            if (end != ahead.end() || window.AtEnd()) break;
            window.Ensure(ahead.size() * 2);
        }
    }
    scratch_.clear();
    const int consumed = MapCharacter({window.Ahead(), window.Behind()}, state, scratch_);
    geometry_.AreaCharacter(annotations_.State(), scratch_.size());
    runningTexts_.Collect(scratch_);
    // The text of a continued running text stands inside its note.
    Place(runningTexts_.Collecting() ? NoteText(scratch_) : scratch_);
    window.Advance(static_cast<std::uint64_t>(std::max(consumed, 1)));
}

void ConversionRun::Field(const ZarnegarElement& e) {
    FieldContext context{markup_.options(), counters_, annotations_.Number(),
                         annotations_.InArea()};
    scratch_.clear();
    MapField(static_cast<Byte>(e.value), e.counter, Mapping(), context, scratch_);
    Place(scratch_);
}

void ConversionRun::Place(std::string_view bytes) {
    if (!bytes.empty() && !runningTexts_.Reading()) {
        textWritten_ = true;
        fonts_.Reopen();
    }
    if (InOwnScript()) {
        writer_.Text().append(bytes);
    } else {
        runBuffer_.append(bytes.rbegin(), bytes.rend());
    }
}

void ConversionRun::EndRun() {
    if (runBuffer_.empty()) return;
    writer_.Text().append(runBuffer_.rbegin(), runBuffer_.rend());
    runBuffer_.clear();
}

// ---------------------------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------------------------

void ConversionRun::FontSelection(int number, std::span<const Byte> escape) {
    const PageFont& font = fonts_.Font(number);
    symbol_ = IsSymbolFont(font.code);
    latin_ = !font.Persian();
    // 1C n c 1C: the font serves the one character c; in the script of the current font it needs
    // no tag. Script bytes 0 and 2 are both Latin.
    const bool oneCharacter = escape.size() > 3 && escape[3] == kEscape;
    longLatinRun_ = latin_ && !oneCharacter;
    if (oneCharacter && font.Persian() == fonts_.Current().Persian()) return;

    // A font in the paragraph's own script ends a run in the other one.
    if (!runBuffer_.empty() && InOwnScript()) EndRun();
    if (symbol_ || runningTexts_.Reading() || !On(Option::Fonts)) return;
    if (!tables_.InsideTable() && font.SameFace(fonts_.Current())) return;
    fonts_.Write(font);
}

// ---------------------------------------------------------------------------------------------
// Lines, paragraphs and alignment
// ---------------------------------------------------------------------------------------------

void ConversionRun::LineHead() {
    if (annotations_.AtFirstParagraph() && lineOpen_) {
        AreaFirstLineHead();
        return;
    }
    std::string& out = writer_.Text();
    if (lineOpen_) {
        EndRun();
        if (!runningTexts_.Reading() && On(Option::EndLine)) {
            markup_.Framed(out, Word(Option::EndLine));
        }
        out += "\r\n";
        geometry_.LineEnded(annotations_.State());
    } else {
        // A paragraph begins.
        // Inside a table it begins a row; elsewhere it may have a note.
        const bool notes = !runningTexts_.Reading() && tables_.CellsLeft() == 0;
        if (notes && !tables_.BeginRow() && On(Option::StartParag) &&
            annotations_.ParagraphNoteDue()) {
            markup_.Framed(out, Word(Option::StartParag));
        }
        annotations_.ParagraphBegun();
    }
    tables_.LineBegun();
    lineOpen_ = true;
}

void ConversionRun::ParagraphEnd() {
    lineOpen_ = false;
    annotations_.ParagraphEnded();
    EndRun();
    fonts_.Close();
    CloseAlignment();
    std::string& out = writer_.Text();
    if (!runningTexts_.Reading()) {
        if (tables_.AnyTableOpen()) {
            out += "\r\n   </TD></TR>";
        } else if (On(Option::EndParag) && tables_.CellsLeft() == 0) {
            markup_.Framed(out, Word(Option::EndParag));
        }
    }
    out += "\r\n";
    geometry_.ParagraphEnded(annotations_.State(), tables_.CellsLeft());
}

void ConversionRun::CloseAlignment() {
    if (alignment_ == Alignment::None) return;
    markup_.FramedClosing(writer_.Text(),
                          Word(alignment_ == Alignment::Center ? Option::Center : Option::Left));
    alignment_ = Alignment::None;
}

void ConversionRun::AlignmentControl(Alignment alignment) {
    fonts_.Close();
    CloseAlignment();
    if (runningTexts_.Reading()) return;
    const Option element = alignment == Alignment::Center ? Option::Center : Option::Left;
    if (!On(element)) return;
    markup_.Framed(writer_.Text(), Word(element));
    alignment_ = alignment;
}

void ConversionRun::ParagraphControl(int control) {
    std::string& out = writer_.Text();
    switch (control) {
        case kCentre:
            AlignmentControl(Alignment::Center);
            break;
        case kLeft:
            AlignmentControl(Alignment::Left);
            break;
        case kParagraphEnd:
            ParagraphEnd();
            break;
        case kTabulator:
        case kTabulator2:
            if (On(Option::Tab) && !tables_.TableOpen()) {
                markup_.Framed(out, Word(Option::Tab));
                out += "&nbsp;";
            } else {
                out += kFourSpaces;
            }
            break;
        case kNextCell:
            tables_.NextCell(annotations_.State());
            break;
        case kCellSeparator:
            tables_.CellSeparator();
            break;
        default:
            // The start of a hidden stretch (the reader passes over it), and the controls that
            // mean nothing in HTML.
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Object references
// ---------------------------------------------------------------------------------------------

void ConversionRun::ObjectReference(bool formPicture) {
    scratch_.clear();
    if (formPicture) {
        AppendTemplate(scratch_, "<Img Src=\"Form%03d.Pcx\">", {pictures_.NextFormPicture()});
    } else if (On(Option::Annote)) {
        const std::string& word = Word(Option::Annote);
        AppendTemplate(scratch_, "%s%s%s%d%s/%s%s",
                       {markup_.Begin(), word, markup_.End(), annotations_.NextReference(),
                        markup_.Begin(), word, markup_.End()});
    }
    // In a run the reference keeps its place among the run's characters.
    Place(scratch_);
}

// ---------------------------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------------------------

void ConversionRun::Record(int code, int payloadLength, std::span<const Byte> r,
                           std::size_t length) {
    switch (code) {
        case 213: notes_.Simple(Option::Arc); break;
        case 214: notes_.Circle(r); break;
        case 215: notes_.Simple(Option::Cadr); break;
        case 216: tables_.OneLineTable(r); break;
        case 218: notes_.Counter(r, payloadLength, counters_); break;
        case 219: notes_.PageNumber(r); break;
        case 222: runningTexts_.Mode(r); break;
        case 224: notes_.Simple(Option::ItalicLine); break;
        case 225:
            if (RecordU8(r, 4) == 255) {
                tables_.ColumnSeparator();
            } else {
                PageStart(r);
            }
            break;
        case 226: pictures_.Record(r, length); break;
        case 228: notes_.Simple(Option::NegativeParag); break;
        case 229: notes_.Simple(Option::Scuare); break;
        case 230: notes_.Simple(Option::HorzLine); break;
        case 231: notes_.Simple(Option::VertLine); break;
        case 233:
            notes_.Break(r);
            Break(r);
            break;
        case 234: notes_.LineSpacing(r); break;
        case 235: runningTexts_.Record(r, payloadLength, false, Mapping()); break;
        case 236: runningTexts_.Record(r, payloadLength, true, Mapping()); break;
        case 241: Direction(r); break;
        case 242: notes_.Indent(r); break;
        case 243: notes_.ParallelColumns(r, length); break;
        case 244:
            if (On(Option::Table)) tables_.Table(r);
            break;
        case 245: notes_.VerseLayout(r); break;
        case 246: notes_.PageColumns(r); break;
        case 247: EndMark(r); break;
        case 248: AnnotationAreaStart(); break;
        case 250: tables_.ColumnFlow(r); break;
        case 252:
            if (On(Option::Pome)) tables_.VerseTable(RecordU8(r, 4) != 0);
            break;
        case 253: notes_.Alignment(r); break;
        case 254:
            tables_.PageSetup();
            notes_.PageSetup(r);
            break;
        case 255: ParagraphFormat(r); break;
        default:
            // Records this program has no use for are passed over whole.
            break;
    }
}

void ConversionRun::Direction(std::span<const Byte> r) {
    rightToLeft_ = RecordU8(r, 4) != 0;
    if (annotations_.InArea()) return;
    fonts_.Close();
    // Each direction holds up to the next one: one list element after the other, the last
    // closed with the document.
    AppendTemplate(writer_.Text(), "%s<dl dir = %s>",
                   {directionListOpen_ ? "</dl>" : "", rightToLeft_ ? "rtl" : "ltr"});
    directionListOpen_ = true;
}

void ConversionRun::ParagraphFormat(std::span<const Byte> r) {
    tables_.CloseTableForFormat();
    const int number = RecordU8(r, 4);
    if (number >= 1 && static_cast<std::size_t>(number) <= formats_.size()) {
        const ZarnegarParagraphFormat& f = formats_[static_cast<std::size_t>(number - 1)];
        geometry_.SetFormat(f, annotations_.State());
        rightToLeft_ = f.rightToLeft;
        if (!annotations_.InArea()) bodyRightToLeft_ = f.rightToLeft;
        tables_.FormatVerseTable(f.verseTable);
    }
    notes_.Format(number);
}

// Record 225 (not a column separator): a page start, which may break the page and switches page
// tracking. Pages are the "Page No" element's: with it off the record starts no tracking, so the
// page has no footers, no page notes and no automatic breaks.
void ConversionRun::PageStart(std::span<const Byte> r) {
    if (!On(Option::PageNo)) return;
    geometry_.PageStart(RecordU8(r, 5) != 0, RecordI16(r, 6), annotations_.State(), textWritten_);
}

// Record 233: a column or page break.
void ConversionRun::Break(std::span<const Byte> r) {
    if (geometry_.Break(RecordU8(r, 4)) == PageGeometry::Broken::Column) tables_.ColumnBreak();
}

// Record 247: with byte 2 = 5 the end of a continued running text or of a one-line table's cell;
// otherwise the end of the annotation area.
void ConversionRun::EndMark(std::span<const Byte> r) {
    if (RecordU8(r, 2) != 5) {
        AnnotationAreaEnd();
        return;
    }
    if (runningTexts_.EndMark()) return;
    if (tables_.CellsLeft() > 0) tables_.OneLineCellEnd(r);
}

// ---------------------------------------------------------------------------------------------
// Annotation areas
// ---------------------------------------------------------------------------------------------

// Record 248. The text so far goes out; the area's text goes to the annotation store.
void ConversionRun::AnnotationAreaStart() {
    EndRun();
    fonts_.Close();
    writer_.WritePageText();
    annotations_.Start();
    rightToLeft_ = true;
}

// The first line head of an annotation area while a body line is still open: it ends the body's
// line, which goes to the output, and begins the area's first paragraph.
void ConversionRun::AreaFirstLineHead() {
    EndRun();
    std::string closing;
    if (!runningTexts_.Reading() && On(Option::EndLine)) {
        markup_.Framed(closing, Word(Option::EndLine));
    }
    closing += "\r\n";
    writer_.WriteStraight(closing);
    // With the body's line height: the area's first paragraph has not begun.
    geometry_.LineEnded(annotations_.State());
    if (!runningTexts_.Reading() && On(Option::StartParag)) {
        markup_.Framed(writer_.Text(), Word(Option::StartParag));
    }
    annotations_.ParagraphBegun();
    tables_.LineBegun();
    lineOpen_ = true;
}

// The first element of an annotation area is not a line head. With a body line still open, the
// element's output stays in the area and the body's paragraph is closed in the output. With no
// body line open the element belongs to the area as well (a reader wants the annotation's text
// below the rule, not in the body), and the area's first line head begins its paragraph.
void ConversionRun::AreaFirstElement() {
    if (!lineOpen_) return;
    std::string closing;
    if (!runningTexts_.Reading() && On(Option::EndParag)) {
        markup_.Framed(closing, Word(Option::EndParag));
    }
    closing += "\r\n";
    writer_.WriteStraight(closing);
    geometry_.AreaLine(annotations_.State());
    if (!runningTexts_.Reading() && On(Option::StartParag)) {
        fonts_.Close();
        markup_.Framed(writer_.Text(), Word(Option::StartParag));
    }
    annotations_.FirstParagraphBegun();
}

void ConversionRun::AnnotationAreaEnd() {
    if (!annotations_.InArea()) return;
    fonts_.Close();
    tables_.CloseTables();
    // The area's whole text: what went to the store since it began, and the rest.
    EndRun();
    annotations_.End();
    rightToLeft_ = bodyRightToLeft_;
}

// ---------------------------------------------------------------------------------------------
// Pages
// ---------------------------------------------------------------------------------------------

// The footer of the page that has just ended; the page number is already the next page's.
std::string ConversionRun::PageFooter() {
    std::string footer = runningTexts_.Footer(geometry_.PageNumber());
    geometry_.SkipBlankPage();
    return footer;
}

void ConversionRun::TakePendingPageBreak() {
    tables_.SplitEndedColumns();
    // A page does not break inside an annotation area or a one-line table.
    if (!geometry_.BreakPending() || annotations_.InArea() || tables_.CellsLeft() > 0) return;
    geometry_.TakeBreak();
    fonts_.Close();
    annotations_.PageTurned();
    tables_.CloseForPageEnd();
    writer_.WritePageText();
    tables_.SplitColumnsAtPageEnd();
    annotations_.WriteStore();

    AppendTemplate(writer_.Text(), "%s<hr width=95%s>\r\n%s%s = %d%s\r\n",
                   {PageFooter(), "%", markup_.Begin(), Word(Option::PageNo), geometry_.PageNumber(),
                    markup_.End()});
    // What continues on the new page opens again there.
    tables_.ReopenOnNewPage(lineOpen_);
    runningTexts_.PageTurned();
    fonts_.Forget();
}

void ConversionRun::EndOfBody() {
    // A run still open when the body ends (a document that does not end with a paragraph end)
    // is written like any other, rather than lost.
    EndRun();
    fonts_.Close();
    // Every table ends with the document at the latest.
    tables_.CloseOneLineTable();
    tables_.CloseTables();
    if (directionListOpen_) writer_.Text() += "</dl>";
    writer_.WritePageText();
    tables_.FinishColumns();
    annotations_.WriteStore();
    if (On(Option::PageNo)) {
        // The footer of the last page: its number (the running texts of its parity around it),
        // with no rule and nothing reopened after it.
        geometry_.EndLastPage();
        writer_.WriteOutput(PageFooter());
    }
    writer_.Release();
}

}  // namespace dalu
