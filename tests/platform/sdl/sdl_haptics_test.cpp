// Vibration without a rumble device: the pulses do nothing and nothing dangles afterwards.
#include <gtest/gtest.h>

#include "platform/haptics/vibration.h"
#include "platform/sdl/sdl_haptics.h"

namespace ulvo {
namespace {

TEST(SdlHaptics, PulsesWithoutADeviceDoNothingAndTheDeviceUninstallsItself) {
    Vibration::Pop();  // nothing installed yet
    {
        SdlHaptics haptics;
        Vibration::Install(&haptics);
        Vibration::Init();
        Vibration::Init();
        if (!haptics.HasDevice()) {
            Vibration::Pop();
            Vibration::Peek();
        }
    }
    EXPECT_EQ(Vibration::Installed(), nullptr);
    Vibration::Peek();
}

}  // namespace
}  // namespace ulvo
