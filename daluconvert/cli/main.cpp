// daluconvert: converts text files between the Persian and Arabic codings of
// old DOS and Windows word processors and fonts, and UTF-8.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "daluconvert/batch_page.h"
#include "daluconvert/file_page.h"
#include "daluconvert/guess.h"
#include "daluconvert/page_host.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"
#include "platform/command_line.h"
#include "platform/file.h"
#include "platform/file_search.h"

#ifndef DALU_VERSION
// When the build does not define DALU_VERSION, --version prints this value.
#define DALU_VERSION "0"
#endif

namespace {

using namespace dalu;

// Opens every message this program writes to stderr and fills the program name into the usage
// lines.
constexpr const char* kProgram = "daluconvert";

using platform::kFileError;
using platform::kSuccess;
using platform::kUsageError;

// Only --help calls this, with std::cout. The options described here must stay in step with
// kOptions and the checks in main.
void PrintUsage(std::ostream& out) {
    out << "Usage: " << kProgram << " [OPTION]... -f SOURCE -t TARGET INPUT OUTPUT\n"
        << "  or:  " << kProgram << " [OPTION]... -c CODE INPUT OUTPUT\n"
        << "  or:  " << kProgram << " [--replace] -b SCRIPT\n"
        << "  or:  " << kProgram << " --guess FILE...\n"
        << "  or:  " << kProgram << " --list\n"
        << "Convert INPUT from one Persian or Arabic text coding into another and write\n"
        << "OUTPUT. A pair of codings without a converter of its own is converted in two\n"
        << "passes through Dalu2.\n"
        << "\n"
        << "INPUT may be a wildcard pattern (quoted, so that the shell leaves it alone):\n"
        << "\"*\" and \"?\" in its last part match the files of its folder. OUTPUT is then a\n"
        << "pattern with \"*\", which stands for each file's name up to its first \".\": in\n"
        << "out/*.txt the found name LETTER.DOC becomes out/LETTER.txt, and \".*\" keeps\n"
        << "the found extension (out/*.* gives out/LETTER.DOC); a lone \"*\" is the whole\n"
        << "name. A file that is the output itself is skipped. INPUT or OUTPUT may be -\n"
        << "for standard input or output.\n"
        << "\n"
        << "  -f, --from=SOURCE          the coding of INPUT (a name or number, see --list),\n"
        << "                             or auto: guess it (one INPUT file)\n"
        << "  -t, --to=TARGET            the coding to write\n"
        << "  -c, --code=CODE            a converter code such as I2K or K2W, as in batch\n"
        << "                             scripts (any letter case)\n"
        << "  -b, --batch=SCRIPT         run a batch script (a file, or - for standard input)\n"
        << "  -m, --line-mode            convert line by line instead of as a byte stream\n"
        << "  -M, --mirror               with the same coding on both sides: write every\n"
        << "                             line in reverse order (UTF-8 by characters)\n"
        << "  -F, --format-tags          write format tags for Zarnegar documents\n"
        << "  -e, --annotations-at-end   put Zarnegar annotations at the end of the output\n"
        << "  -a, --arabic               read and write Apple text as Arabic, not Persian;\n"
        << "                             write UTF-8 with Arabic yeh and kaf, not Persian\n"
        << "                             yeh and keheh\n"
        << "      --replace              from UTF-8: write ? for a character that code page\n"
        << "                             1256 has no place for, instead of stopping\n"
        << "  -q, --quiet                no status line at the end\n"
        << "      --guess                for each FILE, print the likely coding and how sure\n"
        << "                             the guess is, then the runners-up\n"
        << "      --list                 list the codings and the converter codes\n"
        << "      --help                 show this help and exit\n"
        << "      --version              show the version and exit\n"
        << "\n"
        << "A batch script has one conversion per line: INPUT OUTPUT CODE [PARAMETERS],\n"
        << "separated by spaces; relative names start from the current folder; the\n"
        << "parameters /F, /M, /E and /A (any case) stand for -F, -m, -e and -a. A name\n"
        << "in a script ending in *.* loses the found name's extension (REPORT.TXT gives\n"
        << "REPORT), as the batch page always did.\n"
        << "\n"
        << "UTF-8 (coding 12, letter U) is reached through code page 1256 (ArabicWin):\n"
        << "A2U and U2A transcode, U2D2 and D22U add the ArabicWin converters, and any\n"
        << "other coding goes through Dalu2 (I2U runs I2D2, then D22U). Into code page\n"
        << "1256, Farsi yeh becomes yeh and Persian and Arabic-Indic digits ASCII digits\n"
        << "(see the README for the whole list); text that is not UTF-8, or a character\n"
        << "that the code page cannot hold, stops the file with its line and column and\n"
        << "writes nothing.\n"
        << "\n"
        << "Examples:\n"
        << "  " << kProgram << " -f iransystem -t kateb letter.txt letter-kateb.txt\n"
        << "  " << kProgram << " -f iransystem -t utf8 'archive/*.TXT' 'utf8/*.txt'\n"
        << "  " << kProgram << " -c K2W - out.doc < in.txt\n"
        << "  " << kProgram << " -f utf8 -t iransystem --replace notes.txt notes.dos\n"
        << "  " << kProgram << " -b jobs.txt     (a line of jobs.txt: in/*.txt out/*.txt S2K /m)\n"
        << "\n"
        << "A status line such as \"3 File(s) converted.\" ends every run; failures are\n"
        << "reported on stderr, each naming its file.\n"
        << "Exit status: 0 on success, 1 when a file could not be read, converted or\n"
        << "written, nothing was found, or a script line failed; 2 for a usage error.\n";
}

// The value returned is the exit status: main returns it as it is, so every usage error exits the
// same way.
int UsageError(const std::string& message) { return platform::UsageError(kProgram, message); }

// Lists on stdout each entry of kEncodings and each row of ConverterCodeTable. These are the
// codings that -f and -t look up and the codes that -c looks up.
void PrintList() {
    std::cout << "Codings (number, name, letters in converter codes):\n";
    for (const Encoding& e : kEncodings) {
        // The fields are turned into std::string so that printf gets NUL-terminated text. %2d and
        // %-11s line the columns up for numbers up to two digits and names up to 11 characters.
        std::printf("  %2d  %-11s %s\n", e.index, std::string(e.name).c_str(),
                    std::string(e.letters).c_str());
    }
    std::cout << "\nConverter codes (code, converter id):\n";
    for (const ConverterCode& row : ConverterCodeTable) {
        std::printf("  %-7s %2d\n", std::string(row.code).c_str(), row.id);
    }
}

// A bar on stderr for a file that takes a while, drawn only when stderr is a
// terminal: "[#########           ]  45% name".
class TerminalProgress : public platform::Progress {
public:
    // start_ is set when the object is built, so the 300 ms delay counts from the moment the host
    // creates the bar for a file.
    explicit TerminalProgress(std::string name) : name_(std::move(name)) {}
    // A new range restarts the count but keeps percent_, start_ and drawnAt_. A second range does
    // not redraw until its percentage differs from the last one drawn.
    void SetRange(int steps) override {
        steps_ = steps;
        done_ = 0;
    }
    void Step() override {
        ++done_;
        // With no range the steps are still counted, but nothing is drawn, which also keeps the
        // division below from using zero.
        if (steps_ <= 0) return;
        // min caps the bar at 100% when Step runs more often than the range says. 100LL keeps 100
        // * done_ from overflowing int. Example: steps_ = 200 and done_ = 90 give 9000 / 200 = 45.
        const int percent = static_cast<int>(100LL * std::min(done_, steps_) / steps_);
        const auto now = Clock::now();
        // Draws only when the percentage has changed, at least kDelay after creation and at least
        // kRedraw after the last draw. A file that finishes within 300 ms leaves stderr untouched.
        if (percent == percent_ || now - start_ < kDelay || now - drawnAt_ < kRedraw) return;
        percent_ = percent;
        drawnAt_ = now;
        // At 45% this gives 45 * 30 / 100 = 13 '#' characters, followed by 17 spaces.
        const int filled = percent * kWidth / 100;
        // "\r" without a newline returns to the start of the line, so each draw overwrites the
        // previous one in place.
        std::fprintf(stderr, "\r[%s%s] %3d%% %s", std::string(filled, '#').c_str(),
                     std::string(kWidth - filled, ' ').c_str(), percent, name_.c_str());
        drawn_ = true;
    }
    // "\r\033[K" erases the bar's line, so the status line or error that follows starts on a clean
    // line. It is written only if a bar was drawn.
    ~TerminalProgress() override {
        if (drawn_) std::fprintf(stderr, "\r\033[K");
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kWidth = 30;
    static constexpr auto kDelay = std::chrono::milliseconds(300);   // short files draw nothing
    // The shortest gap between two draws, which limits how often stderr is written during a long
    // file.
    static constexpr auto kRedraw = std::chrono::milliseconds(100);

    std::string name_;
    int steps_ = 0;
    int done_ = 0;
    // -1 matches no real percentage, so the first draw is never skipped as "unchanged".
    int percent_ = -1;
    Clock::time_point start_ = Clock::now();
    // The default time point lies far in the past, so the kRedraw test never holds back the first
    // draw.
    Clock::time_point drawnAt_{};
    bool drawn_ = false;
};

// The pages' window, on stderr.
class CommandLineHost : public PageHost {
public:
    // main passes isatty(STDERR_FILENO), so no bar is drawn when stderr goes to a file or a pipe.
    explicit CommandLineHost(bool drawProgress) : drawProgress_(drawProgress) {}

