#include "daluconvert/file_page.h"

#include <cstdlib>

#include "daluconvert/conversion_job.h"
#include "daluconvert/mirror.h"
#include "daluconvert/paths.h"
#include "platform/file.h"
#include "platform/file_search.h"

namespace dalu {

namespace {

constexpr EncodingIndex kDalu = 1;
constexpr EncodingIndex kSayehEnd = 4;  // Dalu, Erab, Sayeh and Apple are 1..4
constexpr EncodingIndex kApple = 4;
constexpr EncodingIndex kWord6 = 6;
constexpr EncodingIndex kWord7 = 7;
constexpr EncodingIndex kMls = 8;
constexpr EncodingIndex kZarnegar = 10;

// Where the input and output start out: the files "Input" and "Output" in
// the user's home folder.
std::string DefaultPath(const char* name) {
    const char* home = std::getenv("HOME");
    std::string folder = home && *home ? home : ".";
    if (folder.back() != '/') folder += '/';
    return folder + name;
}

// The part of a path after its last "/".
std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The source the option rules see under Auto before a clear guess: no coding, so that only
// the target decides which boxes show and none is locked.
constexpr EncodingIndex kNoCoding = -1;

bool IsCoding(int index) { return index >= 0 && index < static_cast<int>(kEncodings.size()); }

}  // namespace

CCFilePage::CCFilePage(ConversionEngine& engine, PageHost& host, platform::Settings* settings)
    : engine_(engine), host_(host), settings_(settings) {
    if (!settings_) return;
    const platform::Settings& s = *settings_;
    m_mirror = s.ReadInt(kSection, "Reverse", 1) != 0;
    m_defaultFormat = s.ReadInt(kSection, "Format", 1) != 0;
    m_source = s.ReadInt(kSection, "Sorce", 0);
    m_target = s.ReadInt(kSection, "Target", 0);
    // A number that names no coding (an edited or foreign settings file)
    // falls back to Dalu2 rather than reaching past the tables.
    if (!IsCoding(m_source)) m_source = 0;
    if (!IsCoding(m_target)) m_target = 0;
    // Auto is kept apart from "Sorce", which keeps the last coding chosen or guessed.
    m_auto = s.ReadInt(kSection, "Auto", 0) != 0;
    m_annotateEnd = s.ReadInt(kSection, "Anotate End", 1) != 0;
    m_arabic = s.ReadInt(kSection, "Arabic", 0) != 0;
    m_inputPath = s.ReadText(kSection, "Input", DefaultPath("Input"));
    m_outputPath = s.ReadText(kSection, "OutPut", DefaultPath("Output"));
    m_input = NameOf(m_inputPath);
    m_output = NameOf(m_outputPath);
}

void CCFilePage::OnInitDialog() {
    Guess();
    Rules();
}

void CCFilePage::OnSourceClicked(EncodingIndex source) {
    m_source = source;
    m_auto = false;
    Guess();
    Rules();
}

void CCFilePage::OnAutoClicked() {
    m_auto = true;
    Guess();
    Rules();
}

void CCFilePage::OnInputChanged() {
    if (!m_auto) return;
    Guess();
    Rules();
}

void CCFilePage::OnTargetClicked(EncodingIndex target) {
    m_target = target;
    OptionRule();
}

void CCFilePage::OnBrowseInput(const std::string& chosenPath) {
    m_inputPath = chosenPath;
    m_input = NameOf(chosenPath);
    OnInputChanged();
}

void CCFilePage::OnBrowseOutput(const std::string& chosenPath) {
    m_outputPath = chosenPath;
    m_output = NameOf(chosenPath);
}

void CCFilePage::Guess() {
    guess_.reset();
    guessError_.clear();
    m_guess.clear();
    m_guessVisible = m_auto;
    if (!m_auto || m_input.empty()) return;
    const std::string input = ResolvePath(m_input, m_inputPath);
    std::error_code ignored;
    if (platform::HasWildcard(input) || !std::filesystem::is_regular_file(input, ignored)) return;
    platform::Result<CodingGuess> guess = GuessFileCoding(input);
    if (!guess.ok()) {
        guessError_ = guess.error().message;
        m_guess = guessError_;
        return;
    }
    guess_ = std::move(*guess);
    m_guess = guess_->Describe();
    if (guess_->Clear()) m_source = guess_->ranking.front().codings.front();
}

EncodingIndex CCFilePage::RuleSource() const {
    return !m_auto || (guess_ && guess_->Clear()) ? m_source : kNoCoding;
}

void CCFilePage::Rules() {
    OptionRule();
    SourceCodingRule();
}

// Which option boxes apply to the pair of codings.
void CCFilePage::OptionRule() {
    const EncodingIndex s = RuleSource(), t = m_target;
    // Apple text is Persian or Arabic; UTF-8 is written with Persian or
    // Arabic yeh and kaf.
    m_arabicVisible = s == kApple || (t == kApple && s != kZarnegar) || t == kUtf8;
    // Zarnegar documents carry format tags. Dalu, Erab, Sayeh and Apple go
    // into Zarnegar import text line by line, so they keep the mirror box.
    const bool zarnegar = s == kZarnegar || (t == kZarnegar && (s < kDalu || s > kSayehEnd));
    m_defaultFormatVisible = zarnegar;
    m_mirrorVisible = !zarnegar;
    if (!zarnegar) m_defaultFormat = false;
    m_statusVisible = false;
}

// The codings stored in logical order are converted as a stream: their
// mirror box is set and cannot be changed.
void CCFilePage::SourceCodingRule() {
    const EncodingIndex s = RuleSource();
    const bool logical = s == kApple || s == kWord6 || s == kWord7 || s == kMls ||
                         s == kArabicWin || s == kZarnegar || s == kUtf8;
    if (logical) m_mirror = true;
    m_mirrorEnabled = !logical;
    m_annotateEndVisible = s == kZarnegar;
}

ConversionOptions CCFilePage::Options() const {
    ConversionOptions options;
    options.lineMode = !m_mirror;
    options.option = m_arabic ? 1 : 0;
    options.stateWord = 0;
    options.formatTags = m_defaultFormat;
    options.annotationsAtEnd = m_annotateEnd;
    options.replaceUnmappable = m_replace;
    return options;
}

void CCFilePage::OnConvert() {
    if (m_auto && !GuessBeforeConvert()) return;
    ConvertWithPlan(PlanForPair(m_source, m_target));
}

// The guess again, since the file may have changed since it was shown: true when it is clear
// and m_source holds it.
bool CCFilePage::GuessBeforeConvert() {
    m_statusVisible = false;
    m_lastRun = {};
    const std::string input = ResolvePath(m_input, m_inputPath);
    m_lastRun.pattern = input;
    // Files of one pattern may each be in a coding of its own.
    if (platform::HasWildcard(input)) {
        host_.MessageBox(kAutoCaption, kAutoOneFile);
        return false;
    }
    Guess();
    Rules();
    if (!guess_) {
        if (guessError_.empty()) {
            EndRunNothingFound();
        } else {
            EndRunCannotOpen(guessError_);
        }
        return false;
    }
    if (!guess_->Clear()) {
        host_.MessageBox(kAutoCaption, kAutoNotClear + m_guess + "\n" + kAutoChoose);
        return false;
    }
    return true;
}

void CCFilePage::EndRunNothingFound() {
    m_status = kNotFound;
    m_lastRun.nothingFound = true;
    m_statusVisible = true;
}

void CCFilePage::EndRunCannotOpen(const std::string& error) {
    host_.Beep();
    host_.FileError(error);
    m_status = kCannotOpen;
    m_lastRun.cannotOpen = true;
    m_statusVisible = true;
}

void CCFilePage::ConvertWithPlan(const ConversionPlan& plan) {
    m_statusVisible = false;
    m_lastRun = {};
    const std::string input = ResolvePath(m_input, m_inputPath);
    const std::string output = ResolvePath(m_output, m_outputPath);
    m_lastRun.pattern = input;

    const platform::FoundFiles found = platform::FindFiles(input);
    if (!found.status.ok()) host_.FileError(found.status.error().message);
    const std::vector<std::filesystem::path>& matches = found.paths;
    if (matches.empty()) {
        EndRunNothingFound();
        return;
    }

    const ConversionOptions options = Options();
    int count = 0;
    platform::OutputClaims claims;
    claims.ProtectInputs(matches);
    for (const std::filesystem::path& match : matches) {
        const std::filesystem::path outputName =
            output.find('*') != std::string::npos
                ? std::filesystem::path(FormOutputName(match.filename().string(), output))
                : std::filesystem::path(output);
        if (IsSameFile(match, outputName)) {
            m_lastRun.skipped.push_back(match);
            continue;
        }
        // Several inputs with one output: the first one is converted, the others reported.
        if (const auto owner = claims.Claim(outputName, match)) {
            ++m_lastRun.failed;
            host_.FileError(platform::NotConvertedClash(match, outputName, *owner));
            continue;
        }
        if (const auto opened = platform::File::Open(match, platform::File::Mode::Read);
            !opened.ok()) {
            m_lastRun.converted = count;
            EndRunCannotOpen(opened.error().message);
            return;
        }

        PageProgress progress(host_, match, plan.TwoPasses());
        platform::Status result;
        if (!plan.TwoPasses() && plan.first == NoConverter && m_mirror) {
            result = WriteReplacing(outputName, [&](const std::filesystem::path& target) {
                return MirrorFile(match, target, progress.get(), m_source == kUtf8);
            });
        } else {
            result = RunPlan(engine_, plan, match, outputName, options, progress.get());
        }
        if (result.ok()) {
            ++count;
        } else {
            // Reported and not counted; the next file is converted all the same.
            ++m_lastRun.failed;
            host_.FileError(result.error().message);
        }
    }
    m_lastRun.converted = count;
    m_status = std::to_string(count) + kConverted;
    m_statusVisible = true;
}

platform::Status CCFilePage::OnDestroy() {
    if (!settings_) return {};
    platform::Settings& s = *settings_;
    s.WriteInt(kSection, "Reverse", m_mirror ? 1 : 0);
    s.WriteInt(kSection, "Format", m_defaultFormat ? 1 : 0);
    s.WriteInt(kSection, "Sorce", m_source);
    s.WriteInt(kSection, "Target", m_target);
    s.WriteInt(kSection, "Auto", m_auto ? 1 : 0);
    s.WriteInt(kSection, "Anotate End", m_annotateEnd ? 1 : 0);
    s.WriteInt(kSection, "Arabic", m_arabic ? 1 : 0);
    s.WriteText(kSection, "Input", m_inputPath);
    s.WriteText(kSection, "OutPut", m_outputPath);
    return s.Sync();
}

}  // namespace dalu
