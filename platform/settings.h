// A program's settings by section and key, kept between runs: in an INI file
// under the user's config folder on Linux ($XDG_CONFIG_HOME/ORGANISATION/
// APPLICATION.conf), in the registry on Windows.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/status.h"

namespace platform {

class Settings {
public:
    // The settings of one program, e.g. organisation "DALU", application
    // "daluconvert".
    Settings(std::string_view organisation, std::string_view application);
    // The settings in one INI file of the caller's (tests, portable setups).
    static Settings InFile(const std::filesystem::path& file);

    Settings(Settings&&) noexcept;
    Settings& operator=(Settings&&) noexcept;
    ~Settings();

    // A stored value, or `fallback` when the key is missing or, for a number,
    // holds no number.
    int ReadInt(std::string_view section, std::string_view key, int fallback) const;
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view fallback) const;

    void WriteInt(std::string_view section, std::string_view key, int value);
    void WriteText(std::string_view section, std::string_view key, std::string_view value);

    // Writes the values out; a failure names the file.
    Status Sync();

    // Where the values live (a file name, or a registry key).
    std::string Location() const;

private:
    struct Store;
    explicit Settings(std::unique_ptr<Store> store);

    std::unique_ptr<Store> store_;
};

}  // namespace platform
