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

// The usage error for an argument that getopt did not know. A file name that starts with "-"
// is read as options too, so the message says how to name one.
inline int UnknownOption(std::string_view program, const std::string& argument) {
    std::string message = "unknown option '" + argument + "'";
    if (argument.size() > 2 && argument[1] != '-') {
        message += " (a file whose name starts with '-' goes after '--': " +
                   std::string(program) + " [OPTION]... -- " + argument + ")";
    }
    return UsageError(program, message);
}

}  // namespace platform
