/*
 * Runs one planned conversion and spreads a single progress bar over its passes. RunPlan refuses
 * an unavailable converter or an input that is its own output. It then converts in one pass or
 * chains the passes of both converters into one stream. FileProgress gives each pass an equal
 * share of the bar and moves the bar forward only.
 */
#include "daluconvert/conversion_job.h"

#include <algorithm>
#include <string>

#include "engine/unicode_route.h"

namespace dalu {

bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    if (a == "-" || b == "-") return false;
    std::error_code ec;
    // equivalent needs both paths to exist. The error_code overloads turn a missing file into
    // false instead of an exception.
    return std::filesystem::exists(a, ec) && std::filesystem::exists(b, ec) &&
           std::filesystem::equivalent(a, b, ec);
}

platform::Status RunPlan(ConversionEngine& engine, const ConversionPlan& plan,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const ConversionOptions& options, platform::Progress* progress) {
    // Both converters are checked before any file is opened, so a two-pass plan fails without
    // writing.
    for (ConverterId id : {plan.first, plan.second}) {
        if (auto reason = UnavailableReason(id)) return platform::Error{*reason};
    }
    if (IsSameFile(input, output)) {
        return platform::Error{"'" + input.string() + "' and '" + output.string() +
                                         "' are the same file"};
    }
    if (!plan.TwoPasses()) {
        return WriteReplacing(output, [&](const std::filesystem::path& target) {
            return engine.ConvertFile(input, target, plan.first, options, progress);
        });
    }
    // The first converter's passes come first, then the second's, so the chain reads the input in
    // order.
    std::vector<Pass> passes = PassesOf(plan.first, options);
    for (Pass& pass : PassesOf(plan.second, options)) passes.push_back(std::move(pass));
    return ConvertThroughPasses(engine, passes, input, output,
                                MayRefuseText(plan.first) || MayRefuseText(plan.second), progress);
}

// The clamps keep PassStart and PassEnd from dividing by zero or using a negative range.
FileProgress::FileProgress(platform::Progress* bar, int range, int passes)
    : bar_(bar), range_(std::max(range, 0)), passes_(std::max(passes, 1)) {}

// With range 100 and 2 passes, pass 0 covers 0..50 and pass 1 covers 50..100. Before the first
// SetRange, pass_ = -1 counts as pass 0.
long FileProgress::PassStart() const { return range_ * std::max(pass_, 0) / passes_; }
long FileProgress::PassEnd() const { return range_ * (std::max(pass_, 0) + 1) / passes_; }

void FileProgress::SetRange(int steps) {
    // The pass before is filled to its end first, so a pass that never stepped still moves its
    // share.
    if (pass_ >= 0) MoveTo(PassEnd());
    pass_ = std::min(pass_ + 1, passes_ - 1);
    passSteps_ = std::max(steps, 0);
    done_ = 0;
}

void FileProgress::Step() {
    ++done_;
    if (passSteps_ == 0) return;
    // Example: range 100, 2 passes, the second pass with 40 steps and 10 done gives 50 + 50 * 10 /
    // 40 = 62.
    const long share = PassEnd() - PassStart();
    MoveTo(PassStart() + share * std::min(done_, passSteps_) / passSteps_);
}

void FileProgress::Finish() { MoveTo(range_); }

void FileProgress::MoveTo(long position) {
    // One bar Step per unit, never backwards and never past range_.
    for (; position_ < std::min(position, range_); ++position_) {
        if (bar_) bar_->Step();
    }
}

}  // namespace dalu
