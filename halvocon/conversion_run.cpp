#include "halvocon/conversion_run.h"

#include <algorithm>
#include <climits>

#include "halvocon/html_template.h"
#include "halvocon/page_text.h"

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

constexpr std::string_view kNewCell = "\r\n   </TD>\r\n   <TD>\r\n      &nbsp;";
constexpr std::string_view kFourSpaces = "&nbsp;&nbsp;&nbsp;&nbsp;";

bool IsSymbolFont(std::string_view code) { return code == "SMB" || code == "ESY" || code == "DGB"; }

// A font name of the font map (the user's, in UTF-8) as the value of the face attribute. A name
// of one word is written as it is; one that an unquoted attribute value cannot hold (Times New
// Roman) is quoted, so that the browser takes the whole name.
std::string FaceValue(std::string_view name) {
    const bool plain =
        !name.empty() && name.find_first_of(" \t\r\n\f\"'=<>`&") == std::string_view::npos;
    if (plain) return std::string(name);
    return "\"" + PageText(name) + "\"";
}

// The option set as the page is written with it: the markup words, Begin and End are the user's
// texts, held in UTF-8, and go into the page's code page.
OptionSet InPageCodePage(const OptionSet& options) {
    OptionSet inPage = options;
    for (std::string& text : inPage.working.texts) text = UserTextInPage(text);
    return inPage;
}

}  // namespace

int RecordU8(std::span<const Byte> r, std::size_t at) { return at < r.size() ? r[at] : 0; }

int RecordI16(std::span<const Byte> r, std::size_t at) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(RecordU8(r, at) | RecordU8(r, at + 1) << 8));
}

std::int32_t RecordI32(std::span<const Byte> r, std::size_t at) {
    const std::uint32_t v = static_cast<std::uint32_t>(RecordU8(r, at)) |
                            static_cast<std::uint32_t>(RecordU8(r, at + 1)) << 8 |
                            static_cast<std::uint32_t>(RecordU8(r, at + 2)) << 16 |
                            static_cast<std::uint32_t>(RecordU8(r, at + 3)) << 24;
    return static_cast<std::int32_t>(v);
}

double RecordCm(std::span<const Byte> r, std::size_t at) { return RecordI16(r, at) * (1.0 / 118); }

// ---------------------------------------------------------------------------------------------
// The run
// ---------------------------------------------------------------------------------------------

ConversionRun::ConversionRun(const OptionSet& options, ConverterHost* host,
                             const std::filesystem::path& pictureFolder, std::size_t blockSize,
                             HtmlSink& output)
    : options_(InPageCodePage(options)),
      host_(host),
      pictureFolder_(pictureFolder),
      blockSize_(blockSize),
      output_(output) {}

DocumentResult ConversionRun::Convert(ByteSource& document, std::optional<std::uint64_t> length,
                                      platform::Progress* progress) {
    std::optional<ZarnegarHeader> header = ReadZarnegarHeader(document);
    if (!header) return DocumentResult::Unusable;
    if (length && header->bodyOffset >= *length) return DocumentResult::EmptyBody;

    for (const ZarnegarFontRecord& f : header->fonts) {
        fonts_.push_back({f.code, f.script, f.style, f.size, f.code});
    }
    formats_ = header->formats;
    annotationsPerLine_ = header->annotationsPerLine;

    if (On(Option::Fonts)) {
        FontMap map = host_ ? host_->LoadFontMap() : FontMap{};
        std::vector<DocumentFontName> names;
        for (const Font& f : fonts_) names.push_back({f.code, f.code});
        zoom_ = ApplyFontMap(map, names, host_);
        for (std::size_t i = 0; i < fonts_.size(); ++i) {
            fonts_[i].face = UserTextInPage(FaceValue(names[i].htmlName));
        }
    }
    if (!formats_.empty()) {
        lineHeight_ = formats_[0].lineHeightCm;
        paragraphSpacing_ = formats_[0].paragraphSpacingCm;
        firstFormatLineHeight_ = lineHeight_;
    }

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
    if (!writeFailed_) EndOfBody();
    return writeFailed_ ? DocumentResult::WriteFailed : DocumentResult::Converted;
}

