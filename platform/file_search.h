// Finding the files that a name or a wildcard pattern names, as the old
// file dialogs and batch scripts wrote them: "*" and "?" in the last part of
// the path, the folders before it named in full.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Whether the last part of a path holds "*" or "?".
bool HasWildcard(const std::filesystem::path& pattern);

// The files that a pattern names, in the order of their names: the regular
// files (or links to them) of the pattern's folder whose names match the last
// part by fnmatch(3), where only "*" and "?" are special and a leading "." must
// be named (so that "*" leaves hidden files alone, as the shell does). A path
// without wildcards names itself when it is there and is not a folder; "-" (standard
// input) names itself. Nothing found is an empty list; a folder that cannot be
// read sets `error` as well.
std::vector<std::filesystem::path> FindFiles(const std::filesystem::path& pattern,
                                             std::string& error);

// The outputs of one run of several inputs, so that no input overwrites what an earlier one
// wrote: the first input to claim an output file keeps it. Names are compared as the files they
// would be (absolute, normal, links followed); standard output ("-") is never claimed, since
// what is written there follows what came before.
class OutputClaims {
public:
    // Claims `output` for `input`; when an earlier input holds it already, returns that input
    // and claims nothing.
    std::optional<std::filesystem::path> Claim(const std::filesystem::path& output,
                                               const std::filesystem::path& input);
    void Clear() { owners_.clear(); }

private:
    std::map<std::filesystem::path, std::filesystem::path> owners_;
};

// The report of an input left out because its output is an earlier input's.
std::string NotConvertedClash(const std::filesystem::path& input,
                              const std::filesystem::path& output,
                              const std::filesystem::path& owner);

}  // namespace platform
