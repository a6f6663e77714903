// Helpers for the halvocon tests: converting a document built by the Zarnegar document builder,
// and reading the HTML back with a real HTML parser (tests/fixtures/halvocon/html_outline.py),
// so that every page a test makes is checked for markup that a browser cannot finish and for
// the text a browser shows.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/byte_source.h"
#include "halvocon/document_converter.h"
#include "tests/zarnegar_document_builder.h"

namespace dalu::testing {

// Bytes in hex for failure messages: "C8 FE".
inline std::string HexOf(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char b : bytes) {
        if (!hex.empty()) hex += ' ';
        hex += kDigits[b >> 4];
        hex += kDigits[b & 0x0F];
    }
    return hex;
}

// Code page 1256 text in UTF-8, so that a test can write the Persian it expects as Persian.
inline std::string Utf8(std::string_view cp1256) {
    iconv_t cd = ::iconv_open("UTF-8", "CP1256");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        ADD_FAILURE() << "iconv has no CP1256";
        return {};
    }
    std::string in(cp1256);
    std::string out(in.size() * 3 + 1, '\0');
    char* ip = in.data();
    char* op = out.data();
    std::size_t inLeft = in.size(), outLeft = out.size();
    ::iconv(cd, &ip, &inLeft, &op, &outLeft);
    ::iconv_close(cd);
    out.resize(out.size() - outLeft);
    return out;
}

// What a browser makes of a page.
struct HtmlOutline {
    std::vector<std::string> tags;    // "font face=ZAR style=font-size:21", "end p", ...
    std::string visible;              // the text it shows, white space collapsed, in UTF-8
    std::vector<std::string> errors;  // markup it could not finish
};

// The HTML parser, one process for the whole test program: pages go to it through a pipe.
class OutlineServer {
public:
    static OutlineServer& Get() {
        static OutlineServer server;
        return server;
    }

    // The parser's lines for a page; nothing when it could not be asked.
    std::optional<std::string> Outline(const std::string& page, bool utf8) {
        if (!to_ || !from_) return std::nullopt;
        std::fprintf(to_, "%s %zu\n", utf8 ? "utf-8" : "cp1256", page.size());
        std::fwrite(page.data(), 1, page.size(), to_);
        std::fflush(to_);
        std::string lines;
        char buffer[4096];
        while (std::fgets(buffer, sizeof buffer, from_)) {
            if (std::string_view(buffer) == "end\n") return lines;
            lines += buffer;
        }
        return std::nullopt;
    }

private:
    OutlineServer() {
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], 0);
            ::dup2(out[1], 1);
            ::close(in[1]);
            ::close(out[0]);
            const std::string script =
                std::string(DALU_SOURCE_DIR) + "/tests/fixtures/halvocon/html_outline.py";
            ::execl(DALU_PYTHON, DALU_PYTHON, script.c_str(), "--serve", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_ = ::fdopen(in[1], "w");
        from_ = ::fdopen(out[0], "r");
    }
    ~OutlineServer() {
        if (to_) std::fclose(to_);
        if (from_) std::fclose(from_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }

    pid_t pid_ = -1;
    std::FILE* to_ = nullptr;
    std::FILE* from_ = nullptr;
};

// Whether tidy(1) names a structure note in "<NAME> is not recognized!": with the default Begin
// and End a note is a tag that no browser knows, by design (<Img: "a.pcx">, <Counter_1=5 >).
inline bool IsStructureNoteTag(std::string_view name) {
    for (const OptionRow& row : kOptionTable) {
        std::string word;
        for (char c : row.defaultText) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (word.empty() || name.substr(0, word.size()) != word) continue;
        if (name.size() == word.size() ||
            !std::isalpha(static_cast<unsigned char>(name[word.size()]))) {
            return true;
        }
    }
    return false;
}

