// The sample text of the benchmarks in every coding, made once by the converters themselves:
// the code page 1256 sample repeated to a size, then converted as daluconvert converts it
// (through Dalu2 where the pair has no converter of its own).
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

#include "converters/converter.h"
#include "engine/registry.h"
#include "platform/temp_file.h"

namespace dalu::bench {

using Bytes = std::vector<Byte>;

class SampleTexts {
public:
    // Texts of about `size` bytes of code page 1256 each; the other codings come out
    // longer or shorter.
    explicit SampleTexts(std::size_t size) : size_(size) {}

    // The text in a coding: MLS text with its header; with `document`, a Zarnegar
    // document written from the Dalu2 text.
    const Bytes& In(EncodingIndex coding, bool document = false);
    // The same text in a scratch file, for the routes that read files.
    const std::filesystem::path& FileIn(EncodingIndex coding, bool document = false);

    std::size_t size() const { return size_; }

private:
    using Key = std::pair<EncodingIndex, bool>;

    std::size_t size_;
    std::map<Key, platform::TempFile> files_;
    std::map<Key, Bytes> texts_;
};

// Stops the benchmark run with a message on standard error.
[[noreturn]] void Fail(const std::string& message);

}  // namespace dalu::bench
