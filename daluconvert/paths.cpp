/*
 * Turns typed names into paths and output patterns into names by string work on "/" alone, never
 * touching the file system. ResolvePath and ResolveScriptPath take the same steps: an absolute
 * name passes through, a leading "../" is cut and the rest joined to the folder's parent from
 * ParentOf, and any other name is joined to the folder. FormOutputName splits the pattern's last
 * part at its first "*".
 */
#include "daluconvert/paths.h"

namespace dalu {

namespace {

constexpr std::string_view kParent = "../";

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

// The folder of a path: the part before its last "/", all of it when it has
// none. The folder of "/a" is "", the root.
std::string_view FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(0, slash);
}

// A folder's parent with its trailing "/": "/home/u/in" gives "/home/u/".
// Nothing when the folder has no "/" to cut at.
bool ParentOf(std::string_view folder, std::string& parent) {
    const std::size_t slash = folder.rfind('/');
    if (slash == std::string_view::npos) return false;
    parent = std::string(folder.substr(0, slash + 1));
    return true;
}

std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

// Whether `path` ends with the whole parts `tail`: "a/b.txt" ends with
// "b.txt" and with "a/b.txt" but not with "txt" nor ".txt".
bool EndsWithParts(std::string_view path, std::string_view tail) {
    if (tail.empty()) return true;
    // The suffix is checked first, then the part boundary: tail "b.txt" in "a/b.txt" passes
    // because the byte before it is "/", while "txt" fails on the ".".
    if (tail.size() > path.size() || path.substr(path.size() - tail.size()) != tail) return false;
    if (tail.size() == path.size() || tail.front() == '/') return true;
    return path[path.size() - tail.size() - 1] == '/';
}

}  // namespace

std::string ResolvePath(std::string_view typed, std::string_view remembered) {
    if (remembered.empty()) return std::string(typed);
    // This is checked before the absolute case, and an empty typed name ends with any path's
    // parts, so it yields the remembered path. With remembered "/home/u/in/a.txt", typed "a.txt"
    // gives the remembered path, and "../b.txt" takes folder "/home/u/in" and parent "/home/u/",
    // giving "/home/u/b.txt".
    if (EndsWithParts(remembered, typed)) return std::string(remembered);
    if (IsAbsolute(typed)) return std::string(typed);
    const std::string_view folder = FolderOf(remembered);
    std::string parent;
    if (typed.substr(0, kParent.size()) == kParent && ParentOf(folder, parent)) {
        return parent + std::string(typed.substr(kParent.size()));
    }
    return Join(folder, typed);
}

std::string ResolveScriptPath(std::string_view field, std::string_view currentFolder) {
    if (IsAbsolute(field) || currentFolder.empty()) return std::string(field);
    std::string parent;
    if (field.substr(0, kParent.size()) == kParent && ParentOf(currentFolder, parent)) {
        return parent + std::string(field.substr(kParent.size()));
    }
    // Joining to the root would give "//x"; a "../x" under "/" was already made "/x" by ParentOf.
    if (currentFolder == "/") return "/" + std::string(field);
    return Join(currentFolder, field);
}

std::string FormOutputName(std::string_view found, std::string_view pattern) {
    const std::size_t slash = pattern.rfind('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view folder = pattern.substr(0, nameStart);  // with its "/"
    const std::string_view name = pattern.substr(nameStart);
    const std::size_t star = name.find('*');
    if (star == std::string_view::npos) return std::string(pattern);

    const std::string_view head = name.substr(0, star);
    const std::string_view tail = name.substr(star + 1);
    const std::size_t foundDot = found.rfind('.');
    // The extension runs from the last "." and the base up to the first: "a.b.c" has base "a" and
    // extension ".c". A name without "." has an empty extension and is its own base.
    const std::string_view foundExtension =
        foundDot == std::string_view::npos ? std::string_view() : found.substr(foundDot);
    const std::string_view base = found.substr(0, found.find('.'));

    std::string output(folder);
    output += head;
    if (tail.empty()) {
        output += found;
    } else if (tail.front() == '.') {
        output += base;
        if (name.find(".*") != std::string_view::npos) {
            output += foundExtension;
        } else {
            output += name.substr(name.rfind('.'));
        }
    } else {
        output += base;
        // With found "LETTER.TXT" and pattern "out/x*_v.*", head is "x", tail is "_v.*", and the
        // output is "out/xLETTER_v.TXT".
        for (std::size_t i = 0; i < tail.size(); ++i) {
            if (tail.substr(i, 2) == ".*") {
                output += foundExtension;
                // This also steps past the "*" of ".*".
                ++i;
            } else {
                output += tail[i];
            }
        }
    }
    return output;
}

}  // namespace dalu
