// convert's rule scans on any rules and any text: the first byte sets match case and whether
// the level scan writes its log, the rest is the search lines, the replace lines and the text,
// parted by 0 bytes. Besides the sanitizers' checks, the level scan and the index scan must
// agree, log or not. The log is written for one input in four: it grows with the text times the
// rules and would otherwise take most of the time, while the scan without it is what every run
// without a log does.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "convert/rules.h"
#include "convert/scan.h"

namespace {

// The bytes up to the next 0 (or the end), and the rest after it.
std::string_view TakeField(std::string_view& rest) {
    const std::size_t end = rest.find('\0');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool matchCase = data[0] & 1;
    const bool withLog = (data[0] & 6) == 6;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view search = TakeField(rest);
    const std::string_view replace = TakeField(rest);
    const std::string_view text = rest;

    std::ostringstream logText;
    dalu::RuleLog log(logText);
    dalu::RuleLog* const logOrNone = withLog ? &log : nullptr;
    const dalu::RuleList rules =
        dalu::getitem(dalu::SplitFileLines(search), dalu::SplitFileLines(replace), logOrNone);
    const std::string byLevels = dalu::ScanByLevels(text, rules, matchCase, logOrNone);
    const std::string byIndex = dalu::ScanByIndex(text, rules, dalu::RuleIndex(rules, matchCase));
    if (byLevels != byIndex) {
        std::fprintf(stderr, "the level scan and the index scan disagree\n");
        std::abort();
    }
    return 0;
}
