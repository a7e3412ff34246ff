/*
 * Forwards calls to one installed device and ignores them while none is set. The pointer is not
 * owned, so it must be replaced before its device is destroyed.
 */
#include "platform/haptics/vibration.h"

namespace ulvo {
namespace {

VibrationDevice* g_device = nullptr;

}  // namespace

void Vibration::Install(VibrationDevice* device) { g_device = device; }

VibrationDevice* Vibration::Installed() { return g_device; }

void Vibration::Init() {
    if (g_device) g_device->Init();
}

void Vibration::Pop() {
    if (g_device) g_device->Pop();
}

void Vibration::Peek() {
    if (g_device) g_device->Peek();
}

}  // namespace ulvo
