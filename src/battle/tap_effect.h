// Short-lived pooled effects that show where the player tapped, and a one-shot that ends in one.
#pragma once

#include <vector>

#include "platform/anim/animation_clip.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "progression/i_pooled_object.h"

namespace ulvo {

class TapEffect : public Component, public IPooledObject {
    ULVO_COMPONENT(TapEffect)
public:
    float lifetime = 2;
    float elapsedTime = 0;
    bool onTap = false;

    static void DescribeFields(FieldList<TapEffect>& fields);
    void OnStart() override;

protected:
    void Update() override;
    // Hooks for the slash variant.
    virtual void OnRestart() {}
    virtual void OnExpire() {}
};

class SlashEffect : public TapEffect {
    ULVO_COMPONENT(SlashEffect)
public:
    std::vector<Handle<GameObject>> slashList;  // visual variants; one is shown per start

    SlashEffect() { lifetime = 1; }
    static void DescribeFields(FieldList<SlashEffect>& fields);
    void OnStart() override;

protected:
    void OnRestart() override { HideVariants(); }
    void OnExpire() override { HideVariants(); }

private:
    void HideVariants();
};

class AnimatorEffect : public Component {
    ULVO_COMPONENT(AnimatorEffect)
public:
    AnimationClipRef clip;  // only its length is used
    float elapsedTime = 0;

    static void DescribeFields(FieldList<AnimatorEffect>& fields);

protected:
    void Update() override;
};

}  // namespace ulvo
