// Rectangles from anchors, content-size fitting, vertical and grid layouts, scroll views.
#include "platform/ui/ui_layout.h"

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/vertical_layout_group.h"

namespace ulvo {
namespace {

class UiLayoutTest : public UiFixture {
protected:
    // Bottom-left corner and size of a node in reference units of the canvas.
    static Rect CanvasRect(GameObject* go) {
        Vec3 c[4];
        go->GetComponent<RectTransform>()->GetWorldCorners(c);
        // World space of a screen-space canvas is screen pixels: 0.5 per reference unit here.
        return {c[0].x * 2, c[0].y * 2, (c[2].x - c[0].x) * 2, (c[2].y - c[0].y) * 2};
    }
};

TEST_F(UiLayoutTest, CanvasCoversTheViewportAtTheReferenceResolution) {
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->rect(), (Rect{-540, -960, 1080, 1920}));
    Screen::SetSize(1080, 1920);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    EXPECT_EQ(canvasObject->GetComponent<RectTransform>()->rect(), (Rect{-540, -960, 1080, 1920}));
    Screen::SetSize(540, 960);
}

TEST_F(UiLayoutTest, AnchorsPivotPositionAndSize) {
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect expected;  // bottom-left and size in canvas reference units
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850, 100, 50}},
        // Stretched across the top: the size is the anchor box plus sizeDelta.
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {-80, 200}, {40, 1620, 1000, 200}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    };
    for (const Case& c : cases) {
        GameObject* go = Node("N", nullptr, c.anchorMin, c.pos, c.size);
        auto* rt = go->GetComponent<RectTransform>();
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        Frame();
        EXPECT_EQ(CanvasRect(go), c.expected) << "anchors " << c.anchorMin.x << "," << c.anchorMin.y;
        Destroy(go);
    }
}

TEST_F(UiLayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    GameObject* go = Node("N", nullptr, {0.5f, 0.5f}, {10, 0}, {100, 100});
    Frame();
    const Vec3 p = go->transform.position();
    go->transform.SetPosition({p.x + 25, p.y, p.z});  // 25 screen pixels = 50 reference units
    Frame();
    EXPECT_NEAR(go->GetComponent<RectTransform>()->anchoredPosition.x, 60, 1e-3f);
    EXPECT_NEAR(go->transform.position().x, p.x + 25, 1e-3f);
}

TEST_F(UiLayoutTest, VerticalListWithFitterGrowsWithItsChildren) {
    GameObject* list = Node("List", nullptr, {0.5f, 1}, {0, 0}, {600, 0});
    list->GetComponent<RectTransform>()->pivot = {0.5f, 1};
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 20, 30, 40};
    group->spacing = 5;
    group->childControlHeight = true;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    GameObject* a = Node("A", list, {0.5f, 0.5f}, {0, 0}, {50, 100});
    GameObject* b = Node("B", list, {0.5f, 0.5f}, {0, 0}, {50, 0});
    b->AddComponent<LayoutElement>()->preferredHeight = 60;
    GameObject* skipped = Node("Skipped", list, {0.5f, 0.5f}, {0, 0}, {50, 500});
    skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* off = Node("Off", list, {0.5f, 0.5f}, {0, 0}, {50, 500});
    off->SetActive(false);
    Frame();
    // 30 top + 100 + 5 + 60 + 40 bottom.
    EXPECT_EQ(CanvasRect(list), (Rect{240, 1920 - 235, 600, 235}));
    // Children span the inner width (force-expand) and stack from the top.
    EXPECT_EQ(CanvasRect(a), (Rect{250, 1920 - 130, 570, 100}));
    EXPECT_EQ(CanvasRect(b), (Rect{250, 1920 - 195, 570, 60}));
}

TEST_F(UiLayoutTest, FitterSizesTextToItsContent) {
    GameObject* label = Node("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->text = "abcd";
    text->fontSize = 20;
    auto* fitter = label->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    fitter->verticalFit = FitMode::PreferredSize;
    Frame();
    // Without a renderer a character is estimated at 0.55 of the size, a line at 1.17.
    const Vec2 size = label->GetComponent<RectTransform>()->LastSize();
    EXPECT_NEAR(size.x, 4 * 20 * 0.55f, 1e-3f);
    EXPECT_NEAR(size.y, 20 * 1.17f, 1e-3f);
}

TEST_F(UiLayoutTest, GridPlacesCellsRowByRow) {
    GameObject* grid = Node("Grid", nullptr, {0, 1}, {0, 0}, {500, 400});
    grid->GetComponent<RectTransform>()->pivot = {0, 1};
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->padding = {5, 0, 7, 0};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(Node("C", grid, {0.5f, 0.5f}, {0, 0}, {1, 1}));
    Frame();
    // Four 100-wide cells with 10 between fit in 495 units.
    EXPECT_EQ(g->Columns(6, 495), 4);
    EXPECT_EQ(CanvasRect(cells[0]), (Rect{5, 1920 - 57, 100, 50}));
    EXPECT_EQ(CanvasRect(cells[3]), (Rect{335, 1920 - 57, 100, 50}));
    EXPECT_EQ(CanvasRect(cells[4]), (Rect{5, 1920 - 127, 100, 50}));
    EXPECT_FLOAT_EQ(g->CalculateSize(1, false), 7 + 50 + 20 + 50);

    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    Frame();
    EXPECT_EQ(CanvasRect(cells[2]), (Rect{5, 1920 - 127, 100, 50}));
}

TEST_F(UiLayoutTest, ScrollViewStaysWithinItsEdges) {
    GameObject* view = Node("View", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 300});
    GameObject* content = Node("Content", view, {0.5f, 1}, {0, 0}, {400, 1000});
    auto* crt = content->GetComponent<RectTransform>();
    crt->pivot = {0.5f, 1};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = crt;
    Frame();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);

    // Scrolling up past the top is held at the top; far down, at the bottom.
    PointerEventData e;
    e.scrollDelta = {0, 3};
    scroll->OnScroll(e);
    Frame();
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 0);
    e.scrollDelta = {0, -100};
    scroll->OnScroll(e);
    Frame();
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 700);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    scroll->SetVerticalNormalizedPosition(0.5f);
    Frame();
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 350);

    // Content shorter than the view sits at its top.
    crt->sizeDelta = {400, 100};
    Frame();
    EXPECT_FLOAT_EQ(crt->anchoredPosition.y, 0);
}

}  // namespace
}  // namespace ulvo