void ConversionRun::ReadBody(BodyWindow& window, platform::Progress* progress) {
    ZarnegarBodyReader reader(static_cast<int>(fonts_.size()));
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
        const bool areaFirst = annotationArea_ && annotationParagraph_ &&
                               e->kind != Kind::LineHead && e->kind != Kind::Ignored &&
                               e->kind != Kind::SkippedEscape && e->kind != Kind::HiddenText;
        if (!Element(window, *e)) break;
        if (areaFirst && annotationArea_ && annotationParagraph_) AreaFirstElement();
        TakePendingPageBreak();
        if (window.BlocksRead() != blocks) {
            // The page text goes out once per block.
            if (progress) {
                for (; blocks < window.BlocksRead(); ++blocks) progress->Step();
            }
            blocks = window.BlocksRead();
            WritePageText();
        } else if (!annotationArea_ && pageText_.size() > DocumentConverter::kPageTextLimit) {
            WritePageText();
        }
        if (writeFailed_) break;
    }
    if (progress) {
        for (; blocks < window.BlocksRead(); ++blocks) progress->Step();
    }
    if (picture_) FinishPicture();
}

bool ConversionRun::Element(BodyWindow& window, const ZarnegarElement& e) {
    // An embedded picture is complete once its data (and any trailer) has been read.
    if (picture_ && e.kind != Kind::PictureData && e.kind != Kind::PictureTrailer) FinishPicture();
    // An element that reaches past the end of the file ends the body; a hidden stretch simply
    // runs to it.
    if (e.truncated && e.kind != Kind::HiddenText) {
        picture_.reset();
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
            return PictureData(window, e.length);
        case Kind::PictureTrailer:
            PictureTrailer();
            if (window.Advance(e.length) == e.length) return true;
            picture_.reset();  // the trailer reaches past the end of the file
            return false;
        case Kind::SkippedEscape:
        case Kind::HiddenText:
        case Kind::Ignored:
            break;
    }
    return window.Advance(e.length) == e.length;
}

FontKind ConversionRun::SelectedKind() const {
    if (symbol_) return FontKind::Symbol;
    return latin_ ? FontKind::Latin : FontKind::Persian;
}

// ---------------------------------------------------------------------------------------------
// Characters and fields
// ---------------------------------------------------------------------------------------------

void ConversionRun::Character(BodyWindow& window) {
    const MappingState state{SelectedKind(), rightToLeft_, longLatinRun_};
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
    TrackCharacterOutput(scratch_);
    // The text of a continued running text stands inside its note.
    Place(readingRunningText_ && continuedRunningText_ ? NoteText(scratch_) : scratch_);
    window.Advance(static_cast<std::uint64_t>(std::max(consumed, 1)));
}

void ConversionRun::Field(const ZarnegarElement& e) {
    const MappingState state{SelectedKind(), rightToLeft_, longLatinRun_};
    FieldContext context{options_, counters_, annotationNumber_, annotationArea_};
    scratch_.clear();
    MapField(static_cast<Byte>(e.value), e.counter, state, context, scratch_);
    Place(scratch_);
}

void ConversionRun::Place(std::string_view bytes) {
    if (!bytes.empty() && !readingRunningText_) {
        textWritten_ = true;
        ReopenFontTag();
    }
    if (InOwnScript()) {
        Destination().append(bytes);
    } else {
        runBuffer_.append(bytes.rbegin(), bytes.rend());
    }
}

void ConversionRun::EndRun() {
    if (runBuffer_.empty()) return;
    Destination().append(runBuffer_.rbegin(), runBuffer_.rend());
    runBuffer_.clear();
}

// ---------------------------------------------------------------------------------------------
// Fonts
// ---------------------------------------------------------------------------------------------

void ConversionRun::FontSelection(int number, std::span<const Byte> escape) {
    const Font& font = fonts_[static_cast<std::size_t>(number - 1)];
    symbol_ = IsSymbolFont(font.code);
    latin_ = !font.Persian();
    // 1C n c 1C: the font serves the one character c; in the script of the current font it needs
    // no tag. Script bytes 0 and 2 are both Latin.
    const bool oneCharacter = escape.size() > 3 && escape[3] == kEscape;
    longLatinRun_ = latin_ && !oneCharacter;
    if (oneCharacter && font.Persian() == currentFont_.Persian()) return;

    // A font in the paragraph's own script ends a run in the other one.
    if (!runBuffer_.empty() && InOwnScript()) EndRun();
    if (symbol_ || readingRunningText_ || !On(Option::Fonts)) return;
    // Inside tables every font is written again: a cell may be moved away from its neighbours.
    const bool inTable = oneLineCellsLeft_ > 0 || tableOpen_ || verseTableOpen_;
    if (!inTable && font.SameFace(currentFont_)) return;

    currentFont_ = font;
    if (fontTagOpen_) FramedClosing(Word(Option::Fonts));
    WriteFontTag(font);
}

