#include "engine/pass_chain.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "converters/dispatch.h"
#include "engine/unicode_route.h"
#include "formats/zarnegar_writer.h"
#include "platform/pipe.h"
#include "platform/replacement_file.h"
#include "platform/temp_file.h"

namespace dalu {

namespace {

using platform::File;

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

ConversionResult CopyPass(ConversionEngine&, File& input, File& output, platform::Progress*) {
    std::string error;
    if (!platform::CopyStream(input, output, error)) return ConversionResult::Failure(error);
    return {};
}

Pass PerPositionPass(ConverterId id, const ConversionOptions& options) {
    return [id, options](ConversionEngine& engine, File& input, File& output,
                         platform::Progress* progress) {
        return engine.ConvertStream(id, input, output, options, progress);
    };
}

// What the passes of one run share: the first failure, and the pipes that it gives up.
class RunOutcome {
public:
    explicit RunOutcome(std::vector<platform::Pipe>& pipes) : pipes_(pipes) {}

    void Fail(ConversionResult result) {
        const std::lock_guard lock(mutex_);
        if (failed_) return;  // a failure that came of the first one
        failed_ = true;
        result_ = std::move(result);
        for (platform::Pipe& pipe : pipes_) pipe.Abort();
    }

    void Throw(std::exception_ptr exception) {
        {
            const std::lock_guard lock(mutex_);
            if (!exception_) exception_ = std::move(exception);
        }
        Fail(ConversionResult::Failure("the conversion was given up"));
    }

    // After every pass has ended.
    ConversionResult Result() {
        if (exception_) std::rethrow_exception(exception_);
        return result_;
    }

private:
    std::vector<platform::Pipe>& pipes_;
    std::mutex mutex_;
    bool failed_ = false;
    ConversionResult result_;
    std::exception_ptr exception_;
};

// Runs one pass of a chain. A pass that writes into a pipe closes it, which ends the text for the
// next; a pass that reads from one reads it to its end, so that the pass before never waits
// for room that no one will make.
void RunPass(const Pass& pass, ConversionEngine& engine, File& input, File& output,
             bool intoPipe, bool fromPipe, platform::Progress* progress, RunOutcome& outcome) {
    try {
        ConversionResult result = pass(engine, input, output, progress);
        if (result.ok && intoPipe && !output.Close()) {
            result = ConversionResult::Failure("cannot write " + output.ErrorText());
        }
        if (result.ok && fromPipe) {
            std::vector<Byte> rest(File::kBlockSize);
            while (input.Read(rest.data(), rest.size()) > 0) {
            }
        }
        if (!result.ok) outcome.Fail(std::move(result));
    } catch (...) {
        outcome.Throw(std::current_exception());
    }
}

}  // namespace

std::vector<Pass> PassesOf(ConverterId id, const ConversionOptions& options) {
    const ConverterDescriptor* d = FindDescriptor(id);
    switch (d ? d->handling.route : Route::Unavailable) {
        case Route::Copy:
            return {CopyPass};
        case Route::PerPosition:
        case Route::MlsSource:
            return {PerPositionPass(id, options)};
        case Route::ZarnegarWriter:
            return {[document = options.formatTags](ConversionEngine& engine, File& input,
                                                    File& output, platform::Progress* progress) {
                std::string error;
                if (!WriteZarnegarDocument(input, output, document, progress, engine.context(),
                                           error)) {
                    return ConversionResult::Failure(error);
                }
                return ConversionResult{};
            }};
        case Route::Unicode: {
            // UTF-8 is transcoded from or into code page 1256; a coding on the far side of
            // ArabicWin is reached by its converter from or into ArabicWin.
            std::vector<Pass> passes;
            if (d->source == kUtf8) {
                passes.push_back([options](ConversionEngine&, File& input, File& output,
                                           platform::Progress* progress) {
                    return Utf8ToCodePage1256(input, output, options.replaceUnmappable, progress);
                });
            } else if (d->source != kArabicWin) {
                passes.push_back(PerPositionPass(LookupConverter(d->source, kArabicWin), options));
            }
            if (d->target == kUtf8) {
                passes.push_back([options](ConversionEngine&, File& input, File& output,
                                           platform::Progress* progress) {
                    return CodePage1256ToUtf8(input, output, options.option != 0, progress);
                });
            } else if (d->target != kArabicWin) {
                passes.push_back(PerPositionPass(LookupConverter(kArabicWin, d->target), options));
            }
            return passes;
        }
        case Route::Unavailable:
            break;
    }
    return {[id](ConversionEngine&, File&, File&, platform::Progress*) {
        return ConversionResult::Failure(UnavailableReason(id).value_or("no converter"));
    }};
}

ConversionResult RunPasses(ConversionEngine& engine, std::span<const Pass> passes, File& input,
                           File& output, platform::Progress* progress) {
    if (passes.empty()) return ConversionResult::Failure("nothing to convert with");
    if (passes.size() == 1) return passes.front()(engine, input, output, progress);

    std::vector<platform::Pipe> pipes;
    for (std::size_t i = 1; i < passes.size(); ++i) {
        std::string error;
        auto pipe = platform::Pipe::Create(error);
        if (!pipe) return ConversionResult::Failure(error);
        pipes.push_back(std::move(*pipe));
    }
    RunOutcome outcome(pipes);
    const std::size_t last = passes.size() - 1;
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 1; i <= last; ++i) {
            threads.emplace_back([&, i] {
                std::unique_ptr<ConversionEngine> own;
                try {
                    own = std::make_unique<ConversionEngine>();
                } catch (...) {
                    outcome.Throw(std::current_exception());
                    return;
                }
                RunPass(passes[i], *own, pipes[i - 1].reader(),
                        i == last ? output : pipes[i].writer(), i < last, true, nullptr, outcome);
            });
        }
    } catch (const std::system_error& e) {
        outcome.Fail(ConversionResult::Failure(
            std::string("cannot start the passes of the conversion: ") + e.what()));
    }
    RunPass(passes[0], engine, input, pipes[0].writer(), true, false, progress, outcome);
    for (std::thread& thread : threads) thread.join();
    return outcome.Result();
}

