#include "daluconvert/mirror.h"

#include <algorithm>
#include <vector>

#include "platform/file.h"

namespace dalu {

namespace {

constexpr std::size_t kChunkSize = 1000;
constexpr long kLineLimit = 70;
constexpr Byte kCr = 0x0D;
constexpr Byte kLf = 0x0A;

bool IsCutByte(Byte b) { return b >= 0x20 && b <= 0x40; }

}  // namespace

ConversionResult MirrorFile(const std::filesystem::path& inputPath,
                            const std::filesystem::path& outputPath, platform::Progress* progress) {
    std::string error;
    auto input = platform::File::Open(inputPath, platform::File::Mode::Read, error);
    if (!input) return ConversionResult::Failure(error);
    auto output = platform::File::Open(outputPath, platform::File::Mode::Write, error);
    if (!output) return ConversionResult::Failure(error);
    if (progress) {
        const auto size = input->Size();
        progress->SetRange(size ? static_cast<int>(*size / kChunkSize + 1) : 0);
    }

    std::vector<Byte> chunk;
    std::vector<Byte> carried;  // the bytes behind a cut, read again with the next chunk
    std::vector<Byte> line;
    long column = 0;
    bool writeFailed = false;
    auto emit = [&](bool lineEnded) {
        std::reverse(line.begin(), line.end());
        if (lineEnded) {
            line.push_back(kCr);
            line.push_back(kLf);
            column = 0;
        }
        if (!output->Write(line.data(), line.size())) writeFailed = true;
        line.clear();
    };

    for (;;) {
        chunk = std::move(carried);
        carried.clear();
        const std::size_t want = kChunkSize - chunk.size();
        chunk.resize(kChunkSize);
        const std::size_t got = input->Read(chunk.data() + (kChunkSize - want), want);
        if (input->Failed()) return ConversionResult::Failure("cannot read " + input->ErrorText());
        chunk.resize(kChunkSize - want + got);
        if (chunk.empty()) break;
        const bool last = got < want || input->AtEnd();

        if (!last) {
            std::size_t afterLastCrLf = 0;
            for (std::size_t i = chunk.size() - 1; i > 0; --i) {
                if (chunk[i - 1] == kCr && chunk[i] == kLf) {
                    afterLastCrLf = i + 1;
                    break;
                }
            }
            std::size_t keep = afterLastCrLf;
            bool putCrLf = false;
            if (keep == 0) {
                // No CR LF: cut after the last space, digit or sign, where a
                // CR LF ends the line; a chunk without one stays whole.
                auto at = std::find_if(chunk.rbegin(), chunk.rend(), IsCutByte);
                keep = static_cast<std::size_t>(chunk.rend() - at);
                putCrLf = keep > 0;
                if (keep == 0) keep = chunk.size();
            }
            carried.assign(chunk.begin() + static_cast<std::ptrdiff_t>(keep), chunk.end());
            chunk.resize(keep);
            if (putCrLf) {
                chunk.push_back(kCr);
                chunk.push_back(kLf);
            }
        }
        if (progress) progress->Step();

        for (std::size_t i = 0; i < chunk.size(); ++i) {
            const Byte b = chunk[i];
            if (b == kCr) {
                if (i + 1 < chunk.size() && chunk[i + 1] == kLf) {
                    ++i;
                    emit(true);
                }
                continue;  // a CR without LF is dropped
            }
            line.push_back(b);
            ++column;
            if (column >= kLineLimit && (b == ' ' || b == '=')) emit(true);
        }
        if (!line.empty()) emit(false);
        if (writeFailed) return ConversionResult::Failure("cannot write " + output->ErrorText());
        if (last) break;
    }
    if (!output->Close()) return ConversionResult::Failure("cannot write " + output->ErrorText());
    return {};
}

}  // namespace dalu
