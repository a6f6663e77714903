#include "daluconvert/conversion_job.h"

#include <algorithm>
#include <string>

#include "platform/replacement_file.h"
#include "platform/temp_file.h"

namespace dalu {

namespace {

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a == "-" || b == "-") return false;
    std::error_code ec;
    return std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec) &&
           std::filesystem::equivalent(a, b, ec);
}

ConversionResult WriteReplacing(
    const std::filesystem::path& output,
    const std::function<ConversionResult(const std::filesystem::path&)>& write) {
    std::string error;
    auto target = platform::ReplacementFile::Create(output, error);
    if (!target) return ConversionResult::Failure(error);
    ConversionResult result = write(target->path());
    if (result.ok && !target->Commit(error)) {
        result = ConversionResult::Failure(error);
    }
    if (!result.ok) ReplaceAll(result.error, target->path().string(), output.string());
    return result;
}

ConversionResult RunPlan(ConversionEngine& engine, const ConversionPlan& plan,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const ConversionOptions& options, platform::Progress* progress) {
    for (ConverterId id : {plan.first, plan.second}) {
        if (auto reason = UnavailableReason(id)) return ConversionResult::Failure(*reason);
    }
    if (IsSameFile(input, output)) {
        return ConversionResult::Failure("'" + input.string() + "' and '" + output.string() +
                                         "' are the same file");
    }
    return WriteReplacing(output, [&](const std::filesystem::path& target) {
        if (!plan.TwoPasses())
            return engine.ConvertFile(input, target, plan.first, options, progress);
        std::string error;
        auto scratch = platform::TempFile::Create(error);
        if (!scratch) return ConversionResult::Failure(error);
        ConversionResult result =
            engine.ConvertFile(input, scratch->path(), plan.first, options, progress);
        if (!result.ok) return result;
        return engine.ConvertFile(scratch->path(), target, plan.second, options, progress);
    });
}

FileProgress::FileProgress(platform::Progress* bar, int range, int passes)
    : bar_(bar), range_(std::max(range, 0)), passes_(std::max(passes, 1)) {}

long FileProgress::PassStart() const { return range_ * std::max(pass_, 0) / passes_; }
long FileProgress::PassEnd() const { return range_ * (std::max(pass_, 0) + 1) / passes_; }

void FileProgress::SetRange(int steps) {
    if (pass_ >= 0) MoveTo(PassEnd());
    pass_ = std::min(pass_ + 1, passes_ - 1);
    passSteps_ = std::max(steps, 0);
    done_ = 0;
}

void FileProgress::Step() {
    ++done_;
    if (passSteps_ == 0) return;
    const long share = PassEnd() - PassStart();
    MoveTo(PassStart() + share * std::min(done_, passSteps_) / passSteps_);
}

void FileProgress::Finish() { MoveTo(range_); }

void FileProgress::MoveTo(long position) {
    for (; position_ < std::min(position, range_); ++position_) {
        if (bar_) bar_->Step();
    }
}

}  // namespace dalu
