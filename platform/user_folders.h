// The user's own folders for a program's files, as the XDG base directory rules place them:
// settings under $XDG_CONFIG_HOME (by default ~/.config), data such as logs under
// $XDG_DATA_HOME (by default ~/.local/share), each in a subfolder named after the program.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/status.h"

namespace platform {

// The program's settings folder, e.g. ~/.config/convert. None (an error) when the variable is
// not set to an absolute path and $HOME does not name a folder that exists: then nothing is to
// be read or written there. The folder is not created.
Result<std::filesystem::path> UserConfigFolder(std::string_view program);

// The program's data folder, e.g. ~/.local/share/convert; not created either.
Result<std::filesystem::path> UserDataFolder(std::string_view program);

// Creates a folder and any missing parents; the new ones are open to the user alone.
Status MakeFolders(const std::filesystem::path& folder);

}  // namespace platform
