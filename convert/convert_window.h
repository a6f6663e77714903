// The convert window without its widgets: the texts of its six text boxes, its two check
// boxes, the status line and the progress bar, and one method per user action. The widgets
// bind their controls to these fields and forward their events.
//
//   Text1  input path          Text2  left window (input text)   Text3  search window
//   Text5  output path         Text6  right window (output)      Text4  replace window
//   Check1 "M": match case     Check2 "G": log into proc.log
//   Command1 ">>" view   Command2 ">" left to right   Command3 ">>" input file to output file
//   Command4 ">" right window onto itself   Command5 ">" save the right window
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "convert/rules.h"
#include "convert/settings_file.h"

namespace dalu {

enum class Control {
    None,
    Text1, Text2, Text3, Text4, Text5, Text6,
    Check1, Check2,
    Command1, Command2, Command3, Command4, Command5,
};

// Status line texts.
inline constexpr std::string_view kStatusStarting = "Starting ...";
inline constexpr std::string_view kStatusReading = "Reading file...";
inline constexpr std::string_view kStatusSearching = "Searching strings...";
inline constexpr std::string_view kStatusFound = "Found a string, please wait...";
inline constexpr std::string_view kStatusFinished = "Finished search";
inline constexpr std::string_view kStatusSaved = "Contents of right window saved into output file.";
inline constexpr std::string_view kRightWindowEmpty = "This is empty!";
inline constexpr std::string_view kNoFile = "No File";
inline constexpr std::string_view kDoesNotExist = " doesn't exist.";
inline constexpr std::string_view kMatchCaseOn = "Search strings Must be in same case!";
inline constexpr std::string_view kMatchCaseOff = "Search strings can be in deferent cases!";
inline constexpr std::string_view kLogOn = "LOG all works in <proc.log>!";
inline constexpr std::string_view kLogOff = "Don't log anything - Do speed!";
// The note for a viewed file that is not UTF-8: a window shows such bytes as marks, so it
// keeps the file's bytes for the commands and does not let them be edited.
inline constexpr std::string_view kNotUtf8 =
    "The file is not UTF-8: bytes that are not UTF-8 show as \uFFFD; they are kept as they "
    "are, and the left window is read-only while it holds them.";

// The status line's text while the mouse pointer is over a control; empty for the others.
std::string_view HoverText(Control control);

// The progress bar's steps for a text: the bar's full width divided by the text's length,
// multiplied by 10 until its whole part is not 0 (k times); the bar grows by that whole
// part at every position that is a multiple of 10^k. An empty text, or a bar of no width,
// has no steps.
struct ProgressStep {
    std::uint64_t period = 0;
    int increment = 0;
};
ProgressStep ComputeProgressStep(int fullWidth, std::uint64_t textLength);

// What the window does for the model while a command runs.
class FormView {
public:
    virtual ~FormView() = default;
    virtual void Beep() {}
    // Draws the status line and the progress bar again.
    virtual void Refresh() {}
};

class ConvertWindow {
public:
    struct Files {
        // Empty when there is no home folder: nothing is then read or written there.
        std::filesystem::path settings;  // text.inf in the user's config folder
        std::filesystem::path log;       // proc.log in the user's data folder
    };

    explicit ConvertWindow(Files files, FormView* view = nullptr);

    // The contents of the controls. Before Load they hold what the window shows at first.
    std::string Text1, Text2 = "Select a file...\r\n", Text3 = "<align\r\n", Text4 = "<ALIGN\r\n";
    std::string Text5, Text6;
    bool Check1 = false;  // match case
    bool Check2 = false;  // log
    std::string Label3 = std::string(kStatusStarting);  // the status line
    std::string Frame1 = "File Name";                    // the caption over the left window
    int Shape1 = 0;             // the progress bar's width
    int Shape1Full = 4000;      // its full width; the window sets it from its layout
    WindowGeometry geometry;    // the window's place and size, in twips
    Control defaultButton = Control::None;
    // A remark for the user beside the status line: where the log went, rule lines without
    // a replace line, settings or log files that could not be read or written. Empty when
    // there is nothing to say; each command sets it anew.
    std::string Note;

    const Files& files() const { return files_; }

    // The window opens: progress and status cleared, the settings read.
    void Load();
    // The window closes: the settings written. False when they could not be.
    bool Unload();

    // Reads the settings file into the controls; its defaults when it or a tag is missing.
    void getinf();
    // Writes the controls into the settings file. False (with Note set) when it could not.
    bool savepos();

    // Command1: the input file into the left window; a file that is not UTF-8 is noted.
    void view();
    // Command2: the rules over the left window into the right window.
    void repl();
    // Command4: the rules over the right window, in place.
    void repl2();
    // Command3: the rules over the input file into the output file.
    void replout();
    // Command5: the right window into the output file.
    void Save();
    // The command of a button (the default button when Enter is pressed).
    void Press(Control button);

    void OnMouseMove(Control control);
    // After a check box changed, by a click or a key: its state in the status line.
    void OnCheckChanged(Control checkBox);
    // A key in a control; true when the control's whole text should be selected (Ctrl+A).
    bool OnKeyPress(Control control, int key);
    // Focus on a path box selects its text (true) and makes its command the default one.
    bool OnGotFocus(Control control);
    void OnLostFocus(Control control);
    // After a size change: a window smaller than the controls need takes its smallest size.
    void setall();

private:
    // A command's log, when Check2 is ticked.
    std::unique_ptr<LogFile> OpenLog();
    void CloseLog(std::unique_ptr<LogFile>& log);
    RuleList BuildRules(LogFile* log);
    std::string RunScan(std::string_view text, const RuleList& rules, LogFile* log);
    void startread(const RuleList& rules, LogFile* log);
    void startread2(const RuleList& rules, LogFile* log);
    void startreadout(const RuleList& rules, LogFile* log);
    void Finish(std::string_view status);
    void AddNote(const std::string& note);
    void Beep();
    void Refresh();

    Files files_;
    FormView* view_;
};

}  // namespace dalu
