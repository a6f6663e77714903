// One conversion as a user asks for it: one pass, or two through Dalu2 when the
// codings have no converter of their own.
#pragma once

#include <filesystem>
#include <functional>

#include "engine/conversion_engine.h"
#include "engine/pass_chain.h"
#include "engine/registry.h"
#include "platform/progress.h"

namespace dalu {

// Whether two names are the same file (by identity, not by spelling); never
// for "-".
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Converts input into output by the plan. The passes of a two-pass plan run as
// one stream, the second converting what the first writes as it comes
// (engine/pass_chain.h). The output is replaced only when the conversion
// succeeded.
platform::Status RunPlan(ConversionEngine& engine, const ConversionPlan& plan,
                         const std::filesystem::path& input, const std::filesystem::path& output,
                         const ConversionOptions& options, platform::Progress* progress = nullptr);

// One bar for all the passes of one file. The page sets the bar's range for
// the whole file; every conversion pass announces its own number of steps
// (SetRange) and moves its share of the bar forward in proportion, so the bar
// ends with the file whatever the driver counts in. A pass whose length is not
// known moves its share at its end.
class FileProgress : public platform::Progress {
public:
    // `bar` may be null; `range` is the bar's range, `passes` its shares.
    FileProgress(platform::Progress* bar, int range, int passes);

    void SetRange(int steps) override;
    void Step() override;
    // Fills the bar to its end.
    void Finish();

private:
    void MoveTo(long position);
    long PassStart() const;
    long PassEnd() const;

    platform::Progress* bar_;
    long range_;
    int passes_;
    int pass_ = -1;      // the pass running, -1 before the first
    long passSteps_ = 0;  // its steps, 0 when not known
    long done_ = 0;
    long position_ = 0;  // where the bar stands
};

}  // namespace dalu
