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

// A UTF-8 byte that continues a character.
bool IsContinuation(Byte b) { return (b & 0xC0) == 0x80; }

// The length of the UTF-8 character that `lead` starts; 1 for a byte that starts none.
std::size_t CharacterLength(Byte lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// Where the last whole UTF-8 character of `bytes` ends: a character that the end of the bytes
// cuts into is left for the next chunk.
std::size_t WholeCharactersEnd(const std::vector<Byte>& bytes) {
    std::size_t lead = bytes.size();
    for (std::size_t back = 0; back < 4 && lead > 0; ++back) {
        --lead;
        if (!IsContinuation(bytes[lead])) {
            const bool cut = lead + CharacterLength(bytes[lead]) > bytes.size();
            return cut && lead > 0 ? lead : bytes.size();
        }
    }
    return bytes.size();
}

// Reverses a line. In UTF-8 the characters are reversed, each keeping its bytes in order (a line
// reversed byte by byte is no longer UTF-8); stray continuation bytes stay where they fall.
void ReverseLine(std::vector<Byte>& line, bool utf8) {
    std::reverse(line.begin(), line.end());
    if (!utf8) return;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t lead = i;
        while (lead < line.size() && IsContinuation(line[lead])) ++lead;
        if (lead == line.size()) break;
        std::reverse(line.begin() + static_cast<std::ptrdiff_t>(i),
                     line.begin() + static_cast<std::ptrdiff_t>(lead) + 1);
        i = lead + 1;
    }
}

// How a written line ends.
enum class LineEnd { None, CrLf, Lf };

}  // namespace

platform::Status MirrorFile(const std::filesystem::path& inputPath,
                            const std::filesystem::path& outputPath, platform::Progress* progress,
                            bool utf8) {
    platform::Result<platform::File> input =
        platform::File::Open(inputPath, platform::File::Mode::Read);
    if (!input.ok()) return input.error();
    platform::Result<platform::File> output =
        platform::File::Open(outputPath, platform::File::Mode::Write);
    if (!output.ok()) return output.error();
    if (progress) {
        const auto size = input->Size();
        progress->SetRange(size ? static_cast<int>(*size / kChunkSize + 1) : 0);
    }

    std::vector<Byte> chunk;
    std::vector<Byte> carried;  // the bytes behind a cut, read again with the next chunk
    std::vector<Byte> line;
    long column = 0;
    bool writeFailed = false;
    auto emit = [&](LineEnd end) {
        ReverseLine(line, utf8);
        if (end != LineEnd::None) {
            if (end == LineEnd::CrLf) line.push_back(kCr);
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
        if (input->Failed()) return platform::Error{"cannot read " + input->ErrorText()};
        chunk.resize(kChunkSize - want + got);
        if (chunk.empty()) break;
        const bool last = got < want || input->AtEnd();

        if (!last) {
            // A line ends at LF, alone or after CR.
            const auto lastLf = std::find(chunk.rbegin(), chunk.rend(), kLf);
            std::size_t keep = static_cast<std::size_t>(chunk.rend() - lastLf);
            bool putCrLf = false;
            if (keep == 0) {
                // No line end: cut after the last space, digit or sign, where a
                // CR LF ends the line; a chunk without one stays whole.
                auto at = std::find_if(chunk.rbegin(), chunk.rend(), IsCutByte);
                keep = static_cast<std::size_t>(chunk.rend() - at);
                putCrLf = keep > 0;
                if (keep == 0) keep = utf8 ? WholeCharactersEnd(chunk) : chunk.size();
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
                    emit(LineEnd::CrLf);
                }
                continue;  // a CR without LF is dropped
            }
            if (b == kLf) {
                emit(LineEnd::Lf);
                continue;
            }
            line.push_back(b);
            // In UTF-8 the column counts characters.
            if (!utf8 || !IsContinuation(b)) ++column;
            if (column >= kLineLimit && (b == ' ' || b == '=')) emit(LineEnd::CrLf);
        }
        if (!line.empty()) emit(LineEnd::None);
        if (writeFailed) return platform::Error{"cannot write " + output->ErrorText()};
        if (last) break;
    }
    if (!output->Close()) return platform::Error{"cannot write " + output->ErrorText()};
    return {};
}

}  // namespace dalu
