/*
 * Switches the page between two views and keeps the owned-hero caption and hint current. Clicks
 * and outside callers both end in Show, which sets the views and the two buttons together. Start
 * picks a default view from the last owned count, but only if nobody has chosen one before.
 */
#include "ui/hero_page.h"

#include "platform/core/game_object.h"
#include "ui/button_courser.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(HeroPage)

void HeroPage::DescribeFields(FieldList<HeroPage>& f) {
    f("heroListParent", &HeroPage::heroListParent);
    f("barrackListParent", &HeroPage::barrackListParent);
    f("heroesView", &HeroPage::heroesView);
    f("barracksView", &HeroPage::barracksView);
    f("heroesButton", &HeroPage::heroesButton);
    f("barracksButton", &HeroPage::barracksButton);
    f("heroesCaption", &HeroPage::heroesCaption);
    f("emptyHint", &HeroPage::emptyHint);
}

void HeroPage::Start() {
    // The listeners hold a handle instead of the raw pointer, so a click that comes after the page
    // is destroyed finds nothing and does nothing.
    Handle<HeroPage> self = this;
    ButtonCourser::AddFunction(heroesButton.Get(), [self] {
        if (HeroPage* page = self.Get()) page->ShowHeroes();
    });
    ButtonCourser::AddFunction(barracksButton.Get(), [self] {
        if (HeroPage* page = self.Get()) page->ShowBarracks();
    });
    // A player without heroes starts where shards show their progress.
    if (!chosen_) Show(owned_ > 0);
}

void HeroPage::ShowHeroes() { Show(true); }
void HeroPage::ShowBarracks() { Show(false); }

void HeroPage::Show(bool heroes) {
    chosen_ = true;
    if (GameObject* view = heroesView.Get()) view->SetActive(heroes);
    if (GameObject* view = barracksView.Get()) view->SetActive(!heroes);
    // The button of the view shown is the pressed one.
    if (Button* button = heroesButton.Get()) button->interactable = !heroes;
    if (Button* button = barracksButton.Get()) button->interactable = heroes;
}

// A new count does not switch the view; it is kept for Start, so it has to arrive before then to
// affect the default.
void HeroPage::ShowOwnedCount(int owned) {
    owned_ = owned;
    if (Text* caption = heroesCaption.Get()) caption->text = "HEROES (" + std::to_string(owned) + ")";
    if (GameObject* hint = emptyHint.Get()) hint->SetActive(owned == 0);
}

}  // namespace ulvo
