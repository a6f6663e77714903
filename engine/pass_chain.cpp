/*
 * Turns a converter id into the passes of its route and runs them. A single pass runs directly on
 * the caller's thread. A chain runs every pass after the first on a thread of its own, linked by
 * pipes, and RunOutcome gathers the first failure or exception and aborts every pipe.
 * WriteReplacing and ConvertThroughPasses wrap a run so that the output changes only when the run
 * succeeds.
 */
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
#include "platform/pipe.h"
#include "platform/replacement_file.h"
#include "platform/temp_file.h"

namespace dalu {

namespace {

using platform::Error;
using platform::File;
using platform::Result;
using platform::Status;

// The search resumes after the inserted text, so a `to` that contains `from` is not replaced
// again. An empty `from` would match everywhere, so the text comes back unchanged.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

Status CopyPass(ConversionEngine&, File& input, File& output, platform::Progress*) {
    return platform::CopyStream(input, output);
}

// The id and options are captured by value, so the pass does not depend on the caller's options
// living on.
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

    // Only the first failure is kept. Every pipe is aborted so that the other passes give the text
    // up too.
    void Fail(Status result) {
        const std::lock_guard lock(mutex_);
        if (failed_) return;  // a failure that came of the first one
        failed_ = true;
        result_ = std::move(result);
        for (platform::Pipe& pipe : pipes_) pipe.Abort();
    }

    // The first exception is kept even when a failure came before it, and Result rethrows it in
    // place of that failure's status.
    void Throw(std::exception_ptr exception) {
        {
            const std::lock_guard lock(mutex_);
            if (!exception_) exception_ = std::move(exception);
        }
        Fail(Error{"the conversion was given up"});
    }

    // After every pass has ended.
    Status Result() {
        // This is read without the lock, because by this point every thread has been joined.
        if (exception_) std::rethrow_exception(exception_);
        return result_;
    }

private:
    std::vector<platform::Pipe>& pipes_;
    std::mutex mutex_;
    bool failed_ = false;
    Status result_;
    std::exception_ptr exception_;
};

// Runs one pass of a chain. A pass that writes into a pipe closes it, which ends the text for the
// next; a pass that reads from one reads it to its end, so that the pass before never waits
// for room that no one will make.
void RunPass(const Pass& pass, ConversionEngine& engine, File& input, File& output,
             bool intoPipe, bool fromPipe, platform::Progress* progress, RunOutcome& outcome) {
    try {
        Status result = pass(engine, input, output, progress);
        // A pass never closes its output, so closing it here is what ends the next pass's text. A
        // failed close becomes this pass's failure.
        if (result.ok() && intoPipe && !output.Close()) {
            result = Error{"cannot write " + output.ErrorText()};
        }
        // The input is drained only after success. After a failure, the pipes are aborted through
        // Fail instead.
        if (result.ok() && fromPipe) {
            std::vector<Byte> rest(File::kBlockSize);
            while (input.Read(rest.data(), rest.size()) > 0) {
            }
        }
        if (!result.ok()) outcome.Fail(std::move(result));
    } catch (...) {
        outcome.Throw(std::current_exception());
    }
}

}  // namespace

// For example, D22U builds D22A (Dalu2 into ArabicWin) followed by the transcoding into UTF-8. U2A
// gets only the transcoding from UTF-8, and A2U only the transcoding into it. An id without a
// descriptor counts as unavailable.
std::vector<Pass> PassesOf(ConverterId id, const ConversionOptions& options) {
    const ConverterDescriptor* d = FindDescriptor(id);
    switch (d ? d->handling.route : Route::Unavailable) {
        case Route::Copy:
            return {CopyPass};
        case Route::PerPosition:
        case Route::MlsSource:
        case Route::ZarnegarWriter:
            return {PerPositionPass(id, options)};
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
                    // Any nonzero option is passed as true.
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
    // An unavailable id still gets one pass, so its failure is reported when the chain runs, with
    // the build's reason where there is one.
    return {[id](ConversionEngine&, File&, File&, platform::Progress*) -> Status {
        return Error{UnavailableReason(id).value_or("no converter")};
    }};
}

Status RunPasses(ConversionEngine& engine, std::span<const Pass> passes, File& input,
                 File& output, platform::Progress* progress) {
    if (passes.empty()) return Error{"nothing to convert with"};
    // A single pass needs no pipe or thread and works on the caller's files directly.
    if (passes.size() == 1) return passes.front()(engine, input, output, progress);

    // A chain of n passes needs n-1 pipes. All of them are created before any thread starts, so a
    // failure here returns with nothing running.
    std::vector<platform::Pipe> pipes;
    for (std::size_t i = 1; i < passes.size(); ++i) {
        Result<platform::Pipe> pipe = platform::Pipe::Create();
        if (!pipe.ok()) return pipe.error();
        pipes.push_back(std::move(*pipe));
    }
    RunOutcome outcome(pipes);
    const std::size_t last = passes.size() - 1;
    std::vector<std::thread> threads;
    try {
        for (std::size_t i = 1; i <= last; ++i) {
            // The thread captures by reference, and the joins below keep passes, pipes, outcome
            // and output alive for it. Each worker gets its own engine, since converters keep
            // state in the engine across calls, and gets no progress. Pass i reads pipe i-1 and
            // writes pipe i, or the output when it is last.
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
        // The pipes are aborted, and the first pass still runs below. Threads that were already
        // started are joined as usual.
        outcome.Fail(Error{std::string("cannot start the passes of the conversion: ") + e.what()});
    }
    RunPass(passes[0], engine, input, pipes[0].writer(), true, false, progress, outcome);
    // Every thread is joined before the outcome is read, because the threads use this function's
    // locals.
    for (std::thread& thread : threads) thread.join();
    return outcome.Result();
}

Status WriteReplacing(const std::filesystem::path& output,
                      const std::function<Status(const std::filesystem::path&)>& write) {
    Result<platform::ReplacementFile> target = platform::ReplacementFile::Create(output);
    if (!target.ok()) return target.error();
    // The new version takes the output's place only through Commit, after a successful write.
    // Errors from either step have the scratch path in their message replaced by the output path.
    Status result = write(target->path());
    if (result.ok()) result = target->Commit();
    if (!result.ok()) {
        return Error{ReplaceAll(result.error().message, target->path().string(), output.string())};
    }
    return {};
}

Status ConvertThroughPasses(ConversionEngine& engine, std::span<const Pass> passes,
                            const std::filesystem::path& inputPath,
                            const std::filesystem::path& outputPath, bool holdStandardOutput,
                            platform::Progress* progress) {
    // The input is opened first, so an input that cannot be opened leaves the output untouched.
    Result<File> input = File::Open(inputPath, File::Mode::Read);
    if (!input.ok()) return input.error();
    auto writeInto = [&](const std::filesystem::path& path) -> Status {
        Result<File> output = File::Open(path, File::Mode::Write);
        if (!output.ok()) return output.error();
        Status result = RunPasses(engine, passes, *input, *output, progress);
        // A close failure is reported only when the run itself succeeded, so the earlier cause
        // stays the one shown.
        if (!output->Close() && result.ok()) {
            result = Error{"cannot write " + output->ErrorText()};
        }
        return result;
    };
    if (outputPath != "-" || !holdStandardOutput) return WriteReplacing(outputPath, writeInto);

    Result<platform::TempFile> held = platform::TempFile::Create();
    if (!held.ok()) return held.error();
    // Standard output gets the held text only after the whole run has succeeded.
    if (Status result = writeInto(held->path()); !result.ok()) return result;
    return platform::CopyFileBytes(held->path(), "-");
}

}  // namespace dalu
