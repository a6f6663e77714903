// convert: applies a list of find-and-replace rules to a text.
#include <getopt.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/convert_window.h"
#include "convert/rules.h"
#include "convert/scan.h"
#include "convert/settings_file.h"
#include "platform/command_line.h"
#include "platform/file.h"
#include "platform/user_folders.h"

#ifndef DALU_VERSION
// When the build gives no version, --version prints "dalu-convert 0".
#define DALU_VERSION "0"
#endif

namespace {

using namespace dalu;

// The program is installed as dalu-convert, so that it never shadows another package's convert;
// its settings and log keep the folder the convert window uses.
constexpr const char* kProgram = "dalu-convert";
// Names both the settings folder under the user's config folder and the log folder under the
// user's data folder.
constexpr const char* kUserFolder = "convert";

using platform::kFileError;
using platform::kSuccess;
using platform::kUsageError;

void PrintUsage(std::ostream& out) {
    out << "Usage: " << kProgram << " [OPTION]... [INPUT [OUTPUT]]\n"
        << "Apply a list of find-and-replace rules to INPUT and write the result to OUTPUT\n"
        << "(standard input and output when not named, or named -).\n"
        << "\n"
        << "Line i of the search file is replaced by line i of the replace file. At every\n"
        << "position the shortest search string that matches there wins, and among equally\n"
        << "long ones the rule that comes first. A ? in a search string matches any one\n"
        << "character; replacements are literal. Texts and rules are UTF-8; bytes that are\n"
        << "not pass through unchanged. The output ends as the input ends.\n"
        << "\n"
        << "  -s, --search=FILE     the search strings, one per line (CR LF or LF)\n"
        << "  -r, --replace=FILE    the replacements, one per line; give -s and -r together\n"
        << "      --settings=FILE   without -s and -r, the rules come from the settings file\n"
        << "                        of the convert window (text.inf in ~/.config/convert,\n"
        << "                        or $XDG_CONFIG_HOME/convert); this names another one\n"
        << "  -M, --match-case      letters must match in case (by default they need not)\n"
        << "  -G, --log[=FILE]      log every step of the search into FILE, by default\n"
        << "                        proc.log in ~/.local/share/convert (or $XDG_DATA_HOME);\n"
        << "                        slow, for finding out why a rule did or did not apply;\n"
        << "                        it grows with the text times the rules (150 KB of text\n"
        << "                        can log 65 MB), and is replaced whole when the run ends\n"
        << "      --help            show this help and exit\n"
        << "      --version         show the version and exit\n"
        << "\n"
        << "Exit status: 0 on success, 1 when a file could not be read or written,\n"
        << "2 for a usage error.\n";
}

// The platform helper prints the message and supplies the usage-error exit status.
int UsageError(const std::string& message) { return platform::UsageError(kProgram, message); }

int FileError(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n";
    return kFileError;
}

void Warning(const std::string& message) {
    std::cerr << kProgram << ": warning: " << message << "\n";
}

// A percentage on stderr, drawn only when stderr is a terminal.
class TerminalProgress {
public:
    // ComputeProgressStep for 100 units over the text's length gives how many percent each tick
    // adds and how often a tick comes; the length is in characters, as main counts it.
    explicit TerminalProgress(std::uint64_t textLength) {
        const ProgressStep step = ComputeProgressStep(100, textLength);
        increment_ = step.increment;
        ticks_.period = step.period;
        // The callback holds `this`, so the object must stay where it was built; main constructs
        // it in place with optional::emplace and never moves it. The callback ignores its bool
        // argument.
        ticks_.onTick = [this](bool) {
            percent_ += increment_;
            std::fprintf(stderr, "\r%3d%%", percent_);
            drawn_ = true;
        };
    }
    // The four spaces cover the widest drawing, "100%", and the line is cleared only if something
    // was drawn.
    ~TerminalProgress() {
        if (drawn_) std::fprintf(stderr, "\r    \r");
    }
    const ScanTicks* ticks() const { return &ticks_; }

private:
    ScanTicks ticks_;
    int increment_ = 0;
    int percent_ = 0;
    bool drawn_ = false;
};

struct Options {
    std::optional<std::string> search, replace, settings, log;
    // Set by -G with no value; a value goes to `log` instead.
    bool logToDefault = false;
    bool matchCase = false;
    // "-" stands for standard input or output, matching an input or output that is not named.
    std::string input = "-";
    std::string output = "-";
};

}  // namespace

