#include "platform/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace platform {

namespace {

// $HOME when it names a folder that is there. A home that is unset or gone (a service account
// whose home is /nonexistent, a job started without one) is no place to create folders in, so
// there is then no home folder at all.
std::optional<std::filesystem::path> HomeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || *home != '/') return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_directory(home, ec)) return std::nullopt;
    return std::filesystem::path(home);
}

// $variable when it holds an absolute path (the rules ignore a relative one), else the
// fallback under the home folder.
Result<std::filesystem::path> BaseFolder(const char* variable, const char* fallback,
                                         std::string_view program) {
    std::filesystem::path base;
    if (const char* value = std::getenv(variable); value && *value == '/') {
        base = value;
    } else if (const auto home = HomeFolder()) {
        base = *home / fallback;
    } else {
        return Error{std::string("no home folder (HOME is unset or names no folder) and no ") +
                     variable};
    }
    return base / program;
}

}  // namespace

Result<std::filesystem::path> UserConfigFolder(std::string_view program) {
    return BaseFolder("XDG_CONFIG_HOME", ".config", program);
}

Result<std::filesystem::path> UserDataFolder(std::string_view program) {
    return BaseFolder("XDG_DATA_HOME", ".local/share", program);
}

Status MakeFolders(const std::filesystem::path& folder) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        return Error{"cannot create the folder '" + partial.string() + "': " +
                     std::strerror(errno)};
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        return Error{"cannot create the folder '" + folder.string() + "': " +
                     std::strerror(ENOTDIR)};
    }
    return {};
}

}  // namespace platform
