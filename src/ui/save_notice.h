// A small notice over the battle that tells the player his progress is at risk ("Progress cannot
// be saved: ...", a damaged save or game server). It takes no taps, waits for the end of start-up,
// shows for a few seconds and removes itself; notices shown together stand one below the other.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/text.h"

namespace ulvo {

class SaveNotice : public Component {
    ULVO_COMPONENT(SaveNotice)
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/UI/SaveNotice";

    Handle<GameObject> panel;  // inactive until start-up has finished
    Handle<Text> message;
    float seconds = 8;  // game seconds the notice stays once shown

    static void DescribeFields(FieldList<SaveNotice>& fields);

    // Puts a notice with text in front of the game's canvases, below those still shown. Does
    // nothing without a UI manager or the template.
    static void Show(const std::string& text);
    // The notice shown while the game closes ("Saving…"): at once, in front of everything, for as
    // long as the closing lasts.
    static void ShowClosing(const std::string& text);
    // Game units between the tops of two notices shown together.
    static constexpr float STACK_STEP = 240;

protected:
    void Start() override;

private:
    static SaveNotice* Put(const std::string& text);
    Task ShowOnceStarted();

    bool waitForStartUp_ = true;
};

}  // namespace ulvo
