/*
 * Edits a string from typed events and mirrors it in a label and a placeholder. A click stores the
 * field in focused_, the one handle all fields share; while it is there, Update passes the frame's
 * events to Take, which changes text_ or submits. Edits and focus changes end in Show, which
 * rebuilds the label from text_, so text_ stays free of the caret and the password dots.
 */
#include "platform/ui/input_field.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/utf8_text.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(InputField)

namespace {

// The caret blinks at this many seconds on and off.
constexpr double kCaretBlink = 0.5;

}  // namespace

void InputField::DescribeFields(FieldList<InputField>& f) {
    f("textComponent", &InputField::textComponent);
    f("placeholder", &InputField::placeholder);
    f("contentType", &InputField::contentType);
    f("characterLimit", &InputField::characterLimit);
}

void InputField::Awake() { Show(); }

bool InputField::isFocused() const { return focused_.Get() == this; }

void InputField::SetText(std::string_view value) {
    text_.clear();
    Utf8Text::AppendWithin(text_, value, characterLimit);
    Show();
}

void InputField::ActivateInputField() {
    if (isFocused()) return;
    // The old field must let go before focused_ changes: afterwards its isFocused() would be
    // false, and it would return early with its caret still drawn.
    if (InputField* previous = focused_.Get()) previous->DeactivateInputField();
    focused_ = this;
    Input::StartTextInput();
    Show();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    focused_ = nullptr;
    Input::StopTextInput();
    Show();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Take(const TextEvent& event) {
    switch (event.kind) {
        case TextEvent::Kind::Text: Utf8Text::AppendWithin(text_, event.text, characterLimit); break;
        case TextEvent::Kind::Backspace: Utf8Text::EraseLastCharacter(text_); break;
        case TextEvent::Kind::Return: onSubmit.Invoke(); break;
        case TextEvent::Kind::Escape: DeactivateInputField(); break;
    }
    Show();
}

void InputField::Update() {
    if (!isFocused()) return;
    // A copy: giving the focus up stops text input, which drops the events.
    const std::vector<TextEvent> events = Input::textEvents();
    // Escape or an onSubmit listener can end the focus halfway through, so it is tested again for
    // each event and the rest are skipped.
    for (const TextEvent& event : events)
        if (isFocused()) Take(event);
    // With 0.5 s phases, 3.2 s leaves 0.2 and shows the caret, while 3.7 s leaves 0.7 and hides
    // it. The label is rebuilt only when the phase flips.
    const bool caret = std::fmod(Time::realtimeSinceStartup(), 2 * kCaretBlink) < kCaretBlink;
    if (caret != caretShown_) Show();
}

void InputField::Show() {
    caretShown_ = isFocused() && std::fmod(Time::realtimeSinceStartup(), 2 * kCaretBlink) < kCaretBlink;
    if (GameObject* hint = placeholder.Get()) hint->SetActive(text_.empty() && !isFocused());
    Text* label = textComponent.Get();
    if (!label) return;
    std::string shown;
    if (contentType == InputContentType::Password)
        for (size_t i = Utf8Text::Length(text_); i > 0; --i) shown += MASK;
    else shown = text_;
    label->text = shown + (caretShown_ ? "|" : "");
}

}  // namespace ulvo
