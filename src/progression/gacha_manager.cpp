/*
 * Turns a weighted table into a drawn capsule, and keeps the gacha sections of the state dump
 * registered from Awake until OnDestroy.
 */
#include "progression/gacha_manager.h"

#include "progression/gacha_dump.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(GachaManager)

void GachaManager::DescribeFields(FieldList<GachaManager>& f) {
    f("normalGacha", &GachaManager::normalGacha);
    f("freeGacha", &GachaManager::freeGacha);
    f("diamondGacha", &GachaManager::diamondGacha);
    f("artifactGacha", &GachaManager::artifactGacha);
    f("adGacha", &GachaManager::adGacha);
}

void GachaManager::Awake() { GachaDump::Register(); }

void GachaManager::OnDestroy() { GachaDump::Unregister(); }

std::optional<GachaCapsule> GachaManager::Draw(const Handle<ObjectRandomizer>& table) {
    const ObjectRandomizer* randomizer = table.Get();
    const GachaCapsule* capsule = randomizer ? randomizer->RandomObject() : nullptr;
    if (!capsule) return std::nullopt;
    // Returned as a copy, so the caller holds no pointer into the table's entries.
    return *capsule;
}

}  // namespace ulvo
