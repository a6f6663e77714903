// Pictures: a picture named by the document gets a note; a picture embedded in it (its data
// follows the record in the body) is also written to a file in the output file's folder.
//
// A document names its pictures itself, so a name is used only when it is a plain file name: no
// folder or drive parts, no "..", no control characters. A file that is there already is never
// replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "halvocon/body_window.h"
#include "halvocon/document_converter.h"
#include "halvocon/html_writer.h"

namespace dalu {

class Pictures {
public:
    // `folder`: where embedded pictures are written (none: no picture file is written). `host`
    // (may be null) hears of a picture that was not written.
    Pictures(const PageMarkup& markup, HtmlWriter& writer, const std::filesystem::path& folder,
             ConverterHost* host)
        : markup_(markup), writer_(writer), folder_(folder), host_(host) {}

    // Record 226: a picture named, or embedded with its data after the record.
    void Record(std::span<const Byte> r, std::size_t length);
    // The embedded picture's data; false when it reaches past the end of the body.
    bool Data(BodyWindow& window, std::uint64_t length);
    // The trailer after the data was passed over: the picture is a form picture.
    void TrailerSkipped();
    // An embedded picture is still waiting for its data or trailer.
    bool Pending() const { return picture_.has_value(); }
    // The embedded picture is complete: its note, and its file.
    void Finish();
    // The embedded picture is incomplete (the body ended inside it): nothing is written.
    void Drop() { picture_.reset(); }

    // The number of the next form picture that an object reference shows.
    int NextFormPicture() { return formPictureNumber_++; }

private:
    // A picture embedded in the document, from its record to the end of its data and trailer.
    struct PendingPicture {
        std::string name;           // the record's name with ".Pcx"
        std::uint64_t trailer = 0;  // T
        bool nameUsable = false;    // the name may be a file name in the output folder
        std::string data;
        bool trailerSkipped = false;
    };

    void WriteFile(const std::string& name, const std::string& data);
    void Note(std::string_view format, const std::string& name);

    const PageMarkup& markup_;
    HtmlWriter& writer_;
    const std::filesystem::path& folder_;
    ConverterHost* host_;
    std::optional<PendingPicture> picture_;
    int formPictureNumber_ = 1;
    int extractedPictureNumber_ = 1;
};

}  // namespace dalu
