/*
 * Turns a file name or a pattern into the sorted list of files it names, and keeps track of which
 * output paths a run has handed out. FindFiles returns a path without wildcards as it stands when
 * it exists; otherwise it scans the pattern's folder with fnmatch after escaping brackets and
 * backslashes, and returns what it found even when reading the folder fails. OutputClaims keys
 * every path by its absolute, normalized, link-resolved form in one map, so ProtectInputs must run
 * before the first Claim for inputs to hold their own names. NotConvertedClash words the refusal
 * from the Owner that Claim returns.
 */
#include "platform/file_search.h"

#include <fnmatch.h>

#include <algorithm>
#include <system_error>

namespace platform {

namespace {

// fnmatch(3) also reads "[...]" and "\\"; the old search knew only "*" and "?",
// so a file named "a[1].txt" is found by its own name.
std::string EscapeAllButStarAndQuestionMark(const std::string& name) {
    std::string escaped;
    for (char c : name) {
        if (c == '[' || c == ']' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

bool HasWildcard(const std::filesystem::path& pattern) {
    const std::string name = pattern.filename().string();
    return name.find_first_of("*?") != std::string::npos;
}

FoundFiles FindFiles(const std::filesystem::path& pattern) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // "-" is returned at once, without asking the file system about it.
    if (pattern == "-") return {{pattern}, {}};
    if (!HasWildcard(pattern)) {
        // A failed check counts as absent, so a name that cannot be examined gives an empty list
        // and no error.
        if (std::filesystem::exists(pattern, ec) && !std::filesystem::is_directory(pattern, ec)) {
            found.push_back(pattern);
        }
        return {std::move(found), {}};
    }

    const std::filesystem::path folder = pattern.parent_path();
    const std::string name = EscapeAllButStarAndQuestionMark(pattern.filename().string());
    // A pattern like "*.txt" has an empty parent, so "." is scanned, but `folder / entryName`
    // below keeps the results as plain names like "a.txt".
    std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, ec);
    if (ec) {
        // A missing folder is like no match at all: an empty list, no error.
        if (ec == std::errc::no_such_file_or_directory) return {std::move(found), {}};
        return {std::move(found), Error{"cannot read the folder '" +
                             (folder.empty() ? "." : folder.string()) + "': " + ec.message()}};
    }
    for (; entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const std::string entryName = entries->path().filename().string();
        // FNM_PERIOD makes a leading "." match only a literal ".", so ".hidden" is left out by "*"
        // and found by ".*".
        if (::fnmatch(name.c_str(), entryName.c_str(), FNM_PERIOD) == 0) {
            std::error_code typeError;
            // These checks follow links, so a link to a folder is dropped and a broken link
            // (exists false) is dropped too; an entry whose type cannot be read counts as not
            // there.
            if (!entries->is_directory(typeError) && entries->exists(typeError)) {
                found.push_back(folder / entryName);
            }
        }
    }
    std::sort(found.begin(), found.end());
    // A failed step of the scan set `ec`; the entries matched before it are kept, sorted,
    // alongside the error.
    if (ec) {
        return {std::move(found),
                Error{"cannot read the folder '" + folder.string() + "': " + ec.message()}};
    }
    return {std::move(found), {}};
}

std::filesystem::path OutputClaims::Key(const std::filesystem::path& path) {
    std::error_code ec;
    // lexically_normal removes "." and ".." by the text alone, and weakly_canonical then follows
    // links in the part that exists; for instance "out/../a.txt" and "./a.txt" give one key. When
    // link resolution fails, the normalized absolute path is used.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec).lexically_normal();
    std::filesystem::path key = std::filesystem::weakly_canonical(absolute, ec);
    return ec ? absolute : key;
}

void OutputClaims::ProtectInputs(const std::vector<std::filesystem::path>& inputs) {
    for (const std::filesystem::path& input : inputs) {
        // try_emplace keeps the first entry, so an input listed twice stays one protected key.
        if (input != "-") owners_.try_emplace(Key(input), Owner{input, true});
    }
}

std::optional<OutputClaims::Owner> OutputClaims::Claim(const std::filesystem::path& output,
                                                       const std::filesystem::path& input) {
    if (output == "-") return std::nullopt;
    // Only an unseen key is claimed; a second claim of the same file, even from the same input,
    // returns the earlier owner.
    const auto [at, claimed] = owners_.try_emplace(Key(output), Owner{input, false});
    if (claimed) return std::nullopt;
    return at->second;
}

std::string NotConvertedClash(const std::filesystem::path& input,
                              const std::filesystem::path& output,
                              const OutputClaims::Owner& owner) {
    if (owner.isInput) {
        return "'" + input.string() + "' not converted: its output '" + output.string() +
               "' is the input '" + owner.input.string() + "' of this run";
    }
    return "'" + input.string() + "' not converted: its output '" + output.string() +
           "' would overwrite the output of '" + owner.input.string() + "'";
}

}  // namespace platform
