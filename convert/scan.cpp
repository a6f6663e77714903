/*
 * Rewrites a text by the rule list in one of two ways; ScanText picks the level scan when a log is
 * wanted and the index scan otherwise. The level scan decodes the text, then at each position
 * narrows the candidate rules one character level at a time and logs every comparison. RuleIndex
 * builds a trie of the search strings, and ScanByIndex walks it over the raw bytes. At each
 * position both take the shortest matching search string, and among those the lowest rule number.
 * They then append the replacement and jump past the match, or else keep one character. Ticker
 * reports progress by position for both.
 */
#include "convert/scan.h"

#include <algorithm>
#include <map>
#include <utility>

namespace dalu {

namespace {

constexpr Char kWildcard = U'?';
constexpr std::string_view kSpaces15 = "               ";
constexpr std::string_view kSpaces20 = "                    ";

std::string CharText(Char c) {
    std::string s;
    AppendChar(s, c);
    return s;
}

// Counts visited positions against the tick period. Positions skipped by a match do not
// tick.
class Ticker {
public:
    // A missing callback or a zero period turns the ticker off. next_ is then UINT64_MAX, so At
    // returns at once.
    explicit Ticker(const ScanTicks* ticks)
        : ticks_(ticks && ticks->period && ticks->onTick ? ticks : nullptr),
          next_(ticks_ ? ticks_->period : UINT64_MAX) {}

