// The program's own lifetime: any code may ask the running backend to stop with an exit code.
#pragma once

#include <atomic>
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
    // The same from a signal handler: safe there, and leaving the exit code as it is.
    static void QuitFromSignal() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    static int ExitCode() { return exitCode_; }
    // Work the program finishes once it has been asked to stop (the game sending its progress):
    // the runner calls it once per frame after the last one and plays frames while it returns
    // true. The work bounds its own time. Empty: none.
    static void SetClosingWork(std::function<bool()> work) { closingWork_ = std::move(work); }
    static bool ClosingWorkPending() { return closingWork_ && closingWork_(); }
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
    static inline std::function<void()> suspend_;  // main thread only
    // Lock-free atomics: a signal handler on any thread may set them.
    static inline std::atomic<bool> quitRequested_ = false;
    static inline std::atomic<int> exitCode_ = 0;
    static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
    static inline std::function<bool()> closingWork_;  // main thread only
};

}  // namespace ulvo