void ConversionRun::WriteFontTag(const Font& font) {
    std::string& out = Destination();
    const double points = font.size * zoom_;
    const int size = points < INT_MAX ? static_cast<int>(points) : INT_MAX;
    AppendTemplate(out, "%s%s face=%s Style=\"font-size:%d",
                   {options_.Begin(), Word(Option::Fonts), font.face, size});
    switch (font.style) {
        case 'B':
        case 'H':
            out += "; Weight:700";
            break;
        case 'I':
        case 'J':
            out += "; Font-style:Italic";
            break;
        case 'X':
            out += "; Weight:700; Font-style:Italic";
            break;
        default:
            break;
    }
    out += '"';
    out += options_.End();
    fontTagOpen_ = true;
    tagFont_ = font;
    fontToReopen_ = false;
}

// A Font tag stays open from one font selection to the next, but the markup of paragraphs,
// alignment, tables, columns and pages may not cut through it: before such markup the tag
// closes, and the text after it opens it again.
void ConversionRun::CloseFontTag() {
    // Inside a running text's note no tag is written.
    if (!fontTagOpen_ || readingRunningText_) return;
    FramedClosing(Word(Option::Fonts));
    fontTagOpen_ = false;
    fontToReopen_ = true;
}

void ConversionRun::ReopenFontTag() {
    if (fontToReopen_ && !readingRunningText_) WriteFontTag(tagFont_);
}

// ---------------------------------------------------------------------------------------------
// Lines, paragraphs and alignment
// ---------------------------------------------------------------------------------------------

void ConversionRun::Framed(std::string_view word) {
    std::string& out = Destination();
    out += options_.Begin();
    out += word;
    out += options_.End();
}

void ConversionRun::FramedClosing(std::string_view word) {
    std::string& out = Destination();
    out += options_.Begin();
    out += '/';
    out += word;
    out += options_.End();
}

void ConversionRun::LineHead() {
    if (annotationArea_ && annotationParagraph_ && lineOpen_) {
        AreaFirstLineHead();
        return;
    }
    std::string& out = Destination();
    if (lineOpen_) {
        EndRun();
        if (!readingRunningText_ && On(Option::EndLine)) Framed(Word(Option::EndLine));
        out += "\r\n";
        AccountLine();
    } else {
        // A paragraph begins.
        const bool notes = !readingRunningText_ && oneLineCellsLeft_ == 0;
        if (notes && (tableOpen_ || verseTableOpen_)) {
            out += kTableRow;
            if (tableOpen_) skipNextSeparator_ = true;
        } else if (notes && On(Option::StartParag) &&
                   !(paragraphEndedInArea_ && !annotationArea_)) {
            Framed(Word(Option::StartParag));
        }
        paragraphEndedInArea_ = false;
        annotationParagraph_ = false;
    }
    if (reformatPending_) CountReformatLine();
    lineOpen_ = true;
}

void ConversionRun::ParagraphEnd() {
    lineOpen_ = false;
    if (annotationArea_) paragraphEndedInArea_ = true;
    EndRun();
    CloseFontTag();
    CloseAlignment();
    std::string& out = Destination();
    if (!readingRunningText_) {
        if (tableOpen_ || verseTableOpen_) {
            out += "\r\n   </TD></TR>";
        } else if (On(Option::EndParag) && oneLineCellsLeft_ == 0) {
            Framed(Word(Option::EndParag));
        }
    }
    out += "\r\n";
    AccountParagraph();
}

void ConversionRun::CloseAlignment() {
    if (alignment_ == Alignment::None) return;
    FramedClosing(Word(alignment_ == Alignment::Center ? Option::Center : Option::Left));
    alignment_ = Alignment::None;
}

void ConversionRun::AlignmentControl(Alignment alignment) {
    CloseFontTag();
    CloseAlignment();
    if (readingRunningText_) return;
    const Option element = alignment == Alignment::Center ? Option::Center : Option::Left;
    if (!On(element)) return;
    Framed(Word(element));
    alignment_ = alignment;
}

