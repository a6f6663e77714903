// daluconvert: converts text files between the Persian and Arabic codings of
// old DOS and Windows word processors and fonts.
#include <getopt.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "daluconvert/conversion_job.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"

#ifndef DALU_VERSION
#define DALU_VERSION "0"
#endif

namespace {

using namespace dalu;

constexpr const char* kProgram = "daluconvert";

enum ExitStatus { kSuccess = 0, kFileError = 1, kUsageError = 2 };

void PrintUsage(std::ostream& out) {
    out << "Usage: " << kProgram << " [OPTION]... -f SOURCE -t TARGET INPUT OUTPUT\n"
        << "  or:  " << kProgram << " [OPTION]... -c CODE INPUT OUTPUT\n"
        << "  or:  " << kProgram << " --list\n"
        << "Convert INPUT from one Persian or Arabic text coding into another and write\n"
        << "OUTPUT. A pair of codings without a converter of its own is converted in two\n"
        << "passes through Dalu2. INPUT or OUTPUT may be - for standard input or output.\n"
        << "\n"
        << "  -f, --from=SOURCE          the coding of INPUT (a name or number, see --list)\n"
        << "  -t, --to=TARGET            the coding to write\n"
        << "  -c, --code=CODE            a converter code such as I2K or K2W, as in batch\n"
        << "                             scripts (any letter case)\n"
        << "  -m, --line-mode            convert line by line instead of as a byte stream\n"
        << "  -F, --format-tags          write format tags for Zarnegar documents\n"
        << "  -e, --annotations-at-end   put Zarnegar annotations at the end of the output\n"
        << "  -a, --arabic               read and write Apple text as Arabic, not Persian\n"
        << "      --list                 list the codings and the converter codes\n"
        << "      --help                 show this help and exit\n"
        << "      --version              show the version and exit\n"
        << "\n"
        << "Exit status: 0 on success, 1 when a file could not be read or written,\n"
        << "2 for a usage error.\n";
}

int UsageError(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n"
              << "Try '" << kProgram << " --help' for more information.\n";
    return kUsageError;
}

void PrintList() {
    std::cout << "Codings (number, name, letters in converter codes):\n";
    for (const Encoding& e : kEncodings) {
        std::printf("  %2d  %-11s %s\n", e.index, std::string(e.name).c_str(),
                    std::string(e.letters).c_str());
    }
    std::cout << "\nConverter codes (code, converter id):\n";
    for (const ConverterCode& row : ConverterCodeTable) {
        std::printf("  %-7s %2d\n", std::string(row.code).c_str(), row.id);
    }
}

// A bar on stderr, drawn only when stderr is a terminal.
class TerminalProgress : public platform::Progress {
public:
    void SetRange(int steps) override {
        steps_ = steps;
        done_ = 0;
    }
    void Step() override {
        ++done_;
        if (steps_ <= 0 || done_ % 64 != 0) return;
        const int percent = static_cast<int>(100LL * std::min(done_, steps_) / steps_);
        std::fprintf(stderr, "\r%3d%%", percent);
        drawn_ = true;
    }
    ~TerminalProgress() override {
        if (drawn_) std::fprintf(stderr, "\r    \r");
    }

private:
    int steps_ = 0;
    int done_ = 0;
    bool drawn_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    enum { kListOption = 256, kHelpOption, kVersionOption };
    static const option kOptions[] = {
        {"from", required_argument, nullptr, 'f'},
        {"to", required_argument, nullptr, 't'},
        {"code", required_argument, nullptr, 'c'},
        {"line-mode", no_argument, nullptr, 'm'},
        {"format-tags", no_argument, nullptr, 'F'},
        {"annotations-at-end", no_argument, nullptr, 'e'},
        {"arabic", no_argument, nullptr, 'a'},
        {"list", no_argument, nullptr, kListOption},
        {"help", no_argument, nullptr, kHelpOption},
        {"version", no_argument, nullptr, kVersionOption},
        {nullptr, 0, nullptr, 0},
    };

    std::optional<std::string> from, to, code;
    ConversionOptions options;
    opterr = 0;
    for (;;) {
        const int c = getopt_long(argc, argv, ":f:t:c:mFea", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'f': from = optarg; break;
            case 't': to = optarg; break;
            case 'c': code = optarg; break;
            case 'm': options.lineMode = true; break;
            case 'F': options.formatTags = true; break;
            case 'e': options.annotationsAtEnd = true; break;
            case 'a': options.option = 1; break;
            case kListOption: PrintList(); return kSuccess;
            case kHelpOption: PrintUsage(std::cout); return kSuccess;
            case kVersionOption: std::cout << kProgram << " " << DALU_VERSION << "\n"; return kSuccess;
            case ':': return UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
            default: return UsageError(std::string("unknown option '") + argv[optind - 1] + "'");
        }
    }

    ConversionPlan plan;
    if (code) {
        if (from || to) return UsageError("give either a converter code or the two codings, not both");
        auto byCode = PlanForCode(*code);
        if (!byCode) return UsageError("unknown converter code '" + *code + "' (see --list)");
        plan = *byCode;
    } else {
        if (!from || !to) return UsageError("name the source and target codings (-f and -t) or a code (-c)");
        auto source = FindEncoding(*from);
        if (!source) return UsageError("unknown coding '" + *from + "' (see --list)");
        auto target = FindEncoding(*to);
        if (!target) return UsageError("unknown coding '" + *to + "' (see --list)");
        plan = PlanForPair(*source, *target);
    }

    if (argc - optind != 2) return UsageError("name one input and one output file");
    const std::string input = argv[optind];
    const std::string output = argv[optind + 1];

    ConversionEngine engine;
    std::optional<TerminalProgress> progress;
    if (isatty(STDERR_FILENO)) progress.emplace();
    const ConversionResult result =
        RunPlan(engine, plan, input, output, options, progress ? &*progress : nullptr);
    progress.reset();
    if (!result.ok) {
        std::cerr << kProgram << ": " << result.error << "\n";
        return kFileError;
    }
    return kSuccess;
}
