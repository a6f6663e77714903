// What the three command lines share: the GNU exit statuses and the usage
// error message.
#pragma once

#include <iostream>
#include <string>
#include <string_view>

namespace platform {

enum ExitStatus { kSuccess = 0, kFileError = 1, kUsageError = 2 };

// "PROGRAM: MESSAGE" and a hint at --help on stderr; returns kUsageError.
inline int UsageError(std::string_view program, const std::string& message) {
    std::cerr << program << ": " << message << "\n"
              << "Try '" << program << " --help' for more information.\n";
    return kUsageError;
}

}  // namespace platform
