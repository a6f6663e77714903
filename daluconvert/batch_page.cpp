/*
 * Runs a batch script line by line. ScriptReader splits each line, its paths are resolved against
 * m_currentFolder, its code becomes a conversion plan, and its input pattern is expanded into
 * files that RunPlan converts one at a time through the engine. Counts and failing line numbers go
 * into m_lastRun as the run goes. The status text and the grouped error boxes are built only after
 * every line has run, and m_statusVisible is set last.
 */
#include "daluconvert/batch_page.h"

#include <filesystem>
#include <optional>

#include "daluconvert/batch_script.h"
#include "daluconvert/conversion_job.h"
#include "daluconvert/paths.h"
#include "engine/registry.h"
#include "platform/file_search.h"

namespace dalu {

namespace {

// An error reading the working folder gives an empty folder instead of an exception, so the page
// can still be built.
std::string CurrentFolder() {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::current_path(ec);
    return ec ? std::string() : folder.string();
}

// A found name without its extension: REPORT.TXT gives REPORT, A.B.TXT gives
// A.B. With an output pattern ending in ".*" the output therefore has no
// extension, as scripts written for the batch page expect.
std::string WithoutExtension(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Line numbers for an error box, separated by commas: {2, 5} gives "2, 5", and an empty list gives
// an empty text.
std::string JoinNumbers(const std::vector<int>& numbers) {
    std::string text;
    for (int n : numbers) {
        if (!text.empty()) text += ", ";
        text += std::to_string(n);
    }
    return text;
}

}  // namespace

CCBatchPage::CCBatchPage(ConversionEngine& engine, PageHost& host)
    : m_currentFolder(CurrentFolder()), engine_(engine), host_(host) {}

void CCBatchPage::OnConvert() {
    m_statusVisible = false;
    // The summary is cleared and filled in place, so m_lastRun holds only this run even when the
    // page is used again.
    m_lastRun = {};
    RunSummary& run = m_lastRun;

    if (m_script.empty()) {
        host_.MessageBox(kErrorCaption, std::string("Error on line 1") + kTooFewFields);
    }
    ScriptReader reader(m_script);
    while (!reader.AtEnd()) {
        const ScriptLine line = reader.Next();
        if (line.tooFewFields) {
            run.tooFewFields.push_back(line.number);
            continue;
        }
        const std::string input = ResolveScriptPath(line.input, m_currentFolder);
        const std::string output = ResolveScriptPath(line.output, m_currentFolder);
        const std::optional<ConversionPlan> plan = PlanForCode(line.code);
        // A line with an unknown code is listed for its own error box and, just below, also
        // counted as not found, without searching for files.
        if (!plan) run.unknownConverter.push_back(line.number);
        const ScriptParameters parameters = ReadParameters(line.parameters);

        std::vector<std::filesystem::path> matches;
        if (plan) {
            platform::FoundFiles found = platform::FindFiles(input);
            if (!found.status.ok()) host_.FileError(found.status.error().message);
            matches = std::move(found.paths);
        }
        if (!plan || matches.empty()) {
            ++run.notFound;
            continue;
        }

        ConversionOptions options;
        options.lineMode = parameters.lineMode;
        options.option = parameters.arabic ? 1 : 0;
        options.stateWord = 0;
        options.formatTags = parameters.formatTags;
        options.annotationsAtEnd = parameters.annotationsAtEnd;
        options.replaceUnmappable = m_replace;
        platform::OutputClaims claims;
        claims.ProtectInputs(matches);
        for (const std::filesystem::path& match : matches) {
            const std::filesystem::path outputName =
                output.find('*') != std::string::npos
                    ? std::filesystem::path(
                          FormOutputName(WithoutExtension(match.filename().string()), output))
                    : std::filesystem::path(output);
            // An output that is the input file itself is skipped with no report: it is counted
            // neither as converted nor as failed.
            if (IsSameFile(match, outputName)) continue;
            // Several inputs of the line with one output: the first one is converted.
            if (const auto owner = claims.Claim(outputName, match)) {
                ++run.failed;
                host_.FileError(platform::NotConvertedClash(match, outputName, *owner));
                continue;
            }
            PageProgress progress(host_, match, plan->TwoPasses());
            const platform::Status result =
                RunPlan(engine_, *plan, match, outputName, options, progress.get());
            if (result.ok()) {
                ++run.converted;
            } else {
                // Reported and not counted; the script goes on.
                ++run.failed;
                host_.FileError(result.error().message);
            }
        }
    }

    // "not found" only when a line found nothing (or nothing ran): a script whose files were all
    // found but failed, each reported with its reason, converted none of them.
    if (run.converted == 0 && (run.notFound > 0 || run.failed == 0)) {
        m_status = "Error... File(s) not found.";
    } else if (run.notFound == 0) {
        m_status = std::to_string(run.converted) + " File(s) converted.";
    } else {
        m_status = std::to_string(run.converted) + " file(s) converted and " +
                   std::to_string(run.notFound) + " file(s) not found.";
    }
    if (!run.unknownConverter.empty()) {
        host_.MessageBox(kErrorCaption,
                         "Error on line " + JoinNumbers(run.unknownConverter) + kUnknownConverter);
    }
    if (!run.tooFewFields.empty()) {
        host_.MessageBox(kErrorCaption,
                         "Error on line " + JoinNumbers(run.tooFewFields) + kTooFewFields);
    }
    m_statusVisible = true;
}

}  // namespace dalu
