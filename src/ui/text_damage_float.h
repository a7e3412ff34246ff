// The pooled floating numbers of taps: the ordinary one and the bigger critical one.
#pragma once

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "progression/i_pooled_object.h"

namespace ulvo {

class Text;

// Shared rise-and-fade of a pooled number; the two kinds differ in text, height, time and fade.
class FloatingNumber : public Component, public IPooledObject {
public:
    Handle<Text> dmgText;
    bool onSpawn = false;

    void OnStart() override;
    // Another hit of the same kind while this number rises: its amount joins the shown one.
    void Merge();

protected:
    virtual BigInteger Amount() const = 0;
    virtual float RiseTo() const = 0;
    virtual float RiseSeconds() const = 0;
    virtual float FadeSpeed() const = 0;

private:
    BigInteger shown_ = 0;
};

class TextDamageFloat : public FloatingNumber {
    ULVO_COMPONENT(TextDamageFloat)
public:
    static void DescribeFields(FieldList<TextDamageFloat>& fields);

protected:
    BigInteger Amount() const override;  // the hero's tap damage
    float RiseTo() const override { return 3; }
    float RiseSeconds() const override { return 1.25f; }
    float FadeSpeed() const override { return 0.8f; }
};

class TextDamageCriticalFloat : public FloatingNumber {
    ULVO_COMPONENT(TextDamageCriticalFloat)
public:
    static void DescribeFields(FieldList<TextDamageCriticalFloat>& fields);

protected:
    BigInteger Amount() const override;
    float RiseTo() const override { return 6; }
    float RiseSeconds() const override { return 3; }
    float FadeSpeed() const override { return 2.25f; }
};

}  // namespace ulvo