    std::unique_ptr<platform::Progress> CreateProgress(
        const std::filesystem::path& input) override {
        // A null result means the file is converted without a bar.
        if (!drawProgress_) return nullptr;
        return std::make_unique<TerminalProgress>(input.filename().string());
    }
    // Each failure is one line on stderr, and the conversion goes on. The exit status comes from
    // the run summary, not from here.
    void FileError(const std::string& message) override {
        std::cerr << kProgram << ": " << message << "\n";
    }
    // The caption is dropped: only the text is printed, prefixed with the program name, like every
    // other message.
    void MessageBox(const std::string&, const std::string& text) override {
        std::cerr << kProgram << ": " << text << "\n";
    }

private:
    bool drawProgress_;
};

// --quiet drops only this line. Errors, skipped files and guess messages are still written.
void PrintStatus(const std::string& status, bool quiet) {
    if (!quiet) std::cerr << kProgram << ": " << status << "\n";
}

// Reads a whole batch script.
std::optional<std::string> ReadScript(const std::string& name) {
    // A failure is printed here and turned into nullopt. RunBatch then exits with kFileError
    // before building any page.
    platform::Result<std::string> script = platform::ReadWholeFile(name);
    if (!script.ok()) {
        std::cerr << kProgram << ": " << script.error().message << "\n";
        return std::nullopt;
    }
    return std::move(*script);
}

// The guess for one file; a file that cannot be read is reported on stderr.
std::optional<CodingGuess> GuessOrReport(const char* name) {
    // Both --guess and -f auto go through this, so an unreadable file is reported the same way in
    // either case.
    platform::Result<CodingGuess> guess = GuessFileCoding(name);
    if (!guess.ok()) {
        std::cerr << kProgram << ": " << guess.error().message << "\n";
        return std::nullopt;
    }
    return std::move(*guess);
}

// --guess: a line a file, "FILE: CODING SHARE (RUNNER-UP SHARE, ...)".
int RunGuess(std::span<char*> files) {
    // An unreadable file marks the run as failed, but the loop goes on, so every named file is
    // tried and the readable ones are still printed.
    int status = kSuccess;
    for (const char* name : files) {
        const std::optional<CodingGuess> guess = GuessOrReport(name);
        if (!guess) {
            status = kFileError;
            continue;
        }
        std::cout << name << ": " << guess->Describe() << "\n";
    }
    return status;
}

// Matches "auto" in any letter case, such as "AUTO" or "Auto". Only the argument is lowercased,
// and the size test rejects "autos". The cast to unsigned char keeps tolower away from negative
// char values.
bool IsAuto(std::string_view coding) {
    return coding.size() == 4 && std::equal(coding.begin(), coding.end(), "auto", [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// -f auto: the guessed coding, named on stderr; nothing when the guess is not clear.
std::optional<EncodingIndex> GuessSource(const char* name) {
    // The reason has already been printed when the guess fails, so the caller only returns
    // kFileError.
    const std::optional<CodingGuess> found = GuessOrReport(name);
    if (!found) return std::nullopt;
    const CodingGuess& guess = *found;
    // An unclear guess stops the run instead of converting with a doubtful coding. The message
    // shows the ranking so the user can pick a coding for -f.
    if (!guess.Clear()) {
        std::cerr << kProgram << ": " << name << ": the coding is not clear: " << guess.Describe()
                  << "; name it with -f\n";
        return std::nullopt;
    }
    std::cerr << kProgram << ": " << name << ": read as " << guess.Describe() << "\n";
    // The first coding of the top-ranked entry is the one named in the "read as" line above.
    return guess.ranking.front().codings.front();
}

// Hands the whole script text and --replace to a CCBatchPage, runs it once and prints its status.
// The exit status comes from the page's summary of the run.
int RunBatch(const std::string& scriptName, bool replace, bool quiet) {
    const std::optional<std::string> script = ReadScript(scriptName);
    if (!script) return kFileError;
    ConversionEngine engine;
    // The bar is drawn only when stderr is a terminal.
    CommandLineHost host(isatty(STDERR_FILENO));
    CCBatchPage page(engine, host);
    page.m_script = *script;
    page.m_replace = replace;
    page.OnConvert();
    PrintStatus(page.m_status, quiet);
    const CCBatchPage::RunSummary& run = page.m_lastRun;
    // One bad line fails the whole run even when other lines converted files. Example: one line
    // converts 3 files while another finds nothing (notFound = 1), so the exit status is
    // kFileError. A script that converts nothing fails as well.
    const bool failed = run.converted == 0 || run.notFound > 0 || run.failed > 0 ||
                        !run.tooFewFields.empty() || !run.unknownConverter.empty();
    return failed ? kFileError : kSuccess;
}

}  // namespace

int main(int argc, char** argv) {
    platform::UseLargeStandardBuffers();
    // The values start at 256, above any character value, so the long-only options can never
    // collide with a short option letter returned by getopt_long.
    enum { kListOption = 256, kHelpOption, kVersionOption, kReplaceOption, kGuessOption };
    // getopt_long requires the table to end with an all-zero entry.
    static const option kOptions[] = {
        {"from", required_argument, nullptr, 'f'},
        {"to", required_argument, nullptr, 't'},
        {"code", required_argument, nullptr, 'c'},
        {"batch", required_argument, nullptr, 'b'},
        {"line-mode", no_argument, nullptr, 'm'},
        {"mirror", no_argument, nullptr, 'M'},
        {"format-tags", no_argument, nullptr, 'F'},
        {"annotations-at-end", no_argument, nullptr, 'e'},
        {"arabic", no_argument, nullptr, 'a'},
        {"replace", no_argument, nullptr, kReplaceOption},
        {"quiet", no_argument, nullptr, 'q'},
        {"list", no_argument, nullptr, kListOption},
        {"guess", no_argument, nullptr, kGuessOption},
        {"help", no_argument, nullptr, kHelpOption},
        {"version", no_argument, nullptr, kVersionOption},
        {nullptr, 0, nullptr, 0},
    };

    std::optional<std::string> from, to, code, batch;
    bool lineMode = false, mirror = false, formatTags = false, annotationsAtEnd = false;
    bool arabic = false, replace = false, quiet = false, guess = false, list = false;
    // opterr = 0 stops getopt from printing its own messages. The leading ':' in the option string
    // makes a missing value return ':' rather than '?', so each case below reports its own error.
    opterr = 0;
    for (;;) {
        // The argument being read: getopt moves past it only once it is done with it.
        const int before = optind;
        const int c = getopt_long(argc, argv, ":f:t:c:b:mMFeaq", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'f': from = optarg; break;
            case 't': to = optarg; break;
            case 'c': code = optarg; break;
            case 'b': batch = optarg; break;
            case 'm': lineMode = true; break;
            case 'M': mirror = true; break;
            case 'F': formatTags = true; break;
            case 'e': annotationsAtEnd = true; break;
            case 'a': arabic = true; break;
            case 'q': quiet = true; break;
            case kReplaceOption: replace = true; break;
            case kGuessOption: guess = true; break;
            case kListOption: list = true; break;
            // --help and --version exit as soon as they are read, before the other options are
            // checked.
            case kHelpOption: PrintUsage(std::cout); return kSuccess;
            case kVersionOption:
                std::cout << kProgram << " " << DALU_VERSION << "\n";
                return kSuccess;
            case ':':
                // getopt has already moved past the option that lacks its value, so argv[optind -
                // 1] names it. Example: "-f" given as the last argument.
                return UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                // Inside a group of short options, optind stays on the group until its last
                // letter. For "-zm", the unknown 'z' leaves optind == before, and argv[optind] is
                // "-zm". Otherwise the argument just passed is argv[optind - 1].
                return platform::UnknownOption(kProgram,
                                               argv[optind == before ? optind : optind - 1]);
        }
    }

    // The modes are checked in a fixed order: --list, then --guess, then -b, then a conversion.
    // Each refuses the options of the modes after it. argc != optind means operands are left over.
    if (list) {
        if (from || to || code || batch || guess || argc != optind)
            return UsageError("--list takes no files and no other options");
        PrintList();
        return kSuccess;
    }
    if (guess) {
        if (from || to || code || batch)
            return UsageError("--guess names no codings: it tells them");
        if (argc == optind) return UsageError("name the files whose coding to guess");
        // getopt_long moves the operands after the options, so argv[optind..argc) holds exactly
        // the named files.
        return RunGuess(std::span<char*>(argv + optind, argv + argc));
    }

    if (batch) {
        if (from || to || code)
            return UsageError("a batch script names its own converters: drop -f, -t and -c");
        // These flags are refused rather than ignored, because each script line sets its own.
        // --replace and -q still apply to the whole script.
        if (lineMode || mirror || formatTags || annotationsAtEnd || arabic) {
            return UsageError("a batch script sets its options on each line (/F /M /E /A)");
        }
        if (argc != optind) return UsageError("a batch script names its own files");
        return RunBatch(*batch, replace, quiet);
    }

    ConversionPlan plan;
    // sameCoding stays false with -c, so --mirror is always refused together with a converter
    // code.
    bool sameCoding = false;
    std::optional<EncodingIndex> coding;  // of the input, when it is named
    if (code) {
        if (from || to)
            return UsageError("give either a converter code or the two codings, not both");
        // The code is looked up in any letter case, as in batch scripts. A failed lookup is a
        // usage error, not a file error.
        auto byCode = PlanForCode(*code);
        if (!byCode) return UsageError("unknown converter code '" + *code + "' (see --list)");
        plan = *byCode;
    } else {
        if (!from || !to)
            return UsageError("name the source and target codings (-f and -t) or a code (-c)");
        std::optional<EncodingIndex> source;
        if (IsAuto(*from)) {
            // The guess reads one real file before converting. So it needs exactly one input plus
            // the output, with no wildcard pattern and not standard input.
            if (argc - optind != 2 || platform::HasWildcard(argv[optind]) ||
                std::string_view(argv[optind]) == "-") {
                return UsageError("-f auto needs one input file, named");
            }
            source = GuessSource(argv[optind]);
            // The reason was already printed by GuessSource, so this is a file error, not a usage
            // error.
            if (!source) return kFileError;
        } else {
            source = FindEncoding(*from);
        }
        if (!source) return UsageError("unknown coding '" + *from + "' (see --list)");
        auto target = FindEncoding(*to);
        if (!target) return UsageError("unknown coding '" + *to + "' (see --list)");
        // The plan may need two passes through Dalu2 when the pair has no converter of its own.
        plan = PlanForPair(*source, *target);
        sameCoding = *source == *target;
        coding = *source;
    }
    if (mirror && !sameCoding)
        return UsageError("--mirror needs the same coding on both sides (-f and -t)");
    // Checked after the codings, so an unknown coding is reported before a wrong operand count.
    if (argc - optind != 2) return UsageError("name one input and one output file");

    ConversionEngine engine;
    CommandLineHost host(isatty(STDERR_FILENO));
    // The command line says everything with its flags: the page starts
    // without settings and writes none.
    CCFilePage page(engine, host);
    page.m_input = argv[optind];
    page.m_output = argv[optind + 1];
    // The page's mirror box is also its choice of block mode: for the same
    // coding on both sides it mirrors, otherwise it converts as a stream.
    page.m_mirror = sameCoding ? mirror : !lineMode;
    // The coding that a mirrored file is in (UTF-8 is mirrored by characters).
    if (coding) page.m_source = *coding;
    page.m_defaultFormat = formatTags;
    page.m_annotateEnd = annotationsAtEnd;
    page.m_arabic = arabic;
    page.m_replace = replace;
    // ConvertWithPlan goes past OnConvert's auto guess, because main has already resolved -f auto
    // into a plan. With no converter and m_mirror set, it mirrors the file instead.
    page.ConvertWithPlan(plan);

    const CCFilePage::RunSummary& run = page.m_lastRun;
    // The message tells three cases apart: a pattern that matched nothing, a directory, and a
    // missing name. is_directory gets an error_code, so a failed lookup falls through to "No such
    // file" without throwing.
    if (run.nothingFound) {
        std::error_code ec;
        if (platform::HasWildcard(run.pattern)) {
            std::cerr << kProgram << ": no file matches '" << run.pattern.string() << "'\n";
        } else if (std::filesystem::is_directory(run.pattern, ec)) {
            std::cerr << kProgram << ": cannot open '" << run.pattern.string()
                      << "': Is a directory\n";
        } else {
            std::cerr << kProgram << ": cannot open '" << run.pattern.string()
                      << "': No such file or directory\n";
        }
    }
    // A skipped file is reported but does not count as a failure. The run still fails if nothing
    // else was converted.
    for (const auto& skipped : run.skipped) {
        std::cerr << kProgram << ": skipped '" << skipped.string()
                  << "': it is the output file itself\n";
    }
    PrintStatus(page.m_status, quiet);
    // converted == 0 also fails a run whose only match was skipped as the output itself.
    const bool failed = run.nothingFound || run.cannotOpen || run.failed > 0 || run.converted == 0;
    return failed ? kFileError : kSuccess;
}
