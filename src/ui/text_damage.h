// The floating numbers of the skills: created per use, they rise, fade and remove themselves.
#pragma once

#include <string>

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

class Text;

class TextDamage : public Component {
    ULVO_COMPONENT(TextDamage)
public:
    Handle<Text> textDamage;  // taken from the own object when not set

    static void DescribeFields(FieldList<TextDamage>& fields);

    // The doppelganger's number: rises to height 3 in 1.25 s.
    void ChangeText(const std::string& text);
    // The superior strike's number: rises to height 6 in 8 s.
    void ChangeSuperiorText(const std::string& text);
    // The amount the number shows, in the short form; AddAmount adds a strike that joins it.
    void ShowAmount(const BigInteger& amount);
    void AddAmount(const BigInteger& amount);

protected:
    void Start() override;

private:
    void Show(const std::string& text, float height, float seconds);
    Text* Label();

    BigInteger amount_ = 0;
};

}  // namespace ulvo
