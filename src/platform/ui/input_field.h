// A one-line text field: a press gives it the focus and turns the platform's text input on; it
// then takes typed text, Backspace (erases the last character), Return (submits) and Escape
// (gives the focus up). It shows its text, or a placeholder while empty; a password field shows
// one dot per character. One field has the focus at a time.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/enum_names.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace ulvo {

enum class InputContentType { Standard, Password };
inline constexpr EnumNames<InputContentType, 2> kInputContentTypeNames({"Standard", "Password"});
constexpr const auto& EnumNamesOf(InputContentType) { return kInputContentTypeNames; }

class InputField : public Component, public IPointerClickHandler {
    ULVO_COMPONENT(InputField)
public:
    // What a password field shows for each character.
    static constexpr std::string_view MASK = "\u2022";

    Handle<Text> textComponent;      // shows the text (its richText should be off)
    Handle<GameObject> placeholder;  // shown while the text is empty
    InputContentType contentType = InputContentType::Standard;
    int characterLimit = 0;  // characters, not bytes; 0 for no limit
    UiEvent onSubmit;        // Return while the field has the focus

    static void DescribeFields(FieldList<InputField>& fields);

    const std::string& text() const { return text_; }
    // Replaces the text (cut to the limit) and shows it.
    void SetText(std::string_view value);
    bool isFocused() const;
    // Takes the focus from whichever field has it and turns text input on.
    void ActivateInputField();
    // Gives the focus up; text input goes off.
    void DeactivateInputField();
    // One step of typing, as the focused field takes it from the input layer.
    void Take(const TextEvent& event);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Show();

    std::string text_;
    bool caretShown_ = false;
    static inline Handle<InputField> focused_;
};

}  // namespace ulvo
