// Hit testing of UI raycast targets and delivery of pointer events.
#include "platform/ui/event_system.h"

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

namespace ulvo {
namespace {

// Checks which UI boxes lie under a screen point and which component receives a press, release or
// drag there. Tests build boxes on the fixture's canvas and call Frame to bring the layout up to
// date. They then either list the hits through HitNames, or feed the pointer and let the event
// system deliver it. The pointer state and the current event system are global, and each fed step
// goes in the order Input::BeginFrame, feed, Process.
class EventSystemTest : public UiFixture {
protected:
    // Keeps the order RaycastAll gives, topmost first, so comparing whole lists checks the order
    // as well as which boxes were hit.
    std::vector<std::string> HitNames(Vec2 screen) {
        std::vector<RaycastResult> hits;
        EventSystem::current().RaycastAll(screen, hits);
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.gameObject->name);
        return names;
    }
};

TEST_F(EventSystemTest, TopmostFirstBySiblingOrderAndDepth) {
    GameObject* back = Box("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
    Box("Child", back, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Moved 50 to the right, it spans x 490 to 690 and so still covers the centre at 540, but not
    // 360, where only Back (340 to 740) reaches.
    Box("Front", nullptr, {0.5f, 0.5f}, {50, 0}, {200, 200});
    Frame();
    const Vec2 centre = Ref(540, 960);
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"Front", "Child", "Back"}));
    // Only the back box reaches this far left.
    EXPECT_EQ(HitNames(Ref(540 - 180, 960)), (std::vector<std::string>{"Back"}));
    EXPECT_TRUE(HitNames(Ref(10, 10)).empty());

    // Reordering the siblings changes which is on top.
    back->SetAsLastSibling();
    Frame();
    // Back takes its child along to the top, and the child stays above its own parent.
    EXPECT_EQ(HitNames(centre), (std::vector<std::string>{"Child", "Back", "Front"}));
}

