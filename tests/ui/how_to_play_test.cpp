// The how-to-play booklet: which buttons each page shows, paging within the pages, and the
// "Tutorial" preference that the battle button writes and start-up reads.
#include "ui/how_to_play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "persistence/preference_keys.h"
#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/store/preference_store.h"
#include "ui/preferences_fixture.h"

namespace ulvo {
namespace {

// Builds a booklet of three pages and three buttons by hand on top of the preference fixture. The
// base set-up has to run first, because it makes the scene active and installs the store that the
// later steps use.
class HowToPlayTest : public testing::PreferencesFixture {
protected:
    void SetUp() override {
        PreferencesFixture::SetUp();
        GameObject* root = GameObject::Create("HTP");
        htp = root->AddComponent<HowToPlay>();
        // Page numbers start at 1 while the list starts at 0, so pages[0] is the page shown when
        // indexPage is 1.
        for (int i = 1; i <= 3; ++i) htp->pages.push_back(GameObject::Create("Page" + std::to_string(i), root));
        htp->prevBtn = GameObject::Create("Prev", root)->AddComponent<Button>();
        htp->nextBtn = GameObject::Create("Next", root)->AddComponent<Button>();
        htp->battleBtn = GameObject::Create("Battle", root)->AddComponent<Button>();
        // Init is a task, so it is started here and given one frame; the tests then begin with
        // page 1 shown and the buttons connected.
        htp->StartTask(htp->Init());
        loop.RunFrame(1 / 60.0);
    }
    // The page shown and which of previous, next and battle show, as one text ("2 PN-").
    std::string State() const {
        std::string shown = std::to_string(htp->indexPage) + " ";
        shown += htp->prevBtn->gameObject()->activeSelf() ? 'P' : '-';
        shown += htp->nextBtn->gameObject()->activeSelf() ? 'N' : '-';
        shown += htp->battleBtn->gameObject()->activeSelf() ? 'B' : '-';
        // Besides building the text, each call checks that the page at indexPage is active and the
        // others are not, so comparing a state also covers the pages.
        for (size_t i = 0; i < htp->pages.size(); ++i)
            EXPECT_EQ(htp->pages[i]->activeSelf(), static_cast<int>(i) + 1 == htp->indexPage) << "page " << i + 1;
        return shown;
    }

    FrameLoop loop{scene};
    HowToPlay* htp = nullptr;
};

TEST_F(HowToPlayTest, EachPageShowsItsButtonsAndPagingStaysWithinThePages) {
    EXPECT_EQ(State(), "1 -N-");
    // Presses of next (+) and previous (-), each with the state it leads to.
    const std::pair<char, const char*> steps[] = {{'+', "2 PN-"}, {'+', "3 P-B"}, {'+', "3 P-B"},
                                                  {'-', "2 PN-"}, {'-', "1 -N-"}, {'-', "1 -N-"}};
    // The third "+" is pressed on the last page and the last "-" on the first; both must leave the
    // state as it was instead of running past the ends.
    for (const auto& [press, expected] : steps) {
        if (press == '+') htp->NextPage();
        else htp->PreviousPage();
        EXPECT_EQ(State(), expected);
    }
}

TEST_F(HowToPlayTest, TheButtonsAreWiredByInit) {
    // Going through onClick rather than NextPage passes only if Init attached the handlers. The
    // single press of previous also shows that its handler runs once, as two runs would end on
    // page 1.
    htp->nextBtn->onClick.Invoke();
    htp->nextBtn->onClick.Invoke();
    EXPECT_EQ(State(), "3 P-B");
    htp->prevBtn->onClick.Invoke();
    EXPECT_EQ(State(), "2 PN-");
}

TEST_F(HowToPlayTest, TheBattleButtonRetiresTheBookletForGood) {
    EXPECT_TRUE(HowToPlay::IsDue()) << "a first launch has no Tutorial preference";
    htp->NextPage();
    htp->NextPage();
    htp->battleBtn->onClick.Invoke();
    EXPECT_FALSE(htp->gameObject()->activeSelf());
    // The fallback of -1 tells a stored 0 from a key that was not written at all.
    EXPECT_EQ(preferences->GetInt(PreferenceKeys::TUTORIAL, -1), 0);
    EXPECT_FALSE(HowToPlay::IsDue());
}

TEST_F(HowToPlayTest, OnlyAStoredOneKeepsTheBookletDue) {
    // A value of 2 is not due either, so the rule is "equal to 1" and not "other than 0"; a
    // missing key, tested above, counts as due.
    for (const auto& [stored, due] : {std::pair{1, true}, {0, false}, {2, false}}) {
        preferences->SetInt(PreferenceKeys::TUTORIAL, stored);
        EXPECT_EQ(HowToPlay::IsDue(), due) << stored;
    }
}

}  // namespace
}  // namespace ulvo
