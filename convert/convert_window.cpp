/*
 * Holds the convert window's state apart from its widgets and carries out each user action on it.
 * Press sends a button to view, repl, replout, repl2 or Save. The three rule commands open the log
 * when Check2 is ticked, build the rules from the search and replace windows, run them through
 * RunScan, then Finish (beep and status) and CloseLog. During a scan RunScan advances Shape1 and
 * calls Refresh on the FormView, which may be null. Note gathers remarks through AddNote and is
 * cleared at the start of each command, before the log is opened, so the log's own remarks
 * survive.
 */
#include "convert/convert_window.h"

#include <cmath>
#include <utility>

#include "convert/scan.h"

namespace dalu {

namespace {

// One row of the hover table: the control the pointer is over and the status text shown for it.
struct HoverEntry {
    Control control;
    std::string_view text;
};

// Every control but Control::None has a row, so HoverText returns an empty view only for None.
constexpr std::array<HoverEntry, 13> kHoverTexts = {{
    {Control::Check1, "Select MATCH condition or NOT"},
    {Control::Check2, "Select LOG actives or NOT!"},
    {Control::Command1, "View input file at left window"},
    {Control::Command2, "Convert from left window to right window"},
    {Control::Command3, "Convert from input file to output file"},
    {Control::Command4, "Convert from right window to itself"},
    {Control::Command5, "Save content of right window into output file"},
    {Control::Text1, "Path and name of input file"},
    {Control::Text2, "Left window (input)"},
    {Control::Text3, "Search window"},
    {Control::Text4, "Replace window"},
    {Control::Text5, "Path and name of output file"},
    {Control::Text6, "Right window (output)"},
}};

constexpr int kCtrlA = 1;

// The six text boxes, which alone answer Ctrl+A with a request to select all.
bool IsTextBox(Control control) {
    switch (control) {
        case Control::Text1: case Control::Text2: case Control::Text3:
        case Control::Text4: case Control::Text5: case Control::Text6:
            return true;
        default:
            return false;
    }
}

}  // namespace

// A linear search over the thirteen rows; an empty view tells OnMouseMove to leave the status line
// as it is.
std::string_view HoverText(Control control) {
    for (const HoverEntry& entry : kHoverTexts) {
        if (entry.control == control) return entry.text;
    }
    return {};
}

// The bar's width over the text's length is scaled by tens until its whole part is at least 1.
// With fullWidth 4000 and textLength 100000 the width goes 0.04, 0.4, 4, so period is 100 and
// increment 4: a thousand ticks of 4 fill the bar. With 4000 and 1000 the loop does not run:
// period 1, increment 4.
ProgressStep ComputeProgressStep(int fullWidth, std::uint64_t textLength) {
    ProgressStep step;
    // A bar of no width or an empty text leaves period and increment at 0.
    if (fullWidth <= 0 || textLength == 0) return step;
    double width = static_cast<double>(fullWidth) / static_cast<double>(textLength);
    std::uint64_t period = 1;
    // Eighteen tens at most: the period still fits, and no text is that long.
    for (int k = 0; std::floor(width) == 0 && k < 18; ++k) {
        width *= 10;
        period *= 10;
    }
    step.period = period;
    // floor drops the fraction, so the ticks can fall short: 4000 over 3000 gives increment 1 and
    // period 1, 3000 in all.
    step.increment = static_cast<int>(std::floor(width));
    return step;
}

// view may be null; Beep and Refresh then do nothing.
ConvertWindow::ConvertWindow(Files files, FormView* view)
    : files_(std::move(files)), view_(view) {}

// Progress, status and note are cleared before getinf, so any note after Load comes from reading
// the settings.
void ConvertWindow::Load() {
    Shape1 = 0;
    Label3.clear();
    Note.clear();
    getinf();
}

bool ConvertWindow::Unload() { return savepos(); }

// A read error goes to Note and leaves the defaults; a read that succeeds with no value also falls
// back to DefaultSettings. A warning from the reader is noted either way.
void ConvertWindow::getinf() {
    std::string warning;
    std::optional<ConvertSettings> settings;
    if (!files_.settings.empty()) {
        platform::Result<std::optional<ConvertSettings>> read =
            ReadSettingsFile(files_.settings, &warning);
        if (read.ok()) {
            settings = std::move(*read);
        } else {
            AddNote(read.error().message);
        }
    }
    if (!warning.empty()) AddNote(warning);
    if (!settings) settings = DefaultSettings();
    Text1 = std::move(settings->from);
    Text5 = std::move(settings->to);
    Text3 = std::move(settings->find);
    Text4 = std::move(settings->replaceBy);
    geometry = settings->geometry;
}

bool ConvertWindow::savepos() {
    // Without a home folder there is no place for the settings: none are written.
    if (files_.settings.empty()) return true;
    // The fields are set by position, so Text1, Text5, Text3, Text4 and geometry must follow
    // ConvertSettings' member order.
    const ConvertSettings settings{Text1, Text5, Text3, Text4, geometry};
    const platform::Status written = WriteSettingsFile(files_.settings, settings);
    if (written.ok()) return true;
    AddNote(written.error().message);
    return false;
}

// Frame1 takes the part after the last '/', or the whole path when there is none; only '/' counts
// as a separator.
void ConvertWindow::view() {
    Note.clear();
    const std::size_t slash = Text1.rfind('/');
    Frame1 = slash == std::string::npos ? Text1 : Text1.substr(slash + 1);
    std::error_code ec;
    // Anything that is not a regular file, including a path whose check fails, shows "No File" and
    // a "doesn't exist" line in the left window.
    if (!std::filesystem::is_regular_file(Text1, ec)) {
        Frame1 = kNoFile;
        Text2 = Text1 + std::string(kDoesNotExist);
        return;
    }
    if (platform::Result<std::string> text = ReadWholeFile(Text1); text.ok()) {
        Text2 = std::move(*text);
        // Bytes that are not UTF-8 are kept as read; only a note is added.
        if (!IsUtf8(Text2)) AddNote(std::string(kNotUtf8));
    } else {
        Frame1 = kNoFile;
        Text2 = text.error().message;
    }
}

// Note is cleared before the log adds to it, the settings are written before the scan runs, and
// Refresh shows "Reading file..." with an empty bar and right window before the rules are built.
void ConvertWindow::repl() {
    Note.clear();
    std::unique_ptr<LogFile> log = OpenLog();
    savepos();
    Shape1 = 0;
    Text6.clear();
    Label3 = kStatusReading;
    Refresh();
    const RuleList rules = BuildRules(log.get());
    startread(rules, log.get());
    Finish(kStatusFinished);
    CloseLog(log);
}

// Unlike repl it keeps Text6, the text it works on, and the status line until RunScan sets it.
void ConvertWindow::repl2() {
    Note.clear();
    std::unique_ptr<LogFile> log = OpenLog();
    savepos();
    Shape1 = 0;
    Refresh();
    const RuleList rules = BuildRules(log.get());
    startread2(rules, log.get());
    Finish(kStatusFinished);
    CloseLog(log);
}

// File to file: the windows stay as they are and the settings are not written; startreadout sets
// the final status itself, on its errors too.
void ConvertWindow::replout() {
    Note.clear();
    std::unique_ptr<LogFile> log = OpenLog();
    Shape1 = 0;
    Label3 = kStatusReading;
    Refresh();
    const RuleList rules = BuildRules(log.get());
    startreadout(rules, log.get());
    CloseLog(log);
}

void ConvertWindow::Save() {
    Note.clear();
    // A CRLF is appended to the right window's text, so the saved file ends with a line break,
    // unlike replout's output.
    if (const platform::Status written = WriteWholeFile(Text5, Text6 + "\r\n"); written.ok()) {
        Finish(kStatusSaved);
    } else {
        Finish(written.error().message);
    }
}

// Other controls, None included, do nothing; the form passes defaultButton here when Enter is
// pressed in a path box.
void ConvertWindow::Press(Control button) {
    switch (button) {
        case Control::Command1: view(); break;
        case Control::Command2: repl(); break;
        case Control::Command3: replout(); break;
        case Control::Command4: repl2(); break;
        case Control::Command5: Save(); break;
        default: break;
    }
}

void ConvertWindow::OnMouseMove(Control control) {
    const std::string_view text = HoverText(control);
    if (!text.empty()) Label3 = text;
}

void ConvertWindow::OnCheckChanged(Control checkBox) {
    if (checkBox == Control::Check1) Label3 = Check1 ? kMatchCaseOn : kMatchCaseOff;
    if (checkBox == Control::Check2) Label3 = Check2 ? kLogOn : kLogOff;
}

// key is a character code, and Ctrl+A gives 1. Check boxes only show their state and never ask for
// a selection.
bool ConvertWindow::OnKeyPress(Control control, int key) {
    if (control == Control::Check1 || control == Control::Check2) {
        OnCheckChanged(control);
        return false;
    }
    return IsTextBox(control) && key == kCtrlA;
}

// Text1 makes Command1 (view) the default button, Text5 makes Command3 (file to file); other
// controls leave defaultButton unchanged.
bool ConvertWindow::OnGotFocus(Control control) {
    if (control == Control::Text1) {
        defaultButton = Control::Command1;
        return true;
    }
    if (control == Control::Text5) {
        defaultButton = Control::Command3;
        return true;
    }
    return false;
}

void ConvertWindow::OnLostFocus(Control control) {
    if (control == Control::Text1 || control == Control::Text5) defaultButton = Control::None;
}

void ConvertWindow::setall() {
    // A side that is too small is reset to a default size, not raised to its minimum: a width of
    // 2000 twips becomes 5640, a height of 4000 becomes 5745.
    if (geometry.width < 2200) geometry.width = 5640;
    if (geometry.height < 4600) geometry.height = 5745;
}

// Null when logging is off, when there is no log path, or when creating the file fails; the last
// two add a note and the command runs without a log.
std::unique_ptr<LogFile> ConvertWindow::OpenLog() {
    if (!Check2) return nullptr;
    if (files_.log.empty()) {
        AddNote("No home folder: no log is written");
        return nullptr;
    }
    platform::Result<std::unique_ptr<LogFile>> log = LogFile::Create(files_.log, Text1);
    if (!log.ok()) {
        AddNote(log.error().message);
        return nullptr;
    }
    return std::move(*log);
}

// The caller's pointer ends empty; on success the note names the log's path.
void ConvertWindow::CloseLog(std::unique_ptr<LogFile>& log) {
    if (!log) return;
    if (const platform::Status closed = log->Close(); closed.ok()) {
        AddNote("Log written to " + log->path().string());
    } else {
        AddNote(closed.error().message);
    }
    log.reset();
}

RuleList ConvertWindow::BuildRules(LogFile* log) {
    RuleList rules = getitem(SplitWindowLines(Text3), SplitWindowLines(Text4),
                             log ? &log->log() : nullptr);
    const std::vector<std::size_t> missing = rules.MissingReplacements();
    if (!missing.empty()) {
        AddNote("Search line " + std::to_string(missing.front() + 1) +
                (missing.size() > 1 ? " and " + std::to_string(missing.size() - 1) +
                                          " more have no replace line: what they find is removed."
                                    : " has no replace line: what it finds is removed."));
    }
    return rules;
}

std::string ConvertWindow::RunScan(std::string_view text, const RuleList& rules, LogFile* log) {
    // The steps are measured against Shape1Full, and the bar grows from where the caller left
    // Shape1, which each command sets to 0.
    const ProgressStep step = ComputeProgressStep(Shape1Full, CountChars(text));
    ScanTicks ticks;
    ticks.period = step.period;
    // Each tick adds one increment, shows whether the last position matched, and calls Refresh,
    // where the form can end the scan.
    ticks.onTick = [&](bool lastMatched) {
        Shape1 += step.increment;
        Label3 = lastMatched ? kStatusFound : kStatusSearching;
        Refresh();
    };
    Label3 = kStatusSearching;
    std::string result = ScanText(text, rules, Check1, log ? &log->log() : nullptr, &ticks);
    // Full at the end whatever the ticks added.
    Shape1 = Shape1Full;
    return result;
}

void ConvertWindow::startread(const RuleList& rules, LogFile* log) {
    Text6 = RunScan(Text2, rules, log);
}

void ConvertWindow::startread2(const RuleList& rules, LogFile* log) {
    // An empty right window is not scanned and gets "This is empty!" instead; repl2 still reports
    // the search finished.
    if (Text6.empty()) {
        Text6 = kRightWindowEmpty;
        return;
    }
    // Text6 is moved out first, so it is empty while the scan runs and is then replaced by the
    // result.
    const std::string text = std::exchange(Text6, std::string());
    Text6 = RunScan(text, rules, log);
}

void ConvertWindow::startreadout(const RuleList& rules, LogFile* log) {
    std::error_code ec;
    // Unlike view this checks only existence, so a path that exists but cannot be read ends with
    // the reader's error message.
    if (!std::filesystem::exists(Text1, ec)) {
        Finish(Text1 + std::string(kDoesNotExist));
        return;
    }
    const platform::Result<std::string> text = ReadWholeFile(Text1);
    if (!text.ok()) {
        Finish(text.error().message);
        return;
    }
    // The output ends as the input ends.
    const std::string result = RunScan(*text, rules, log);
    if (const platform::Status written = WriteWholeFile(Text5, result); !written.ok()) {
        Finish(written.error().message);
        return;
    }
    Finish(kStatusFinished);
}

void ConvertWindow::Finish(std::string_view status) {
    Beep();
    Label3 = status;
}

void ConvertWindow::AddNote(const std::string& note) {
    // Notes are joined by one space, in the order they were added.
    if (!Note.empty()) Note += " ";
    Note += note;
}

void ConvertWindow::Beep() {
    if (view_) view_->Beep();
}

void ConvertWindow::Refresh() {
    if (view_) view_->Refresh();
}

}  // namespace dalu