TEST_F(EventSystemTest, InactiveNonTargetsAndNonBlockingGroupsAreNotHit) {
    GameObject* hidden = Box("Hidden", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    GameObject* label = Box("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    GameObject* group = Box("Group", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    GameObject* disabled = Box("Disabled", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});
    // Its own image is a normal target; it is missed only because the flag on the group above it
    // also covers children.
    Box("Inside", group, {0.5f, 0.5f}, {0, 0}, {100, 100});
    hidden->SetActive(false);
    label->GetComponent<Image>()->raycastTarget = false;
    group->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    disabled->GetComponent<Image>()->SetEnabled(false);
    Frame();
    EXPECT_TRUE(HitNames(Ref(540, 960)).empty());

    // Switching a node off after the last frame takes effect at once.
    label->GetComponent<Image>()->raycastTarget = true;
    Frame();
    EXPECT_EQ(HitNames(Ref(540, 960)), (std::vector<std::string>{"Label"}));
    label->SetActive(false);
    EXPECT_TRUE(HitNames(Ref(540, 960)).empty());
}

TEST_F(EventSystemTest, MaskClipsHitsOfItsChildren) {
    GameObject* viewport = Node("Viewport", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    viewport->AddComponent<RectMask>();
    Box("Wide", viewport, {0.5f, 0.5f}, {0, 0}, {800, 100});
    Frame();
    EXPECT_EQ(HitNames(Ref(540, 960)), (std::vector<std::string>{"Wide"}));
    // Wide spans x 140 to 940, so 840 is inside it, but the mask ends at 640.
    EXPECT_TRUE(HitNames(Ref(540 + 300, 960)).empty());
}

TEST_F(EventSystemTest, RotatedTargetIsHitInsideItsTurnedShape) {
    GameObject* diamond = Box("Diamond", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
    diamond->transform.SetLocalRotation(45);
    Frame();
    // The corner of the unturned square lies outside the diamond; the diamond's tip lies beyond it.
    EXPECT_TRUE(HitNames(Ref(540 + 90, 960 + 90)).empty());
    // Turned by 45 degrees, the square's tips lie 100 × √2, about 141, from the centre, so 135 is
    // inside. The point (90, 90) is outside, since 90 + 90 is more than 141.
    EXPECT_EQ(HitNames(Ref(540 + 135, 960)), (std::vector<std::string>{"Diamond"}));
}

// A click while not interactable runs the refused-click listeners instead (the game's feedback).
TEST_F(EventSystemTest, ButtonClickRunsListenersOnlyWhenInteractable) {
    GameObject* go = Box("Button", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 120});
    Box("Label", go, {0.5f, 0.5f}, {0, 0}, {200, 60});  // a child over the button passes the click up
    auto* button = go->AddComponent<Button>();
    int clicks = 0, refused = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onRefusedClick.AddListener([&] { ++refused; });
    Frame();
    Tap(Ref(540, 960));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 0);

    button->interactable = false;
    Tap(Ref(540, 960));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 1);
    button->interactable = true;
    // The button's own flag is true again, so this refusal comes from the group alone.
    go->AddComponent<CanvasGroup>()->interactable = false;
    Tap(Ref(540, 960));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(refused, 2);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    auto* a = Box("A", nullptr, {0.5f, 0.5f}, {-200, 0}, {300, 120})->AddComponent<Button>();
    auto* b = Box("B", nullptr, {0.5f, 0.5f}, {200, 0}, {300, 120})->AddComponent<Button>();
    int clicksA = 0, clicksB = 0;
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    Frame();
    Input::BeginFrame();
    // A spans x 190 to 490 and B 590 to 890, so the press at 340 is on A and the release at 740 on
    // B.
    Input::FeedPointerButton(0, true, Ref(340, 960));
    EventSystem::current().Process();
    EXPECT_TRUE(a->isPressed());
    Frame();
    Input::BeginFrame();
    Input::FeedPointerButton(0, false, Ref(740, 960));
    EventSystem::current().Process();
    EXPECT_EQ(clicksA + clicksB, 0);
    // A release elsewhere must still end the pressed state of the button where the press began.
    EXPECT_FALSE(a->isPressed());
}

TEST_F(EventSystemTest, DraggingAScrollViewCancelsTheClickAndScrolls) {
    GameObject* view = Box("View", nullptr, {0.5f, 0.5f}, {0, 0}, {600, 400});
    view->AddComponent<RectMask>();
    // 1200 high in a view of 400, so there are 800 units to scroll and the 100 dragged below meet
    // no limit.
    GameObject* content = Node("Content", view, {0.5f, 1}, {0, 0}, {600, 1200});
    // With anchor and pivot both at the top, the content starts at y = 0 and its y is then the
    // distance scrolled.
    content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    // Without inertia nothing moves on after the release, so the end position is exactly the drag.
    scroll->inertia = false;
    auto* button = Box("Item", content, {0.5f, 1}, {0, -100}, {500, 150})->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();
    // The item's centre: the view's top is at 960 + 200 and the item hangs 100 below it.
    const Vec2 start = Ref(540, 960 + 100);
    Input::BeginFrame();
    Input::FeedPointerButton(0, true, start);
    EventSystem::current().Process();
    Frame();
    for (int i = 1; i <= 5; ++i) {
        Input::BeginFrame();
        // Each offset is measured from the start, not from the last move, so the five steps end at
        // 50 pixels and not at 150.
        Input::FeedPointerMove(start + Vec2{0, 10.0f * i});
        EventSystem::current().Process();
        Frame();
    }
    Input::BeginFrame();
    Input::FeedPointerButton(0, false, start + Vec2{0, 50});
    EventSystem::current().Process();
    Frame();
    // The item has moved along with the pointer, yet once the press has become a drag its release
    // is no click.
    EXPECT_EQ(clicks, 0);
    // 50 screen pixels are 100 reference units on this canvas; the content moved up by them.
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition.y, 100, 0.01f);
}

}  // namespace
}  // namespace ulvo
