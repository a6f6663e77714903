#include "platform/user_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

std::optional<std::filesystem::path> HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return std::filesystem::path(found->pw_dir);
    }
    return std::nullopt;
}

// $variable when it holds an absolute path (the rules ignore a relative one), else the
// fallback under the home folder.
std::optional<std::filesystem::path> BaseFolder(const char* variable, const char* fallback,
                                                std::string_view program, std::string& error) {
    std::filesystem::path base;
    if (const char* value = std::getenv(variable); value && *value == '/') {
        base = value;
    } else if (const auto home = HomeFolder()) {
        base = *home / fallback;
    } else {
        error = std::string("cannot find the home folder: set HOME or ") + variable;
        return std::nullopt;
    }
    return base / program;
}

}  // namespace

std::optional<std::filesystem::path> UserConfigFolder(std::string_view program,
                                                      std::string& error) {
    return BaseFolder("XDG_CONFIG_HOME", ".config", program, error);
}

std::optional<std::filesystem::path> UserDataFolder(std::string_view program, std::string& error) {
    return BaseFolder("XDG_DATA_HOME", ".local/share", program, error);
}

bool MakeFolders(const std::filesystem::path& folder, std::string& error) {
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        if (::mkdir(partial.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = "cannot create the folder '" + partial.string() + "': " + std::strerror(errno);
        return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "cannot create the folder '" + folder.string() + "': " + std::strerror(ENOTDIR);
        return false;
    }
    return true;
}

}  // namespace platform
