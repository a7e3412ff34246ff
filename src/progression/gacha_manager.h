// The five capsule tables of the game and their draws.
#pragma once

#include <optional>
#include <string_view>

#include "model/gacha_capsule.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "progression/object_randomizer.h"

namespace ulvo {

// Reached through ResourceManager::gachaManager. Each draw returns the capsule of its table, or
// nothing when the table is missing, empty or drew an entry without a capsule.
class GachaManager : public Component {
    ULVO_COMPONENT(GachaManager)
public:
    Handle<ObjectRandomizer> normalGacha;
    Handle<ObjectRandomizer> freeGacha;
    Handle<ObjectRandomizer> diamondGacha;
    Handle<ObjectRandomizer> artifactGacha;  // the rank of an artifact roll
    Handle<ObjectRandomizer> adGacha;        // the rarity of the shard advert's hero

    static void DescribeFields(FieldList<GachaManager>& fields);

    std::optional<GachaCapsule> GetCapsuleFromNormalGacha() const { return Draw(normalGacha); }
    std::optional<GachaCapsule> GetCapsuleFromFreeGacha() const { return Draw(freeGacha); }
    std::optional<GachaCapsule> GetCapsuleFromDiamondGacha() const { return Draw(diamondGacha); }
    std::optional<GachaCapsule> GetCapsuleFromArtifactGacha() const { return Draw(artifactGacha); }
    std::optional<GachaCapsule> GetCapsuleFromAdGacha() const { return Draw(adGacha); }
    // A draw from the content's capsule table of that name (a chest's), the table made once.
    std::optional<GachaCapsule> DrawFrom(std::string_view table);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::optional<GachaCapsule> Draw(const Handle<ObjectRandomizer>& table);
};

}  // namespace ulvo
