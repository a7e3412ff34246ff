// The how-to-play booklet of a first launch: picture pages, previous and next buttons, and on the
// last page the button that starts the battle and retires the booklet for good.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace ulvo {

class HowToPlay : public Component {
    ULVO_COMPONENT(HowToPlay)
public:
    std::vector<Handle<GameObject>> pages;  // in reading order
    Handle<Button> prevBtn;
    Handle<Button> nextBtn;
    Handle<Button> battleBtn;
    int indexPage = 1;  // the page shown, counted from 1

    static void DescribeFields(FieldList<HowToPlay>& fields);

    // Shows page 1 with its buttons and wires the three buttons; ends after one fixed step. Run by
    // the UI manager while the booklet is still hidden.
    Task Init();
    // Shows or hides the three buttons for the page shown.
    void CheckBtn();
    void DisableAllPages();
    // One page back or forward, kept within the pages.
    void PreviousPage();
    void NextPage();
    // Stores that the booklet is finished and hides it.
    void Battle();
    // Whether the next start-up is to show the booklet ("Tutorial" preference, true when absent).
    static bool IsDue();

private:
    void ShowPage(int index);
};

}  // namespace ulvo
