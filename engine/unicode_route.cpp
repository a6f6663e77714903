#include "engine/unicode_route.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "converters/code_page_1256.h"
#include "converters/dispatch.h"
#include "converters/look_alikes.h"
#include "engine/pass_chain.h"
#include "platform/file.h"

namespace dalu {

namespace {

using platform::Error;
using platform::File;
using platform::Status;

constexpr std::size_t kBlockSize = File::kBlockSize;

// The Persian letters and signs that code page 1256 writes otherwise, each
// with the character that stands for it there. Persian text typed today uses
// them throughout; text of the old programs used the stand-ins. All of them
// lie in U+0600..U+06FF, whose UTF-8 starts with a byte in D8..DB.
struct InboundRange {
    char32_t first;
    char32_t last;
    char32_t standIn;  // the stand-in of `first`; the rest follow in order
};

inline constexpr InboundRange kInboundStandIns[] = {
    {0x0660, 0x0669, U'0'},    // ARABIC-INDIC DIGIT ZERO..NINE: ASCII digits
    {0x066A, 0x066A, U'%'},    // ARABIC PERCENT SIGN
    {0x066B, 0x066B, U'.'},    // ARABIC DECIMAL SEPARATOR
    {0x066C, 0x066C, U','},    // ARABIC THOUSANDS SEPARATOR
    {0x06C0, 0x06C0, 0x0647},  // HEH WITH YEH ABOVE: HEH, the code page has no hamza above
    {0x06CC, 0x06CC, 0x064A},  // FARSI YEH: YEH
    {0x06F0, 0x06F9, U'0'},    // EXTENDED ARABIC-INDIC (Persian) DIGIT ZERO..NINE: ASCII digits
};

constexpr char32_t kHeh = 0x0647;
constexpr char32_t kHamzaAbove = 0x0654;  // after heh: the same letter as HEH WITH YEH ABOVE

constexpr std::optional<char32_t> InboundStandIn(char32_t c) {
    for (const InboundRange& r : kInboundStandIns) {
        if (c >= r.first && c <= r.last) return r.standIn + (c - r.first);
    }
    return std::nullopt;
}

std::string Hex(char32_t c, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", digits, static_cast<unsigned>(c));
    return text;
}

// The line and column of the next character of a UTF-8 text, for the reports.
struct TextPosition {
    long line = 1;
    long charactersBefore = 0;  // on this line