ConversionResult WriteReplacing(
    const std::filesystem::path& output,
    const std::function<ConversionResult(const std::filesystem::path&)>& write) {
    std::string error;
    auto target = platform::ReplacementFile::Create(output, error);
    if (!target) return ConversionResult::Failure(error);
    ConversionResult result = write(target->path());
    if (result.ok && !target->Commit(error)) {
        result = ConversionResult::Failure(error);
    }
    if (!result.ok) ReplaceAll(result.error, target->path().string(), output.string());
    return result;
}

ConversionResult ConvertThroughPasses(ConversionEngine& engine, std::span<const Pass> passes,
                                      const std::filesystem::path& inputPath,
                                      const std::filesystem::path& outputPath,
                                      bool holdStandardOutput, platform::Progress* progress) {
    std::string error;
    auto input = File::Open(inputPath, File::Mode::Read, error);
    if (!input) return ConversionResult::Failure(error);
    auto writeInto = [&](const std::filesystem::path& path) {
        std::string openError;
        auto output = File::Open(path, File::Mode::Write, openError);
        if (!output) return ConversionResult::Failure(openError);
        ConversionResult result = RunPasses(engine, passes, *input, *output, progress);
        if (!output->Close() && result.ok) {
            result = ConversionResult::Failure("cannot write " + output->ErrorText());
        }
        return result;
    };
    if (outputPath != "-" || !holdStandardOutput) return WriteReplacing(outputPath, writeInto);

    auto held = platform::TempFile::Create(error);
    if (!held) return ConversionResult::Failure(error);
    if (ConversionResult result = writeInto(held->path()); !result.ok) return result;
    if (!platform::CopyFileBytes(held->path(), "-", error)) return ConversionResult::Failure(error);
    return {};
}

}  // namespace dalu
