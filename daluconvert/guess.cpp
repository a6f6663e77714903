#include "daluconvert/guess.h"

#include <algorithm>
#include <cctype>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "daluconvert/guess_model.h"
#include "engine/conversion_engine.h"
#include "engine/unicode_route.h"
#include "platform/file.h"

namespace dalu {
namespace {

namespace model = guess_model;

// The codings in the order in which equal readings are named: the codings of today first.
constexpr std::array<EncodingIndex, 13> kCandidates{9, 12, 11, 10, 5, 3, 1, 0, 2, 6, 7, 4, 8};

// The model's scores are log2 probabilities of letter pairs, which are not independent of each
// other: a text's evidence counts for less than the sum of its pairs.
constexpr double kBitsPerEvidence = 6.0;

bool StartsWith(std::span<const Byte> text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, Byte b) { return static_cast<Byte>(a) == b; });
}

// Whether the text is UTF-8 with at least one character beyond ASCII; a sequence cut by the
// end of the sample counts as whole.
bool IsUtf8BeyondAscii(std::span<const Byte> text) {
    bool beyond = false;
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeUtf8(text.data() + i, text.size() - i);
        if (d.cutShort) return true;
        if (!d.valid) return false;
        beyond = beyond || d.length > 1;
        i += d.length;
    }
    return beyond;
}

// UTF-8 into code page 1256, as `-f utf8 -t arabicwin --replace` writes it, in memory.
std::optional<std::vector<Byte>> Utf8AsCodePage1256(std::span<const Byte> text) {
    std::vector<Byte> bytes(text.begin(), text.end());  // fmemopen reads from writable memory
    if (bytes.empty()) return std::vector<Byte>{};
    char* written = nullptr;
    std::size_t length = 0;
    std::FILE* in = ::fmemopen(bytes.data(), bytes.size(), "rb");
    std::FILE* out = in ? ::open_memstream(&written, &length) : nullptr;
    bool ok = false;
    if (out) {
        platform::File input = platform::File::Borrow(in, "sample");
        platform::File output = platform::File::Borrow(out, "sample");
        ok = Utf8ToCodePage1256(input, output, true, nullptr).ok() && output.Close();
    }
    if (in) std::fclose(in);
    if (out) std::fclose(out);  // sets `written` and `length` once more
    std::optional<std::vector<Byte>> result;
    if (ok) result.emplace(written, written + length);
    std::free(written);
    return result;
}

// The text as the coding reads it, in code page 1256 as Dalu2 writes it there (so that codings
// that read the same letters give the same text); nothing when the coding cannot read it.
std::optional<std::vector<Byte>> ReadAs(EncodingIndex coding, std::span<const Byte> text) {
    std::optional<std::vector<Byte>> utf8;
    if (coding == kUtf8) {
        if (!IsUtf8BeyondAscii(text)) return std::nullopt;
        utf8 = Utf8AsCodePage1256(text);
        if (!utf8) return std::nullopt;
        text = *utf8;
    }
    // An MLS file is known by its header, and is read by nothing else.
    if (coding == 8) return std::nullopt;
    const EncodingIndex source = coding == kUtf8 ? kArabicWin : coding;
    ConversionEngine engine;
    std::vector<Byte> dalu2(text.begin(), text.end());
    if (source != kDalu2) dalu2 = engine.ConvertLine(text, PlanForPair(source, kDalu2).first, 0, 0);
    return engine.ConvertLine(dalu2, kD22A, 0, 0);
}

// What a file says of itself beyond its letters, in bits. Zarnegar import text switches between
// Persian and Latin text with "/Far/" and "/Lat/" (and starts with "/Far/" as the word
// processor writes it); without them it reads much like IranSystem, and the far commoner
// IranSystem is meant unless Zarnegar reads the text much better (a bit for every ten bytes).
double SignsInBits(EncodingIndex coding, std::span<const Byte> text) {
    constexpr EncodingIndex kZarnegar = 10;
    const double kSwitchBits = 40 + static_cast<double>(text.size()) / 10;
    if (coding != kZarnegar) return 0;
    const auto has = [&](std::string_view sw) {
        return std::search(text.begin(), text.end(), sw.begin(), sw.end(), [](Byte b, char c) {
                   return b == static_cast<Byte>(c);
               }) != text.end();
    };
    return has("/Far/") || has("/Lat/") ? kSwitchBits : -kSwitchBits;
}

struct Score {
    double bitsPerCharacter = 0;  // log2 of the text's likelihood as Persian, per character
    double bits = 0;              // the same for a text as long as the longest reading
    int letters = 0;
};

