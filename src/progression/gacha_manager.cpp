/*
 * Draws capsules from weighted tables held by ObjectRandomizer components. The fixed tables are
 * wired in as fields, while DrawFrom finds or creates a child object for a table named at run
 * time; both end in Draw. The component's lifetime also bounds that of the gacha state dump.
 */
#include "progression/gacha_manager.h"

#include "platform/core/game_object.h"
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

std::optional<GachaCapsule> GachaManager::DrawFrom(std::string_view table) {
    GameObject& self = *gameObject();
    // The match is on the randomizer's table field, not on the child's name, so a later draw from
    // the same table reuses the child made below.
    for (size_t i = 0; i < self.childCount(); ++i)
        if (const ObjectRandomizer* made = self.GetChild(i)->GetComponent<ObjectRandomizer>())
            if (made->table == table) return Draw(made);
    // Made inactive, so that its Awake reads the table named.
    GameObject* holder = GameObject::Create(std::string(table), &self);
    holder->SetActive(false);
    ObjectRandomizer* made = holder->AddComponent<ObjectRandomizer>();
    made->table = std::string(table);
    // Activation lets Awake load the table and set up its ranges, which must happen before the
    // draw on the next line.
    holder->SetActive(true);
    return Draw(made);
}

std::optional<GachaCapsule> GachaManager::Draw(const Handle<ObjectRandomizer>& table) {
    const ObjectRandomizer* randomizer = table.Get();
    const GachaCapsule* capsule = randomizer ? randomizer->RandomObject() : nullptr;
    if (!capsule) return std::nullopt;
    // Returns a copy, so the caller holds no pointer into the table.
    return *capsule;
}

}  // namespace ulvo
