// A scratch folder per test for the daluconvert models, with the system's
// temp folder pointed into it (so that a test sees every temporary file a run
// leaves), and a page host that records what the window would show.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "daluconvert/page_host.h"
#include "engine/conversion_engine.h"
#include "engine/registry.h"

namespace dalu::testing {

using FolderBytes = std::vector<Byte>;

class TestFolder {
public:
    TestFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = std::filesystem::temp_directory_path() /
               ("dalu-page-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "tmp");
        if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
        ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    }
    ~TestFolder() {
        if (oldTmp_) {
            ::setenv("TMPDIR", oldTmp_->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        std::filesystem::remove_all(dir_);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    std::filesystem::path Path(const std::string& name) const { return dir_ / name; }
    const std::filesystem::path& dir() const { return dir_; }

    std::filesystem::path Write(const std::string& name, const FolderBytes& bytes) const {
        const auto path = Path(name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        return Write(name, FolderBytes(text.begin(), text.end()));
    }
    FolderBytes Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return FolderBytes(std::istreambuf_iterator<char>(in), {});
    }
    std::string ReadText(const std::string& name) const {
        const FolderBytes b = Read(name);
        return std::string(b.begin(), b.end());
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
    // The temporary files a run left behind.
    bool TempFolderEmpty() const { return std::filesystem::is_empty(dir_ / "tmp"); }
    // The names in a folder, hidden ones included, sorted.
    std::vector<std::string> Names(const std::string& folder = "") const {
        std::vector<std::string> names;
        for (const auto& e :
             std::filesystem::directory_iterator(folder.empty() ? dir_ : Path(folder))) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path dir_;
    std::optional<std::string> oldTmp_;
};

// A progress bar that counts.
struct CountingBar : platform::Progress {
    int range = -1;
    int steps = 0;
    void SetRange(int n) override { range = n; }
    void Step() override { ++steps; }
};

// What the window would have shown.
class RecordingHost : public PageHost {
public:
    int beeps = 0;
    std::vector<std::string> fileErrors;
    std::vector<std::string> boxes;  // "caption|text"
    std::vector<std::pair<int, int>> bars;  // range and steps of every bar, when destroyed

    void Beep() override { ++beeps; }
    void FileError(const std::string& message) override { fileErrors.push_back(message); }
    void MessageBox(const std::string& caption, const std::string& text) override {
        boxes.push_back(caption + "|" + text);
    }
    std::unique_ptr<platform::Progress> CreateProgress(const std::filesystem::path&) override {
        struct Bar : CountingBar {
            RecordingHost* host = nullptr;
            ~Bar() override { host->bars.emplace_back(range, steps); }
        };
        auto bar = std::make_unique<Bar>();
        bar->host = this;
        return bar;
    }
};

// What the engine itself makes of a file with the given converters.
inline FolderBytes Expected(const TestFolder& folder, const std::string& input,
                            std::initializer_list<ConverterId> passes, bool lineMode = false) {
    ConversionEngine engine;
    ConversionOptions options;
    options.lineMode = lineMode;
    std::filesystem::path from = folder.Path(input);
    int i = 0;
    for (ConverterId id : passes) {
        const auto to = folder.Path("expected" + std::to_string(i++));
        EXPECT_TRUE(engine.ConvertFile(from, to, id, options).ok());
        from = to;
    }
    std::ifstream in(from, std::ios::binary);
    FolderBytes bytes(std::istreambuf_iterator<char>(in), {});
    for (int k = 0; k < i; ++k)
        std::filesystem::remove(folder.Path("expected" + std::to_string(k)));
    return bytes;
}

// The Persian sample of samples/ (with Latin words, numbers and brackets, in code page 1256)
// in a coding, as daluconvert writes it; the passes are left in the folder.
inline FolderBytes SampleIn(const TestFolder& folder, EncodingIndex coding) {
    const std::filesystem::path sample =
        std::filesystem::path(DALU_SOURCE_DIR) / "samples" / "sample-cp1256.txt";
    std::filesystem::path in = folder.Write("sample.txt", FolderBytes{});
    std::filesystem::copy_file(sample, in, std::filesystem::copy_options::overwrite_existing);
    ConversionEngine engine;
    const ConversionPlan plan = PlanForPair(kArabicWin, coding);
    for (ConverterId id : {plan.first, plan.second}) {
        if (id == NoConverter) continue;
        const std::filesystem::path out = folder.Path("pass" + std::to_string(id));
        EXPECT_TRUE(engine.ConvertFile(in, out, id, {}).ok());
        in = out;
    }
    return folder.Read(in.filename().string());
}

// A file of tests/fixtures/daluconvert/, whole.
inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(DALU_SOURCE_DIR) + "/tests/fixtures/daluconvert/" + name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace dalu::testing
