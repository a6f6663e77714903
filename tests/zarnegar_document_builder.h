// Builds Zarnegar documents for tests, so that every test shows the bytes it reads: a header, font
// records, paragraph format records and a body of the test's choosing. By default the layout is
// that of the word processor's document template: 30 fonts, 9 paragraph format records, the body
// at offset 5962.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "converters/byte_map.h"

namespace dalu::testing {

using DocumentBytes = std::vector<Byte>;

struct FontShape {
    std::string code;
    Byte script = 1;  // 1 Persian script, 0 Latin
    char style = 'R';
    std::uint16_t twentieths = 280;
};

// The fonts of the document template, in its order: 22 Persian fonts, then Latin ones (font 23
// is TMS 8 pt, font 29 the symbol font DGB).
inline std::vector<FontShape> TemplateFonts() {
    return {
        {"LTS", 1, 'R', 160}, {"LTS", 1, 'R', 200}, {"LTS", 1, 'R', 240}, {"LTS", 1, 'R', 280},
        {"LTS", 1, 'R', 320}, {"LTS", 1, 'R', 320}, {"ZAR", 1, 'B', 280}, {"TIT", 1, 'B', 360},
        {"TIT", 1, 'B', 480}, {"TRF", 1, 'B', 400}, {"TRF", 1, 'B', 480}, {"TRF", 1, 'B', 560},
        {"ROY", 1, 'B', 640}, {"ZAR", 1, 'R', 160}, {"ZAR", 1, 'R', 240}, {"ZAR", 1, 'J', 280},
        {"TYP", 1, 'R', 240}, {"BDR", 1, 'R', 200}, {"BDR", 1, 'R', 240}, {"BDR", 1, 'R', 360},
        {"BDR", 1, 'B', 400}, {"MTR", 1, 'R', 360}, {"TMS", 0, 'R', 160}, {"TMS", 0, 'B', 280},
        {"HLV", 0, 'B', 280}, {"HLV", 0, 'R', 160}, {"HLV", 0, 'B', 160}, {"HLV", 0, 'R', 240},
        {"DGB", 0, 'R', 280}, {"CRN", 0, 'I', 360},
    };
}

struct DocumentShape {
    std::string magic = "ZARNEGAR7500J";
    std::vector<FontShape> fonts = TemplateFonts();
    int formats = 9;
    // The direction byte (388) of each format record: 0 for the sixth and seventh, as in the
    // template, 1 for the others; `lastDirection` overrides the last one.
    int lastDirection = 1;
    std::uint8_t annotationsPerLine = 2;
};

inline void PutU16(DocumentBytes& out, std::size_t at, int value) {
    out[at] = static_cast<Byte>(value & 0xFF);
    out[at + 1] = static_cast<Byte>((value >> 8) & 0xFF);
}

inline DocumentBytes FontRecord(const FontShape& f, std::size_t size = 32) {
    DocumentBytes r(size, 0);
    for (std::size_t i = 0; i < 3 && i < f.code.size(); ++i) r[i] = static_cast<Byte>(f.code[i]);
    r[3] = f.script;
    r[4] = static_cast<Byte>(f.style);
    static constexpr Byte kMiddle[] = {0x00, 0x64, 0x00, 0x00, 0x00, 0x05, 0x01, 0x04, 0x01,
                                       0x07, 0x00, 0x01, 0x09, 0x01, 0x00, 0x00, 0x00, 0x00};
    for (std::size_t i = 0; i < sizeof kMiddle && 5 + i < size; ++i) r[5 + i] = kMiddle[i];
    if (size >= 25) PutU16(r, 23, f.twentieths);
    return r;
}

// A paragraph format record: zero but for the line spacing (a length of 0.5 cm), the spacing
// around the paragraph (none) and the direction byte.
inline DocumentBytes FormatRecord(int direction) {
    DocumentBytes r(442, 0);
    PutU16(r, 68, 59);
    r[70] = 1;
    PutU16(r, 71, 1000);
    PutU16(r, 73, 1000);
    r[388] = static_cast<Byte>(direction);
    return r;
}

inline DocumentBytes Document(const DocumentBytes& body, const DocumentShape& shape = {}) {
    DocumentBytes doc(1024, 0);
    for (std::size_t i = 0; i < shape.magic.size() && i < doc.size(); ++i) {
        doc[i] = static_cast<Byte>(shape.magic[i]);
    }
    doc[264] = shape.annotationsPerLine;
    doc[901] = static_cast<Byte>(shape.formats);
    for (const FontShape& f : shape.fonts) {
        const DocumentBytes r = FontRecord(f);
        doc.insert(doc.end(), r.begin(), r.end());
    }
    for (int i = 0; i < shape.formats; ++i) {
        const int direction = i == shape.formats - 1 ? shape.lastDirection
                              : (i == 5 || i == 6)  ? 0
                                                    : 1;
        const DocumentBytes r = FormatRecord(direction);
        doc.insert(doc.end(), r.begin(), r.end());
    }
    doc.insert(doc.end(), body.begin(), body.end());
    return doc;
}

inline constexpr std::size_t kTemplateBodyOffset = 5962;

// Pieces of a body.
namespace body {

inline DocumentBytes Bytes(std::initializer_list<int> bytes) {
    DocumentBytes out;
    for (int b : bytes) out.push_back(static_cast<Byte>(b));
    return out;
}
inline DocumentBytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

// A paragraph head: a line head with lead 01 (02: Latin text in reading order).
inline DocumentBytes LineHead(int lead = 1) {
    return Bytes({lead, 0x00, 0x0A, 0x00});
}
inline DocumentBytes Font(int n) {
    return Bytes({0x1C, n});
}
inline DocumentBytes ParagraphEnd() {
    return Bytes({0x1C, 0x7D, 0x1A});
}
inline DocumentBytes Centre() {
    return Bytes({0x1C, 0x7D, 0x07});
}
// An annotation anchor: 1C 7E and its 9 further bytes.
inline DocumentBytes Anchor() {
    return Bytes({0x1C, 0x7E, 0x1C, 1, 0, 0, 0, 0, 0, 0, 0});
}
// A record: code, FF, the payload length, the payload.
inline DocumentBytes Record(int code, const DocumentBytes& payload) {
    DocumentBytes r = Bytes({code, 0xFF, static_cast<int>(payload.size() & 0xFF),
                             static_cast<int>(payload.size() >> 8)});
    r.insert(r.end(), payload.begin(), payload.end());
    return r;
}
// The start of an annotation body (F8 FF) with its title.
inline DocumentBytes AnnotationStart(std::string_view title) {
    DocumentBytes payload = {static_cast<Byte>(title.size())};
    payload.insert(payload.end(), title.begin(), title.end());
    return Record(0xF8, payload);
}
// The end of an annotation body: F7 FF with the length 29.
inline DocumentBytes AnnotationEnd() {
    return Record(0xF7, DocumentBytes(29, 0));
}
inline DocumentBytes Picture(std::string_view name) {
    DocumentBytes payload = {static_cast<Byte>(name.size())};
    payload.insert(payload.end(), name.begin(), name.end());
    return Record(0xE2, payload);
}
// The text up to the next 0E is hidden.
inline DocumentBytes SkipMark() {
    return Bytes({0x1C, 0x7D, 0x0F});
}
// The record 223 that ends every document.
inline DocumentBytes EndRecord() {
    return Bytes({0xDF, 0xFF, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00});
}

inline DocumentBytes Join(std::initializer_list<DocumentBytes> pieces) {
    DocumentBytes out;
    for (const DocumentBytes& p : pieces) out.insert(out.end(), p.begin(), p.end());
    return out;
}

}  // namespace body

}  // namespace dalu::testing
