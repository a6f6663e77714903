/*
 * Reads and writes the settings text and file. ParseSettings starts from DefaultSettings and
 * overwrites each field whose tag xmlitem finds; positions also have to pass ParseTwips.
 * FormatSettings writes the same tags in a fixed order, each on CR LF lines, so that xmlitem reads
 * every value back unchanged. ReadSettingsFile puts reading the file and parsing together and
 * gathers every problem into one warning. WriteSettingsFile makes the folder first, then writes
 * the whole text.
 */
#include "convert/settings_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "platform/file.h"
#include "platform/user_folders.h"

namespace dalu {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Skips the line break at `pos` (CR LF, or a bare LF in a file edited by hand).
std::size_t SkipLineBreak(std::string_view text, std::size_t pos) {
    if (text.substr(pos, 2) == kCrLf) return pos + 2;
    if (text.substr(pos, 1) == "\n") return pos + 1;
    // No line break here: the position stays, so a value written on the tag's own line still
    // starts right after the tag.
    return pos;
}

// A position as the file writes it, " 120 " or "-35 ", read back as a 16-bit number.
std::optional<int> ParseTwips(std::string_view value) {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    int number = 0;
    // The end check turns away trailing text, so "12x" fails; a leading '+' is not accepted by
    // from_chars either.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    // Out of range counts as unreadable, so 40000 leaves the field at its default.
    if (number < -32768 || number > 32767) return std::nullopt;
    return number;
}

std::string FormatTwips(int value) {
    // 120 gives " 120 " and -35 gives "-35 "; ParseTwips trims both spaces again.
    return (value >= 0 ? " " : "") + std::to_string(value) + " ";
}

}  // namespace

ConvertSettings DefaultSettings() {
    ConvertSettings settings;
    settings.from = "/";
    settings.to = "/";
    settings.find = "<align";
    settings.replaceBy = "<p align";
    return settings;
}

std::string xmlitem(std::string_view titr, std::string_view alltext) {
    const std::string open = "<" + std::string(titr) + ">";
    const std::string close = "</" + std::string(titr) + ">";
    const std::size_t tag = alltext.find(open);
    if (tag == std::string_view::npos) return std::string(kNotFound);
    // Only one line break after the opening tag is skipped; further blank lines belong to the
    // value.
    const std::size_t start = SkipLineBreak(alltext, tag + open.size());
    // The closing tag stands on a line of its own, after the value.
    std::size_t stop = alltext.find(close, start);
    if (stop == std::string_view::npos) return std::string(kNotFound);
    // Drops the line break before the closing tag, LF first and then the CR before it.
    if (stop > 0 && alltext[stop - 1] == '\n') --stop;
    if (stop > 0 && alltext[stop - 1] == '\r') --stop;
    // With "<FIND>\r\n</FIND>", start is 8 and the close is at 8; stepping back over LF and CR
    // gives a stop of 6, below start, so the value is empty.
    if (stop < start) return std::string();  // an empty value: one line break serves both
    return std::string(alltext.substr(start, stop - start));
}

ConvertSettings ParseSettings(std::string_view alltext, std::vector<std::string>* notUnderstood) {
    ConvertSettings settings = DefaultSettings();
    auto missing = [&](std::string_view tag) {
        if (notUnderstood) notUnderstood->emplace_back(tag);
    };
    auto text = [&](std::string_view tag, std::string& field) {
        std::string value = xmlitem(tag, alltext);
        // A value that is literally kNotFound cannot be told from a missing tag and keeps the
        // default.
        if (value != kNotFound) {
            field = std::move(value);
        } else {
            missing(tag);
        }
    };
    auto twips = [&](std::string_view tag, int& field) {
        // A missing tag gives kNotFound, which ParseTwips rejects, so both cases are reported the
        // same way.
        if (const auto value = ParseTwips(xmlitem(tag, alltext))) {
            field = *value;
        } else {
            missing(tag);
        }
    };
    // Each tag is searched in the whole text, so the order of the tags in the file does not matter
    // for reading.
    text("FROM", settings.from);
    text("TO", settings.to);
    text("FIND", settings.find);
    text("REPLACE BY", settings.replaceBy);
    twips("FL", settings.geometry.left);
    twips("FT", settings.geometry.top);
    twips("FW", settings.geometry.width);
    twips("FH", settings.geometry.height);
    return settings;
}

std::string FormatSettings(const ConvertSettings& settings) {
    std::string out;
    auto line = [&](std::string_view text) {
        out += text;
        out += kCrLf;
    };
    auto item = [&](std::string_view tag, std::string_view value) {
        line("<" + std::string(tag) + ">");
        line(value);
        line("</" + std::string(tag) + ">");
    };
    line("<XML>");
    item("FROM", settings.from);
    item("TO", settings.to);
    item("FIND", settings.find);
    item("REPLACE BY", settings.replaceBy);
    item("FL", FormatTwips(settings.geometry.left));
    item("FT", FormatTwips(settings.geometry.top));
    item("FW", FormatTwips(settings.geometry.width));
    item("FH", FormatTwips(settings.geometry.height));
    line("</XML>");
    return out;
}

platform::Result<std::optional<ConvertSettings>> ReadSettingsFile(
    const std::filesystem::path& path, std::string* warning) {
    if (warning) warning->clear();
    std::error_code ec;
    // If the existence check itself fails, ec is set and the file is treated as absent.
    if (!std::filesystem::exists(path, ec)) return std::optional<ConvertSettings>();
    const platform::Result<std::string> text = ReadWholeFile(path);
    if (!text.ok()) return text.error();
    // A file that is not one (other bytes, or cut short) is said so once; what could be read
    // is kept, the rest has its default.
    const bool framed = text->find("<XML>") != std::string::npos &&
                        text->find("</XML>") != std::string::npos;
    std::vector<std::string> notUnderstood;
    ConvertSettings settings = ParseSettings(*text, &notUnderstood);
    if (warning && (!framed || !notUnderstood.empty())) {
        std::string tags;
        // Joins the names with ", ", for example "FL, FH".
        for (const std::string& tag : notUnderstood) tags += (tags.empty() ? "" : ", ") + tag;
        *warning = "'" + path.string() + "' is not a whole settings file (" +
                   (framed ? "not understood: " + tags : std::string("no <XML> ... </XML>")) +
                   "); the defaults are used for the rest";
    }
    return std::optional<ConvertSettings>(std::move(settings));
}

platform::Status WriteSettingsFile(const std::filesystem::path& path,
                                   const ConvertSettings& settings) {
    // A bare file name has no parent, so the current folder is the one made.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (platform::Status made = platform::MakeFolders(folder); !made.ok()) return made;
    // The whole file or the old one: a new file beside the settings, renamed over them once
    // it is complete.
    return WriteWholeFile(path, FormatSettings(settings));
}

}  // namespace dalu
