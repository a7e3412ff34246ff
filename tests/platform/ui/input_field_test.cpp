// Text fields: the focus (a press, one field at a time, Escape and hiding give it up), typing by
// whole characters within the limit, password masking and the placeholder.
#include "platform/ui/input_field.h"

#include "platform/ui/ui_fixture.h"

namespace ulvo {
namespace {

class InputFieldTest : public UiFixture {
protected:
    // Text input is global state in Input, so a field left focused by one test would otherwise
    // leave it on for the next.
    void TearDown() override {
        Input::StopTextInput();
        UiFixture::TearDown();
    }

    // A field with its text label and placeholder, at y (reference units from the centre).
    InputField* Field(const char* name, float y, InputContentType type = InputContentType::Standard) {
        GameObject* box = Box(name, nullptr, {0.5f, 0.5f}, {0, y}, {600, 100});
        auto* field = box->AddComponent<InputField>();
        // The field draws through a separate Text child and switches the placeholder object on and
        // off; both must be assigned before the field is used.
        field->textComponent = Node("Text", box, {0.5f, 0.5f}, {0, 0}, {560, 80})->AddComponent<Text>();
        field->placeholder = Node("Placeholder", box, {0.5f, 0.5f}, {0, 0}, {560, 80});
        field->contentType = type;
        return field;
    }
    // One frame in which the player types these events.
    void Type(std::initializer_list<TextEvent> events) {
        // Feeds the events in the given order within a single input frame, so tests can check what
        // happens to text that follows a key in the same frame.
        Input::BeginFrame();
        for (const TextEvent& e : events) {
            if (e.kind == TextEvent::Kind::Text) Input::FeedText(e.text);
            else
                Input::FeedKey(e.kind == TextEvent::Kind::Backspace ? Key::Backspace
                               : e.kind == TextEvent::Kind::Return  ? Key::Enter
                                                                    : Key::Escape,
                               true);
        }
        Frame();
        // Releases the keys in a new input frame, so that the next Type() begins with them up.
        Input::BeginFrame();
        for (Key k : {Key::Backspace, Key::Enter, Key::Escape}) Input::FeedKey(k, false);
    }
    static TextEvent Typed(std::string t) { return {TextEvent::Kind::Text, std::move(t)}; }
    static inline const TextEvent kBackspace{TextEvent::Kind::Backspace, {}};
};

TEST_F(InputFieldTest, APressFocusesTheFieldWhichTakesTypingByWholeCharacters) {
    InputField* field = Field("Email", 0);
    Frame();
    EXPECT_TRUE(field->placeholder->activeSelf());
    Type({Typed("lost")});
    EXPECT_EQ(field->text(), "") << "typing before the field has the focus goes nowhere";

    Tap(Ref(540, 960));
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    EXPECT_FALSE(field->placeholder->activeSelf());
    Type({Typed("ana@"), Typed("ex.é")});
    EXPECT_EQ(field->text(), "ana@ex.é");
    Type({kBackspace});
    EXPECT_EQ(field->text(), "ana@ex.") << "Backspace erases the two bytes of é at once";
    // Two key-downs with no release between them both count, as with a held key: "ana@ex." becomes
    // "ana@e", then the x is added.
    Type({kBackspace, kBackspace, Typed("x")});
    EXPECT_EQ(field->text(), "ana@ex");
    // Compares just the first six bytes because the focused field may show a caret after the text.
    EXPECT_EQ(field->textComponent->text.substr(0, 6), "ana@ex");
}

TEST_F(InputFieldTest, EscapeAndHidingGiveTheFocusUpAndOnlyOneFieldHasIt) {
    InputField* email = Field("Email", 200);
    InputField* password = Field("Password", -200);
    Frame();
    email->ActivateInputField();
    // The first field is not deactivated by hand; focusing the second must take the focus from it.
    password->ActivateInputField();
    EXPECT_FALSE(email->isFocused());
    EXPECT_TRUE(password->isFocused());
    // All three events arrive in one frame, so the field must drop the focus midway through
    // handling them, not at the frame's end.
    Type({Typed("pw"), TextEvent{TextEvent::Kind::Escape, {}}, Typed("more")});
    EXPECT_EQ(password->text(), "pw") << "nothing after Escape reaches the field";
    EXPECT_FALSE(password->isFocused());
    EXPECT_FALSE(Input::textInputActive());

    email->ActivateInputField();
    // No Frame() follows: hiding the object must release the focus and stop text input within the
    // call.
    email->gameObject()->SetActive(false);
    EXPECT_FALSE(email->isFocused());
    EXPECT_FALSE(Input::textInputActive());
}

// The text is 6 characters but 8 bytes, since € takes three, so a mask counted in bytes would show
// 8 dots.
TEST_F(InputFieldTest, APasswordShowsOneDotPerCharacterAndReturnSubmits) {
    InputField* field = Field("Password", 0, InputContentType::Password);
    int submits = 0;
    field->onSubmit.AddListener([&] { ++submits; });
    Frame();
    field->ActivateInputField();
    Type({Typed("s3cr€t"), TextEvent{TextEvent::Kind::Return, {}}});
    EXPECT_EQ(field->text(), "s3cr€t");
    EXPECT_EQ(submits, 1);
    // Gives up the focus first so that the label holds the mask alone and can be compared in full.
    field->DeactivateInputField();
    std::string dots;
    for (int i = 0; i < 6; ++i) dots += InputField::MASK;
    EXPECT_EQ(field->textComponent->text, dots) << "no caret without the focus, no character in the clear";
}

// "ab" leaves room for two more, so ç and d fit and é is dropped. The result is 5 bytes long,
// which a limit counted in bytes would have cut short.
TEST_F(InputFieldTest, TheLimitCountsCharactersAndCutsSetTextToo) {
    InputField* field = Field("Email", 0);
    field->characterLimit = 4;
    Frame();
    field->ActivateInputField();
    Type({Typed("ab"), Typed("çdé")});
    EXPECT_EQ(field->text(), "abçd");
    field->SetText("wxyz€€");
    EXPECT_EQ(field->text(), "wxyz");
    field->SetText("");
    // A focused field hides its placeholder even when empty, so it returns only once the focus is
    // gone.
    field->DeactivateInputField();
    EXPECT_TRUE(field->placeholder->activeSelf());
    EXPECT_EQ(field->textComponent->text, "");
}

}  // namespace
}  // namespace ulvo
