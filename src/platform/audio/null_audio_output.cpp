/*
 * Reads the asset only to learn whether it can be had, then gives a clip backed by one shared
 * silent object.
 */
#include "platform/audio/null_audio_output.h"

namespace ulvo {
namespace {

class SilentClipData final : public AudioClipData {};

}  // namespace

AudioClip NullAudioOutput::Load(std::string_view path) {
    if (!ReadClipBytes(path)) return {};
    static const auto silent = std::make_shared<const SilentClipData>();
    return AudioClip{std::string(path), silent, 0};
}

}  // namespace ulvo