    // With period 100, position 100 ticks and next_ becomes 200. A match jumping from 198 to 203
    // moves next_ to 300 without a tick, and the next tick comes at 300.
    void At(std::uint64_t position, bool lastMatched) {
        if (position < next_) return;
        while (next_ < position) next_ += ticks_->period;
        if (position == next_) {
            ticks_->onTick(lastMatched);
            next_ += ticks_->period;
        }
    }

private:
    const ScanTicks* ticks_;
    std::uint64_t next_;
};

}  // namespace

// ---------------------------------------------------------------------------------------
// The level scan

LevelScan::LevelScan(std::span<const Char> text, const RuleList& rules, bool matchCase,
                     RuleLog* log)
    : text_(text), rules_(rules), matchCase_(matchCase), log_(log) {}

bool LevelScan::Same(Char pattern, std::size_t textIndex) const {
    // Nothing lies past the end of the text, not even for "?".
    if (textIndex >= text_.size()) return false;
    if (pattern == kWildcard) return true;
    const Char c = text_[textIndex];
    // Without matchCase both sides go through SimpleUpper, so case is ignored only as far as that
    // function folds it.
    return matchCase_ ? pattern == c : SimpleUpper(pattern) == SimpleUpper(c);
}

void LevelScan::LogCandidates(const std::vector<std::size_t>& candidates) {
    for (std::size_t n = 0; n < candidates.size(); ++n) {
        const std::size_t i = candidates[n];
        log_->Line(kSpaces20, "okbuf(", n, ") is [", i, "] at ", n, ", it is [", rules_.bef[i],
                   "]");
    }
}

// Looks for a rule starting at the 1-based `position`. okbuf_ holds the rules still matching, in
// ascending order, and level L compares each one's L-th character with the text. The first
// candidate whose whole string matches at level L is taken, which gives the shortest match and
// then the lowest rule number. On a match it sets `replacement`, moves `position` past the match
// and returns true. When no candidate is left it returns false with `position` unchanged.
bool LevelScan::checkit() {
    if (log_) {
        log_->Line("checking...");
        log_->Line(kSpaces15, "FOR 0 TO ", rules_.RuleCount());
    }
    okbuf_.clear();
    for (std::size_t i = 0; i < rules_.chars.size(); ++i) {
        if (!rules_.chars[i].empty()) okbuf_.push_back(i);
    }
    if (log_) LogCandidates(okbuf_);

    for (std::size_t level = 1; !okbuf_.empty(); ++level) {
        kept_.clear();
        if (log_) log_->Line("FOR 0 TO ", static_cast<long>(okbuf_.size()) - 1);
        for (const std::size_t j : okbuf_) {
            if (log_) log_->Line("start new FOR at ", j);
            const std::vector<Char>& s = rules_.chars[j];
            if (s.size() < level) {
                if (log_) {
                    if (s.empty()) {
                        log_->Line("  At ", j, "; Level ", level, "; [bef] is empty");
                    } else {
                        log_->Line("  At ", j, "; Level ", level, "; Length of [", rules_.bef[j],
                                   "] is ", s.size());
                    }
                }
                continue;
            }
            const Char pattern = s[level - 1];
            // Character L of a candidate lies L − 1 after the current one. At position 5, level 3
            // compares text index 6, the seventh character.
            const std::size_t textIndex = position - 1 + level - 1;
            const bool same = Same(pattern, textIndex);
            if (log_) {
                const std::string textChar =
                    textIndex < text_.size() ? CharText(text_[textIndex]) : std::string();
                log_->Line("  At ", j, "; Level ", level, "; charchter [", CharText(pattern),
                           same ? "] is equal by [" : "] is not equal by [", textChar, "]");
            }
            if (!same) continue;
            kept_.push_back(j);
            if (s.size() == level) {
                if (log_) {
                    log_->Line("  At ", j, "; Level ", level, "; Length of [", rules_.bef[j],
                               "] is ", s.size(), " and equal by LEVEL");
                }
                // Replacement is empty when the replace text has fewer lines, so the matched text
                // is then deleted.
                replacement = rules_.Replacement(j);
                position += level;
                if (log_) {
                    log_->Line("  Found [", rules_.bef[j], "] and Replaced by [", replacement, "]");
                    log_->Line(kLogRule);
                }
                return true;
            }
        }
        if (log_) {
            log_->Line(kSpaces15, "FOR 0 TO ", static_cast<long>(kept_.size()) - 1);
            LogCandidates(kept_);
        }
        // The survivors become the next level's candidates. The old list is cleared and refilled
        // as kept_ when the next level starts.
        std::swap(okbuf_, kept_);
    }
    if (log_) log_->Line(kLogRule);
    return false;
}

// position runs from 1 to the text's length, and the tick is taken before each position is
// checked. After a match checkit has already advanced position. Otherwise one character goes out
// through AppendChar and the scan moves on by one.
void LevelScan::Run(const ScanTicks* ticks) {
    Ticker ticker(ticks);
    bool lastMatched = false;
    if (log_) {
        log_->Line("Start to read charachters");
        log_->Line(kLogRule);
    }
    while (position <= text_.size()) {
        ticker.At(position, lastMatched);
        if (log_) log_->Line("  char at ", position, " = [", CharText(text_[position - 1]), "]");
        if (checkit()) {
            result += replacement;
            lastMatched = true;
        } else {
            AppendChar(result, text_[position - 1]);
            ++position;
            lastMatched = false;
        }
    }
    if (log_) log_->Line(kLogRule);
}

std::string ScanByLevels(std::string_view text, const RuleList& rules, bool matchCase,
                         RuleLog* log, const ScanTicks* ticks) {
    // The text is decoded once, so positions count characters, not bytes.
    const std::vector<Char> chars = DecodeText(text);
    LevelScan scan(chars, rules, matchCase, log);
    scan.result.reserve(text.size());
    scan.Run(ticks);
    return std::move(scan.result);
}

// ---------------------------------------------------------------------------------------
// The index

RuleIndex::RuleIndex(const RuleList& rules, bool matchCase) : matchCase_(matchCase) {
    // Build with ordered maps, then lay the edges out flat and sorted for the scan.
    struct BuildNode {
        // Children are keyed by character, upper-cased through SimpleUpper when case is ignored.
        // Find must fold the text the same way.
        std::map<Char, std::int32_t> children;
        std::int32_t wildcard = -1;
        // The lowest rule whose search string ends at this node.
        std::int32_t rule = -1;
    };
    std::vector<BuildNode> build(1);
    for (std::size_t i = 0; i < rules.chars.size(); ++i) {
        const std::vector<Char>& s = rules.chars[i];
        if (s.empty()) continue;
        std::int32_t node = 0;
        for (Char c : s) {
            std::int32_t child;
            if (c == kWildcard) {
                // Any "?" sends every Find through FindWithWildcards.
                hasWildcard_ = true;
                child = build[node].wildcard;
                if (child < 0) {
                    child = static_cast<std::int32_t>(build.size());
                    build[node].wildcard = child;
                    build.emplace_back();
                }
            } else {
                const Char key = matchCase ? c : SimpleUpper(c);
                auto it = build[node].children.find(key);
                if (it == build[node].children.end()) {
                    child = static_cast<std::int32_t>(build.size());
                    build[node].children.emplace(key, child);
                    build.emplace_back();
                } else {
                    child = it->second;
                }
            }
            node = child;
        }
        // An earlier rule with the same search string keeps the place.
        if (build[node].rule < 0) build[node].rule = static_cast<std::int32_t>(i);
    }

    // Each node's edges take the range from edgeBegin to edgeEnd of edges_. They come in ascending
    // character order because std::map iterates sorted, and Child's binary search needs that
    // order.
    nodes_.resize(build.size());
    for (std::size_t n = 0; n < build.size(); ++n) {
        nodes_[n].edgeBegin = static_cast<std::uint32_t>(edges_.size());
        for (const auto& [c, child] : build[n].children) edges_.push_back({c, child});
        nodes_[n].edgeEnd = static_cast<std::uint32_t>(edges_.size());
        nodes_[n].wildcard = build[n].wildcard;
        nodes_[n].rule = build[n].rule;
    }
    // Find asks the root at every text position, so root children below kDenseRoot also go into a
    // direct table. Other root children are still found in the edge list.
    rootDense_.assign(kDenseRoot, -1);
    for (const auto& [c, child] : build[0].children) {
        if (c < kDenseRoot) rootDense_[c] = child;
    }
}

// Returns the child reached by c, or -1 when there is none. Up to 8 edges are scanned in turn;
// longer lists are searched with lower_bound.
std::int32_t RuleIndex::Child(std::int32_t node, Char c) const {
    if (node == 0 && c < kDenseRoot) return rootDense_[c];
    const Node& n = nodes_[node];
    const Edge* first = edges_.data() + n.edgeBegin;
    const Edge* last = edges_.data() + n.edgeEnd;
    if (last - first <= 8) {
        for (const Edge* e = first; e < last; ++e) {
            if (e->c == c) return e->child;
        }
        return -1;
    }
    const Edge* e = std::lower_bound(first, last, c, [](const Edge& x, Char v) { return x.c < v; });
    return e < last && e->c == c ? e->child : -1;
}

// Follows a single trie path from the decoded character at p. The first node carrying a rule gives
// the shortest match, and its rule is the earliest with that string. firstBytes tells the caller
// how far to step when nothing matches. With rules "ab" (0) and "abc" (1) on "abcd", the walk
// stops after "b" with rule 0, 2 bytes and 2 characters.
RuleIndex::Match RuleIndex::Find(const unsigned char* p, const unsigned char* end) const {
    Match match;
    Char c = DecodeChar(p, end, match.firstBytes);
    if (!matchCase_) c = SimpleUpper(c);
    if (hasWildcard_) return FindWithWildcards(p, end, c, match.firstBytes);

    std::int32_t node = Child(0, c);
    const unsigned char* q = p + match.firstBytes;
    std::size_t chars = 1;
    while (node >= 0) {
        if (nodes_[node].rule >= 0) {
            match.rule = nodes_[node].rule;
            match.bytes = static_cast<std::size_t>(q - p);
            match.chars = chars;
            return match;
        }
        // The text ended inside a search string, so there is no match.
        if (q >= end) break;
        std::size_t length = 0;
        c = DecodeChar(q, end, length);
        if (!matchCase_) c = SimpleUpper(c);
        node = Child(node, c);
        q += length;
        ++chars;
    }
    return match;
}

RuleIndex::Match RuleIndex::FindWithWildcards(const unsigned char* p, const unsigned char* end,
                                              Char first, std::size_t firstBytes) const {
    // Every trie node whose string matches the text so far, one level at a time: the first
    // level at which one of them ends a rule gives the shortest match, and the lowest rule
    // number among those that end there is the earliest rule.
    Match match;
    match.firstBytes = firstBytes;
    // current_ and next_ are members, reused as scratch sets from call to call. The walk starts at
    // the root.
    current_.assign(1, 0);
    const unsigned char* q = p;
    Char c = first;
    std::size_t length = firstBytes;
    for (std::size_t chars = 1;; ++chars) {
        next_.clear();
        for (const std::int32_t node : current_) {
            const std::int32_t child = Child(node, c);
            if (child >= 0) next_.push_back(child);
            // A node can move on both by the character and by "?", so the set can grow.
            if (nodes_[node].wildcard >= 0) next_.push_back(nodes_[node].wildcard);
        }
        // q now lies past the character just compared, so bytes counts it.
        q += length;
        if (next_.empty()) return match;
        std::int32_t best = -1;
        for (const std::int32_t node : next_) {
            const std::int32_t rule = nodes_[node].rule;
            if (rule >= 0 && (best < 0 || rule < best)) best = rule;
        }
        // With rules "a?c" (0) and "ab" (1) on "abc", level 2 holds the "ab" node and the "a?"
        // node. Rule 1 ends there, so it wins over the longer rule 0.
        if (best >= 0) {
            match.rule = best;
            match.bytes = static_cast<std::size_t>(q - p);
            match.chars = chars;
            return match;
        }
        // The text ends before any candidate is complete.
        if (q >= end) return match;
        std::swap(current_, next_);
        c = DecodeChar(q, end, length);
        if (!matchCase_) c = SimpleUpper(c);
    }
}

// Works on the raw bytes, so unmatched bytes are copied as they are rather than re-encoded. They
// go out in runs, from `copied` up to the next match or the end. position counts characters from
// 1, so ticks fall at the same positions as in the level scan.
std::string ScanByIndex(std::string_view text, const RuleList& rules, const RuleIndex& index,
                        const ScanTicks* ticks) {
    Ticker ticker(ticks);
    std::string result;
    result.reserve(text.size());
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    const unsigned char* p = begin;
    const unsigned char* copied = begin;  // the text before this is in the result
    std::uint64_t position = 1;
    bool lastMatched = false;
    while (p < end) {
        ticker.At(position, lastMatched);
        const RuleIndex::Match match = index.Find(p, end);
        if (match.rule >= 0) {
            result.append(reinterpret_cast<const char*>(copied),
                          static_cast<std::size_t>(p - copied));
            result += rules.Replacement(static_cast<std::size_t>(match.rule));
            p += match.bytes;
            position += match.chars;
            copied = p;
            lastMatched = true;
        } else {
            p += match.firstBytes;
            ++position;
            lastMatched = false;
        }
    }
    result.append(reinterpret_cast<const char*>(copied), static_cast<std::size_t>(end - copied));
    return result;
}

// A log needs the level scan, which writes every comparison. Without a log, an index is built for
// this call alone.
std::string ScanText(std::string_view text, const RuleList& rules, bool matchCase, RuleLog* log,
                     const ScanTicks* ticks) {
    if (log) return ScanByLevels(text, rules, matchCase, log, ticks);
    return ScanByIndex(text, rules, RuleIndex(rules, matchCase), ticks);
}

}  // namespace dalu
