// Finding the files that a name or a wildcard pattern names, as the old
// file dialogs and batch scripts wrote them: "*" and "?" in the last part of
// the path, the folders before it named in full.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/status.h"

namespace platform {

// Whether the last part of a path holds "*" or "?".
bool HasWildcard(const std::filesystem::path& pattern);

// The files that a pattern names, in the order of their names: the regular
// files (or links to them) of the pattern's folder whose names match the last
// part by fnmatch(3), where only "*" and "?" are special and a leading "." must
// be named (so that "*" leaves hidden files alone, as the shell does). A path
// without wildcards names itself when it is there and is not a folder; "-" (standard
// input) names itself. Nothing found is an empty list.
struct FoundFiles {
    std::vector<std::filesystem::path> paths;
    // Fails when the folder could not be read, or not to its end: `paths` then holds what was
    // found before, for the caller to report the error and go on with them.
    Status status;
};
FoundFiles FindFiles(const std::filesystem::path& pattern);

// The outputs of one run of several inputs, so that no input overwrites what an earlier one
// wrote, nor another input of the run: the first input to claim an output file keeps it, and
// the run's inputs are never anyone's output. Names are compared as the files they would be
// (absolute, normal, links followed); standard output ("-") is never claimed, since what is
// written there follows what came before.
class OutputClaims {
public:
    // Who holds an output already: an earlier input that writes it, or the input it is.
    struct Owner {
        std::filesystem::path input;
        bool isInput = false;
    };

    // Marks the inputs of the run: an output that names one of them would destroy it.
    void ProtectInputs(const std::vector<std::filesystem::path>& inputs);
    // Claims `output` for `input`; when it is held already, returns who holds it and claims
    // nothing.
    std::optional<Owner> Claim(const std::filesystem::path& output,
                               const std::filesystem::path& input);
    void Clear() { owners_.clear(); }

private:
    static std::filesystem::path Key(const std::filesystem::path& path);

    std::map<std::filesystem::path, Owner> owners_;
};

// The report of an input left out because its output is held already.
std::string NotConvertedClash(const std::filesystem::path& input,
                              const std::filesystem::path& output,
                              const OutputClaims::Owner& owner);

}  // namespace platform