Score ScoreAsPersian(std::span<const Byte> cp1256) {
    Score score;
    long centibits = 0;
    int previous = model::kSpace;
    for (Byte b : cp1256) {
        const int c = model::kClassOf[b];
        centibits += model::kPairLog[static_cast<std::size_t>(previous)][static_cast<std::size_t>(c)];
        score.letters += c < model::kLetters;
        previous = c;
    }
    if (!cp1256.empty()) {
        score.bitsPerCharacter = static_cast<double>(centibits) / 100.0 /
                                 static_cast<double>(cp1256.size());
    }
    return score;
}

CodingGuess Certain(EncodingIndex coding) {
    CodingGuess guess;
    guess.ranking.push_back({{coding}, 1.0});
    guess.letters = kClearLetters;
    guess.bitsPerCharacter = kPersianBitsPerCharacter;
    return guess;
}

// The coding's name as the command line takes it.
std::string NameOf(EncodingIndex coding) {
    std::string name(kEncodings[static_cast<std::size_t>(coding)].name);
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return name;
}

std::string Named(const CodingAnswer& answer) {
    std::string out;
    for (EncodingIndex coding : answer.codings) {
        if (!out.empty()) out += '/';
        out += NameOf(coding);
    }
    char share[16];
    std::snprintf(share, sizeof share, " %.2f", answer.share);
    return out + share;
}

}  // namespace

bool CodingGuess::Clear() const {
    return !ranking.empty() && ranking.front().share >= kClearShare && letters >= kClearLetters &&
           bitsPerCharacter >= kPersianBitsPerCharacter;
}

std::string CodingGuess::Describe() const {
    if (ranking.empty()) return "unknown";
    std::string out = Named(ranking.front());
    std::string others;
    for (std::size_t i = 1; i < ranking.size() && i <= 3; ++i) {
        if (ranking[i].share < 0.005) break;
        others += (others.empty() ? "" : ", ") + Named(ranking[i]);
    }
    return others.empty() ? out : out + " (" + others + ")";
}

CodingGuess GuessCoding(std::span<const Byte> text) {
    if (StartsWith(text, "MLS 2.00")) return Certain(8);
    if (StartsWith(text, "ZARNEGAR")) return Certain(10);
    if (text.size() > kGuessSampleSize) {
        // Whole lines, where the sample has a line end.
        std::size_t size = kGuessSampleSize;
        while (size > kGuessSampleSize / 2 && text[size - 1] != 0x0A) --size;
        if (text[size - 1] != 0x0A) size = kGuessSampleSize;
        text = text.first(size);
    }

    struct Reading {
        std::vector<Byte> cp1256;
        CodingAnswer answer;
        Score score;
    };
    std::vector<Reading> readings;
    for (EncodingIndex coding : kCandidates) {
        std::optional<std::vector<Byte>> cp1256 = ReadAs(coding, text);
        if (!cp1256) continue;
        const auto same = std::find_if(readings.begin(), readings.end(),
                                       [&](const Reading& r) { return r.cp1256 == *cp1256; });
        if (same != readings.end()) {
            same->answer.codings.push_back(coding);
            continue;
        }
        Reading reading{std::move(*cp1256), {{coding}, 0}, {}};
        reading.score = ScoreAsPersian(reading.cp1256);
        reading.score.bits = SignsInBits(coding, text);
        readings.push_back(std::move(reading));
    }

    CodingGuess guess;
    if (readings.empty()) return guess;
    // A reading that drops bytes would have fewer pairs to pay for: every reading is judged as if
    // it were as long as the longest.
    std::size_t longest = 0;
    for (const Reading& r : readings) longest = std::max(longest, r.cp1256.size());
    for (Reading& r : readings) {
        r.score.bits += r.score.bitsPerCharacter * static_cast<double>(longest);
    }
    std::sort(readings.begin(), readings.end(),
              [](const Reading& a, const Reading& b) { return a.score.bits > b.score.bits; });
    // Shares in proportion to the likelihoods, measured from the best so that they stay finite.
    double total = 0;
    for (Reading& r : readings) {
        r.answer.share = std::exp2((r.score.bits - readings.front().score.bits) / kBitsPerEvidence);
        total += r.answer.share;
    }
    for (Reading& r : readings) {
        r.answer.share /= total;
        guess.ranking.push_back(std::move(r.answer));
    }
    guess.letters = readings.front().score.letters;
    guess.bitsPerCharacter = readings.front().score.bitsPerCharacter;
    return guess;
}

platform::Result<CodingGuess> GuessFileCoding(const std::filesystem::path& name) {
    platform::Result<platform::File> file = platform::File::Open(name, platform::File::Mode::Read);
    if (!file.ok()) return file.error();
    std::vector<Byte> sample(kGuessSampleSize);
    sample.resize(file->Read(sample.data(), sample.size()));
    if (file->Failed()) return platform::Error{"cannot read " + file->ErrorText()};
    return GuessCoding(sample);
}

}  // namespace dalu
