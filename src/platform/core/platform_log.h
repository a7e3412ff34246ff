// The platform log: where every log line of the program ends up.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ulvo {

enum class LogSeverity { Info, Warning, Error };

class PlatformLog {
public:
    using Sink = std::function<void(LogSeverity, std::string_view)>;

    // Writes one line at the given severity. Main thread only.
    static void Write(LogSeverity severity, std::string_view text);
    // Replaces the destination (standard error by default); an empty sink restores it.
    // Returns the previous sink so tests can capture and put it back.
    static Sink SetSink(Sink sink);
};

}  // namespace ulvo
