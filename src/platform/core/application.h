// The program's own lifetime: any code may ask the running backend to stop with an exit code.
#pragma once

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

private:
    static inline bool quitRequested_ = false;
    static inline int exitCode_ = 0;
};

}  // namespace ulvo
