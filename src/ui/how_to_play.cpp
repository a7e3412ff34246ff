/*
 * Pages through the booklet by a 1-based index. Every page change goes through ShowPage, which
 * limits the index, leaves one page active and then sets the buttons to match. Battle stores the
 * flag that IsDue reads, which is how finishing the booklet keeps it from coming back.
 */
#include "ui/how_to_play.h"

#include <algorithm>

#include "persistence/preference_keys.h"
#include "persistence/preferences_ext.h"
#include "ui/button_courser.h"
#include "ui/helpers.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(HowToPlay)

void HowToPlay::DescribeFields(FieldList<HowToPlay>& f) {
    f("pages", &HowToPlay::pages);
    f("prevBtn", &HowToPlay::prevBtn);
    f("nextBtn", &HowToPlay::nextBtn);
    f("battleBtn", &HowToPlay::battleBtn);
    f("indexPage", &HowToPlay::indexPage);
}

Task HowToPlay::Init() {
    ShowPage(1);
    ButtonCourser::AddFunction(prevBtn.Get(), [this] { PreviousPage(); });
    ButtonCourser::AddFunction(nextBtn.Get(), [this] { NextPage(); });
    ButtonCourser::AddFunction(battleBtn.Get(), [this] { Battle(); });
    co_await Helpers::WaitForFixedUpdate();
}

void HowToPlay::DisableAllPages() {
    for (const Handle<GameObject>& page : pages)
        if (GameObject* p = page.Get()) p->SetActive(false);
}

void HowToPlay::ShowPage(int index) {
    const int count = static_cast<int>(pages.size());
    // With 5 pages, 6 becomes 5 and 0 becomes 1. The upper bound is at least 1 because std::clamp
    // is undefined when the bounds cross, as they would with an empty list.
    indexPage = std::clamp(index, 1, std::max(count, 1));
    DisableAllPages();
    // A booklet without pages shows nothing rather than failing.
    if (indexPage <= count)
        if (GameObject* page = pages[indexPage - 1].Get()) page->SetActive(true);
    CheckBtn();
}

// Of three pages, the first offers next, the second previous and next, the third previous and
// battle. It reads indexPage, so it must run after the index is updated.
void HowToPlay::CheckBtn() {
    const bool first = indexPage == 1;
    const bool last = !first && indexPage == static_cast<int>(pages.size());
    if (Button* b = prevBtn.Get()) b->gameObject()->SetActive(!first);
    if (Button* b = nextBtn.Get()) b->gameObject()->SetActive(!last);
    if (Button* b = battleBtn.Get()) b->gameObject()->SetActive(last);
}

void HowToPlay::PreviousPage() { ShowPage(indexPage - 1); }

void HowToPlay::NextPage() { ShowPage(indexPage + 1); }

void HowToPlay::Battle() {
    PreferencesExt::SetBool(PreferenceKeys::TUTORIAL, false);
    gameObject()->SetActive(false);
}

// A missing preference reads as true, so the booklet stays due until Battle has stored false.
bool HowToPlay::IsDue() { return PreferencesExt::GetBool(PreferenceKeys::TUTORIAL, true); }

}  // namespace ulvo
