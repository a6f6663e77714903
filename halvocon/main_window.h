// halvocon's main window ("Halvo Converter") without its widgets: the input and output boxes with
// the full paths kept beside them, the file header and footer, the status text and the run that
// converts every document the input names, one document per step. A window calls OnTimer from a
// 10 ms timer until it returns false; the command line calls it in a loop.
//
// The settings ("HALVO") hold the kept paths (section "Convert"), the header, the footer and the
// add-to-file switch ("Herader"), the option set and the font map. Without settings (the command
// line) the window works from the defaults, or from the settings it is given, and stores nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "halvocon/document_converter.h"
#include "halvocon/font_map.h"
#include "platform/file_search.h"
#include "platform/progress.h"
#include "platform/settings.h"

namespace dalu {

// What the window needs from its widgets (or the command line).
class HalvoHost {
public:
    virtual ~HalvoHost() = default;
    // A message box titled "Halvo Converter", with the warning icon or without one.
    virtual void MessageBox(const std::string& text, bool warning) {
        (void)text;
        (void)warning;
    }
    // The progress bar, shown while a document is converted; null for none.
    virtual std::unique_ptr<platform::Progress> CreateProgress() { return nullptr; }
    // The font list, shown with a font map that grew during a conversion. True when the user
    // pressed OK, with the dialog as the user left it.
    virtual bool ShowFontList(FontListDialog& dialog) {
        (void)dialog;
        return false;
    }
    // Something about a document that the user should know (a picture that was not written).
    virtual void Warning(const std::string& text) { (void)text; }
};

inline constexpr std::string_view kHalvoTitle = "Halvo Converter";
inline constexpr std::string_view kHalvoAbout = "Halvo Converter  Version 1.0";

// The file header dialog ("File Header").
class FileHeaderDialog {
public:
    // Loads the texts and the switch from "Herader" (the defaults without settings).
    explicit FileHeaderDialog(const platform::Settings* settings);
    // "&Add to file" (11068) was clicked: the edit boxes follow it.
    void OnAddToFile() { m_editsEnabled = m_addToFile; }
    // OK: stores the three values in "Herader".
    void OnOK(platform::Settings& settings) const;

    std::string m_header;  // "&Header of file:" (1005)
    std::string m_footer;  // "&End of file:" (1006)
    bool m_addToFile = true;
    bool m_editsEnabled = true;
};

class HalvoWindow {
public:
    static constexpr std::string_view kConvertSection = "Convert";
    static constexpr std::string_view kHeaderSection = "Herader";
    // Whether pages are written in UTF-8 (the "Write UTF-8 pages" box), kept with the file names.
    static constexpr std::string_view kUtf8Key = "UTF-8 pages";
    // The page says which code page it is in: a browser cannot tell code page 1256 apart from
    // the others.
    static constexpr std::string_view kCodePageMeta =
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">";
    static constexpr std::string_view kDefaultHeader =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=windows-1256\">\r\n</head>\r\n<body bgcolor=ffffee leftmargin=15 "
        "rightmargin=15 bottommargin=15 topmargin=0>\r\n<div dir=rtl>\r\n";
    static constexpr std::string_view kDefaultFooter = "</div>\r\n</Body>\r\n</Html>\r\n";

    // The messages, with %s for a path and %d for a count.
    static constexpr std::string_view kUnknownFileName = "Unknown file name.";
    static constexpr std::string_view kFileNotFound = "File not found!";
    static constexpr std::string_view kConverted = "%d File(s) converted";
    static constexpr std::string_view kCannotOpenInput = "Can not open \"%s\".";
    static constexpr std::string_view kUnknownFile = "\"%s\" is unknown file.";
    static constexpr std::string_view kCannotOpenOutput = " Can not open \"%s\".";
    static constexpr std::string_view kPleaseWait = "Please wait ...";
    static constexpr std::string_view kPleaseWaitCount =
        "Please wait ...      %d file(s) converted.";
    // Failures the messages above do not cover.
    static constexpr std::string_view kIncomplete = "\"%s\" is not a complete Zarnegar document.";
    static constexpr std::string_view kCannotRead = "Can not read \"%s\": %s";
    static constexpr std::string_view kCannotWrite = "Can not write \"%s\": %s";

    // `settings` null: the defaults, nothing stored. `storeSettings` false: the settings are
    // read (the command line's --settings file) and never written.
    HalvoWindow(HalvoHost& host, platform::Settings* settings, bool storeSettings);

    // Any command (a button of the window) empties the status text first.
    void OnCommand() { m_status.clear(); }
    // A browse dialog closed with OK on a full path: the box shows its file name.
    void OnBrowseInput(const std::string& path);
    void OnBrowseOutput(const std::string& path);
    // The file header dialog closed with OK (the dialog has stored its values).
    void TakeHeader(const FileHeaderDialog& dialog);
    // "&Convert": checks the names and finds the documents. True when a run has started: call
    // OnTimer until it returns false.
    bool OnConvert();
    // One step of the run: the next document. False when the run has ended.
    bool OnTimer();
    // The window closes: the kept paths are stored.
    platform::Status OnDestroy();

    // The boxes, as typed (or as browsing left them), and the full paths kept beside them.
    std::string m_input;
    std::string m_output;
    std::string m_inputPath;
    std::string m_outputPath;
    // The file header and footer, and whether they are added to each output.
    std::string m_header = std::string(kDefaultHeader);
    std::string m_footer = std::string(kDefaultFooter);
    bool m_addToFile = true;
    // Write the HTML in UTF-8 (the code page 1256 text transcoded, a meta element in the header
    // that says so).
    bool m_utf8 = false;
    // The status text (1100), left-aligned while a document is converted, centred otherwise.
    std::string m_status;
    bool m_statusLeft = false;
    bool m_timerRunning = false;
    int m_converted = 0;

    // What the last run did besides its status text.
    struct RunSummary {
        int converted = 0;
        int failed = 0;  // each reported in a message box
        bool nothingFound = false;
        std::vector<std::filesystem::path> sameFile;  // matches that were their own output
        std::vector<std::filesystem::path> empty;     // empty inputs, given empty outputs
    };
    RunSummary m_lastRun;
    // The outputs written in this run, each by the first document that named it; emptied by
    // OnConvert. A caller that runs several inputs as one run puts them back after OnConvert.
    platform::OutputClaims m_claimedOutputs;

private:
    class Converter;
    bool ConvertOneFile(const std::filesystem::path& input, const std::filesystem::path& output);
    void Message(std::string_view format, const std::string& path, bool warning,
                 const std::string& detail = {});

    HalvoHost& host_;
    platform::Settings* settings_;
    bool storeSettings_;
    std::vector<std::filesystem::path> matches_;
    std::size_t next_ = 0;
    std::string currentInput_;
};

// The header with a meta element that declares UTF-8: in place of the default header's code
// page 1256 one, else right after its head tag (at its start when it has none).
std::string WithUtf8Meta(std::string_view header);

}  // namespace dalu
