/*
 * Writes stored stars, shards and artifact levels into the running game's objects, then refreshes
 * the cards that show them. Everything is reached through manager singletons, which may be absent.
 */
#include "persistence/roster_restore.h"

#include "battle/hero_actor.h"
#include "progression/artifact_manager.h"
#include "progression/resource_manager.h"
#include "ui/artifact_card_artifact.h"
#include "ui/barrack_card_hero.h"
#include "ui/ui_manager.h"
#include "ui/unlocked_card_hero.h"

namespace ulvo {

void RosterRestore::StarsAndShards(int32_t id, HeroRarity rarity, int32_t star, int32_t shards) {
    if (ResourceManager* registry = ResourceManager::Instance()) {
        if (HeroActor* hero = registry->GetVARNHero(id, rarity)) {
            hero->shards = shards;
            hero->starRating = star;
        }
    }
    // The cards are looked up apart from the actor, so either half is updated even when the other
    // is missing.
    if (UIManager* ui = UIManager::Instance()) {
        if (BarrackCard_Hero* card = ui->GetBarrackHeroCard(id, rarity)) {
            card->shards = shards;
            card->SetStar(star);
            card->ChangeShardText(shards);
        }
        // A card made before its hero's stars came back showed the one-star damage.
        if (UnlockedCard_Hero* heroCard = ui->GetVARNHeroCard(id, rarity)) heroCard->ChangeDPSText();
    }
}

bool RosterRestore::Artifact(int32_t id, ArtifactClass rank, int32_t level) {
    ArtifactManager* artifacts = ArtifactManager::Instance();
    const ResourceManager* registry = ResourceManager::Instance();
    // An unknown identity returns false before anything is changed.
    if (!artifacts || !registry || !registry->GetArtifact(id, rank)) return false;
    ActiveArtifact* owned = artifacts->GetActiveArtifact(id, rank);
    if (!owned) return artifacts->AddArtifact(id, rank, level) != nullptr;
    // The level is written straight into the owned artifact, so its card and the multiplier are
    // updated afterwards.
    owned->level = level;
    ArtifactCard_Artifact::ShowOwnedLevel(owned->artifactName);
    artifacts->UpdateMultiplier();
    return true;
}

}  // namespace ulvo
