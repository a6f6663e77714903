// DocumentConverter turns one Zarnegar document into one HTML page in code page 1256.
//
// The text becomes code page 1256 bytes (character_mapping.h), in reading order: a document
// stores a run in the script against its paragraph's direction turned round, and the converter
// turns it back. Fonts become Font tags with the names of the font map (font_map.h). Paragraphs,
// lines and alignment become HTML; every other structural element (page setup, counters, shapes,
// running texts, ...) becomes a structure note: Begin, the element's markup word with details,
// End and CR LF, so that the user's option set (option_set.h) decides whether it is a tag, a
// comment or nothing.
//
// The work of one conversion is done by a ConversionRun (conversion_run.h), which holds the
// document's state from the start of the conversion to its end.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_source.h"
#include "formats/zarnegar_layout.h"
#include "halvocon/character_mapping.h"
#include "halvocon/font_map.h"
#include "halvocon/option_set.h"
#include "platform/progress.h"

namespace dalu {

// Where the HTML goes.
class HtmlSink {
public:
    virtual ~HtmlSink() = default;
    // False when the bytes could not be written.
    virtual bool Write(std::string_view bytes) = 0;
};

// The HTML in memory (tests, the fuzzer, the benchmark).
class StringSink : public HtmlSink {
public:
    bool Write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    std::string text;
};

// What the converter asks of the program around it.
class ConverterHost : public FontMapEditor {
public:
    // The font map as the user keeps it; the defaults unless the program keeps one.
    virtual FontMap LoadFontMap() { return {}; }
    // No font list to show: the new fonts keep their codes as names.
    bool EditGrownMap(FontMap&) override { return false; }
    // Something about the document that the user should know (a picture that was not written).
    virtual void Warning(const std::string& text) { (void)text; }
};

enum class DocumentResult {
    Converted,    // the body was converted (the result 1)
    EmptyBody,    // the document has no body: nothing was written (the result 0)
    Unusable,     // the file ends inside the header or the format records (the result 0)
    ReadFailed,   // the body ended before the length the caller announced
    WriteFailed,  // the output could not be written
};

class DocumentConverter {
public:
    // The size of the blocks in which the body is read.
    static constexpr std::size_t kBlockSize = 2000;
    // Outside an annotation area the page text goes out as soon as it is longer than this.
    static constexpr std::size_t kPageTextLimit = 10000;

    // `options`: the option set for this conversion (the caller loads and stores it).
    // `host` may be null: the defaults, no dialogs, no warnings.
    explicit DocumentConverter(OptionSet options, ConverterHost* host = nullptr);

    // The folder into which pictures embedded in the document are written (the output file's
    // folder). Without one no picture file is written; the notes are.
    void SetPictureFolder(std::filesystem::path folder) { pictureFolder_ = std::move(folder); }
    // Reading in blocks of another size gives the same HTML (tests, the fuzzer).
    void SetBlockSize(std::size_t size) { blockSize_ = size; }

    // Converts the document that `document` reads from its first byte (the caller has compared
    // the magic) into `output`. `length` is the document's length in bytes when it is known;
    // without it the body runs to the end of the source. Progress: one step per block read.
    DocumentResult ConvertDocument(ByteSource& document, HtmlSink& output,
                                   std::optional<std::uint64_t> length,
                                   platform::Progress* progress = nullptr);

    const OptionSet& options() const { return options_; }

private:
    OptionSet options_;
    ConverterHost* host_;
    std::filesystem::path pictureFolder_;
    std::size_t blockSize_ = kBlockSize;
};

}  // namespace dalu