    void Advance(const Byte* from, const Byte* to) {
        auto isCharacterStart = [](Byte b) { return (b & 0xC0) != 0x80; };
        const Byte* lineStart = from;
        for (const Byte* p = to; p > from; --p) {
            if (p[-1] == '\n') {
                lineStart = p;
                line += std::count(from, p, Byte{'\n'});
                charactersBefore = 0;
                break;
            }
        }
        charactersBefore += std::count_if(lineStart, to, isCharacterStart);
    }
    std::string Describe() const {
        return "line " + std::to_string(line) + ", column " + std::to_string(charactersBefore + 1);
    }
};

void SetRange(platform::Progress* progress, const File& input) {
    if (!progress) return;
    const auto size = input.Size();
    progress->SetRange(size ? static_cast<int>(*size / kBlockSize + 1) : 0);
}

// The UTF-8 of every byte of the code page: for Persian text, where yeh, alef maksura and kaf
// come out as Farsi yeh and keheh (Persian text has no Arabic yeh or kaf: the shaped codings'
// one final yeh and one kaf stand for the Persian letters), and for Arabic text, as they are.
struct Utf8Of {
    std::array<Byte, 3> bytes;
    Byte size;
};

constexpr std::array<Utf8Of, 256> Utf8Table(bool arabic) {
    std::array<Utf8Of, 256> table{};
    for (unsigned b = 0; b < 0x100; ++b) {
        char32_t c = CodePage1256Character(static_cast<Byte>(b));
        if (!arabic && (c == 0x064A || c == 0x0649)) c = 0x06CC;  // YEH, ALEF MAKSURA: FARSI YEH
        if (!arabic && c == 0x0643) c = 0x06A9;                   // KAF: KEHEH
        Utf8Of& u = table[b];
        if (c < 0x80) {
            u = {{static_cast<Byte>(c), 0, 0}, 1};
        } else if (c < 0x800) {
            u = {{static_cast<Byte>(0xC0 | (c >> 6)), static_cast<Byte>(0x80 | (c & 0x3F)), 0}, 2};
        } else {
            u = {{static_cast<Byte>(0xE0 | (c >> 12)), static_cast<Byte>(0x80 | ((c >> 6) & 0x3F)),
                  static_cast<Byte>(0x80 | (c & 0x3F))},
                 3};
        }
    }
    return table;
}

inline constexpr std::array<Utf8Of, 256> kUtf8Persian = Utf8Table(false);
inline constexpr std::array<Utf8Of, 256> kUtf8Arabic = Utf8Table(true);

}  // namespace

// Every byte of the code page has a character, so only reading and writing can fail.
Status CodePage1256ToUtf8(File& input, File& output, bool arabic, platform::Progress* progress) {
    const std::array<Utf8Of, 256>& utf8 = arabic ? kUtf8Arabic : kUtf8Persian;
    SetRange(progress, input);

    std::vector<Byte> in(kBlockSize);
    std::vector<Byte> out(3 * kBlockSize);  // a byte of the code page is at most 3 in UTF-8
    for (;;) {
        const std::size_t n = input.Read(in.data(), in.size());
        if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
        if (n == 0) break;
        if (progress) progress->Step();
        Byte* op = out.data();
        for (std::size_t i = 0; i < n; ++i) {
            const Byte b = in[i];
            if (b < 0x80) {
                *op++ = b;
                continue;
            }
            // All three bytes are copied and the pointer moves by the length; the buffer has
            // room, since no byte takes more than three.
            const Utf8Of& u = utf8[b];
            std::copy(u.bytes.begin(), u.bytes.end(), op);
            op += u.size;
        }
        if (!output.Write(out.data(), static_cast<std::size_t>(op - out.data()))) {
            return Error{"cannot write " + output.ErrorText()};
        }
    }
    return {};
}

namespace {

// The bytes at the end of a block that start a sequence the next block ends.
std::size_t IncompleteTail(const Byte* block, std::size_t size) {
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const Byte b = block[size - back];
        if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

// The bytes of the characters of U+0600..U+06FF that the code page writes as it has them,
// without a second look (0: a stand-in, the hamza above, a look-alike, or no place).
inline constexpr char32_t kArabicBlock = 0x0600;
inline constexpr std::array<Byte, 0x100> kPlainArabic = [] {
    std::array<Byte, 0x100> bytes{};
    for (char32_t c = kArabicBlock; c < kArabicBlock + bytes.size(); ++c) {
        if (InboundStandIn(c) || c == kHamzaAbove || UnicodeLookAlikeRow(c) >= 0) continue;
        if (const std::optional<Byte> b = CodePage1256Byte(c)) bytes[c - kArabicBlock] = *b;
    }
    return bytes;
}();

// Writes UTF-8 text into code page 1256, block by block: a character the code page has takes its
// byte; the Persian letters and signs the code page writes otherwise take their stand-ins'
// bytes, the signs it has no place for their ASCII look-alikes; a byte order mark at the start
// of the text and a hamza above after heh are left out. Anything else (bytes that are not
// UTF-8, a character without a place) stops the text there.
class CodePage1256Writer {
public:
    // Where a block stopped: `at` bytes into it, with what was found there.
    struct Stop {
        std::size_t at;
        Decoded found;
    };

    // Writes the block's text into `out` (room for as many bytes as the block has) and
    // returns the end of what was written; stops at the first sequence it cannot write,
    // unless `replace`, which writes "?" for it.
    Byte* Write(const Byte* in, std::size_t size, bool atTextStart, bool replace, Byte* out,
                std::optional<Stop>& stop) {
        std::size_t i = 0;
        if (atTextStart && size >= 3 && in[0] == 0xEF && in[1] == 0xBB && in[2] == 0xBF) i = 3;
        while (i < size) {
            const Byte lead = in[i];
            if (lead < 0x80) {
                *out++ = lead;
                afterHeh_ = false;
                ++i;
                continue;
            }
            // Most letters of Persian text: a character of U+0600..U+06FF that the code page
            // writes as it is.
            if ((lead & 0xFC) == 0xD8 && i + 1 < size && (in[i + 1] & 0xC0) == 0x80) {
                const auto c = static_cast<char32_t>(((lead & 0x1F) << 6) | (in[i + 1] & 0x3F));
                if (const Byte b = kPlainArabic[c - kArabicBlock]; b != 0) {
                    *out++ = b;
                    afterHeh_ = c == kHeh;
                    i += 2;
                    continue;
                }
            }
            const Decoded d = DecodeUtf8(in + i, size - i);
            if (d.valid && d.codePoint == kHamzaAbove && afterHeh_) {
                afterHeh_ = false;  // the hamza above after heh: left out
                i += d.length;
                continue;
            }
            if (d.valid) {
                const char32_t c = InboundStandIn(d.codePoint).value_or(d.codePoint);
                if (const std::optional<Byte> b = CodePage1256Byte(c)) {
                    *out++ = *b;
                    afterHeh_ = c == kHeh;
                    i += d.length;
                    continue;
                }
                if (const LookAlike* sign = UnicodeLookAlike(d.codePoint)) {
                    out = std::copy(sign->ascii.begin(), sign->ascii.end(), out);
                    afterHeh_ = false;
                    i += d.length;
                    continue;
                }
            }
            afterHeh_ = false;
            if (!replace) {
                stop = Stop{i, d};
                return out;
            }
            *out++ = '?';
            i += d.length;
        }
        return out;
    }

private:
    bool afterHeh_ = false;  // carried across blocks
};

}  // namespace

// The conversion stops only where the text is not UTF-8 or a character has no place in the code
// page, and says where: the line and column, and the character or bytes.
Status Utf8ToCodePage1256(File& input, File& output, bool replace, platform::Progress* progress) {
    SetRange(progress, input);
    const std::string inputName = input.DisplayName();

    std::vector<Byte> in(kBlockSize + 4);
    std::vector<Byte> out(kBlockSize + 4);  // a character is never longer in the code page
    std::size_t carried = 0;                // an incomplete sequence from the last block
    bool atTextStart = true;
    TextPosition blockStart;
    CodePage1256Writer writer;

    for (;;) {
        const std::size_t n = input.Read(in.data() + carried, kBlockSize);
        if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
        const bool end = n < kBlockSize;
        std::size_t size = carried + n;
        if (size == 0) break;
        if (progress) progress->Step();
        const std::size_t tail = end ? 0 : IncompleteTail(in.data(), size);
        size -= tail;

        std::optional<CodePage1256Writer::Stop> stop;
        const Byte* written = writer.Write(in.data(), size, atTextStart, replace, out.data(), stop);
        atTextStart = false;
        if (stop) {
            TextPosition position = blockStart;
            position.Advance(in.data(), in.data() + stop->at);
            const Decoded& d = stop->found;
            std::string what;
            if (d.valid) {
                what = "U+" + Hex(d.codePoint, 4) + " has no place in code page 1256";
            } else {
                std::string bytes;
                for (std::size_t i = 0; i < d.length; ++i) {
                    bytes += " 0x" + Hex(in[stop->at + i], 2);
                }
                what = "not UTF-8 (byte" + std::string(d.length > 1 ? "s" : "") + bytes +
                       (d.cutShort ? " at the end of the text)" : ")");
            }
            return Error{"cannot convert " + inputName + ": " + position.Describe() + ": " + what};
        }
        if (!output.Write(out.data(), static_cast<std::size_t>(written - out.data()))) {
            return Error{"cannot write " + output.ErrorText()};
        }
        blockStart.Advance(in.data(), in.data() + size);
        std::copy(in.data() + size, in.data() + size + tail, in.data());
        carried = tail;
        if (end) break;
    }
    return {};
}

bool MayRefuseText(ConverterId id) {
    const ConverterDescriptor* d = FindDescriptor(id);
    return d && d->source == kUtf8;
}

Status ConvertUnicodeFile(ConversionEngine& engine, const std::filesystem::path& inputPath,
                          const std::filesystem::path& outputPath, ConverterId id,
                          const ConversionOptions& options, platform::Progress* progress) {
    const std::vector<Pass> passes = PassesOf(id, options);
    return ConvertThroughPasses(engine, passes, inputPath, outputPath, MayRefuseText(id),
                                progress);
}

}  // namespace dalu
