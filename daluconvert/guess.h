// Which coding a file is in, when nobody remembers.
//
// The file's first bytes are read through every coding into code page 1256 and the text each
// gives is scored against the letter pairs of Persian text: the coding that reads as Persian is
// the one the file was written in. Two signs settle it at once: the header of an MLS file and
// the magic of a Zarnegar document. Codings that read the file as the same text are one answer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "converters/converter.h"
#include "engine/registry.h"
#include "platform/status.h"

namespace dalu {

// One answer: the codings that read the file as the same text, and how sure the guess is of
// it (the shares of all answers add up to 1).
struct CodingAnswer {
    std::vector<EncodingIndex> codings;
    double share = 0;
};

struct CodingGuess {
    // Best first; codings that cannot read the file at all (text that is not UTF-8, an MLS file
    // without its header) are left out.
    std::vector<CodingAnswer> ranking;

    // The letters of the best reading: a text with hardly a letter says little, whatever the
    // shares.
    int letters = 0;
    // How well the best reading reads as Persian: log2 of its likelihood per character. The
    // best of bad readings (a file that is not text at all) is still far below Persian text.
    double bitsPerCharacter = 0;

    // Whether the best answer is clearly ahead of the rest, on letters enough, and reads as
    // Persian text.
    bool Clear() const;
    // "iransystem 0.97 (kateb 0.02, sayeh 0.01)": the best answer, then the runners-up.
    std::string Describe() const;
};

// The best answer is clear when it holds at least this share, the text has letters enough, and
// its reading scores at least this per character: Persian text in the corpus scores from -4.8
// up, random bytes read through any coding -7.5 and below.
inline constexpr double kClearShare = 0.9;
inline constexpr int kClearLetters = 12;
inline constexpr double kPersianBitsPerCharacter = -6.0;

// How much of a file the guess reads.
inline constexpr std::size_t kGuessSampleSize = 16 * 1024;

// Guesses the coding of a text from its first bytes (at most kGuessSampleSize are read).
CodingGuess GuessCoding(std::span<const Byte> text);

// Guesses the coding of the file `name` from its first kGuessSampleSize bytes; fails ("cannot
// open 'x': ..." or "cannot read 'x': ...") when it cannot be read.
platform::Result<CodingGuess> GuessFileCoding(const std::filesystem::path& name);

}  // namespace dalu
