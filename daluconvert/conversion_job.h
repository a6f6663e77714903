// One conversion as a user asks for it: one pass, or two through a Dalu2
// scratch file when the codings have no converter of their own.
#pragma once

#include <filesystem>

#include "engine/conversion_engine.h"
#include "engine/registry.h"

namespace dalu {

// Converts input into output by the plan. A two-pass plan goes through a
// unique temporary file, removed afterwards also when a pass failed.
ConversionResult RunPlan(ConversionEngine& engine, const ConversionPlan& plan,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const ConversionOptions& options, platform::Progress* progress = nullptr);

}  // namespace dalu
