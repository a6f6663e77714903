// Conversions of more than one pass, run as one stream.
//
// A pair of codings without a converter of its own is converted in two passes through Dalu2, and
// the UTF-8 routes add a transcoding to code page 1256 before or after. Each pass runs on a
// thread of its own with an engine of its own, and hands its output to the next through a
// bounded pipe in memory (platform/pipe.h): no file between the passes, the input read once, and
// memory bounded whatever the length of the text. The first pass runs on the caller's thread
// with the caller's engine and progress, so the bar moves with the reading of the input and is
// only ever moved from one thread.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "engine/conversion_engine.h"
#include "platform/file.h"
#include "platform/progress.h"

namespace dalu {

// One pass over open files: reads `input` to its end and writes `output` (which it does not
// close); a failure names the file and the reason.
using Pass = std::function<platform::Status(ConversionEngine& engine, platform::File& input,
                                            platform::File& output, platform::Progress* progress)>;

// The passes of the route of an id: one, or two for U2D2 and D22U.
std::vector<Pass> PassesOf(ConverterId id, const ConversionOptions& options);

// Runs the passes as one stream from `input` into `output`. The first failure is the run's
// failure: a pass that fails because another gave the text up says nothing. An exception (a
// stop asked for through the progress) ends every pass and is thrown again here.
platform::Status RunPasses(ConversionEngine& engine, std::span<const Pass> passes,
                           platform::File& input, platform::File& output,
                           platform::Progress* progress);

// Runs `write` on a new version of `output` and puts it in the output's place
// only when `write` succeeded, so that a failed run leaves the old file (or
// none) rather than a partial one. "-" and outputs that are not regular files
// are written in place. Errors name `output`, not the scratch name.
platform::Status WriteReplacing(
    const std::filesystem::path& output,
    const std::function<platform::Status(const std::filesystem::path&)>& write);

// Runs the passes from one file into another, which gets its new contents only when the whole
// run has succeeded. With `holdStandardOutput`, for passes that may still refuse the text near
// its end, standard output gets nothing before the end either: the text waits in a scratch file.
platform::Status ConvertThroughPasses(ConversionEngine& engine, std::span<const Pass> passes,
                                      const std::filesystem::path& inputPath,
                                      const std::filesystem::path& outputPath,
                                      bool holdStandardOutput, platform::Progress* progress);

}  // namespace dalu
