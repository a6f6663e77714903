#include "halvocon/page_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/iconv.h"

namespace dalu {

namespace {

// The whole of `in` converted, or nothing when it does not convert.
std::optional<std::string> ConvertWhole(platform::Iconv& iconv, std::string_view in) {
    std::string out(in.size() * 4 + 4, '\0');
    const auto* ip = reinterpret_cast<const std::uint8_t*>(in.data());
    std::size_t inLeft = in.size();
    auto* op = reinterpret_cast<std::uint8_t*>(out.data());
    std::size_t outLeft = out.size();
    if (iconv.Convert(ip, inLeft, op, outLeft) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - outLeft);
    return out;
}

// The characters of code page 1256, byte by byte (0 where the system's code page has none).
std::array<char32_t, 256> Cp1256Characters() {
    std::array<char32_t, 256> characters{};
    platform::Iconv iconv("UTF-32LE", "CP1256");
    if (!iconv.ok()) {
        for (char32_t b = 0; b < 0x80; ++b) characters[b] = b;
        return characters;
    }
    for (std::size_t b = 0; b < characters.size(); ++b) {
        const std::optional<std::string> c =
            ConvertWhole(iconv, std::string(1, static_cast<char>(b)));
        if (c && c->size() == 4) {
            characters[b] = static_cast<char32_t>(static_cast<unsigned char>((*c)[0])) |
                            static_cast<char32_t>(static_cast<unsigned char>((*c)[1])) << 8 |
                            static_cast<char32_t>(static_cast<unsigned char>((*c)[2])) << 16 |
                            static_cast<char32_t>(static_cast<unsigned char>((*c)[3])) << 24;
        }
    }
    return characters;
}

}  // namespace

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
    if (std::all_of(utf8.begin(), utf8.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(utf8);
    }
    platform::Iconv decoder("UTF-32LE", "UTF-8");
    const std::optional<std::string> codePoints =
        decoder.ok() ? ConvertWhole(decoder, utf8) : std::nullopt;
    if (!codePoints) return std::string(utf8);

    static const std::array<char32_t, 256> kCodePage = Cp1256Characters();
    std::string out;
    for (std::size_t i = 0; i + 4 <= codePoints->size(); i += 4) {
        const auto byte = [&](std::size_t k) {
            return static_cast<char32_t>(static_cast<unsigned char>((*codePoints)[i + k]));
        };
        const char32_t c = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        const auto at = std::find(kCodePage.begin() + 0x80, kCodePage.end(), c);
        if (at != kCodePage.end()) {
            out += static_cast<char>(at - kCodePage.begin());
        } else {
            out += "&#" + std::to_string(static_cast<unsigned long>(c)) + ";";
        }
    }
    return out;
}

}  // namespace dalu
