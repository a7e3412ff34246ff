/*
 * Swaps two pictures for those of the given hero, starts two animations, then waits and asks the
 * UI manager to take the effect down. Each handle is checked on its own, so a missing image or
 * animator drops just that part. The timed hide still runs in that case.
 */
#include "ui/legendary_summon_effect.h"

#include "platform/task/wait_cache.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(LegendarySummonEffect)

void LegendarySummonEffect::DescribeFields(FieldList<LegendarySummonEffect>& f) {
    f("summonBackground", &LegendarySummonEffect::summonBackground);
    f("character", &LegendarySummonEffect::character);
    f("particlesAnim", &LegendarySummonEffect::particlesAnim);
    f("imageAnim", &LegendarySummonEffect::imageAnim);
    f("backgroundList", &LegendarySummonEffect::backgroundList);
    f("characterList", &LegendarySummonEffect::characterList);
}

namespace {

void ShowPicture(const Handle<Image>& image, const std::vector<std::string>& pictures, int32_t heroId) {
    Image* target = image.Get();
    // Ids count from 1 and the list from 0: with three pictures, id 3 takes pictures[2], while 0
    // and 4 fail the check and leave the sprite as it was.
    if (target && heroId >= 1 && static_cast<size_t>(heroId) <= pictures.size()) target->sprite = pictures[heroId - 1];
}

}  // namespace

Task LegendarySummonEffect::AsyncShow(int32_t heroId) {
    ShowPicture(summonBackground, backgroundList, heroId);
    ShowPicture(character, characterList, heroId);
    if (Animator* particles = particlesAnim.Get()) particles->Play("LegendarySummon_particle");
    if (Animator* image = imageAnim.Get()) image->Play("LegendSummon");
    co_await WaitCache::Seconds(SHOW_SECONDS);
    if (UIManager* ui = UIManager::Instance()) ui->DisableLegendaryEffect();
}

}  // namespace ulvo
