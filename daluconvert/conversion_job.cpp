#include "daluconvert/conversion_job.h"

#include "platform/temp_file.h"

namespace dalu {

ConversionResult RunPlan(ConversionEngine& engine, const ConversionPlan& plan,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const ConversionOptions& options, platform::Progress* progress) {
    for (ConverterId id : {plan.first, plan.second}) {
        if (auto reason = UnavailableReason(id)) return ConversionResult::Failure(*reason);
    }
    if (!plan.TwoPasses()) return engine.ConvertFile(input, output, plan.first, options, progress);

    std::string error;
    auto scratch = platform::TempFile::Create(error);
    if (!scratch) return ConversionResult::Failure(error);
    ConversionResult result = engine.ConvertFile(input, scratch->path(), plan.first, options, progress);
    if (!result.ok) return result;
    return engine.ConvertFile(scratch->path(), output, plan.second, options, progress);
}

}  // namespace dalu
