// UTF-8, the coding of today's text, reached through code page 1256.
//
// A2U and U2A transcode whole files between code page 1256 and UTF-8 by the
// code page's table (converters/code_page_1256.h). On the way into code page
// 1256 the Persian letters and signs that the code page writes otherwise are
// mapped first (Farsi yeh to yeh, Persian and Arabic-Indic digits to ASCII
// digits, ...); on the way out yeh, alef maksura and kaf are written as
// Persian yeh and keheh unless the Arabic option is set. U2D2 and D22U are one route each: the transcoding and the
// ArabicWin converter (A2D2 after it, D22A before it), run as one stream
// (engine/pass_chain.h).
#pragma once

#include <filesystem>

#include "converters/utf8.h"
#include "engine/conversion_engine.h"

namespace dalu {

// Whether an id is one of the Unicode routes (A2U, U2A, U2D2, D22U).
bool IsUnicodeRoute(ConverterId id);

// Whether a route may refuse the text (UTF-8 into the code page: bytes that are
// not UTF-8, characters without a place), possibly near its end.
bool MayRefuseText(ConverterId id);

// The transcodings between open files: code page 1256 into UTF-8 (A2U), and
// UTF-8 into code page 1256 (U2A), which fails on text it cannot write (see
// below) unless `replace` is set.
platform::Status CodePage1256ToUtf8(platform::File& input, platform::File& output, bool arabic,
                                    platform::Progress* progress);
platform::Status Utf8ToCodePage1256(platform::File& input, platform::File& output, bool replace,
                                    platform::Progress* progress);

// Runs a Unicode route. Text that is not UTF-8, or a character that code page
// 1256 has no place for, fails the run with the line, column and code point
// (or bytes), and nothing is written to the output; with
// `options.replaceUnmappable` such a character is written as "?" instead. The
// other steps run on `engine` with the caller's options.
platform::Status ConvertUnicodeFile(ConversionEngine& engine,
                                    const std::filesystem::path& inputPath,
                                    const std::filesystem::path& outputPath, ConverterId id,
                                    const ConversionOptions& options,
                                    platform::Progress* progress);

}  // namespace dalu