// What tidy(1) finds wrong with a page: its errors but the structure notes, and the warnings
// that say that the markup is not well nested (a tag that closes across another, one that is
// never closed). Pages are read as HTML is: the end tag of a paragraph may be left out.
inline std::vector<std::string> TidyFaults(const std::string& page, bool utf8) {
    // tidy reads the whole page before it says anything: the page goes in, then its report
    // comes out. The page goes through a socket: a tidy that ends early is an error to the
    // writer, not SIGPIPE.
    int in[2], out[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, in) != 0) return {"no socket for tidy"};
    if (::pipe(out) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return {"no pipe for tidy"};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(in[1]);
        ::close(out[0]);
        ::execlp("tidy", "tidy", "-utf8", "-quiet", "-errors", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    const std::string text = utf8 ? page : Utf8(page);
    for (std::size_t at = 0; pid > 0 && at < text.size();) {
        const ssize_t n = ::send(in[1], text.data() + at, text.size() - at, MSG_NOSIGNAL);
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(in[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 2) {
        return {"tidy could not be run: " + report};
    }

    std::vector<std::string> faults;
    static constexpr std::string_view kNesting[] = {"missing </", "discarding unexpected </",
                                                    "inserting implicit <font>"};
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t end = report.find('\n', start);
        if (end == std::string::npos) end = report.size();
        const std::string line = report.substr(start, end - start);
        start = end + 1;
        const std::size_t error = line.find("Error: <");
        if (error != std::string::npos) {
            const std::size_t close = line.find("> is not recognized!", error);
            if (close == std::string::npos ||
                !IsStructureNoteTag(std::string_view(line).substr(error + 8, close - error - 8))) {
                faults.push_back(line);
            }
            continue;
        }
        for (std::string_view nesting : kNesting) {
            const std::size_t at = line.find(nesting);
            if (at == std::string::npos) continue;
            // The end of a note or of a markup word's tag, which no browser knows either; the
            // end of a paragraph that markup has ended already (its end tag may be left out).
            const std::size_t name = at + nesting.size();
            const std::string_view tag =
                std::string_view(line).substr(name, line.find('>', name) - name);
            if (tag != "p" && !IsStructureNoteTag(tag)) faults.push_back(line);
        }
    }
    return faults;
}

inline HtmlOutline ParseHtml(const std::string& page, bool utf8 = false) {
    const std::vector<std::string> faults = TidyFaults(page, utf8);
    EXPECT_TRUE(faults.empty()) << "tidy: " << faults.front() << "\nin\n" << page;
    HtmlOutline outline;
    const std::optional<std::string> output = OutlineServer::Get().Outline(page, utf8);
    if (!output) {
        ADD_FAILURE() << "the HTML parser (python3 tests/fixtures/halvocon/html_outline.py) "
                         "gave no outline";
        return outline;
    }
    std::size_t start = 0;
    while (start < output->size()) {
        std::size_t end = output->find('\n', start);
        if (end == std::string::npos) end = output->size();
        const std::string line = output->substr(start, end - start);
        start = end + 1;
        if (line.rfind("tag ", 0) == 0) {
            outline.tags.push_back(line.substr(4));
        } else if (line.rfind("end ", 0) == 0) {
            outline.tags.push_back("/" + line.substr(4));
        } else if (line.rfind("visible ", 0) == 0) {
            outline.visible = line.substr(8);
        } else if (line == "visible") {
            outline.visible.clear();
        } else if (line.rfind("error ", 0) == 0) {
            outline.errors.push_back(line.substr(6));
        }
    }
    return outline;
}

// The tags of an outline that begin with `name` ("font", "/font", "p").
inline std::vector<std::string> TagsNamed(const HtmlOutline& outline, std::string_view name) {
    std::vector<std::string> found;
    for (const std::string& tag : outline.tags) {
        if (tag == name || tag.rfind(std::string(name) + " ", 0) == 0) found.push_back(tag);
    }
    return found;
}

struct Converted {
    DocumentResult result = DocumentResult::Unusable;
    std::string html;
    HtmlOutline outline;
};

// Converts a document and reads the page back; the page must parse.
inline Converted ConvertToHtml(const DocumentBytes& document, const OptionSet& options = {},
                               ConverterHost* host = nullptr, std::size_t blockSize = 0,
                               const std::filesystem::path& pictureFolder = {}) {
    DocumentConverter converter(options, host);
    if (blockSize) converter.SetBlockSize(blockSize);
    if (!pictureFolder.empty()) converter.SetPictureFolder(pictureFolder);
    SpanSource source(document);
    StringSink sink;
    Converted c;
    c.result = converter.ConvertDocument(source, sink, document.size());
    c.html = sink.text;
    c.outline = ParseHtml(c.html);
    EXPECT_TRUE(c.outline.errors.empty()) << c.outline.errors.front() << "\nin\n" << c.html;
    return c;
}

// An option set with every element switched off but the ones named.
inline OptionSet OnlyElements(std::initializer_list<Option> on) {
    OptionSet options;
    for (const OptionRow& row : kOptionTable) {
        if (IsElement(row.option)) options.working.Switch(row.option) = 0;
    }
    for (Option o : on) options.working.Switch(o) = 1;
    return options;
}

// Sets a byte of paragraph format record `format` (from 1) of a document with the builder's
// template fonts.
inline void SetFormatByte(DocumentBytes& document, int format, std::size_t at, Byte value,
                          std::size_t fontCount = 30) {
    document[1024 + 32 * fontCount + 442 * static_cast<std::size_t>(format - 1) + at] = value;
}

}  // namespace dalu::testing
