// The single-file page: the user names an input file (or a wildcard pattern)
// and an output file (or a pattern with "*"), ticks the source and target
// codings, sets the options that apply to the pair, and converts.
//
// A toolkit-free model: the window binds its controls to the m_ fields
// (values, and whether each option box is shown and enabled) and calls one
// method per user action, reading its controls into the fields before a
// radio click or Convert and showing the fields again after every action.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "daluconvert/guess.h"
#include "daluconvert/page_host.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "platform/settings.h"

namespace dalu {

class CCFilePage {
public:
    static constexpr const char* kSection = "Singel";
    static constexpr const char* kNotFound = "Error... File(s) not found.";
    static constexpr const char* kCannotOpen = "File can not open.";
    static constexpr const char* kConverted = " File(s) converted.";
    // Ours: the source coding guessed from the input file.
    static constexpr const char* kAutoCaption = "Auto";
    static constexpr const char* kAutoNotClear = "The coding of this file is not clear: ";
    static constexpr const char* kAutoChoose = "Choose its source coding.";
    static constexpr const char* kAutoOneFile =
        "Auto guesses the coding of one file: name one file, or choose the source coding.";

    // Reads the page's settings from section "Singel" of `settings`. Without
    // settings (the command line) the page starts from the defaults and never
    // writes them.
    CCFilePage(ConversionEngine& engine, PageHost& host, platform::Settings* settings = nullptr);

    // The page is shown the first time: the option rule and the source-coding
    // rule.
    void OnInitDialog();
    // A click on a source or target radio button.
    void OnSourceClicked(EncodingIndex source);
    void OnTargetClicked(EncodingIndex target);
    // A click on "Au&to": the source coding is guessed from the input file.
    void OnAutoClicked();
    // The input name was edited: with Auto, the guess follows it.
    void OnInputChanged();
    // The browse dialogs closed with OK on a full path.
    void OnBrowseInput(const std::string& chosenPath);
    void OnBrowseOutput(const std::string& chosenPath);
    // "C&onvert": the converters for the pair of codings, over every file the
    // input names. With Auto the input must name one file, converted with the
    // guessed coding when the guess is clear; otherwise a message box names the
    // ranking and nothing is converted.
    void OnConvert();
    // The same run with the converters of the caller's choosing (the command
    // line's converter codes).
    void ConvertWithPlan(const ConversionPlan& plan);
    // The window is destroyed: writes the settings.
    platform::Status OnDestroy();

    // The bound values.
    std::string m_input;   // input file name or pattern, as typed
    std::string m_output;  // output file name or pattern
    EncodingIndex m_source = 0;    // with Auto, the coding last guessed clearly
    bool m_auto = false;           // "Au&to"
    EncodingIndex m_target = 0;
    bool m_mirror = true;          // "Mi&rror Image"; also block mode rather than line mode
    bool m_defaultFormat = true;   // "Default &Format"
    bool m_annotateEnd = true;     // "Anotate end of file"
    bool m_arabic = false;         // "&Arabic"
    bool m_replace = false;        // into code page 1256 from UTF-8: "?" for what it cannot hold
    std::string m_status = kNotFound;

    // The last full paths chosen by browsing or kept in the settings.
    std::string m_inputPath;
    std::string m_outputPath;

    // The state of the option boxes and the status line.
    bool m_mirrorVisible = true;
    bool m_mirrorEnabled = true;
    bool m_defaultFormatVisible = false;
    bool m_annotateEndVisible = true;
    bool m_arabicVisible = false;
    bool m_statusVisible = false;
    // With Auto: the guess for the input file ("iransystem 0.97 (kateb 0.02)"), or why there
    // is none; empty when the input names no single file.
    std::string m_guess;
    bool m_guessVisible = false;

    // What the last run did besides its status text.
    struct RunSummary {
        int converted = 0;
        int failed = 0;           // conversions that failed, each reported through FileError
        bool nothingFound = false;
        bool cannotOpen = false;  // the run ended at an input that could not be opened
        std::filesystem::path pattern;              // the input as resolved
        std::vector<std::filesystem::path> skipped; // matches that were the output itself
    };
    RunSummary m_lastRun;

private:
    // With Auto, guesses the coding of the input when it names one existing file.
    void Guess();
    bool GuessBeforeConvert();
    // The source the option rules read: under Auto, the guessed coding once it is clear.
    EncodingIndex RuleSource() const;
    void Rules();
    void EndRunNothingFound();
    void EndRunCannotOpen(const std::string& error);
    void OptionRule();
    void SourceCodingRule();
    ConversionOptions Options() const;

    ConversionEngine& engine_;
    PageHost& host_;
    platform::Settings* settings_;
    std::optional<CodingGuess> guess_;
    std::string guessError_;  // why there is no guess of an input that is there
};

}  // namespace dalu
