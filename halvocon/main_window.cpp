/*
 * The converter window's model and one conversion run. The constructor loads the kept paths, the
 * UTF-8 switch and the header settings. OnConvert resolves the two boxes and collects the matching
 * input files; after that, each OnTimer call converts at most one match and, once none are left,
 * writes the total into the status and returns false. ConvertOneFile checks the document's magic
 * bytes, writes the header, the converted body and the footer into a replacement or scratch file,
 * and then either commits it or transcodes it to UTF-8. Outcomes build up in m_lastRun, and
 * Converter passes the converter's requests on to the host.
 */
#include "halvocon/main_window.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "engine/conversion_engine.h"
#include "engine/unicode_route.h"
#include "formats/zarnegar_layout.h"
#include "halvocon/html_template.h"
#include "halvocon/option_set.h"
#include "halvocon/page_text.h"
#include "halvocon/paths.h"
#include "platform/file.h"
#include "platform/file_search.h"
#include "platform/replacement_file.h"
#include "platform/temp_file.h"

namespace dalu {

namespace {

using platform::File;

// Where the boxes start out: the files Input.txt and Output.Htm in the user's home folder.
std::string DefaultPath(std::string_view name) {
    // An unset or empty HOME gives ".", so the default becomes "./Input.txt".
    const char* home = std::getenv("HOME");
    std::string folder = home && *home ? home : ".";
    if (folder.back() != '/') folder += '/';
    return folder + std::string(name);
}

// The part after the last slash; a path without a slash is returned whole.
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The magic bytes the window has read, then the rest of the file: the converter reads the
// document from its first byte.
class DocumentSource : public ByteSource {
public:
    DocumentSource(std::span<const Byte> start, File& file) : start_(start), file_(file) {}

    // The bytes already read come first, then the file: asked for 10 with 3 left, it copies those
    // 3 and reads 7 from the file. The count can fall short at the file's end.
    std::size_t Read(Byte* data, std::size_t size) override {
        std::size_t n = std::min(size, start_.size());
        std::copy_n(start_.begin(), n, data);
        start_ = start_.subspan(n);
        if (n < size) n += file_.Read(data + n, size - n);
        return n;
    }

private:
    std::span<const Byte> start_;
    File& file_;
};

class FileSink : public HtmlSink {
public:
    explicit FileSink(File& file) : file_(file) {}
    bool Write(std::string_view bytes) override { return file_.Write(bytes.data(), bytes.size()); }

private:
    File& file_;
};

// path fills the template's first conversion and detail its second; a template with one conversion
// leaves detail unused.
std::string Fill(std::string_view format, const std::string& path, const std::string& detail) {
    std::string text;
    AppendTemplate(text, format, {path, detail});
    return text;
}

// A message with the system's reason after it: "Can not open "x". (Permission denied)". The
// reason is the last part of a file error ("cannot open 'x': Permission denied").
std::string WithReason(const std::string& message, const std::string& error) {
    // Only the text after the last ": " is kept: "cannot open 'x': Permission denied" adds "
    // (Permission denied)". An error without ": " is added whole.
    const std::size_t colon = error.rfind(": ");
    if (error.empty()) return message;
    return message + " (" + (colon == std::string::npos ? error : error.substr(colon + 2)) + ")";
}

// Keeps what a step made, to be given up or put in place later; passes its failure on.
template <class T>
platform::Status TakeInto(platform::Result<T> made, std::optional<T>& into) {
    // When the step fails, into is left as it was.
    if (!made.ok()) return made.error();
    into.emplace(std::move(*made));
    return {};
}

}  // namespace

// The code page meta is replaced where the header has one; otherwise the meta goes right after the
// first <head> or <head ...> tag, found without regard to case; failing both, it goes in front.
// lower has the same length as header, so positions in one hold for the other: with "<HEAD>" at 0,
// the close is at 5 and the meta is inserted at 6.
std::string WithUtf8Meta(std::string_view header) {
    constexpr std::string_view kMeta = "<meta charset=\"utf-8\">";
    const std::string_view codePageMeta = HalvoWindow::kCodePageMeta;
    if (const std::size_t at = header.find(codePageMeta); at != std::string_view::npos) {
        std::string result(header);
        result.replace(at, codePageMeta.size(), kMeta);
        return result;
    }
    std::string lower(header);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t at = lower.find("<head"); at != std::string::npos;
         at = lower.find("<head", at + 1)) {
        const std::size_t after = at + 5;
        // <head> or <head ...>, not <header>.
        const auto next = after < lower.size() ? static_cast<unsigned char>(lower[after]) : 0;
        if (next == '>' || std::isspace(next)) {
            const std::size_t close = lower.find('>', after);
            // A "<head" that is never closed ends the search, and the meta is put in front.
            if (close == std::string::npos) break;
            std::string result(header);
            result.insert(close + 1, "\r\n" + std::string(kMeta));
            return result;
        }
    }
    return std::string(kMeta) + "\r\n" + std::string(header);
}

