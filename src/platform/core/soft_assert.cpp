/*
 * Logs a failed assertion as "message (file:line)" and returns false, which becomes the value of
 * ULVO_ASSERT.
 */
#include "platform/core/soft_assert.h"

#include <fmt/format.h>

#include "platform/core/platform_log.h"

namespace ulvo {

bool ReportFailedAssertion(const char* message, const char* file, int line) {
    PlatformLog::Write(LogSeverity::Error, fmt::format("{} ({}:{})", message, file, line));
    return false;
}

}  // namespace ulvo
