// A backend: what turns the frame loop into a running program (a window, or a headless run).
#pragma once

#include <string>

namespace ulvo {

class AudioOutput;
class FrameLoop;
class VibrationDevice;

// Chosen once at start-up by the app (platform/sdl, platform/headless; platform/README.md tells
// how to add one). A backend installs a Renderer, sets the Screen size, feeds Input, calls
// EventSystem::Process and FrameLoop::RunFrame once per frame, and adds a FrameRenderer to the
// loop for the time it runs.
class Backend {
public:
    virtual ~Backend() = default;
    // Opens the window or the offscreen target; false with a one-line reason when it cannot.
    virtual bool Open(std::string& error) = 0;
    // Plays frames until the game quits (Application::Quit, the window closing, the end of the
    // run); returns the process exit code. A backend whose platform calls it for every frame (the
    // browser) returns kPlaysOn at once instead: the loop and what it plays must then outlive the
    // call, for as long as the platform plays.
    virtual int Run(FrameLoop& loop) = 0;
    static constexpr int kPlaysOn = -1;
    // The platform's sound output and vibration motor, owned by the backend and valid from a
    // successful Open while it lives; null when it has none (the game is then silent, or does not
    // vibrate).
    virtual AudioOutput* Audio() = 0;
    virtual VibrationDevice* Haptics() = 0;
};

}  // namespace ulvo
