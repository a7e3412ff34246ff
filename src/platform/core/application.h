// The program's own lifetime: any code may ask the running backend to stop with an exit code.
#pragma once

#include <functional>
#include <utility>

namespace ulvo {

class Application {
public:
    // Asks the frame loop's runner to stop after the current frame.
    static void Quit(int exitCode = 0) {
        quitRequested_ = true;
        exitCode_ = exitCode;
    }
    static bool QuitRequested() { return quitRequested_; }
    static int ExitCode() { return exitCode_; }
    // For a runner starting afresh (tests run several in one process).
    static void ResetQuit() {
        quitRequested_ = false;
        exitCode_ = 0;
    }

    // What the game does when the platform may stop it without another word (a browser page
    // hidden or closed): the app sets it to save the progress; a backend whose platform does that
    // calls Suspend. Main thread only.
    static void SetSuspendHandler(std::function<void()> handler) { suspend_ = std::move(handler); }
    static void Suspend() {
        if (suspend_) suspend_();
    }

private:
    static inline std::function<void()> suspend_;
    static inline bool quitRequested_ = false;
    static inline int exitCode_ = 0;
};

}  // namespace ulvo
