/*
 * Splits window and file texts into lines, builds the rule list with each search line decoded into
 * characters, and writes one command's log file. LogFile::Create makes the log's folder, opens a
 * replacement file beside the log's place and writes the two opening lines. Close flushes the file
 * and commits the replacement. So Create must come before any line is logged, and Close after the
 * last one.
 */
#include "convert/rules.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/user_folders.h"

namespace dalu {

std::vector<std::string> SplitWindowLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (;;) {
        // "a\r\nb\n" gives "a", "b" and a final empty line: the last search finds no LF and takes
        // the empty rest.
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            return lines;
        }
        std::size_t stop = lf;
        // The check stop > start keeps an empty line from looking before its own start. A CR
        // anywhere but before an LF stays in the line.
        if (stop > start && text[stop - 1] == '\r') --stop;
        lines.emplace_back(text.substr(start, stop - start));
        start = lf + 1;
    }
}

std::vector<std::string> SplitFileLines(std::string_view text) {
    // Dropping the final break first means "a\r\n" gives only "a" rather than "a" and an empty
    // line.
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // A file holding one line break holds one empty line.
        if (text.empty()) return {std::string()};
    }
    return SplitWindowLines(text);
}

std::vector<std::size_t> RuleList::MissingReplacements() const {
    std::vector<std::size_t> missing;
    // Only indices past the end of aft can lack a replacement. An empty search line is no rule, so
    // it needs none.
    for (std::size_t i = aft.size(); i < bef.size(); ++i) {
        if (!bef[i].empty()) missing.push_back(i);
    }
    return missing;
}

RuleList getitem(std::vector<std::string> searchLines, std::vector<std::string> replaceLines,
                 RuleLog* log) {
    RuleList rules;
    rules.bef = std::move(searchLines);
    rules.aft = std::move(replaceLines);
    rules.chars.reserve(rules.bef.size());
    // chars[i] belongs to bef[i], so the rule numbers the scans return index bef and aft directly.
    for (const std::string& line : rules.bef) rules.chars.push_back(DecodeText(line));

    if (log) {
        log->Line("Getting Items...");
        log->Line(kLogRule);
        for (std::size_t i = 0; i < rules.bef.size(); ++i) {
            log->Line("  bef(", i, ")=", rules.bef[i]);
        }
        log->Line(kLogRule);
        for (std::size_t i = 0; i < rules.aft.size(); ++i) {
            log->Line("  aft(", i, ")=", rules.aft[i]);
        }
        log->Line(kLogRule);
    }
    return rules;
}

LogFile::LogFile(std::filesystem::path path)
    : path_(std::move(path)), buffer_(1 << 16), log_(out_) {
    // The 64 KiB buffer is offered to the stream before the file is opened. log_ writes into out_,
    // which is declared, and so built, before it.
    out_.rdbuf()->pubsetbuf(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

platform::Result<std::unique_ptr<LogFile>> LogFile::Create(const std::filesystem::path& path,
                                                           std::string_view inputName) {
    if (path.has_parent_path()) {
        if (platform::Status made = platform::MakeFolders(path.parent_path()); !made.ok()) {
            return made.error();
        }
    }
    std::unique_ptr<LogFile> file(new LogFile(path));
    // The log is written beside its place and renamed into it when the command ends, so that
    // two runs at once never splice their lines: the last to end wins, whole.
    platform::Result<platform::ReplacementFile> replacement =
        platform::ReplacementFile::Create(path);
    if (!replacement.ok()) return replacement.error();
    file->replacement_.emplace(std::move(*replacement));
    // Clearing errno first makes an open that sets no error code report EIO rather than a stale
    // code.
    errno = 0;
    file->out_.open(file->replacement_->path(), std::ios::binary | std::ios::trunc);
    if (!file->out_.is_open()) {
        return platform::Error{"cannot create the log '" + path.string() + "': " +
                               std::strerror(errno ? errno : EIO)};
    }
    file->log_.Line("Program Started");
    file->log_.Line("File [", inputName, "] opened!");
    return file;
}

platform::Status LogFile::Close() {
    errno = 0;
    out_.close();
    // A failure here covers any earlier write as well as the flush on close. The replacement is
    // dropped uncommitted, so the older log stays.
    if (out_.fail()) {
        platform::Error error{"cannot write the log '" + path_.string() + "': " +
                              std::strerror(errno ? errno : EIO)};
        replacement_.reset();
        return error;
    }
    // Nothing to commit, as after an earlier failed Close.
    if (!replacement_) return {};
    return replacement_->Commit();
}

}  // namespace dalu