int main(int argc, char** argv) {
    platform::UseLargeStandardBuffers();
    // Long-only options take codes from 256 up, which no short option character can equal.
    enum { kSettingsOption = 256, kHelpOption, kVersionOption };
    static const option kOptions[] = {
        {"search", required_argument, nullptr, 's'},
        {"replace", required_argument, nullptr, 'r'},
        {"settings", required_argument, nullptr, kSettingsOption},
        {"match-case", no_argument, nullptr, 'M'},
        {"log", optional_argument, nullptr, 'G'},
        {"help", no_argument, nullptr, kHelpOption},
        {"version", no_argument, nullptr, kVersionOption},
        {nullptr, 0, nullptr, 0},
    };

    Options options;
    // opterr = 0 silences getopt's own messages. The leading ':' in the option string makes a
    // missing value return ':' instead of '?', so this program words both errors itself.
    opterr = 0;
    for (;;) {
        // The argument being read: getopt moves past it only once it is done with it.
        const int before = optind;
        const int c = getopt_long(argc, argv, ":s:r:MG::", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 's': options.search = optarg; break;
            case 'r': options.replace = optarg; break;
            case kSettingsOption: options.settings = optarg; break;
            case 'M': options.matchCase = true; break;
            case 'G':
                // An optional value must be attached, as "-Gfile" or "--log=file"; with "-G file",
                // the file is read as the input instead.
                if (optarg) {
                    options.log = optarg;
                } else {
                    options.logToDefault = true;
                }
                break;
            case kHelpOption: PrintUsage(std::cout); return kSuccess;
            case kVersionOption:
                std::cout << kProgram << " " << DALU_VERSION << "\n";
                return kSuccess;
            case ':':
                // getopt has already stepped past the option that lacks a value, so argv[optind -
                // 1] names it, for example a trailing "-s".
                return UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                // In "-xM", getopt stays on the argument because M is still to be read, so optind
                // equals `before` and argv[optind] names it. After "--bogus", optind has moved on,
                // so the name is one back.
                return platform::UnknownOption(kProgram,
                                               argv[optind == before ? optind : optind - 1]);
        }
    }
    // For example, "dalu-convert in.txt" reads in.txt and writes to standard output.
    if (argc - optind > 2) return UsageError("name at most one input and one output file");
    if (argc - optind >= 1) options.input = argv[optind];
    if (argc - optind == 2) options.output = argv[optind + 1];
    // Fails when exactly one of -s and -r was given.
    if (options.search.has_value() != options.replace.has_value()) {
        return UsageError("give the search file (-s) and the replace file (-r) together");
    }
    if (options.search && options.settings) {
        return UsageError("take the rules from -s and -r or from --settings, not both");
    }

    // The rules.
    std::vector<std::string> searchLines, replaceLines;
    if (options.search) {
        const platform::Result<std::string> search = ReadWholeFile(*options.search);
        if (!search.ok()) return FileError(search.error().message);
        const platform::Result<std::string> replace = ReadWholeFile(*options.replace);
        if (!replace.ok()) return FileError(replace.error().message);
        searchLines = SplitFileLines(*search);
        replaceLines = SplitFileLines(*replace);
    } else {
        std::optional<ConvertSettings> settings;
        std::string warning;
        if (options.settings) {
            platform::Result<std::optional<ConvertSettings>> read =
                ReadSettingsFile(*options.settings, &warning);
            if (!read.ok()) return FileError(read.error().message);
            // A settings file named with --settings must exist. When the default settings file is
            // missing, the read succeeds with nothing, and the default rules are used instead.
            if (!*read) {
                return FileError("cannot open '" + *options.settings +
                                 "': No such file or directory");
            }
            settings = std::move(*read);
        } else if (const auto folder = platform::UserConfigFolder(kUserFolder); folder.ok()) {
            platform::Result<std::optional<ConvertSettings>> read =
                ReadSettingsFile(*folder / kSettingsFileName, &warning);
            if (!read.ok()) return FileError(read.error().message);
            settings = std::move(*read);
        } else {
            // A config folder that cannot be found only warns; the default rules still run.
            Warning(folder.error().message + ": the default rules are used");
        }
        // A warning from reading either settings file is printed, and the run goes on.
        if (!warning.empty()) Warning(warning);
        if (!settings) settings = DefaultSettings();
        searchLines = SplitWindowLines(settings->find);
        replaceLines = SplitWindowLines(settings->replaceBy);
    }

    // An output that is its input is refused, as the other programs refuse it.
    if (options.input != "-" && options.output != "-") {
        // The error_code form does not throw: an error, such as an output that does not exist yet,
        // leaves the comparison false and the run continues.
        std::error_code ec;
        if (std::filesystem::equivalent(options.input, options.output, ec)) {
            return FileError("skipped '" + options.input + "': it is the output file itself");
        }
    }
    const platform::Result<std::string> text = ReadWholeFile(options.input);
    if (!text.ok()) return FileError(text.error().message);

    // The log, created only once the input has been read.
    std::unique_ptr<LogFile> log;
    if (options.log || options.logToDefault) {
        // The named file wins; otherwise the default data folder is tried, and if no folder is
        // found, the run goes on without a log.
        std::optional<std::filesystem::path> path = options.log;
        if (!path) {
            if (const auto folder = platform::UserDataFolder(kUserFolder); folder.ok()) {
                path = *folder / kLogFileName;
            } else {
                Warning(folder.error().message + ": no log is written");
            }
        }
        if (path) {
            const std::string inputName = options.input == "-" ? "standard input" : options.input;
            platform::Result<std::unique_ptr<LogFile>> created =
                LogFile::Create(*path, inputName);
            // Unlike a missing default folder, a log that cannot be created stops the run.
            if (!created.ok()) return FileError(created.error().message);
            log = std::move(*created);
        }
    }

    // searchLines and replaceLines are moved from here and are empty afterwards.
    const RuleList rules = getitem(std::move(searchLines), std::move(replaceLines),
                                   log ? &log->log() : nullptr);
    if (const auto missing = rules.MissingReplacements(); !missing.empty()) {
        std::cerr << kProgram << ": warning: search line " << missing.front() + 1;
        if (missing.size() > 1) std::cerr << " and " << missing.size() - 1 << " more";
        std::cerr << (missing.size() > 1 ? " have no replace line; what they find is removed\n"
                                         : " has no replace line; what it finds is removed\n");
    }

    std::optional<TerminalProgress> progress;
    // The percentage is drawn only when standard error is a terminal, so redirected runs get clean
    // output.
    if (::isatty(STDERR_FILENO)) progress.emplace(CountChars(*text));
    std::string result = ScanText(*text, rules, options.matchCase, log ? &log->log() : nullptr,
                                  progress ? progress->ticks() : nullptr);
    // Resetting erases the percentage before any message below is printed.
    progress.reset();

    const platform::Status written = WriteWholeFile(options.output, result);
    // The log is closed even when the write failed, and a write error is reported before a log
    // error.
    const platform::Status logged = log ? log->Close() : platform::Status();
    if (!written.ok()) return FileError(written.error().message);
    if (!logged.ok()) return FileError(logged.error().message);
    // The log's location is shown only when the user did not name it.
    if (log && options.logToDefault) {
        std::cerr << kProgram << ": log written to '" << log->path().string() << "'\n";
    }
    return kSuccess;
}
