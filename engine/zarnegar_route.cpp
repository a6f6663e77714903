#include "engine/zarnegar_route.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "converters/zarnegar_source_converters.h"
#include "engine/conversion_engine.h"
#include "engine/output_buffer.h"

namespace dalu {

namespace {

constexpr std::string_view kDocumentMagic = "ZARNEGAR";

// The line that opens the block of annotations at the end of the output.
constexpr std::string_view kAnnotationsHeading =
    "\r\n...................( Anotates ).................\r\n";

// The annotation file is copied to the output in pieces of this size.
constexpr std::size_t kCopyPiece = 2999;

constexpr Byte kHiddenEnd = 0x0E;
constexpr Byte kParagraphEndAfterHidden = 0x1A;

std::span<const Byte> AsBytes(std::string_view text) {
    return {reinterpret_cast<const Byte*>(text.data()), text.size()};
}

std::vector<Byte> Reversed(std::string_view text) {
    return {text.rbegin(), text.rend()};
}

// An annotation's text starts at its first letter or digit: the paragraph head's space and the
// punctuation before it go. A text without one stays whole.
void DropLeadingSigns(std::vector<Byte>& text) {
    const auto first = std::find_if(text.begin(), text.end(), [](Byte b) { return b > 0x2F; });
    if (first != text.end()) text.erase(text.begin(), first);
}

bool EndsWithLineBreak(const std::vector<Byte>& text) {
    return text.size() >= 2 && text[text.size() - 2] == 0x0D && text.back() == 0x0A;
}

}  // namespace

ZarnegarPrologue StartZarnegarDocument(ZarnegarState& z, ByteSource& source) {
    ZarnegarPrologue prologue = ReadZarnegarPrologue(source);
    z.fonts = prologue.fonts;
    z.currentFont = 0;
    z.announcedFonts.clear();
    z.text.documentMode = true;
    return prologue;
}

// ---------------------------------------------------------------------------------------------
// PlacedOutput
// ---------------------------------------------------------------------------------------------

bool PlacedOutput::Write(std::span<const Byte> bytes) {
    if (held_.empty() && anchors_.empty()) {
        written_ += bytes.size();
        if (!file_.Write(bytes.data(), bytes.size())) failed_ = true;
        return !failed_;
    }
    held_.insert(held_.end(), bytes.begin(), bytes.end());
    return !failed_;
}

void PlacedOutput::InsertAt(std::uint64_t position, std::span<const Byte> bytes) {
    const std::uint64_t at = std::clamp(position, written_, Position()) - written_;
    held_.insert(held_.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
}

bool PlacedOutput::Settle() {
    const std::uint64_t until =
        anchors_.empty() ? Position() : std::min(anchors_.front(), Position());
    if (until <= written_) return !failed_;
    const auto n = static_cast<std::size_t>(until - written_);
    if (!file_.Write(held_.data(), n)) failed_ = true;
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(n));
    written_ = until;
    return !failed_;
}

// ---------------------------------------------------------------------------------------------
// The route
// ---------------------------------------------------------------------------------------------

ZarnegarDocumentRoute::ZarnegarDocumentRoute(ZarnegarState& z, platform::File& output,
                                             const ConversionOptions& options)
    : z_(z),
      file_(output),
      output_(output, anchors_),
      formatTags_(options.formatTags),
      annotationsAtEnd_(options.annotationsAtEnd) {}

platform::Result<std::unique_ptr<ZarnegarDocumentRoute>> ZarnegarDocumentRoute::Begin(
    ZarnegarState& z, InputStream& input, platform::File& output,
    const ConversionOptions& options) {
    // A document has more than its 8-byte magic; a shorter file is import text.
    std::array<Byte, 9> start{};
    const std::size_t n = input.Read(start.data(), start.size());
    const bool document = n == start.size() &&
                          std::equal(kDocumentMagic.begin(), kDocumentMagic.end(), start.begin());
    if (!document) {
        input.Unread({start.data(), n});
        return nullptr;
    }
    input.Unread({start.data() + kDocumentMagic.size(), 1});

    std::unique_ptr<ZarnegarDocumentRoute> route(new ZarnegarDocumentRoute(z, output, options));
    const ZarnegarPrologue prologue = StartZarnegarDocument(z, input);
    input.Unread(prologue.bodyStart);

    if (options.annotationsAtEnd) {
        // A scratch file of its own for every run, removed with the route.
        platform::Result<platform::TempFile> scratch = platform::TempFile::Create();
        if (!scratch.ok()) return scratch.error();
        route->annotationFile_ = std::move(*scratch);
        platform::Result<platform::File> annotations =
            platform::File::Open(route->annotationFile_->path(), platform::File::Mode::Write);
        if (!annotations.ok()) return annotations.error();
        route->annotations_ = std::move(*annotations);
    }
    return route;
}

int ZarnegarDocumentRoute::Step(ConverterCall& call, ConverterFn convert, Byte* p, const Byte* end,
                                bool moreFollow) {
    if (!readerActive_) return SkipHidden(p, end, moreFollow);
    call.out->Clear();
    event_ = AnnotationEvent::None;
    const ZarnegarControl control = ReadZarnegarControl(
        p, end,
        {.moreFollow = moreFollow, .anchorWaiting = !anchors_.empty(), .formatTags = formatTags_});
    switch (control.kind) {
        case ZarnegarControlKind::NeedMoreBytes:
            return kNeedMoreBytes;
        case ZarnegarControlKind::SkipMark:
            return SkipHidden(p, end, moreFollow);
        case ZarnegarControlKind::DigitZero:
            // The digit zero of a number: the converter converts it as the digit, and the
            // positions after it see the digit before them.
            *p = '0';
            return convert(call);
        case ZarnegarControlKind::Text:
            return convert(call);
        default:
            Recorded(control, call);
            return control.length;
    }
}

void ZarnegarDocumentRoute::Recorded(const ZarnegarControl& control, ConverterCall& call) {
    switch (control.kind) {
        case ZarnegarControlKind::Anchor:
            event_ = AnnotationEvent::Anchor;
            anchorOpen_ = true;
            break;
        case ZarnegarControlKind::AnnotationStart:
            event_ = AnnotationEvent::Start;
            inAnnotation_ = true;
            break;
        case ZarnegarControlKind::AnnotationEnd:
            event_ = AnnotationEvent::End;
            break;
        case ZarnegarControlKind::Picture:
            // An anchor followed by a picture was the picture's place, not an annotation's.
            if (anchorOpen_) {
                anchorOpen_ = false;
                if (!anchors_.empty()) anchors_.pop_front();
            }
            break;
        default:
            break;
    }
    ApplyZarnegarControl(z_, control, *call.out, *call.state, formatTags_, inAnnotation_);
}

// Passes over the bytes up to the next byte 0E without converting them. Past the 0E (and a 1A
// right after it) the reader reads again; without one the stretch goes on into the next chunk.
int ZarnegarDocumentRoute::SkipHidden(const Byte* p, const Byte* end, bool moreFollow) {
    const Byte* q = std::find(p, end, kHiddenEnd);
    if (q == end) {
        readerActive_ = false;
        return static_cast<int>(end - p);
    }
    // A 0E that ends the bytes at hand is taken in the next chunk, where the byte after it shows.
    if (q + 1 == end && moreFollow && q > p) {
        readerActive_ = false;
        return static_cast<int>(q - p);
    }
    readerActive_ = true;
    ++q;
    if (q < end && *q == kParagraphEndAfterHidden) ++q;
    return static_cast<int>(q - p);
}

std::vector<Byte> ZarnegarDocumentRoute::NumberPrefix() const {
    // "(n" and a space, turned round as the text around it is stored.
    std::vector<Byte> prefix = Reversed("(" + std::to_string(annotationNumber_));
    prefix.push_back(0x20);
    return prefix;
}

void ZarnegarDocumentRoute::InsertAtOldestAnchor(std::span<const Byte> bytes) {
    if (anchors_.empty()) {
        // An annotation whose anchor went (to a picture) stays where it stands.
        output_.Write(bytes);
        return;
    }
    output_.InsertAt(anchors_.front(), bytes);
    anchors_.pop_front();
    for (std::uint64_t& anchor : anchors_) anchor += bytes.size();
    output_.Settle();
}

bool ZarnegarDocumentRoute::WriteAnnotation(std::span<const Byte> bytes) {
    annotationBytes_ += bytes.size();
    if (!annotations_->Write(bytes.data(), bytes.size())) annotationWriteFailed_ = true;
    return !annotationWriteFailed_;
}

bool ZarnegarDocumentRoute::Place(const OutputRecord& out, OutputBuffer& text) {
    const AnnotationEvent event = std::exchange(event_, AnnotationEvent::None);
    if (event == AnnotationEvent::Anchor) {
        // An anchor: the text before it is written, and its place in the output is kept. The
        // anchor itself writes nothing.
        output_.Write(text.Bytes());
        text.Clear();
        anchors_.push_back(output_.Position());
        return true;
    }

    if (event == AnnotationEvent::Start) {
        output_.Write(text.Bytes());
        text.Clear();
        firstPartWritten_ = false;
        if (!annotationsAtEnd_) {
            // The reader wrote the annotation's title.
            const auto title = out.Bytes();
            title_.assign(title.begin(), title.end());
        } else {
            // The anchor gets the annotation's number.
            ++annotationNumber_;
            InsertAtOldestAnchor(Reversed("(" + std::to_string(annotationNumber_) + ")"));
        }
        return true;
    }

    if (event == AnnotationEvent::End) {
        // An end without a start (no anchor was waiting) closes nothing: the text stays in place.
        if (!inAnnotation_) return false;
        inAnnotation_ = false;
        anchorOpen_ = false;
        std::vector<Byte> annotation(text.Bytes().begin(), text.Bytes().end());
        text.Clear();
        if (!annotationsAtEnd_) {
            holdAcrossChunkEnd_ = false;
            if (EndsWithLineBreak(annotation)) annotation.resize(annotation.size() - 2);
            DropLeadingSigns(annotation);
            // "*** title text ***"; built in a buffer sized for it at once.
            constexpr std::string_view kOpen = "*** ", kClose = " ***";
            std::vector<Byte> inlineText(kOpen.size() + title_.size() + 1 + annotation.size() +
                                         kClose.size());
            auto to = std::copy(kOpen.begin(), kOpen.end(), inlineText.begin());
            to = std::copy(title_.begin(), title_.end(), to);
            *to++ = ' ';
            to = std::copy(annotation.begin(), annotation.end(), to);
            std::copy(kClose.begin(), kClose.end(), to);
            InsertAtOldestAnchor(inlineText);
            title_.clear();
        } else {
            if (!EndsWithLineBreak(annotation)) {
                annotation.push_back(0x0D);
                annotation.push_back(0x0A);
            }
            DropLeadingSigns(annotation);
            if (!firstPartWritten_) {
                const std::vector<Byte> prefix = NumberPrefix();
                annotation.insert(annotation.begin(), prefix.begin(), prefix.end());
            }
            WriteAnnotation(annotation);
            firstPartWritten_ = true;
        }
        return true;
    }
    return false;
}

bool ZarnegarDocumentRoute::FlushAtChunkEnd(OutputBuffer& text) {
    if (!inAnnotation_) return false;
    if (annotationsAtEnd_) {
        if (!firstPartWritten_) {
            WriteAnnotation(NumberPrefix());
            firstPartWritten_ = true;
        }
        WriteAnnotation(text.Bytes());
        text.Clear();
    } else if (holdAcrossChunkEnd_) {
        // A long inline annotation goes out where it stands rather than waiting any longer.
        holdAcrossChunkEnd_ = false;
        output_.Write(text.Bytes());
        text.Clear();
    } else {
        holdAcrossChunkEnd_ = true;
    }
    return true;
}

void ZarnegarDocumentRoute::EndOfText(ConverterCall& call, OutputBuffer& text) {
    call.out->Clear();
    WritePendingZarnegarLatin(call);
    // Where the converter itself would have put it: at the pending insertion point, if any.
    if (!call.out->empty()) text.Insert(call.out->Bytes());
}

bool ZarnegarDocumentRoute::Finish() {
    if (annotationsAtEnd_ && annotations_) {
        const bool closed = annotations_->Close();
        if (!closed) annotationWriteFailed_ = true;
        if (annotationBytes_ > 0 && closed && !annotationWriteFailed_) {
            output_.Write(AsBytes(kAnnotationsHeading));
            platform::Result<platform::File> in =
                platform::File::Open(annotationFile_->path(), platform::File::Mode::Read);
            if (!in.ok()) {
                annotationWriteFailed_ = true;
            } else {
                std::vector<Byte> piece(kCopyPiece);
                for (;;) {
                    const std::size_t n = in->Read(piece.data(), piece.size());
                    output_.Write({piece.data(), n});
                    if (n < piece.size()) break;
                }
                if (in->Failed()) annotationWriteFailed_ = true;
            }
        }
        annotations_.reset();
        annotationFile_.reset();
    }
    anchors_.clear();
    return output_.Settle() && !annotationWriteFailed_;
}

std::string ZarnegarDocumentRoute::ErrorText() const {
    if (annotationWriteFailed_) return "cannot keep the annotations in a temporary file";
    return file_.ErrorText();
}

}  // namespace dalu
