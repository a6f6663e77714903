// The batch page: a script of conversions typed into one edit box, one per
// line (see batch_script.h), run in order with counts and error reports by
// line.
//
// A toolkit-free model: the window binds the edit box and the status line to
// the m_ fields and calls OnConvert for "C&onvert".
#pragma once

#include <string>
#include <vector>

#include "daluconvert/page_host.h"
#include "engine/conversion_engine.h"

namespace dalu {

class CCBatchPage {
public:
    static constexpr const char* kTemplate = "Input   Output   Converter   /F/M/E/A";
    static constexpr const char* kErrorCaption = "Error...";
    static constexpr const char* kUnknownConverter = ":\nFormat Type Hot Key not specified.";
    static constexpr const char* kTooFewFields =
        ":\nInput string should have more than two parameters.";

    CCBatchPage(ConversionEngine& engine, PageHost& host);

    // "C&onvert": runs every line of m_script.
    void OnConvert();

    std::string m_script = kTemplate;
    std::string m_status = "  file(s) converted and   file(s) not found.";
    bool m_statusVisible = false;
    // The folder that relative paths in the script start from: the current
    // folder of the process unless the caller says otherwise.
    std::string m_currentFolder;
    // Into code page 1256 from UTF-8: "?" for what it cannot hold.
    bool m_replace = false;

    // What the last run did besides its status text and reports.
    struct RunSummary {
        int converted = 0;
        int notFound = 0;  // lines that found no file or named no converter
        int failed = 0;    // conversions that failed, each reported through FileError
        std::vector<int> tooFewFields;
        std::vector<int> unknownConverter;
    };
    RunSummary m_lastRun;

private:
    ConversionEngine& engine_;
    PageHost& host_;
};

}  // namespace dalu
