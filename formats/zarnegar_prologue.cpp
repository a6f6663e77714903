#include "formats/zarnegar_prologue.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace dalu {

namespace {

// The fonts the converter knows, in the order the word processor lists them. A record at the
// start of the font table whose code is not among them ends the table.
// clang-format off
constexpr std::array<std::string_view, 178> kKnownFonts{{
    "ARS", "BDR", "BRD", "ELH", "LTS", "OUG", "PAT", "PAY", "TYP", "TAB", "TRF", "TAM",
    "TIT", "JAD", "JAL", "ROY", "ZAK", "ZEY", "SAA", "SIN", "SMB", "FAR", "COM", "COK",
    "KAM", "KRM", "CLS", "KDK", "GHR", "LTK", "MOD", "MRD", "MAR", "MHR", "MTR", "MIN",
    "NNG", "NZN", "NZ2", "NSM", "NIL", "VHD", "HAD", "HOM", "YAS", "YSM", "YAG", "ZAR",
    "AAK", "ALB", "AMI", "ANI", "ATO", "ARB", "AR1", "AR2", "AVL", "AVA", "AWD", "BHM",
    "BLO", "BNF", "BNK", "FAS", "BDN", "BO1", "BO2", "BOX", "BRS", "BLD", "BT1", "BT2",
    "BT3", "BUS", "CAS", "CBL", "CDN", "CGT", "CHS", "CMR", "CPU", "COP", "CRN", "CTG",
    "CUR", "CPT", "CRC", "DAP", "DGB", "DIX", "DCL", "ELC", "FEN", "FTV", "FOD", "FKN",
    "FRP", "FUR", "FUT", "GRM", "GEM", "GEO", "GRO", "GRR", "GRS", "GRD", "HLV", "HER",
    "HOL", "HMM", "HWB", "HOU", "HYG", "INT", "IRL", "ESY", "JON", "JPT", "KEY", "KLA",
    "LAN", "LCN", "LNS", "MRG", "MAT", "MED", "MIL", "MTY", "MID", "MOT", "MYS", "NFG",
    "NUP", "ODN", "OMG", "PDS", "PRG", "PRK", "PEO", "PNG", "PHT", "PHH", "PLG", "PLA",
    "POS", "PSD", "PRS", "QTM", "RFW", "SCH", "SCI", "SEM", "SHL", "SH1", "SH2", "SIG",
    "SNA", "SUT", "SPA", "SPF", "SPH", "STP", "ST1", "ST2", "TEC", "TMS", "TCH", "TOO",
    "TPN", "TMP", "UNV", "UNC", "TRA", "WEA", "WSM", "VGE", "ZUR", "WDG",
}};
// clang-format on

// The two layouts: documents whose bytes 8 to 14 hold "7500" keep 32-byte font records from
// offset 1024; older ones 22-byte records from offset 15, without the size field.
struct Layout {
    std::uint64_t firstRecord;
    std::size_t recordSize;
};
constexpr Layout kCurrentLayout{1024, 32};
constexpr Layout kOlderLayout{15, 22};

constexpr std::uint64_t kAfterMagic = 8;
constexpr std::size_t kVersionBytes = 7;

// The search for the text: a candidate follows every 153rd zero byte of a run; the search gives
// up this many bytes after the latest candidate.
constexpr int kZeroRun = 153;
constexpr int kSearchReach = 1500;
// The text begins this far after the first non-zero byte after the candidate.
constexpr std::uint64_t kBodyAfterDirectionByte = 54;

// Reads forward and keeps what it read since a mark, so that the bytes of the text read during
// the search can be handed back. The source is read in blocks: the search goes a byte at a time,
// and what a block brings beyond the search is handed back with the text.
class Reader {
public:
    Reader(ByteSource& source, std::uint64_t position) : source_(source), keptFrom_(position) {}

    bool Read(Byte* data, std::size_t size, std::size_t& got) {
        got = 0;
        while (got < size) {
            if (cursor_ == kept_.size() && !Fill()) break;
            const std::size_t n = std::min(size - got, kept_.size() - cursor_);
            std::copy_n(kept_.begin() + static_cast<std::ptrdiff_t>(cursor_), n, data + got);
            cursor_ += n;
            got += n;
        }
        return got == size;
    }
    std::optional<Byte> ReadByte() {
        if (cursor_ == kept_.size() && !Fill()) return std::nullopt;
        return kept_[cursor_++];
    }
    // Forgets what was read before `offset` (at most the position).
    void KeepFrom(std::uint64_t offset) {
        if (offset <= keptFrom_) return;
        const std::size_t drop =
            static_cast<std::size_t>(std::min<std::uint64_t>(offset - keptFrom_, cursor_));
        kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(drop));
        keptFrom_ += drop;
        cursor_ -= drop;
    }
    // The bytes taken from the source from `offset` on, those read ahead of the position included.
    std::vector<Byte> KeptFrom(std::uint64_t offset) const {
        if (offset < keptFrom_ || offset >= SourcePosition()) return {};
        return {kept_.begin() + static_cast<std::ptrdiff_t>(offset - keptFrom_), kept_.end()};
    }
    std::uint64_t position() const { return keptFrom_ + cursor_; }
    // Where the source stands: past the block read last.
    std::uint64_t SourcePosition() const { return keptFrom_ + kept_.size(); }

private:
    static constexpr std::size_t kBlock = 4096;

