// Device vibration: the short pop and peek pulses the game gives on strong hits, through whatever
// device the backend installed (none: nothing happens).
#pragma once

namespace ulvo {

// A vibration motor. Implementations do nothing when the hardware is missing.
class VibrationDevice {
public:
    virtual ~VibrationDevice() = default;
    // Gets the hardware ready; called again it does nothing.
    virtual void Init() {}
    // A short, firm pulse.
    virtual void Pop() = 0;
    // A shorter, lighter pulse.
    virtual void Peek() = 0;
};

// What game code calls. Main thread only.
class Vibration {
public:
    // Installs device (owned by the caller; null: no vibration).
    static void Install(VibrationDevice* device);
    static VibrationDevice* Installed();

    // Prepares the installed device.
    static void Init();
    static void Pop();
    static void Peek();
};

}  // namespace ulvo
