// The floating numbers of the skills: created per use, they rise, fade and remove themselves.
#pragma once

#include <string>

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

protected:
    void Start() override;

private:
    void Show(const std::string& text, float height, float seconds);
    Text* Label();
};

}  // namespace ulvo
