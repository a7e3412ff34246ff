// Captures the platform log's lines while alive.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/platform_log.h"

namespace ulvo::testing {

class LogCapture {
public:
    LogCapture() {
        previous_ = PlatformLog::SetSink([this](LogSeverity, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { PlatformLog::SetSink(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines are exactly this text.
    size_t Count(std::string_view line) const {
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    std::vector<std::string> lines;

private:
    PlatformLog::Sink previous_;
};

}  // namespace ulvo::testing
