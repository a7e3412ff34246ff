/*
 * Passes each log line to a single replaceable sink, which prints to standard error until another
 * is set.
 */
#include "platform/core/platform_log.h"

#include <cstdio>

namespace ulvo {
namespace {

void WriteToStandardError(LogSeverity severity, std::string_view text) {
    const char* level = severity == LogSeverity::Error     ? "error"
                        : severity == LogSeverity::Warning ? "warning"
                                                           : "info";
    // The length is given explicitly because a string_view need not end in a null character.
    std::fprintf(stderr, "ulvo %s: %.*s\n", level, static_cast<int>(text.size()), text.data());
}

PlatformLog::Sink& CurrentSink() {
    static PlatformLog::Sink sink = WriteToStandardError;
    return sink;
}

}  // namespace

void PlatformLog::Write(LogSeverity severity, std::string_view text) { CurrentSink()(severity, text); }

PlatformLog::Sink PlatformLog::SetSink(Sink sink) {
    Sink previous = CurrentSink();
    // Calling an empty std::function throws, so the default takes its place and Write can call the
    // sink unconditionally.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

}  // namespace ulvo
