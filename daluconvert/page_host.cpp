#include "daluconvert/page_host.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/file.h"

namespace dalu {

namespace {

constexpr std::uintmax_t kBytesPerStep = 2000;
constexpr int kFullBar = 100;

// The steps of a file's bar; a Zarnegar document's prologue takes 3 fewer.
int StepsOf(const std::filesystem::path& input) {
    auto file = platform::File::Open(input, platform::File::Mode::Read);
    if (!file.ok() || input == "-") return 1;  // standard input is read once, by the conversion
    const std::uintmax_t length = file->Size().value_or(0);
    long steps = length > kBytesPerStep ? static_cast<long>(length / kBytesPerStep) : 1;
    std::array<char, 8> start{};
    constexpr std::string_view kZarnegar = "ZARNEGAR";
    if (file->Read(start.data(), start.size()) == start.size() &&
        std::equal(kZarnegar.begin(), kZarnegar.end(), start.begin())) {
        steps -= 3;
    }
    return static_cast<int>(std::min<long>(steps, 1L << 29));
}

}  // namespace

PageProgress::PageProgress(PageHost& host, const std::filesystem::path& input, bool twoPasses)
    : bar_(host.CreateProgress(input)), passes_(nullptr, 0, 1) {
    if (!bar_) return;
    const int steps = StepsOf(input);
    if (steps <= 1) {
        bar_->SetRange(kFullBar);
        for (int i = 0; i < kFullBar; ++i) bar_->Step();
        return;
    }
    const int range = twoPasses ? 2 * steps : steps;
    bar_->SetRange(range);
    // The passes of a two-pass conversion run as one stream, whose progress is the reading of
    // the input: one share of the bar.
    passes_ = FileProgress(bar_.get(), range, 1);
}

PageProgress::~PageProgress() { passes_.Finish(); }

}  // namespace dalu
