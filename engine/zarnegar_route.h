// The driver's route for Zarnegar documents.
//
// When the source is Zarnegar text and the input is a document rather than import text, the
// driver reads the document's prologue and starts at its text, offers every position to the
// control-code reader before the character converter, passes over hidden stretches, and places
// the document's annotations (footnotes): inline at their anchors as "*** title text ***", or
// numbered at their anchors and collected in a block at the end of the output.
//
// The route is an object the block-mode loop consults at a few points: the position step, the
// placement of each call's output, the flush at a chunk end, the end of the text and the end of
// the run. Without a document the loop runs without it. The converted text not yet written is
// the driver's (an OutputBuffer, with its pending insertion point).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "converters/converter.h"
#include "engine/input_stream.h"
#include "engine/zarnegar_control.h"
#include "engine/zarnegar_state.h"
#include "formats/zarnegar_prologue.h"
#include "platform/file.h"
#include "platform/temp_file.h"

namespace dalu {

struct ConversionOptions;
class OutputBuffer;

// Reads a document's prologue into the Zarnegar state and switches the converters to their
// document variant. The source stands just after the magic "ZARNEGAR".
ZarnegarPrologue StartZarnegarDocument(ZarnegarState& z, ByteSource& source);

// The output of a document run. Annotation numbers and inline annotations are inserted at the
// anchors they belong to, which lie behind text already converted; the output from the oldest
// anchor still waiting for its annotation is therefore held here, and written once no anchor
// before it waits any more. So the output may be a pipe.
class PlacedOutput {
public:
    PlacedOutput(platform::File& file, const std::deque<std::uint64_t>& anchors)
        : file_(file), anchors_(anchors) {}

    bool Write(std::span<const Byte> bytes);
    // Where the next byte written will stand in the output file.
    std::uint64_t Position() const { return written_ + held_.size(); }
    // Inserts bytes at a position that is still held (an anchor's).
    void InsertAt(std::uint64_t position, std::span<const Byte> bytes);
    // Writes what lies before the oldest waiting anchor (everything when none waits).
    bool Settle();
    // A write to the file has failed.
    bool Failed() const { return failed_; }

private:
    platform::File& file_;
    const std::deque<std::uint64_t>& anchors_;
    std::uint64_t written_ = 0;
    std::vector<Byte> held_;
    bool failed_ = false;
};

class ZarnegarDocumentRoute {
public:
    // The document check: when the input is a Zarnegar document (its first 8 bytes are
    // "ZARNEGAR" and more follow), reads its prologue and returns the route, with the input at
    // the document's text. Otherwise the input is as it was and there is no route (nullptr). It
    // fails when the document's annotation file cannot be made.
    static platform::Result<std::unique_ptr<ZarnegarDocumentRoute>> Begin(
        ZarnegarState& z, InputStream& input, platform::File& output,
        const ConversionOptions& options);

    // The position step, in place of the converter call: the control-code reader first, then the
    // converter; past a skip mark, the bytes up to the next byte 0E are passed over. `p` is the
    // position in the driver's buffer, `end` the end of its bytes, `moreFollow` whether the text
    // goes on after them. Returns the bytes consumed, or kNeedMoreBytes: offer the position
    // again with more bytes after it.
    int Step(ConverterCall& call, ConverterFn convert, Byte* p, const Byte* end, bool moreFollow);

    // The placement rules for a call's output: an anchor, the start and the end of an
    // annotation. True when one of them decided what becomes of the output.
    bool Place(const OutputRecord& out, OutputBuffer& text);
    // Whether Place may decide about the output of the position just stepped.
    bool Placing() const { return event_ != AnnotationEvent::None; }
    // The reader reads on (no hidden stretch is being passed over) and the symbol font is off.
    bool ReadsPlainText() const { return readerActive_ && !z_.text.symbolFont; }

    // The flush at a chunk end while an annotation body is open; true when it took the place of
    // the driver's own flush.
    bool FlushAtChunkEnd(OutputBuffer& text);

    // The end of the text: a Latin stretch still being collected is written.
    void EndOfText(ConverterCall& call, OutputBuffer& text);

    // Writes converted text to the output.
    bool Write(std::span<const Byte> bytes) { return output_.Write(bytes); }

    // The end of the run: the block of annotations, and everything still held.
    bool Finish();

    // Why writing failed.
    std::string ErrorText() const;

private:
    ZarnegarDocumentRoute(ZarnegarState& z, platform::File& output,
                          const ConversionOptions& options);

    // What a record means for the annotations, noted at the position step for the placement of
    // the same position's output.
    enum class AnnotationEvent {
        None,
        Anchor,  // an anchor: its place in the output is kept
        Start,   // the body of the oldest waiting anchor's annotation begins
        End,     // an annotation body ends
    };

    // The position step for a record: the annotation's part, then the text's.
    void Recorded(const ZarnegarControl& control, ConverterCall& call);
    int SkipHidden(const Byte* p, const Byte* end, bool moreFollow);
    void InsertAtOldestAnchor(std::span<const Byte> bytes);
    bool WriteAnnotation(std::span<const Byte> bytes);
    std::vector<Byte> NumberPrefix() const;

    ZarnegarState& z_;
    platform::File& file_;
    // Output positions of the anchors whose annotations have not come yet, oldest first.
    std::deque<std::uint64_t> anchors_;
    PlacedOutput output_;
    bool formatTags_;
    bool annotationsAtEnd_;

    // Per run.
    bool readerActive_ = true;
    AnnotationEvent event_ = AnnotationEvent::None;
    bool inAnnotation_ = false;  // inside an annotation body that belongs to an anchor
    bool anchorOpen_ = false;    // an anchor was seen and no picture record came after it
    int annotationNumber_ = 0;
    bool firstPartWritten_ = false;
    bool holdAcrossChunkEnd_ = false;  // an inline annotation has been held over one chunk end
    std::vector<Byte> title_;

    // The annotations collected for the end of the output.
    std::optional<platform::TempFile> annotationFile_;
    std::optional<platform::File> annotations_;
    std::uint64_t annotationBytes_ = 0;
    bool annotationWriteFailed_ = false;
};

}  // namespace dalu
