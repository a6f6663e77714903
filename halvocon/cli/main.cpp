// halvocon: converts documents of the Zarnegar word processor into HTML pages.
#include <getopt.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "halvocon/main_window.h"
#include "platform/command_line.h"
#include "platform/file.h"
#include "platform/file_search.h"
#include "platform/settings.h"

#ifndef DALU_VERSION
// The version printed by --version when the build defines none.
#define DALU_VERSION "0"
#endif

namespace {

using namespace dalu;

constexpr const char* kProgram = "halvocon";

using platform::kFileError;
using platform::kSuccess;
using platform::kUsageError;

// Goes to stdout for --help, which then exits with success.
void PrintUsage(std::ostream& out) {
    out << "Usage: " << kProgram << " [OPTION]... INPUT... OUTPUT\n"
        << "Convert documents of the Zarnegar word processor into HTML pages in code page\n"
        << "1256 (Windows Arabic), or in UTF-8 with --utf8: the text in reading order,\n"
        << "its fonts as Font tags, paragraphs and alignment as HTML, and every other\n"
        << "element of the document as a structure note (by default a tag that a browser\n"
        << "does not show).\n"
        << "\n"
        << "INPUT may be a wildcard pattern (quoted, so that the shell leaves it alone):\n"
        << "\"*\" and \"?\" in its last part match the files of its folder. With several\n"
        << "documents OUTPUT is a pattern with \"*\": out/*.htm gives out/LETTER.htm for\n"
        << "LETTER.ZAR (the name up to its first \".\" and the pattern's extension),\n"
        << "out/*.* keeps the whole name, out/page.* keeps the document's extension.\n"
        << "A document that is its own output is skipped. OUTPUT may be - for standard\n"
        << "output. Pictures embedded in a document are written beside the output (in the\n"
        << "current folder for standard output); a file already there is never replaced.\n"
        << "\n"
        << "  -n, --no-header        write the converted body alone, without the file\n"
        << "                         header and footer\n"
        << "      --header=FILE      the file header to write before the body\n"
        << "      --footer=FILE      the file footer to write after it\n"
        << "  -s, --settings=FILE    take the option set (sections [Options\\Flags] and\n"
        << "                         [Options\\Strings]), the font map ([Font List]) and the\n"
        << "                         header and footer ([Herader]) from an INI file;\n"
        << "                         without it the built-in defaults apply\n"
        << "  -u, --utf8             write UTF-8: the page transcoded, character references\n"
        << "                         kept, and <meta charset=\"utf-8\"> in the header's head\n"
        << "                         element\n"
        << "  -q, --quiet            no status line at the end\n"
        << "      --help             show this help and exit\n"
        << "      --version          show the version and exit\n"
        << "\n"
        << "Fonts that the font map does not name keep their Zarnegar codes (ZAR, TMS, ...)\n"
        << "as font names. Header and footer files, like the texts of a settings file, are\n"
        << "UTF-8 (a file that is not is taken to be in code page 1256 already). Nothing is\n"
        << "stored: the program's window keeps its settings apart.\n"
        << "\n"
        << "Examples:\n"
        << "  " << kProgram << " letter.zar letter.htm\n"
        << "  " << kProgram << " --utf8 'docs/*.zar' 'web/*.htm'\n"
        << "  " << kProgram << " -n --settings=site.ini chapter1.zar -\n"
        << "\n"
        << "Exit status: 0 on success, 1 when a document could not be read, converted or\n"
        << "written, or nothing matched an INPUT; 2 for a usage error.\n";
}

// Reports a usage problem under the program's name and returns the status that main passes
// straight back.
int UsageError(const std::string& message) { return platform::UsageError(kProgram, message); }

// Reads a whole header or footer file.
std::optional<std::string> ReadTextFile(const std::string& name) {
    platform::Result<std::string> text = platform::ReadWholeFile(name);
    // The error's message is written as it stands; the caller turns the empty result into
    // kFileError.
    if (!text.ok()) {
        std::cerr << kProgram << ": " << text.error().message << "\n";
        return std::nullopt;
    }
    return std::move(*text);
}

// The window's message boxes and warnings, on stderr. No dialog opens: a font map that grows
// stays as it grew, as Cancel leaves it.
class CommandLineHost : public HalvoHost {
public:
    // The input being run: the window's messages about the whole input do not name it.
    std::string subject;

