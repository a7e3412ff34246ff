/*
 * Drives a label that shows either a passed string, which then rises, fades and takes its object
 * with it when the rise ends, or a running amount that is only rewritten in place.
 */
#include "ui/text_damage.h"

#include "numbers/big_int_postfix.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "ui/text_fade.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(TextDamage)

namespace {
constexpr float SKILL_FADE_SPEED = 0.625f;
}

void TextDamage::DescribeFields(FieldList<TextDamage>& f) { f("textDamage", &TextDamage::textDamage); }

void TextDamage::Start() { Label(); }

Text* TextDamage::Label() {
    if (!textDamage) textDamage = gameObject()->GetComponent<Text>();
    return textDamage.Get();
}

void TextDamage::ChangeText(const std::string& text) { Show(text, 3, 1.25f); }
void TextDamage::ChangeSuperiorText(const std::string& text) { Show(text, 6, 8); }

void TextDamage::ShowAmount(const BigInteger& amount) {
    amount_ = amount;
    if (Text* label = Label()) label->text = BigIntPostfix::ShortForm(amount_);
}

void TextDamage::AddAmount(const BigInteger& amount) { ShowAmount(amount_ + amount); }

void TextDamage::Show(const std::string& text, float height, float seconds) {
    if (Text* label = Label()) label->text = text;
    // The callback keeps a handle, not a raw pointer, so an object already gone when the rise ends
    // is skipped.
    Handle<GameObject> self = gameObject();
    Tween::MoveY(gameObject(), height, seconds).OnComplete([self] {
        if (GameObject* go = self.Get()) Destroy(go);
    });
    // At 0.625 per second the fade takes 1 / 0.625 = 1.6 s: the 1.25 s rise ends at an alpha near
    // 0.22, while the 8 s rise outlasts the visible text.
    StartTask(FadeText(textDamage, SKILL_FADE_SPEED));
}

}  // namespace ulvo
