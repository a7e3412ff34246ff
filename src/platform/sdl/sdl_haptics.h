// Vibration through SDL haptics: the first device that can rumble, when there is one.
#pragma once

#include "platform/haptics/vibration.h"

#include <SDL_haptic.h>

namespace ulvo {

// Init opens the first haptic device with rumble support; without one (or without the haptic
// subsystem) Pop and Peek do nothing. Main thread only.
class SdlHaptics final : public VibrationDevice {
public:
    // Strength 0..1 and length in milliseconds of the two patterns.
    static constexpr float kPopStrength = 0.75f;
    static constexpr unsigned kPopMilliseconds = 40;
    static constexpr float kPeekStrength = 0.35f;
    static constexpr unsigned kPeekMilliseconds = 20;

    SdlHaptics() = default;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    // Closes the device; uninstalls itself when installed.
    ~SdlHaptics() override;

    void Init() override;
    void Pop() override;
    void Peek() override;

    // True when a rumble device was opened.
    bool HasDevice() const { return haptic_ != nullptr; }

private:
    void Rumble(float strength, unsigned milliseconds);

    SDL_Haptic* haptic_ = nullptr;
    bool initialised_ = false;
    bool subsystemStarted_ = false;
};

}  // namespace ulvo
