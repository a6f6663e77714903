/*
 * Works on paths as text split at "/". ResolveTypedName joins a typed name to the folder of the
 * path a box kept, going up one folder for each leading "../". HalvoOutputName fills a "*" pattern
 * from an input's file name or extension.
 */
#include "halvocon/paths.h"

namespace dalu {

namespace {

constexpr std::string_view kParent = "../";

// The part before the last "/"; "." for a name without one.
std::string_view FolderOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view(".") : path.substr(0, slash);
}

// The part after the last "/".
std::string_view NameOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

ResolvedName ResolveTypedName(std::string_view typed, std::string_view kept) {
    if (typed == kept) return {std::string(kept), std::string(typed)};
    if (!typed.empty() && typed.front() == '/') return {std::string(typed), std::string(typed)};

    std::string folder(FolderOf(kept));
    // Any "../" sends the name here, but only leading ones are stripped: "a/../b" keeps its "../",
    // and the box shows "b".
    if (typed.find(kParent) != std::string_view::npos) {
        while (typed.substr(0, kParent.size()) == kParent) {
            typed.remove_prefix(kParent.size());
            // Up one folder, as long as the folder has one above it.
            const std::size_t slash = folder.rfind('/');
            // The "../" is taken off before this check, so the first one past the top is dropped
            // and any further ones stay. With kept "/a/b/c.zar", both "../../x.htm" and
            // "../../../x.htm" give "/x.htm".
            if (slash == std::string::npos) break;
            folder.erase(slash);
        }
        return {folder + "/" + std::string(typed), std::string(NameOf(typed))};
    }
    return {folder + "/" + std::string(typed), std::string(typed)};
}

std::string HalvoOutputName(std::string_view input, std::string_view output) {
    if (output.find('*') == std::string_view::npos) return std::string(output);
    const std::string_view name = NameOf(input);

    if (output.find("*.*") != std::string_view::npos) {
        const std::size_t slash = output.rfind('/');
        const std::string_view folder =
            slash == std::string_view::npos ? std::string_view() : output.substr(0, slash + 1);
        return std::string(folder) + std::string(name);
    }
    if (const std::size_t star = output.find("*."); star != std::string_view::npos) {
        return std::string(output.substr(0, star)) + std::string(name.substr(0, name.find('.'))) +
               std::string(output.substr(output.rfind('.')));
    }
    // "web/page.*" with "letter.zar" gives "web/page.zar", and with "letter" it gives just
    // "web/page".
    if (output.find(".*") != std::string_view::npos) {
        std::string result(output.substr(0, output.rfind('.')));
        const std::size_t dot = name.rfind('.');
        if (dot != std::string_view::npos) result += name.substr(dot);
        return result;
    }
    return std::string(output);
}

}  // namespace dalu
