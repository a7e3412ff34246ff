/*
 * Runs one flight of a reusable tap number: OnStart reads the amount from the player's hero, then
 * starts a rise and a fade side by side. The end of the rise hides the object instead of
 * destroying it, so it can be handed out again. onSpawn is true from the start of a flight until
 * that end, which is how OnStart recognises a number taken back in mid-air.
 */
#include "ui/text_damage_float.h"

#include "battle/game_manager.h"
#include "numbers/game_formulas.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "ui/text_fade.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(TextDamageFloat)
ULVO_REGISTER_COMPONENT(TextDamageCriticalFloat)

void TextDamageFloat::DescribeFields(FieldList<TextDamageFloat>& f) { f("dmgText", &TextDamageFloat::dmgText); }

void TextDamageCriticalFloat::DescribeFields(FieldList<TextDamageCriticalFloat>& f) {
    f("dmgText", &TextDamageCriticalFloat::dmgText);
}

namespace {

// Null without a game manager or a hero; the amounts then count as 0.
const Hero* PlayerHero() {
    GameManager* game = GameManager::Instance();
    return game && game->playerHero ? &*game->playerHero : nullptr;
}

}  // namespace

void FloatingNumber::OnStart() {
    GameObject* self = gameObject();
    if (onSpawn) {
        // Handed out again while in flight: restart cleanly from the new spawn point.
        self->SetActive(false);
        self->SetActive(true);
        // The old rise has to go before a new one starts, or its completion would hide the number
        // in the middle of the new flight.
        Tween::Kill(self);
    }
    shown_ = Amount();
    if (Text* label = dmgText.Get()) label->text = shown_.ToString();
    Handle<FloatingNumber> handle = this;
    Tween::MoveY(self, RiseTo(), RiseSeconds()).OnComplete([handle] {
        if (FloatingNumber* n = handle.Get()) {
            n->onSpawn = false;
            n->gameObject()->SetActive(false);
        }
    });
    // The ordinary number fades in 1 / 0.8 = 1.25 s, exactly its rise; the critical one in 1 /
    // 2.25, about 0.44 s of its 3 s rise.
    StartTask(FadeText(dmgText, FadeSpeed()));
    onSpawn = true;
}

// Reads the hero's damage anew and leaves rise and fade running: 50 on show plus a hit of 50 reads
// 100.
void FloatingNumber::Merge() {
    shown_ += Amount();
    if (Text* label = dmgText.Get()) label->text = shown_.ToString();
}

BigInteger TextDamageFloat::Amount() const {
    const Hero* hero = PlayerHero();
    return hero ? hero->damage : BigInteger(0);
}

BigInteger TextDamageCriticalFloat::Amount() const {
    const Hero* hero = PlayerHero();
    return hero ? GameFormulas::GetCriticalTapDamage(hero->damage, hero->critDmgMultiplier) : BigInteger(0);
}

}  // namespace ulvo
