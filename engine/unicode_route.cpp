#include "engine/unicode_route.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "converters/look_alikes.h"
#include "engine/pass_chain.h"
#include "platform/file.h"
#include "platform/iconv.h"

namespace dalu {

// Well-formed sequences as the Unicode standard lists them: the lead byte
// fixes the length and the range of the second byte; the others are 80..BF.
Decoded DecodeUtf8(const Byte* p, std::size_t available) {
    const Byte lead = p[0];
    if (lead < 0x80) return {true, lead, 1};
    std::size_t length = 0;
    Byte low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= available) return {false, 0, i, true};
        const Byte b = p[i];
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return {false, 0, i};
        value = (value << 6) | (b & 0x3F);
    }
    return {true, value, length};
}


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
constexpr char32_t kByteOrderMark = 0xFEFF;

std::optional<char32_t> InboundStandIn(char32_t c) {
    for (const InboundRange& r : kInboundStandIns) {
        if (c >= r.first && c <= r.last) return r.standIn + (c - r.first);
    }
    return std::nullopt;
}

// The lead bytes of the characters above: U+0600..U+06FF (D8..DB), and of
// the signs with a look-alike: U+0080..U+00BF (C2), U+2000..U+2FFF (E2) and
// U+3000..U+3FFF (E3).
bool MayNeedStandIn(Byte lead) {
    return (lead & 0xFC) == 0xD8 || lead == 0xC2 || lead == 0xE2 || lead == 0xE3;
}

void AppendUtf8(std::vector<Byte>& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<Byte>(c));
    } else {  // the stand-ins are below U+0800
        out.push_back(static_cast<Byte>(0xC0 | (c >> 6)));
        out.push_back(static_cast<Byte>(0x80 | (c & 0x3F)));
    }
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

using platform::Iconv;

Status NoIconv(const char* to, const char* from) {
    return Error{std::string("cannot convert from ") + from + " to " + to +
                 ": the system's iconv does not have them"};
}

void SetRange(platform::Progress* progress, const File& input) {
    if (!progress) return;
    const auto size = input.Size();
    progress->SetRange(size ? static_cast<int>(*size / kBlockSize + 1) : 0);
}

// Persian text has no Arabic yeh, alef maksura or kaf: the shaped codings'
// one final yeh and one kaf come out as Persian yeh and keheh. The UTF-8 of
// the three starts with D9, which only ever leads a sequence, and the
// replacements are as long as they are.
void WritePersianLetters(Byte* text, std::size_t size) {
    for (std::size_t i = 0; i + 1 < size; ++i) {
        if (text[i] != 0xD9) continue;
        const Byte next = text[i + 1];
        if (next == 0x8A || next == 0x89) {
            // U+064A YEH and U+0649 ALEF MAKSURA: U+06CC FARSI YEH
            text[i] = 0xDB, text[i + 1] = 0x8C;
        } else if (next == 0x83) {
            // U+0643 KAF: U+06A9 KEHEH
            text[i] = 0xDA, text[i + 1] = 0xA9;
        }
        ++i;
    }
}

}  // namespace

