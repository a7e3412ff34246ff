/*
 * Finds a haptic device that can rumble and plays two short fixed patterns on it. Init has to run
 * before Pop and Peek have an effect, because both go through Rumble, which does nothing while
 * haptic_ is null. The destructor undoes just the steps Init completed.
 */
#include "platform/sdl/sdl_haptics.h"

#include <SDL.h>

#include <string>

#include "platform/core/platform_log.h"

namespace ulvo {

SdlHaptics::~SdlHaptics() {
    // Another device installed in the meantime is left in place.
    if (Vibration::Installed() == this) Vibration::Install(nullptr);
    if (haptic_) SDL_HapticClose(haptic_);
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Init() {
    if (initialised_) return;
    // Set before the search, so that a failed one is not repeated by later calls.
    initialised_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;  // no haptics on this system: stay silent
    subsystemStarted_ = true;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            haptic_ = device;
            const char* name = SDL_HapticName(i);
            PlatformLog::Write(LogSeverity::Info,
                               std::string("vibration through ") + (name ? name : "a haptic device"));
            return;
        }
        SDL_HapticClose(device);
    }
}

void SdlHaptics::Rumble(float strength, unsigned milliseconds) {
    if (haptic_) SDL_HapticRumblePlay(haptic_, strength, milliseconds);
}

void SdlHaptics::Pop() { Rumble(kPopStrength, kPopMilliseconds); }

void SdlHaptics::Peek() { Rumble(kPeekStrength, kPeekMilliseconds); }

}  // namespace ulvo