// ---------------------------------------------------------------------------------------------
// The file header dialog
// ---------------------------------------------------------------------------------------------

FileHeaderDialog::FileHeaderDialog(const platform::Settings* settings)
    : m_header(HalvoWindow::kDefaultHeader), m_footer(HalvoWindow::kDefaultFooter) {
    // Without settings the header and footer keep their defaults; with them, "Add to file"
    // defaults to on.
    if (settings) {
        m_header = settings->ReadText(HalvoWindow::kHeaderSection, "Top file", m_header);
        m_footer = settings->ReadText(HalvoWindow::kHeaderSection, "End File", m_footer);
        m_addToFile = settings->ReadInt(HalvoWindow::kHeaderSection, "Add to file", 1) != 0;
    }
    m_editsEnabled = m_addToFile;
}

// Writes the same three keys the constructor reads.
void FileHeaderDialog::OnOK(platform::Settings& settings) const {
    settings.WriteText(HalvoWindow::kHeaderSection, "Top file", m_header);
    settings.WriteText(HalvoWindow::kHeaderSection, "End File", m_footer);
    settings.WriteInt(HalvoWindow::kHeaderSection, "Add to file", m_addToFile ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------------------------

// What the converter asks of the window: the font map from the settings, the font list when the
// map grows, the warnings.
class HalvoWindow::Converter : public ConverterHost {
public:
    explicit Converter(HalvoWindow& window) : window_(window) {}

    // Without settings the converter starts from an empty map.
    FontMap LoadFontMap() override {
        return window_.settings_ ? FontMap::Load(*window_.settings_) : FontMap{};
    }
    // When the host does not accept the list, the map is left as it was and false is returned; an
    // accepted map is stored only when the window stores settings.
    bool EditGrownMap(FontMap& map) override {
        FontListDialog dialog(map);
        if (!window_.host_.ShowFontList(dialog)) return false;
        map = dialog.Map();
        if (window_.settings_ && window_.storeSettings_) dialog.OnOK(*window_.settings_);
        return true;
    }
    void Warning(const std::string& text) override {
        // The warning is prefixed with the path being converted, which ConvertOneFile sets before
        // each document.
        window_.host_.Warning(window_.currentInput_ + ": " + text);
    }

private:
    HalvoWindow& window_;
};

HalvoWindow::HalvoWindow(HalvoHost& host, platform::Settings* settings, bool storeSettings)
    : host_(host), settings_(settings), storeSettings_(storeSettings && settings) {
    // The defaults, replaced by the kept paths when settings exist; the boxes show only the file
    // name part.
    m_inputPath = DefaultPath("Input.txt");
    m_outputPath = DefaultPath("Output.Htm");
    if (settings_) {
        m_inputPath = settings_->ReadText(kConvertSection, "Input file", m_inputPath);
        m_outputPath = settings_->ReadText(kConvertSection, "Output file", m_outputPath);
        m_utf8 = settings_->ReadInt(kConvertSection, kUtf8Key, 0) != 0;
    }
    m_input = NameOf(m_inputPath);
    m_output = NameOf(m_outputPath);
    // Loads the header through the header dialog's constructor, so the same keys and defaults
    // apply.
    const FileHeaderDialog header(settings_);
    m_header = header.m_header;
    m_footer = header.m_footer;
    m_addToFile = header.m_addToFile;
}

// The full path is kept for the run; the box shows its name.
void HalvoWindow::OnBrowseInput(const std::string& path) {
    OnCommand();
    m_inputPath = path;
    m_input = NameOf(path);
}

void HalvoWindow::OnBrowseOutput(const std::string& path) {
    OnCommand();
    m_outputPath = path;
    m_output = NameOf(path);
}

void HalvoWindow::TakeHeader(const FileHeaderDialog& dialog) {
    OnCommand();
    m_header = dialog.m_header;
    m_footer = dialog.m_footer;
    m_addToFile = dialog.m_addToFile;
}

// Nothing is written unless the window stores settings; the result is that of the settings' Sync.
platform::Status HalvoWindow::OnDestroy() {
    if (!storeSettings_) return {};
    settings_->WriteText(kConvertSection, "Input file", m_inputPath);
    settings_->WriteText(kConvertSection, "Output file", m_outputPath);
    settings_->WriteInt(kConvertSection, kUtf8Key, m_utf8 ? 1 : 0);
    return settings_->Sync();
}

void HalvoWindow::Message(std::string_view format, const std::string& path, bool warning,
                          const std::string& detail) {
    host_.MessageBox(Fill(format, path, detail), warning);
}

// Returns true only when the timer is to run; an empty box or an empty match list ends with a
// warning box and false.
bool HalvoWindow::OnConvert() {
    OnCommand();
    m_lastRun = {};
    if (m_input.empty() || m_output.empty()) {
        host_.MessageBox(std::string(kUnknownFileName), true);
        return false;
    }
    ResolvedName input = ResolveTypedName(m_input, m_inputPath);
    ResolvedName output = ResolveTypedName(m_output, m_outputPath);
    m_inputPath = input.path;
    m_input = input.box;
    m_outputPath = output.path;
    m_output = output.box;
    m_converted = 0;

    // The window reports no folder errors: what a folder that cannot be read hides is not found.
    matches_ = platform::FindFiles(m_inputPath).paths;
    next_ = 0;
    m_claimedOutputs.Clear();
    if (matches_.empty()) {
        m_lastRun.nothingFound = true;
        host_.MessageBox(std::string(kFileNotFound), true);
        return false;
    }
    m_timerRunning = true;
    return true;
}

// Returns true while documents may remain, so the caller arms another tick. The last call, which
// finds the list used up, stops the run, writes the count of converted documents into m_status and
// returns false.
bool HalvoWindow::OnTimer() {
    if (!m_timerRunning) return false;
    if (next_ >= matches_.size()) {
        m_timerRunning = false;
        m_status.clear();
        AppendTemplate(m_status, kConverted, {m_converted});
        m_lastRun.converted = m_converted;
        matches_.clear();
        return false;
    }
    // No document of the set may be another one's page.
    if (next_ == 0) m_claimedOutputs.ProtectInputs(matches_);
    const std::filesystem::path input = matches_[next_++];
    // An output path with '*' is named per input by HalvoOutputName; without one, every match
    // shares a single output, so the claim check below reports all but the first.
    const std::filesystem::path output =
        m_outputPath.find('*') != std::string::npos
            ? std::filesystem::path(HalvoOutputName(input.string(), m_outputPath))
            : std::filesystem::path(m_outputPath);
    std::error_code ec;
    // A path of "-" skips the check. Since equivalent reports errors through ec, an output that
    // does not exist yet compares as different. A same-file case is recorded in sameFile with no
    // message and is not counted as failed.
    if (input != "-" && output != "-" && std::filesystem::equivalent(input, output, ec)) {
        m_lastRun.sameFile.push_back(input);
        return true;
    }
    // Several documents with one output: the first one is converted, the others reported.
    if (const auto owner = m_claimedOutputs.Claim(output, input)) {
        host_.MessageBox(platform::NotConvertedClash(input, output, *owner), true);
        ++m_lastRun.failed;
        return true;
    }
    // m_converted counts only documents that returned true, empty inputs included.
    if (ConvertOneFile(input, output)) ++m_converted;
    return true;
}

bool HalvoWindow::ConvertOneFile(const std::filesystem::path& input,
                                 const std::filesystem::path& output) {
    const std::string inputName = input.string();
    const std::string outputName = output.string();
    // Converter::Warning reads currentInput_ to prefix its text.
    currentInput_ = inputName;
    platform::Result<File> in = File::Open(input, File::Mode::Read);
    if (!in.ok()) {
        host_.MessageBox(WithReason(Fill(kCannotOpenInput, inputName, {}), in.error().message),
                         true);
        ++m_lastRun.failed;
        return false;
    }
    std::array<Byte, kZarnegarMagic.size()> magic{};
    // got is below the magic's size when the file is shorter than that.
    const std::size_t got = in->Read(magic.data(), magic.size());
    if (in->Failed()) {
        Message(kCannotRead, inputName, true, in->ErrorText());
        ++m_lastRun.failed;
        return false;
    }
    // An empty input counts as converted once its empty output is written.
    if (got == 0) {
        // An empty file gives an empty page, as an empty text does in the other programs.
        m_lastRun.empty.push_back(input);
        if (const platform::Status emptied = platform::WriteWholeFile(output, {});
            !emptied.ok()) {
            Message(kCannotWrite, outputName, true, emptied.error().message);
            ++m_lastRun.failed;
            return false;
        }
        return true;
    }
    // Not a Zarnegar document: an informational box rather than a warning.
    if (!IsZarnegarDocument({magic.data(), got})) {
        Message(kUnknownFile, inputName, false);
        ++m_lastRun.failed;
        return false;
    }

    // The output gets its new contents only when they are complete; UTF-8 is the code page
    // 1256 page transcoded, written into a scratch file of its own first.
    std::optional<platform::ReplacementFile> replacement;
    std::optional<platform::TempFile> scratch;
    std::optional<File> out;
    // Each step runs only if the one before succeeded. For UTF-8, out writes to the scratch file;
    // otherwise it writes to the replacement's path.
    platform::Status opened = TakeInto(platform::ReplacementFile::Create(output), replacement);
    if (opened.ok() && m_utf8) opened = TakeInto(platform::TempFile::Create(), scratch);
    if (opened.ok()) {
        opened = TakeInto(
            File::Open(scratch ? scratch->path() : replacement->path(), File::Mode::Write), out);
    }
    if (!opened.ok()) {
        host_.MessageBox(
            WithReason(Fill(kCannotOpenOutput, outputName, {}), opened.error().message), true);
        ++m_lastRun.failed;
        return false;
    }

    // The first document shows the plain wait text; later ones show the count converted so far.
    m_status = std::string(kPleaseWait);
    if (m_converted > 0) {
        m_status.clear();
        AppendTemplate(m_status, kPleaseWaitCount, {m_converted});
    }
    // Marks the status as in use while this document converts.
    m_statusLeft = true;
    std::unique_ptr<platform::Progress> progress = host_.CreateProgress();

    FileSink sink(*out);
    bool written = true;
    // The header and footer are the user's text, in UTF-8: into the page's code page.
    if (m_addToFile) {
        const std::string header = UserTextInPage(m_header);
        written = sink.Write(m_utf8 ? WithUtf8Meta(header) : header);
    }

    // The option set is read anew from the settings for every document.
    OptionSet options = settings_ ? OptionSet(*settings_) : OptionSet();
    Converter converterHost(*this);
    DocumentConverter converter(std::move(options), &converterHost);
    // Pictures go beside the output; "-" or a bare file name such as "page.htm" has no parent, so
    // "." is used.
    const std::filesystem::path folder = output == "-" ? std::filesystem::path()
                                                       : output.parent_path();
    converter.SetPictureFolder(folder.empty() ? std::filesystem::path(".") : folder);
    DocumentSource source({magic.data(), got}, *in);
    // A failed header write skips the conversion and is treated as WriteFailed.
    const DocumentResult result =
        written ? converter.ConvertDocument(source, sink, in->Size(), progress.get())
                : DocumentResult::WriteFailed;
    // The converter keeps the option set it worked with.
    if (storeSettings_) converter.options().Store(*settings_);

    // The footer follows only a body that converted, or was empty.
    const bool body =
        result == DocumentResult::Converted || result == DocumentResult::EmptyBody;
    if (m_addToFile && body) {
        written = sink.Write(UserTextInPage(m_footer));
    }
    // The progress display is closed before any message box appears.
    progress.reset();
    m_statusLeft = false;

    // Only one cause is reported, in this order: unusable, then read, then write. A read failure
    // can still be reported after a successful result when the input file has failed.
    bool ok = written;
    if (result == DocumentResult::Unusable) {
        Message(kIncomplete, inputName, true);
        ok = false;
    } else if (result == DocumentResult::ReadFailed || in->Failed()) {
        Message(kCannotRead, inputName, true,
                in->Failed() ? in->ErrorText() : "the file ends before its announced length");
        ok = false;
    } else if (result == DocumentResult::WriteFailed || !written) {
        Message(kCannotWrite, outputName, true, out->ErrorText());
        ok = false;
    }
    // The output is closed only when everything before succeeded, and a failing close counts as a
    // write error.
    if (ok && !out->Close()) {
        Message(kCannotWrite, outputName, true, out->ErrorText());
        ok = false;
    }
    // In UTF-8 mode the replacement is dropped before the scratch file is transcoded into the
    // output. Otherwise the finished replacement is committed.
    if (ok && scratch) {
        ConversionEngine engine;
        replacement.reset();  // the transcoding puts its own new version in place
        const platform::Status transcoded =
            ConvertUnicodeFile(engine, scratch->path(), output, kA2U, {}, nullptr);
        if (!transcoded.ok()) {
            host_.MessageBox(transcoded.error().message, true);
            ok = false;
        }
    } else if (ok) {
        if (const platform::Status committed = replacement->Commit(); !committed.ok()) {
            host_.MessageBox(committed.error().message, true);
            ok = false;
        }
    }
    // A document that fails after it was opened is counted as failed only here.
    if (!ok) ++m_lastRun.failed;
    return ok;
}

}  // namespace dalu
