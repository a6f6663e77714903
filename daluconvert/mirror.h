// Mirroring a file without converting it: for a text kept in one coding but
// written in the other direction, every line comes out with its bytes in
// reverse order.
#pragma once

#include <filesystem>

#include "engine/conversion_engine.h"
#include "platform/progress.h"

namespace dalu {

// Reads the input in chunks of at most 1000 bytes, each cut after its last
// line end; a chunk with no line end that is not the last is cut after its last
// byte in 20..40 (space, digits, punctuation), where a CR LF is put, or kept
// whole when it has none. A line ends at CR LF, at LF, or, once it holds 70
// characters, right after a space or "="; it is written reversed and followed
// by its own line end (CR LF after the 70-character cut). A CR without LF is
// dropped, and a line that the end of a chunk cuts off is written without a
// line end, the next chunk going on with its column count. With `utf8` the
// text is UTF-8: characters are reversed whole, and no chunk ends inside one.
platform::Status MirrorFile(const std::filesystem::path& input, const std::filesystem::path& output,
                            platform::Progress* progress = nullptr, bool utf8 = false);

}  // namespace dalu
