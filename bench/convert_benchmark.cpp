// Bytes per second of the rule scans of convert over a text of Persian and Latin words, with
// 100 rules that replace some of the words.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "convert/rules.h"
#include "convert/scan.h"

namespace {

using dalu::RuleIndex;
using dalu::RuleList;

constexpr std::size_t kTextSize = 1 << 20;

// Persian letters (two bytes each in UTF-8) and Latin ones, for words of both kinds.
const std::vector<std::string> kPersianLetters = {
    "\u0622", "\u0627", "\u0628", "\u067E", "\u062A", "\u062B", "\u062C", "\u0686", "\u062D",
    "\u062E", "\u062F", "\u0630", "\u0631", "\u0632", "\u0698", "\u0633", "\u0634", "\u0635",
    "\u0636", "\u0637", "\u0638", "\u0639", "\u063A", "\u0641", "\u0642", "\u06A9", "\u06AF",
    "\u0644", "\u0645", "\u0646", "\u0648", "\u0647", "\u06CC",
};

struct Sample {
    std::string text;
    std::vector<std::string> search;
    std::vector<std::string> replace;
};

// A fixed sample: 500 words, 100 of them with a rule, in random lines.
Sample MakeSample(bool wildcards) {
    std::mt19937 random(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::vector<std::string> words;
    for (int i = 0; i < 500; ++i) {
        std::string w;
        const bool persian = i < 300;
        for (int n = pick(2, persian ? 7 : 9); n > 0; --n) {
            w += persian ? kPersianLetters[pick(0, static_cast<int>(kPersianLetters.size()) - 1)]
                         : std::string(1, static_cast<char>('a' + pick(0, 25)));
        }
        words.push_back(w);
    }
    Sample sample;
    for (int i = 0; i < 100; ++i) {
        std::string search = words[static_cast<std::size_t>(i * 5)];
        if (wildcards && i % 4 == 0) {
            // Any letter at the end: Persian letters take two bytes, Latin ones one.
            if (static_cast<unsigned char>(search.back()) >= 0x80) search.pop_back();
            search.pop_back();
            search += '?';
        }
        sample.search.push_back(search);
        sample.replace.push_back("R" + std::to_string(i));
    }
    while (sample.text.size() < kTextSize) {
        for (int n = pick(4, 14); n > 0; --n) {
            sample.text += words[static_cast<std::size_t>(pick(0, 499))];
            sample.text += n > 1 ? " " : "\r\n";
        }
    }
    return sample;
}

void ScanByIndex(benchmark::State& state, bool matchCase, bool wildcards) {
    const Sample sample = MakeSample(wildcards);
    const RuleList rules = dalu::getitem(sample.search, sample.replace, nullptr);
    const RuleIndex index(rules, matchCase);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dalu::ScanByIndex(sample.text, rules, index));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sample.text.size()));
}

void BM_ScanByIndex(benchmark::State& state) { ScanByIndex(state, false, false); }
void BM_ScanByIndexMatchCase(benchmark::State& state) { ScanByIndex(state, true, false); }
void BM_ScanByIndexWildcards(benchmark::State& state) { ScanByIndex(state, false, true); }

// The level scan without a log, on a sixteenth of the text: it tries every rule at every
// position.
void BM_ScanByLevels(benchmark::State& state) {
    const Sample sample = MakeSample(false);
    const std::string text = sample.text.substr(0, kTextSize / 16);
    const RuleList rules = dalu::getitem(sample.search, sample.replace, nullptr);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dalu::ScanByLevels(text, rules, false, nullptr));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_BuildIndex(benchmark::State& state) {
    const Sample sample = MakeSample(true);
    const RuleList rules = dalu::getitem(sample.search, sample.replace, nullptr);
    for (auto _ : state) {
        RuleIndex index(rules, false);
        benchmark::DoNotOptimize(&index);
    }
}

BENCHMARK(BM_ScanByIndex);
BENCHMARK(BM_ScanByIndexMatchCase);
BENCHMARK(BM_ScanByIndexWildcards);
BENCHMARK(BM_ScanByLevels);
BENCHMARK(BM_BuildIndex);

}  // namespace