void ConversionRun::ParagraphControl(int control) {
    std::string& out = Destination();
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
            if (On(Option::Tab) && !tableOpen_) {
                Framed(Word(Option::Tab));
                out += "&nbsp;";
            } else {
                out += kFourSpaces;
            }
            break;
        case kNextCell:
            AccountVerseCell();
            if (verseTableOpen_) CloseFontTag();
            out += verseTableOpen_ ? kNewCell : kFourSpaces;
            break;
        case kCellSeparator:
            if (tableOpen_) {
                if (skipNextSeparator_) {
                    skipNextSeparator_ = false;
                } else {
                    CloseFontTag();
                    out += kNewCell;
                }
            } else if (On(Option::EndTable)) {
                Framed(Word(Option::EndTable));
            } else {
                out += " | ";
            }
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
        AppendTemplate(scratch_, "<Img Src=\"Form%03d.Pcx\">", {formPictureNumber_++});
    } else if (On(Option::Annote)) {
        const std::string& word = Word(Option::Annote);
        AppendTemplate(scratch_, "%s%s%s%d%s/%s%s",
                       {options_.Begin(), word, options_.End(), annotationCounter_++,
                        options_.Begin(), word, options_.End()});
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
        case 213: SimpleNote(Option::Arc); break;
        case 214: NoteCircle(r); break;
        case 215: SimpleNote(Option::Cadr); break;
        case 216: OneLineTable(r); break;
        case 218: Counter(r, payloadLength); break;
        case 219: PageNumber(r); break;
        case 222: RunningTextMode(r); break;
        case 224: SimpleNote(Option::ItalicLine); break;
        case 225:
            if (RecordU8(r, 4) == 255) {
                ColumnSeparator();
            } else {
                PageStart(r);
            }
            break;
        case 226: PictureRecord(r, length); break;
        case 228: SimpleNote(Option::NegativeParag); break;
        case 229: SimpleNote(Option::Scuare); break;
        case 230: SimpleNote(Option::HorzLine); break;
        case 231: SimpleNote(Option::VertLine); break;
        case 233:
            NoteBreak(r);
            Break(r);
            break;
        case 234: LineSpacing(r); break;
        case 235: RunningText(r, payloadLength, false); break;
        case 236: RunningText(r, payloadLength, true); break;
        case 241: Direction(r); break;
        case 242: NoteIndent(r); break;
        case 243: ParallelColumns(r, length); break;
        case 244:
            if (On(Option::Table)) Table(r);
            break;
        case 245: VerseLayout(r); break;
        case 246: PageColumns(r); break;
        case 247: EndMark(r); break;
        case 248: AnnotationAreaStart(); break;
        case 250: ColumnFlow(r); break;
        case 252:
            if (On(Option::Pome)) VerseTable(RecordU8(r, 4) != 0);
            break;
        case 253: NoteAlignment(r); break;
        case 254: PageSetup(r); break;
        case 255: ParagraphFormat(r); break;
        default:
            // Records this program has no use for are passed over whole.
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Output
// ---------------------------------------------------------------------------------------------

void ConversionRun::WriteOutput(std::string_view bytes) {
    if (bytes.empty() || writeFailed_) return;
    if (reformatHolding_) {
        // Columns to be split: held until the reformat.
        reformatText_ += bytes;
        return;
    }
    if (!output_.Write(bytes)) writeFailed_ = true;
}

void ConversionRun::WritePageText() {
    if (pageText_.empty()) return;
    if (annotationArea_) {
        annotationStore_ += pageText_;
    } else {
        WriteStraight(pageText_);
    }
    pageText_.clear();
}

void ConversionRun::WriteStraight(std::string_view text) {
    WriteOutput(text);
    // What a page break looks at: whether the text before its rule ends a line.
    constexpr std::size_t kTail = 6;
    writtenTail_ += text.size() >= kTail ? text.substr(text.size() - kTail) : text;
    if (writtenTail_.size() > kTail) writtenTail_.erase(0, writtenTail_.size() - kTail);
}

void ConversionRun::EndOfBody() {
    // A run still open when the body ends (a document that does not end with a paragraph end)
    // is written like any other, rather than lost.
    EndRun();
    CloseFontTag();
    // Every table ends with the document at the latest.
    CloseOneLineTable();
    CloseTables();
    if (directionListOpen_) Destination() += "</dl>";
    WritePageText();
    if (columnFlow_ && On(Option::Column)) {
        if (reformatPending_) {
            CarryOutColumnReformat();
        } else {
            WriteOutput("   </TD></TR>\r\n</Table>\r\n");
        }
    }
    if (On(Option::Annote) && !annotationStore_.empty()) WriteAnnotationStore();
    if (On(Option::PageNo)) WriteFinalFooter();
    ReleaseHeldColumns();
}

}  // namespace dalu
