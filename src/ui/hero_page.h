// The heroes page: the owned heroes' cards and the barracks, each a scroll view, one shown at a
// time by the two buttons at its top.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace ulvo {

class HeroPage : public Component {
    ULVO_COMPONENT(HeroPage)
public:
    Handle<GameObject> heroListParent;     // the owned-hero cards are created here
    Handle<GameObject> barrackListParent;  // the barracks cards are created here
    Handle<GameObject> heroesView;
    Handle<GameObject> barracksView;
    Handle<Button> heroesButton;
    Handle<Button> barracksButton;
    Handle<Text> heroesCaption;    // "HEROES (n)"
    Handle<GameObject> emptyHint;  // shown in the heroes view while no hero is owned

    static void DescribeFields(FieldList<HeroPage>& fields);

    void ShowHeroes();
    void ShowBarracks();
    // The caption and the hint follow the number of owned heroes.
    void ShowOwnedCount(int owned);

protected:
    void Start() override;

private:
    void Show(bool heroes);
    int owned_ = 0;
    bool chosen_ = false;  // a view was shown before the page first started
};

}  // namespace ulvo
