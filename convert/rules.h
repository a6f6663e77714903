// The rule list of convert: line i of the search text is replaced by line i of the replace
// text. A "?" in a search string stands for any one character; replacements are literal.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "convert/characters.h"
#include "platform/replacement_file.h"

namespace dalu {

// The lines of a window's text: split at each CR LF (or a bare LF, as editors on this host
// write). An empty text has no lines; a text that ends with a line break has an empty last
// line, as the window shows it.
std::vector<std::string> SplitWindowLines(std::string_view text);

// The lines of a file: like a window's, but the line break at the end of the file ends the
// last line rather than starting an empty one.
std::vector<std::string> SplitFileLines(std::string_view text);

// The log file "proc.log": one line per event, each ended by CR LF like every text file of
// the program. The words and spellings of its lines are fixed; people compare logs.
class RuleLog {
public:
    explicit RuleLog(std::ostream& out) : out_(out) {}

    template <typename... Parts>
    void Line(const Parts&... parts) {
        (Put(parts), ...);
        out_ << "\r\n";
    }

    bool Failed() const { return out_.fail(); }

private:
    template <typename T>
    void Put(const T& part) {
        static_assert(!std::is_same_v<T, Char>, "log characters through AppendChar");
        if constexpr (std::is_integral_v<T>) {
            out_ << std::to_string(part);
        } else {
            out_ << std::string_view(part);
        }
    }

    std::ostream& out_;
};

// The log's separator line.
inline constexpr std::string_view kLogRule = "----------------";

inline constexpr std::string_view kLogFileName = "proc.log";

// The log file of one command, created anew (an older log is replaced when the command ends;
// one that did not end leaves the older log). It starts with "Program Started" and the name of
// the input file.
class LogFile {
public:
    static platform::Result<std::unique_ptr<LogFile>> Create(const std::filesystem::path& path,
                                                             std::string_view inputName);

    RuleLog& log() { return log_; }
    const std::filesystem::path& path() const { return path_; }

    // Closes the file and puts it in its place; fails when some of the log could not be
    // written.
    platform::Status Close();

private:
    explicit LogFile(std::filesystem::path path);

    std::filesystem::path path_;
    std::optional<platform::ReplacementFile> replacement_;  // the new log until it is closed
    std::vector<char> buffer_;
    std::ofstream out_;
    RuleLog log_;
};

struct RuleList {
    std::vector<std::string> bef;          // the search lines, as typed
    std::vector<std::string> aft;          // the replace lines, as typed
    std::vector<std::vector<Char>> chars;  // the search lines as characters

    // The index of the last search line; -1 when there is none.
    long RuleCount() const { return static_cast<long>(bef.size()) - 1; }

    // The replacement of rule i: its replace line, or nothing when the replace text has
    // fewer lines than the search text.
    std::string_view Replacement(std::size_t i) const {
        return i < aft.size() ? std::string_view(aft[i]) : std::string_view();
    }

    // The non-empty search lines that have no replace line (0-based).
    std::vector<std::size_t> MissingReplacements() const;
};

// Builds the rule list from the search and replace lines and logs it when `log` is given.
RuleList getitem(std::vector<std::string> searchLines, std::vector<std::string> replaceLines,
                 RuleLog* log);

}  // namespace dalu
