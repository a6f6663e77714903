// Scanning a text with a rule list. At every position the shortest search string that
// matches there wins, and among equally long ones the rule that comes first; the text moves
// on past the match. Where no rule matches, the character is copied.
//
// Two scans give the same result. The level scan tries every rule again at every position,
// one character level at a time, and can write each step to the log; the index scan finds
// the same winner through a trie of the rules and is the one to use when nothing is logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "convert/characters.h"
#include "convert/rules.h"

namespace dalu {

// Progress of a scan: `onTick` runs at every visited position (1-based, in characters)
// that is a multiple of `period`; positions inside a match are not visited. `lastMatched`
// says whether the step before this position was a match, which the status line shows.
struct ScanTicks {
    std::uint64_t period = 0;  // 0: no ticks
    std::function<void(bool lastMatched)> onTick;
};

// The level scan's state for one text: the position (1-based), the result so far and the
// replacement of the last match.
class LevelScan {
public:
    LevelScan(std::span<const Char> text, const RuleList& rules, bool matchCase, RuleLog* log);

    // The match attempt at the current position. True when a rule matched; the position
    // has then moved past the matched text and `replacement` holds the rule's replacement.
    bool checkit();

    // Scans from the current position to the end of the text, appending to `result`.
    void Run(const ScanTicks* ticks);

    std::size_t position = 1;
    std::string result;
    std::string_view replacement;

private:
    bool Same(Char pattern, std::size_t textIndex) const;
    void LogCandidates(const std::vector<std::size_t>& candidates);

    std::span<const Char> text_;
    const RuleList& rules_;
    bool matchCase_;
    RuleLog* log_;
    std::vector<std::size_t> okbuf_;
    std::vector<std::size_t> kept_;
};

// A trie of the search strings that finds the same winner as the level scan. With match
// case off it holds the strings upper-cased and upper-cases the text as it reads it.
class RuleIndex {
public:
    RuleIndex(const RuleList& rules, bool matchCase);

    struct Match {
        long rule = -1;             // the winning rule, -1 when none matched
        std::size_t bytes = 0;      // the length of the matched text
        std::size_t chars = 0;      // the same in characters
        std::size_t firstBytes = 0; // the length of the first character at the position
    };

    // The winner at `p` (before `end`). Uses scratch space: one index serves one scan at a
    // time.
    Match Find(const unsigned char* p, const unsigned char* end) const;

private:
    struct Node {
        std::uint32_t edgeBegin = 0;
        std::uint32_t edgeEnd = 0;
        std::int32_t wildcard = -1;  // the child for "?"
        std::int32_t rule = -1;      // the first rule whose search string ends here
    };
    struct Edge {
        Char c;
        std::int32_t child;
    };

    std::int32_t Child(std::int32_t node, Char c) const;
    Match FindWithWildcards(const unsigned char* p, const unsigned char* end, Char first,
                            std::size_t firstBytes) const;

    bool matchCase_;
    bool hasWildcard_ = false;
    std::vector<Node> nodes_;
    std::vector<Edge> edges_;
    // The root's children by character, for the characters below this bound.
    static constexpr Char kDenseRoot = 0x800;
    std::vector<std::int32_t> rootDense_;
    mutable std::vector<std::int32_t> current_;
    mutable std::vector<std::int32_t> next_;
};

// The level scan over a whole text; logs its steps when `log` is given.
std::string ScanByLevels(std::string_view text, const RuleList& rules, bool matchCase,
                         RuleLog* log, const ScanTicks* ticks = nullptr);

// The index scan over a whole text.
std::string ScanByIndex(std::string_view text, const RuleList& rules, const RuleIndex& index,
                        const ScanTicks* ticks = nullptr);

// Scans a text: level by level when there is a log to write, through the index otherwise.
std::string ScanText(std::string_view text, const RuleList& rules, bool matchCase, RuleLog* log,
                     const ScanTicks* ticks = nullptr);

}  // namespace dalu
