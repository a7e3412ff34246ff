// The gacha result screen: the one-hero plate or the ten-hero plate; a tap hides it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/hero_rarity.h"
#include "model/varn_hero.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "ui/multi_result_gacha.h"
#include "ui/single_result_gacha.h"

namespace ulvo {

class GachaResult : public Component {
    ULVO_COMPONENT(GachaResult)
public:
    // One hero of the last result shown, for the state dump.
    struct Entry {
        int32_t id = 0;
        HeroRarity rarity = HeroRarity::Normal;
        int32_t shards = 0;
    };

    Handle<SingleResult_Gacha> singleResult;
    Handle<MultiResult_Gacha> multiResult;
    std::vector<std::string> rarityImgList;  // rarity pictures: normal, rare, legendary
    Handle<Button> closeArea;                // a tap on the panel hides it
    std::vector<Entry> lastResult;

    // Seconds after the panel appears during which a tap on it is ignored: at a fast tapping pace
    // the tap after the one that burst the capsule would close the result unseen.
    static constexpr double TAP_GUARD_SECONDS = 0.8;

    static void DescribeFields(FieldList<GachaResult>& fields);

    // The rarity's picture; empty for a value outside the enumeration or a missing picture.
    std::string GetRaritySprite(HeroRarity rarity) const;
    // Shows the panel with the single plate (one hero) or the multi plate on.
    void ShowSingle(const VARNHero& hero, int32_t shard);
    void ShowMulti(const std::vector<VARNHero>& heroes);

protected:
    void Awake() override;

private:
    void ShowPanel(bool single);

    double shownAt_ = -TAP_GUARD_SECONDS;  // real time the panel was last shown
};

}  // namespace ulvo
