/*
 * Turns text into page text. PageText passes each byte through AppendPageText, which writes the
 * four markup characters as named references. NoteText then writes whitespace, the single quote,
 * "=", "/" and "`" of already escaped text as decimal references. UserTextInPage decodes UTF-8 one
 * character at a time and writes each one as its code page 1256 byte or as a decimal reference.
 */
#include "halvocon/page_text.h"

#include <optional>

#include "converters/code_page_1256.h"
#include "converters/utf8.h"

namespace dalu {

void AppendPageText(std::string& out, char c) {
    switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c; break;
    }
}

std::string PageText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) AppendPageText(out, c);
    return out;
}

std::string NoteText(std::string_view pageText) {
    std::string out;
    out.reserve(pageText.size());
    for (char c : pageText) {
        switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\f':
            case '\r':
            case '\'':
            case '=':
            case '/':
            case '`':
                // The byte's value is written in decimal: a space becomes "&#32;" and "=" becomes
                // "&#61;".
                out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                break;
            default:
                out += c;
                break;
        }
    }
    return out;
}

std::string UserTextInPage(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const Byte*>(utf8.data());
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Decoded d = DecodeUtf8(bytes + i, utf8.size() - i);
        // Whatever was converted so far is dropped, and the whole input is returned untouched.
        if (!d.valid) return std::string(utf8);  // not UTF-8: code page 1256 already
        if (const std::optional<Byte> b = CodePage1256Byte(d.codePoint)) {
            out += static_cast<char>(*b);
        } else {
            out += "&#" + std::to_string(static_cast<unsigned long>(d.codePoint)) + ";";
        }
        // Stepping by the decoded length keeps i on the first byte of a character.
        i += d.length;
    }
    return out;
}

}  // namespace dalu
