// The started game with handles on the artifact page, its cards and the prestige points.
#pragma once

#include "battle/menu_fixture.h"
#include "persistence/ledger.h"
#include "progression/artifact_manager.h"
#include "ui/artifact_card_artifact.h"
#include "ui/artifact_page.h"
#include "ui/tab_button.h"
#include "ui/tab_group.h"

namespace ulvo::testing {

class ArtifactFixture : public MenuFixture {
protected:
    ArtifactManager& Artifacts() { return *ArtifactManager::Instance(); }
    ArtifactPage& ArtifactsPage() { return *Menu().artifactPage.Get(); }
    void SetPoints(int64_t points) { Ledger::SetPrestigePoints(BigInteger(points)); }
    BigInteger Points() { return Ledger::PrestigePoints(); }
    // Selects a tab of the menu, as a click on it does.
    void SelectTab(const char* name) {
        TabButton* tab = Menu().gameObject()->Find(std::string("Menu/TabBar/") + name)->GetComponent<TabButton>();
        tab->tabGroup->OnTabSelected(tab);
    }
    // The card of an owned artifact once its set-up has run.
    ArtifactCard_Artifact* CardOf(std::string_view name) {
        Seconds(0.2);
        for (const Handle<ArtifactCard_Artifact>& card : UIManager::Instance()->artifactCardList)
            if (card && card->artifactNameText && card->artifactNameText->text == name) return card.Get();
        return nullptr;
    }
};

}  // namespace ulvo::testing
