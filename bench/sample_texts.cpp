/*
 * Builds each benchmark sample text on first request and caches it, keyed by coding and by whether
 * it is a Zarnegar document. FileIn makes the scratch file from one of three sources: the code
 * page 1256 sample repeated for Arabic Windows, D22Z's document written from the Dalu2 file, or
 * otherwise the Arabic Windows file run through the plan for the pair. A file that needs another
 * file calls FileIn for it first, so the Arabic Windows file is made once and then reused. In
 * reads a file into a byte vector and keeps that as well. Any failure ends the process through
 * Fail.
 */
#include "bench/sample_texts.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "daluconvert/conversion_job.h"
#include "engine/conversion_engine.h"
#include "platform/file.h"

#ifndef DALU_SOURCE_DIR
#error "DALU_SOURCE_DIR names the source tree"
#endif

namespace dalu::bench {

namespace {

// A failure ends the run instead of returning, so callers always get a usable scratch file.
platform::TempFile NewScratch() {
    platform::Result<platform::TempFile> file = platform::TempFile::Create();
    if (!file.ok()) Fail(file.error().message);
    return std::move(*file);
}

void Check(const platform::Status& result) {
    if (!result.ok()) Fail(result.error().message);
}

}  // namespace

void Fail(const std::string& message) {
    std::cerr << "benchmark: " << message << '\n';
    std::exit(1);
}

// The returned reference stays valid while the cache grows, because inserting into a std::map
// never moves its existing entries; FileIn's own nested calls rely on this.
const std::filesystem::path& SampleTexts::FileIn(EncodingIndex coding, bool document) {
    const Key key{coding, document};
    if (auto found = files_.find(key); found != files_.end()) return found->second.path();

    platform::TempFile file = NewScratch();
    ConversionEngine engine;
    if (document) {
        ConversionOptions options;
        options.formatTags = true;  // D22Z writes a whole document, not import text
        // With `document` set, the coding argument is not read: every document is D22Z's output
        // from the Dalu2 file, which is itself converted from the Arabic Windows file.
        Check(engine.ConvertFile(FileIn(kDalu2), file.path(), kD22Z, options));
    } else if (coding == kArabicWin) {
        std::ifstream in(std::filesystem::path(DALU_SOURCE_DIR) / "samples" / "sample-cp1256.txt",
                         std::ios::binary);
        const std::string sample(std::istreambuf_iterator<char>(in), {});
        if (sample.empty()) Fail("cannot read samples/sample-cp1256.txt");
        std::ofstream out(file.path(), std::ios::binary);
        // Whole copies only, so the file ends at the first multiple of the sample length at or
        // above size_: for example, a 3000-byte sample and a size_ of 1048576 give 350 copies, or
        // 1050000 bytes. The empty-sample check before this loop keeps it from running forever.
        for (std::size_t written = 0; written < size_; written += sample.size()) out << sample;
        if (!out.flush()) Fail("cannot write " + file.path().string());
    } else {
        Check(RunPlan(engine, PlanForPair(kArabicWin, coding), FileIn(kArabicWin), file.path(),
                      {}));
    }
    return files_.emplace(key, std::move(file)).first->second.path();
}

const Bytes& SampleTexts::In(EncodingIndex coding, bool document) {
    const Key key{coding, document};
    if (auto found = texts_.find(key); found != texts_.end()) return found->second;
    const platform::Result<std::string> bytes = platform::ReadWholeFile(FileIn(coding, document));
    if (!bytes.ok()) Fail(bytes.error().message);
    // A byte copy of the file, cached apart from the file itself.
    return texts_.emplace(key, Bytes(bytes->begin(), bytes->end())).first->second;
}

}  // namespace dalu::bench