// Every byte of the code page has a character, so only reading and writing can fail.
Status CodePage1256ToUtf8(File& input, File& output, bool arabic, platform::Progress* progress) {
    Iconv iconv("UTF-8", "CP1256");
    if (!iconv.ok()) return NoIconv("UTF-8", "CP1256");
    SetRange(progress, input);

    std::vector<Byte> in(kBlockSize);
    std::vector<Byte> out(3 * kBlockSize);  // a byte of the code page is at most 3 in UTF-8
    for (;;) {
        const std::size_t n = input.Read(in.data(), in.size());
        if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
        if (n == 0) break;
        if (progress) progress->Step();
        const Byte* ip = in.data();
        std::size_t inLeft = n;
        Byte* op = out.data();
        std::size_t outLeft = out.size();
        while (inLeft > 0) {
            if (iconv.Convert(ip, inLeft, op, outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno != EILSEQ || outLeft == 0) break;
            // A byte that this system's code page leaves without a character.
            *op++ = '?', --outLeft;
            ++ip, --inLeft;
        }
        const std::size_t size = static_cast<std::size_t>(op - out.data());
        if (!arabic) WritePersianLetters(out.data(), size);
        if (!output.Write(out.data(), size)) {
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

// A block of UTF-8 made ready for iconv: the stand-ins in place of the
// characters code page 1256 writes otherwise, the ASCII look-alikes in place
// of the signs it has no place for, a byte order mark at the start
// of the text and a hamza above after heh left out; all else as it was, bytes
// that are not UTF-8 included, for iconv to stop at. Where the lengths part,
// a mark keeps the way back to the input for the reports.
class Staging {
public:
    Staging() {
        for (char32_t c = kArabicBlock; c < kArabicBlock + kArabicBlockSize; ++c) {
            plainArabic_[c - kArabicBlock] =
                !InboundStandIn(c) && c != kHamzaAbove && !UnicodeLookAlike(c);
        }
    }

    void Fill(const Byte* input, std::size_t size, bool atTextStart) {
        bytes_.clear();
        marks_.clear();
        std::size_t i = 0;
        while (i < size) {
            // A run of bytes that stand for themselves, copied at once.
            std::size_t run = i;
            if (!(atTextStart && i == 0 && input[0] == 0xEF)) {
                while (run < size && !MayNeedStandIn(input[run])) ++run;
            }
            if (run > i) {
                bytes_.insert(bytes_.end(), input + i, input + run);
                afterHeh_ = false;
                i = run;
                continue;
            }
            // Most letters of Persian text: a character of U+0600..U+06FF that the code page
            // writes as it is.
            if (i + 1 < size && (input[i] & 0xFC) == 0xD8 && (input[i + 1] & 0xC0) == 0x80) {
                const auto c =
                    static_cast<char32_t>(((input[i] & 0x1F) << 6) | (input[i + 1] & 0x3F));
                if (plainArabic_[c - kArabicBlock]) {
                    bytes_.push_back(input[i]);
                    bytes_.push_back(input[i + 1]);
                    afterHeh_ = c == kHeh;
                    i += 2;
                    continue;
                }
            }
            const Decoded d = DecodeUtf8(input + i, size - i);
            const std::size_t before = bytes_.size();
            if (!d.valid) {
                bytes_.insert(bytes_.end(), input + i, input + i + d.length);
                afterHeh_ = false;
            } else if (d.codePoint == kByteOrderMark || (d.codePoint == kHamzaAbove && afterHeh_)) {
                afterHeh_ = false;  // left out
            } else if (auto standIn = InboundStandIn(d.codePoint)) {
                AppendUtf8(bytes_, *standIn);
                afterHeh_ = *standIn == kHeh;
            } else if (const LookAlike* sign = UnicodeLookAlike(d.codePoint)) {
                bytes_.insert(bytes_.end(), sign->ascii.begin(), sign->ascii.end());
                afterHeh_ = false;
            } else {
                bytes_.insert(bytes_.end(), input + i, input + i + d.length);
                afterHeh_ = d.codePoint == kHeh;
            }
            i += d.length;
            if (bytes_.size() - before != d.length) marks_.push_back({bytes_.size(), i});
        }
    }

    const std::vector<Byte>& bytes() const { return bytes_; }

    // The input offset of a staging offset.
    std::size_t InputOffset(std::size_t offset) const {
        auto after = std::upper_bound(marks_.begin(), marks_.end(), offset,
                                      [](std::size_t o, const Mark& m) { return o < m.staging; });
        if (after == marks_.begin()) return offset;
        const Mark& mark = *std::prev(after);
        return mark.input + (offset - mark.staging);
    }

private:
    static constexpr char32_t kArabicBlock = 0x0600;
    static constexpr std::size_t kArabicBlockSize = 0x100;

    struct Mark {
        std::size_t staging;  // offsets just after a change of length
        std::size_t input;
    };
    std::vector<Byte> bytes_;
    std::vector<Mark> marks_;
    bool afterHeh_ = false;  // carried across blocks
    std::array<bool, kArabicBlockSize> plainArabic_{};
};

}  // namespace

// The stand-ins go in first; iconv converts each block in one call and stops only where the text
// is not UTF-8 or a character has no place in the code page.
Status Utf8ToCodePage1256(File& input, File& output, bool replace, platform::Progress* progress) {
    Iconv iconv("CP1256", "UTF-8");
    if (!iconv.ok()) return NoIconv("CP1256", "UTF-8");
    SetRange(progress, input);
    const std::string inputName = input.DisplayName();

    std::vector<Byte> in(kBlockSize + 4);
    std::vector<Byte> out;
    std::size_t carried = 0;  // an incomplete sequence from the last block
    bool atTextStart = true;
    TextPosition blockStart;
    Staging staging;

    for (;;) {
        const std::size_t n = input.Read(in.data() + carried, kBlockSize);
        if (input.Failed()) return Error{"cannot read " + input.ErrorText()};
        const bool end = n < kBlockSize;
        std::size_t size = carried + n;
        if (size == 0) break;
        if (progress) progress->Step();
        const std::size_t tail = end ? 0 : IncompleteTail(in.data(), size);
        size -= tail;

        staging.Fill(in.data(), size, atTextStart);
        atTextStart = false;
        const std::vector<Byte>& text = staging.bytes();
        out.resize(text.size() + 1);  // a character is never longer in the code page
        const Byte* ip = text.data();
        std::size_t inLeft = text.size();
        Byte* op = out.data();
        std::size_t outLeft = out.size();
        // A call after a stop is kept short: iconv converts ahead of where
        // it stops, and work on a whole block per stop would add up.
        std::size_t window = inLeft;
        while (inLeft > 0) {
            std::size_t callLeft = std::min(window, inLeft);
            const std::size_t rest = inLeft - callLeft;
            const std::size_t r = iconv.Convert(ip, callLeft, op, outLeft);
            inLeft = callLeft + rest;
            if (r != static_cast<std::size_t>(-1)) {
                window = std::max<std::size_t>(window * 2, 64);
                continue;
            }
            if (errno == EINVAL && rest > 0) {
                // The window ended inside a sequence: take a larger one.
                window = std::max<std::size_t>(window * 2, 64);
                continue;
            }
            const std::size_t offset = static_cast<std::size_t>(ip - text.data());
            const Decoded d = DecodeUtf8(ip, inLeft);
            if (!replace) {
                const std::size_t at = staging.InputOffset(offset);
                TextPosition position = blockStart;
                position.Advance(in.data(), in.data() + at);
                std::string what;
                if (d.valid) {
                    what = "U+" + Hex(d.codePoint, 4) + " has no place in code page 1256";
                } else {
                    std::string bytes;
                    for (std::size_t i = 0; i < d.length; ++i) bytes += " 0x" + Hex(ip[i], 2);
                    what = "not UTF-8 (byte" + std::string(d.length > 1 ? "s" : "") + bytes +
                           (d.cutShort ? " at the end of the text)" : ")");
                }
                return Error{"cannot convert " + inputName + ": " + position.Describe() + ": " +
                             what};
            }
            *op++ = '?';
            --outLeft;
            ip += d.length;
            inLeft -= d.length;
            window = 64;
        }
        if (!output.Write(out.data(), static_cast<std::size_t>(op - out.data()))) {
            return Error{"cannot write " + output.ErrorText()};
        }
        blockStart.Advance(in.data(), in.data() + size);
        std::copy(in.data() + size, in.data() + size + tail, in.data());
        carried = tail;
        if (end) break;
    }
    return {};
}

bool IsUnicodeRoute(ConverterId id) {
    return id == kA2U || id == kU2A || id == kU2D2 || id == kD22U;
}

bool MayRefuseText(ConverterId id) { return id == kU2A || id == kU2D2; }

Status ConvertUnicodeFile(ConversionEngine& engine, const std::filesystem::path& inputPath,
                          const std::filesystem::path& outputPath, ConverterId id,
                          const ConversionOptions& options, platform::Progress* progress) {
    const std::vector<Pass> passes = PassesOf(id, options);
    return ConvertThroughPasses(engine, passes, inputPath, outputPath, MayRefuseText(id),
                                progress);
}

}  // namespace dalu
