// What a press on a disabled button tells the player: the button shakes and a short notice over
// the battle says why ("Not enough gold"). One notice shows at a time; a new one replaces it.
#pragma once

#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/text.h"

namespace ulvo {

class Button;

class RefusalNotice : public Component {
    ULVO_COMPONENT(RefusalNotice)
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/RefusalNotice";
    static constexpr std::string_view NOT_ENOUGH_GOLD = "Not enough gold";
    static constexpr std::string_view NOT_ENOUGH_POINTS = "Not enough prestige points";

    Handle<Text> message;
    float seconds = 1.6f;  // game seconds the notice stays

    static void DescribeFields(FieldList<RefusalNotice>& fields);

    // Every refused click of button (a click on its disabled look) shakes it and shows reason(),
    // when reason() is not empty. Nothing without a button.
    static void Attach(Button* button, std::function<std::string()> reason);
    static void Attach(Button* button, const std::string& reason);
    // The same feedback at once, for a press that a handler refuses: button (when given) shakes and
    // text shows.
    static void Refuse(Button* button, const std::string& text);
    // Shows text in the notice in front of the screen's layouts now, for `seconds` game seconds (the
    // template's time when 0); nothing without a UI manager or the template. The shown text is also
    // the dump's, under the notice's node.
    static void Show(const std::string& text, float forSeconds = 0);

private:
    Task HideLater(int shownCount, float forSeconds);
    int shownCount_ = 0;
};

}  // namespace ulvo