    // The second argument is ignored: no dialog opens, so there is nothing to choose.
    void MessageBox(const std::string& text, bool) override {
        std::cerr << kProgram << ": ";
        // Only these two messages need the input's name in front; the others already name what
        // they are about.
        if (text == HalvoWindow::kFileNotFound || text == HalvoWindow::kUnknownFileName) {
            std::cerr << subject << ": ";
        }
        // A folder named as the input is there, but is not a document: say so, as the system
        // would, rather than that nothing was found.
        std::error_code ec;
        // A pattern never counts as a folder here, so a pattern that matches nothing keeps the
        // window's own message.
        if (text == HalvoWindow::kFileNotFound && !platform::HasWildcard(subject) &&
            std::filesystem::is_directory(subject, ec)) {
            std::cerr << std::strerror(EISDIR) << "\n";
            return;
        }
        std::cerr << text << "\n";
    }
    void Warning(const std::string& text) override {
        std::cerr << kProgram << ": warning: " << text << "\n";
    }
};

}  // namespace

int main(int argc, char** argv) {
    platform::UseLargeStandardBuffers();
    // Long-only options take codes from 256 up, so they cannot clash with the single-letter ones.
    enum { kHeaderOption = 256, kFooterOption, kHelpOption, kVersionOption };
    static const option kOptions[] = {
        {"no-header", no_argument, nullptr, 'n'},
        {"header", required_argument, nullptr, kHeaderOption},
        {"footer", required_argument, nullptr, kFooterOption},
        {"settings", required_argument, nullptr, 's'},
        {"utf8", no_argument, nullptr, 'u'},
        {"quiet", no_argument, nullptr, 'q'},
        {"help", no_argument, nullptr, kHelpOption},
        {"version", no_argument, nullptr, kVersionOption},
        {nullptr, 0, nullptr, 0},
    };

    bool noHeader = false, utf8 = false, quiet = false;
    std::optional<std::string> headerFile, footerFile, settingsFile;
    // getopt prints nothing itself; the leading ':' in the option string makes a missing value
    // return ':' rather than '?', so both cases get this program's own wording.
    opterr = 0;
    for (;;) {
        // The argument being read: getopt moves past it only once it is done with it.
        const int before = optind;
        const int c = getopt_long(argc, argv, ":ns:uq", kOptions, nullptr);
        if (c == -1) break;
        switch (c) {
            case 'n': noHeader = true; break;
            case kHeaderOption: headerFile = optarg; break;
            case kFooterOption: footerFile = optarg; break;
            case 's': settingsFile = optarg; break;
            case 'u': utf8 = true; break;
            case 'q': quiet = true; break;
            case kHelpOption: PrintUsage(std::cout); return kSuccess;
            case kVersionOption:
                std::cout << kProgram << " " << DALU_VERSION << "\n";
                return kSuccess;
            case ':':
                // By now optind has moved past the option that lacks its value, so the option is
                // the argument before it.
                return UsageError(std::string("option '") + argv[optind - 1] + "' needs a value");
            default:
                // An unknown letter inside a cluster such as -nx leaves optind on that argument;
                // otherwise getopt has moved past it, so the argument is the one before.
                return platform::UnknownOption(kProgram,
                                               argv[optind == before ? optind : optind - 1]);
        }
    }

    // Checked before anything is read, so a conflicting command line never touches a file.
    if (noHeader && (headerFile || footerFile)) {
        return UsageError(
            "--no-header leaves out the header and footer: drop --header and --footer");
    }
    // The last argument is always the output; at least one input must come before it.
    if (argc - optind < 2) return UsageError("name the input document(s) and the output");
    std::vector<std::string> inputs(argv + optind, argv + argc - 1);
    const std::string output = argv[argc - 1];
    for (const std::string& input : inputs) {
        if (input.empty()) return UsageError("an input name is empty");
    }
    if (output.empty()) return UsageError("the output name is empty");
    // Any '*' in the output makes it a pattern, whatever else it holds.
    const bool pattern = output.find('*') != std::string::npos;
    // A single input with a wildcard counts as several, since it may match many documents.
    const bool several =
        inputs.size() > 1 ||
        std::any_of(inputs.begin(), inputs.end(),
                    [](const std::string& i) { return platform::HasWildcard(i); });
    if (several && !pattern) {
        return UsageError("several documents need an output pattern with '*', such as 'web/*.htm'");
    }
    for (const std::string& input : inputs) {
        // A pattern builds each output name from its input's name, which standard input does not
        // have.
        if (input == "-" && pattern) {
            return UsageError("standard input has no name for the output pattern: name the output");
        }
    }

    std::optional<platform::Settings> settings;
    if (settingsFile) {
        // Read, never written.
        if (const auto readable = platform::File::Open(*settingsFile, platform::File::Mode::Read);
            !readable.ok()) {
            std::cerr << kProgram << ": " << readable.error().message << "\n";
            return kFileError;
        }
        settings = platform::Settings::InFile(*settingsFile);
    }

    CommandLineHost host;
    // Without --settings the window gets no settings at all and uses its built-in defaults.
    HalvoWindow window(host, settings ? &*settings : nullptr, false);
    window.m_utf8 = utf8;
    // The header switch is changed only when asked; otherwise the window's own default stands.
    // Both assignments cannot apply together, since that combination was rejected above.
    if (noHeader) window.m_addToFile = false;
    if (headerFile || footerFile) window.m_addToFile = true;
    if (headerFile) {
        const auto text = ReadTextFile(*headerFile);
        if (!text) return kFileError;
        window.m_header = *text;
    }
    if (footerFile) {
        const auto text = ReadTextFile(*footerFile);
        if (!text) return kFileError;
        window.m_footer = *text;
    }

    int converted = 0;
    bool failed = false;
    // All the inputs are one run: none overwrites the output of another.
    platform::OutputClaims claims;
    // Inputs run in the order given; a failure in one does not stop the others, it only changes
    // the exit status.
    for (const std::string& input : inputs) {
        // The names are used as given: each is its own kept path.
        window.m_input = window.m_inputPath = input;
        window.m_output = window.m_outputPath = output;
        host.subject = input;
        // When OnConvert starts a run, OnTimer is called until it returns false. The output claims
        // go into the window and are copied back, so each later input sees the outputs already
        // taken.
        if (window.OnConvert()) {
            window.m_claimedOutputs = claims;
            while (window.OnTimer()) {
            }
            claims = window.m_claimedOutputs;
        }
        // The summary is read even when no run started, so an input that matched nothing still
        // marks the command as failed.
        const HalvoWindow::RunSummary& run = window.m_lastRun;
        if (run.nothingFound) failed = true;
        // A document that would overwrite itself is reported here and counts as a failure, though
        // the others go on.
        for (const auto& path : run.sameFile) {
            std::cerr << kProgram << ": skipped '" << path.string()
                      << "': it is the output file itself\n";
            failed = true;
        }
        if (run.failed > 0) failed = true;
        converted += run.converted;
    }
    // The status line goes to stderr, so with - as the output stdout holds only the page.
    if (!quiet) std::cerr << kProgram << ": " << converted << " File(s) converted\n";
    // Any failure among all inputs gives kFileError; usage errors returned earlier keep their own
    // status.
    return failed ? kFileError : kSuccess;
}
