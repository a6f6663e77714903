// Finding the files that a name or a wildcard pattern names, as the old
// file dialogs and batch scripts wrote them: "*" and "?" in the last part of
// the path, the folders before it named in full.
#pragma once

#include <filesystem>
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

}  // namespace platform
