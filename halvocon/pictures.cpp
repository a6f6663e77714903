#include "halvocon/pictures.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "halvocon/html_template.h"
#include "halvocon/page_text.h"
#include "halvocon/record_fields.h"
#include "platform/signal_cleanup.h"

namespace dalu {

namespace {

constexpr std::size_t kNameLengthAt = 4;
constexpr int kEmbedded = 255;
constexpr std::size_t kEmbeddedNameLengthAt = 13;
constexpr std::size_t kEmbeddedNameAt = 14;
constexpr std::string_view kEmbeddedExtension = ".Pcx";
// Picture data is taken from the body in pieces of this size.
constexpr std::size_t kDataPiece = 1 << 16;

std::string BytesAt(std::span<const Byte> r, std::size_t at, std::size_t count) {
    if (at >= r.size()) return {};
    count = std::min(count, r.size() - at);
    return std::string(r.begin() + static_cast<std::ptrdiff_t>(at),
                       r.begin() + static_cast<std::ptrdiff_t>(at + count));
}

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

}  // namespace

// The name is the document's text: it can neither end the note nor add to it.
void Pictures::Note(std::string_view format, const std::string& name) {
    AppendTemplate(writer_.Text(), format,
                   {markup_.Begin(), markup_.Word(Option::Picture), NoteText(PageText(name)),
                    markup_.End()});
}

void Pictures::Record(std::span<const Byte> r, std::size_t length) {
    const bool on = markup_.On(Option::Picture);
    const int nameLength = RecordU8(r, kNameLengthAt);
    if (nameLength != kEmbedded) {
        if (on) {
            Note("%s%s: \"%s\"%s\r\n",
                 BytesAt(r, kNameLengthAt + 1, static_cast<std::size_t>(nameLength)));
        }
        return;
    }

    // Embedded: the name, then the size of the trailer that may follow the data. Data follows
    // only when the record holds the trailer's size.
    const auto k = static_cast<std::size_t>(RecordU8(r, kEmbeddedNameLengthAt));
    const std::string name = BytesAt(r, kEmbeddedNameAt, k);
    const std::size_t trailerAt = kEmbeddedNameAt + k;
    const bool holdsTrailerSize = trailerAt + 4 <= length;
    PendingPicture picture;
    picture.name = name + std::string(kEmbeddedExtension);
    picture.nameUsable = IsPlainFileName(name);
    picture.trailer = holdsTrailerSize ? static_cast<std::uint64_t>(
                                             std::max(0, RecordI32(r, trailerAt)))
                                       : 0;
    if (on && picture.trailer == 0) Note("%s%s: \"%s\"%s\r\n", picture.name);
    picture_ = std::move(picture);
}

bool Pictures::Data(BodyWindow& window, std::uint64_t length) {
    // Kept only when it may be written.
    const bool keep = picture_ && markup_.On(Option::Picture) && !folder_.empty();
    std::uint64_t left = length;
    while (left > 0) {
        window.Ensure(static_cast<std::size_t>(std::min<std::uint64_t>(left, kDataPiece)));
        const std::span<const Byte> ahead = window.Ahead();
        const auto take = static_cast<std::size_t>(std::min<std::uint64_t>(left, ahead.size()));
        if (take == 0) {
            // The data reaches past the end of the file: the picture is incomplete.
            picture_.reset();
            return false;
        }
        if (keep) {
            picture_->data.append(ahead.begin(), ahead.begin() + static_cast<std::ptrdiff_t>(take));
        }
        window.Advance(take);
        left -= take;
    }
    return true;
}

void Pictures::TrailerSkipped() {
    if (picture_) picture_->trailerSkipped = true;
}

void Pictures::Finish() {
    if (!picture_) return;
    PendingPicture picture = std::move(*picture_);
    picture_.reset();
    std::string name = picture.name;
    bool usable = picture.nameUsable;
    if (picture.trailerSkipped) {
        // A picture with a trailer of its own is a form picture, numbered.
        name.clear();
        AppendTemplate(name, "Form%03d.Pcx", {extractedPictureNumber_++});
        usable = true;
    } else if (picture.trailer != 0 && markup_.On(Option::Picture)) {
        Note("%s%s Src=\"%s\"%s\r\n", name);
    }
    if (!markup_.On(Option::Picture) || folder_.empty() || picture.data.empty()) return;
    if (!usable) {
        if (host_) {
            // The name comes from the document: its control characters are shown as "?", so
            // that they cannot steer the terminal the warning is read on.
            std::string shown = name;
            std::replace_if(
                shown.begin(), shown.end(),
                [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F; }, '?');
            host_->Warning("picture \"" + shown +
                           "\" not written: its name is not a plain file name");
        }
        return;
    }
    WriteFile(name, picture.data);
}

void Pictures::WriteFile(const std::string& name, const std::string& data) {
    const std::filesystem::path path = folder_ / name;
    std::FILE* file = nullptr;
    // Until the picture is whole, a signal that ends the process removes the file, so that no
    // picture a viewer cannot show is left behind.
    platform::SignalCleanupEntry unfinished;
    {
        const platform::SignalBlock block;
        // "x": only a new file; one that is there (or a link by that name) is left as it is.
        file = std::fopen(path.c_str(), "wbx");
        if (!file) return;
        unfinished = platform::SignalCleanupEntry(path);
    }
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        // Not a picture a viewer can show; the file is ours to remove.
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
}

}  // namespace dalu