    bool Fill() {
        const std::size_t had = kept_.size();
        kept_.resize(had + kBlock);
        const std::size_t got = source_.Read(kept_.data() + had, kBlock);
        kept_.resize(had + got);
        return got > 0;
    }

    ByteSource& source_;
    std::uint64_t keptFrom_;  // the offset of kept_[0]
    std::vector<Byte> kept_;
    std::size_t cursor_ = 0;  // the next byte to read in kept_
};

}  // namespace

bool IsKnownZarnegarFont(std::string_view code) {
    return code.size() == 3 &&
           std::find(kKnownFonts.begin(), kKnownFonts.end(), code) != kKnownFonts.end();
}

ZarnegarPrologue ReadZarnegarPrologue(ByteSource& source) {
    ZarnegarPrologue result;
    Reader in(source, kAfterMagic);

    // Bytes 8 to 14 as a text, ended by its first zero byte.
    std::array<Byte, kVersionBytes> version{};
    std::size_t got = 0;
    in.Read(version.data(), version.size(), got);
    const auto textEnd = std::find(version.begin(), version.begin() + got, Byte{0});
    const std::string_view versionText(reinterpret_cast<const char*>(version.data()),
                                       static_cast<std::size_t>(textEnd - version.begin()));
    const Layout layout =
        versionText.find("7500") != std::string_view::npos ? kCurrentLayout : kOlderLayout;

    // The font records, up to the first whose code is not a known font (that record is read
    // and passed over) or up to the end of the file.
    std::uint64_t candidate = 0;
    if (in.position() < layout.firstRecord) {
        std::vector<Byte> gap(static_cast<std::size_t>(layout.firstRecord - in.position()));
        in.Read(gap.data(), gap.size(), got);
    }
    std::array<Byte, 32> record{};
    for (;;) {
        if (!in.Read(record.data(), layout.recordSize, got)) {
            candidate = 1;
            break;
        }
        const std::string_view code(reinterpret_cast<const char*>(record.data()), 3);
        if (!IsKnownZarnegarFont(code)) break;
        ZarnegarFontRecord font;
        font.code.assign(code);
        font.script = record[3];
        font.style = static_cast<char>(record[4]);
        // The older records end before the size field: their size is not known (0).
        if (layout.recordSize >= 25) font.size = (record[23] | record[24] << 8) / 20;
        result.fonts.push_back(std::move(font));
    }

    // The search. Besides the candidate it notes the first non-zero byte after it, which is
    // where the text is measured from.
    int zeroRun = 0;
    int sinceCandidate = 0;
    std::optional<std::uint64_t> firstNonZero;
    // The magic bytes are not zero: without a candidate from the search the text is measured from
    // offset 0 or 1.
    if (candidate < kAfterMagic) firstNonZero = candidate;
    while (sinceCandidate < kSearchReach) {
        const std::optional<Byte> b = in.ReadByte();
        if (!b) break;
        ++sinceCandidate;
        if (*b != 0) {
            zeroRun = 0;
            if (!firstNonZero) firstNonZero = in.position() - 1;
            continue;
        }
        if (++zeroRun == kZeroRun) {
            candidate = in.position();
            firstNonZero.reset();
            sinceCandidate = 0;
            in.KeepFrom(candidate);
        }
    }
    // Past the search, over the zero bytes after the candidate. When only zero bytes follow up to
    // the end of the file, the text is empty: it begins at the end of the file.
    while (!firstNonZero) {
        const std::optional<Byte> b = in.ReadByte();
        if (!b) {
            firstNonZero = in.position() - kBodyAfterDirectionByte;
            break;
        }
        if (*b != 0) firstNonZero = in.position() - 1;
    }

    result.bodyOffset = *firstNonZero + kBodyAfterDirectionByte;
    result.bodyStart = in.KeptFrom(result.bodyOffset);
    if (result.bodyOffset > in.SourcePosition()) {
        source.Skip(result.bodyOffset - in.SourcePosition());
    }
    return result;
}

}  // namespace dalu
