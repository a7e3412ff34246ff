// A sound loaded for playing: a cheap value that shares the decoded samples of one asset.
#pragma once

#include <memory>
#include <string>

#include "platform/core/field_traits.h"

namespace ulvo {

// Decoded samples as the audio output keeps them; each output derives its own.
class AudioClipData {
public:
    virtual ~AudioClipData() = default;
};

// Empty (false) when nothing was loaded: playing an empty clip does nothing. Copies share the samples,
// which live as long as any copy (or a voice playing them) does.
struct AudioClip {
    // Asset path without extension ("Audios/SFX/SFX_Coin_pickup").
    std::string path;
    std::shared_ptr<const AudioClipData> data;
    // Seconds of sound; 0 when unknown.
    float length = 0;

    bool IsLoaded() const { return data != nullptr; }
    explicit operator bool() const { return IsLoaded(); }
};

// Templates name a clip by its asset path; the audio source loads it when it first plays.
template <>
struct FieldTraits<AudioClip> {
    static constexpr bool kHasReferences = false;
    static void Read(AudioClip& v, const nlohmann::json& j, FieldReadContext& ctx) {
        if (IsNull(j)) v = {};
        else if (std::optional<std::string> path = ReadText(j)) v = AudioClip{std::move(*path), nullptr, 0};
        else ctx.Error("expected an audio clip path");
    }
};

}  // namespace ulvo
