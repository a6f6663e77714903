// The settings file "text.inf": the two paths, the rule texts and the window's place, kept
// between runs in the user's config folder. The layout is fixed, tags on lines of their
// own, every line ended by CR LF:
//
//   <XML>
//   <FROM>          the input path
//   <TO>            the output path
//   <FIND>          the search window's text (its own lines)
//   <REPLACE BY>    the replace window's text
//   <FL> <FT> <FW> <FH>   the window's left, top, width and height in twips, written
//                   " 120 " (a space before a non-negative number, one after every number)
//   </XML>
//
// each value between its opening and its closing tag.
#pragma once

#include "platform/file.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dalu {

inline constexpr std::string_view kSettingsFileName = "text.inf";
inline constexpr std::string_view kNotFound = "Not Found!";

// The window's place and size, in twips; each fits a 16-bit integer.
struct WindowGeometry {
    int left = 1440;
    int top = 1080;
    int width = 9600;
    int height = 7200;
    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

struct ConvertSettings {
    std::string from;       // the input path
    std::string to;         // the output path
    std::string find;       // the search window's text
    std::string replaceBy;  // the replace window's text
    WindowGeometry geometry;
    friend bool operator==(const ConvertSettings&, const ConvertSettings&) = default;
};

// What the window starts with when there are no settings: both paths at the root folder,
// and a rule that the first users needed, "<align" into "<p align".
ConvertSettings DefaultSettings();

// The value of the tag `titr` in the settings text `alltext`: the text between the line
// break after "<titr>" and the line break before "</titr>"; kNotFound when either tag is
// missing.
std::string xmlitem(std::string_view titr, std::string_view alltext);

// The settings in a settings text; a missing tag, or a position that is not a 16-bit
// number, keeps its default, and its name is added to `notUnderstood` when given.
ConvertSettings ParseSettings(std::string_view alltext,
                              std::vector<std::string>* notUnderstood = nullptr);

// The settings text in the file's layout.
std::string FormatSettings(const ConvertSettings& settings);

// Reads a settings file. Nothing, and no failure, when the file does not exist; a failure when
// it cannot be read. A file that is not a whole settings file gives what could be read, the
// defaults for the rest, and one line for the user in `warning`.
platform::Result<std::optional<ConvertSettings>> ReadSettingsFile(
    const std::filesystem::path& path, std::string* warning = nullptr);

// Writes a settings file: a new file beside it, then renamed over it, so that a failed
// write leaves the old settings whole. Creates the folder when it is missing.
platform::Status WriteSettingsFile(const std::filesystem::path& path,
                                   const ConvertSettings& settings);

using platform::ReadWholeFile;
using platform::WriteWholeFile;

}  // namespace dalu
