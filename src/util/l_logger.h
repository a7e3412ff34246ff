// The game's one logging facade: fixed level prefixes, one process-wide switch.
#pragma once

#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/platform_log.h"

namespace ulvo {

class LLogger {
public:
    // True from process start; the UI start-up copies the scene's debug setting into it.
    static inline bool debugActive = true;

    template <typename T>
    static void D(const T& msg) {
        Write(LogSeverity::Info, "[L >> DEBUG]: ", msg);
    }
    template <typename T>
    static void D(const T& msg, std::string_view type) {
        Write(LogSeverity::Info, Tagged(type, "DEBUG"), msg);
    }
    template <typename T>
    static void W(const T& msg) {
        Write(LogSeverity::Warning, "[L >> WARNING]: ", msg);
    }
    template <typename T>
    static void W(const T& msg, std::string_view type) {
        Write(LogSeverity::Warning, Tagged(type, "WARNING"), msg);
    }
    template <typename T>
    static void E(const T& msg) {
        Write(LogSeverity::Error, "[L >> ERROR]: ", msg);
    }
    template <typename T>
    static void E(const T& msg, std::string_view type) {
        Write(LogSeverity::Error, Tagged(type, "ERROR"), msg);
    }
    // A warning about the player's progress (a save kept aside, a save that failed): written
    // whatever the debug switch says, with the warning prefix.
    template <typename T>
    static void WarnAlways(const T& msg) {
        WriteAlways(LogSeverity::Warning, "[L >> WARNING]: ", msg);
    }
    // An error about the player's progress (stored data that cannot be read), written likewise.
    template <typename T>
    static void ErrorAlways(const T& msg) {
        WriteAlways(LogSeverity::Error, "[L >> ERROR]: ", msg);
    }
    // Notes of the delayed-action service about itself.
    template <typename T>
    static void Dc(const T& msg) {
        Write(LogSeverity::Info, "[L >> CHRONOS >> UTILITY]: ", msg);
    }

private:
    static std::string Tagged(std::string_view type, std::string_view level);

    template <typename T>
    static void Write(LogSeverity severity, std::string_view prefix, const T& msg) {
        if (debugActive) WriteAlways(severity, prefix, msg);
    }

    template <typename T>
    static void WriteAlways(LogSeverity severity, std::string_view prefix, const T& msg) {
        std::ostringstream text;
        text << prefix << msg;
        PlatformLog::Write(severity, text.str());
    }
};

}  // namespace ulvo
