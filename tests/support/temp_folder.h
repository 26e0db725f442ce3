#pragma once
// Test helpers: a temporary folder removed with its contents, and a capture of the engine's
// error reports.
#include "errorreport.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace testsupport {

class TempFolder {
public:
    TempFolder()
    {
        static std::atomic<unsigned> counter{0};
        // Tests run as parallel processes: the clock and a random value keep their folders apart.
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        path_ = std::filesystem::temp_directory_path()
                / ("riredudod-test-" + std::to_string(stamp) + "-" + std::to_string(std::random_device{}()) + "-"
                   + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct ReportedError {
    std::string text;
    std::string caption;
};

// Collects every ReportError call while it lives; restores the previous handler afterwards.
class ScopedErrorCapture {
public:
    ScopedErrorCapture()
        : previous_(riredudod::SetErrorHandler(
            [this](const std::string& text, const std::string& caption) { errors_.push_back({text, caption}); }))
    {
    }
    ~ScopedErrorCapture() { riredudod::SetErrorHandler(std::move(previous_)); }
    ScopedErrorCapture(const ScopedErrorCapture&) = delete;
    ScopedErrorCapture& operator=(const ScopedErrorCapture&) = delete;

    const std::vector<ReportedError>& Errors() const { return errors_; }
    void Clear() { errors_.clear(); }

private:
    std::vector<ReportedError> errors_;
    riredudod::ErrorHandler previous_;
};

} // namespace testsupport
