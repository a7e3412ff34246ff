// UI frame costs: layout and software drawing of a busy screen, and the pointer hit test.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/headless/offscreen_target.h"
#include "platform/render/screen.h"
#include "platform/store/resource_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace ulvo {
namespace {

// 100 cards of five nodes (a framed panel, an icon, a holder and two labels): 500 visible nodes,
// 200 of them text, all on a 540×960 screen.
class BusyScreen {
public:
    // The store, renderer, screen size and active scene are all set before the first object is
    // created.
    BusyScreen() : store_(ULVO_TEST_ASSETS) {
        ResourceStore::Install(&store_);
        std::string error;
        target_ = OffscreenTarget::Create(540, 960, error);
        Renderer::Install(&target_->renderer());
        Screen::SetSize(540, 960);
        Scene::SetActive(&scene_);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        auto* grid = canvas->AddComponent<GridLayoutGroup>();
        grid->cellSize = {262, 74};
        grid->spacing = {4, 2};
        grid->padding = {6, 6, 10, 10};
        grid->constraint = GridConstraint::FixedColumnCount;
        // 100 cards in 4 columns make 25 rows. Before padding the grid is 4 * 262 + 3 * 4 = 1060
        // wide and 25 * 74 + 24 * 2 = 1898 high.
        grid->constraintCount = 4;
        for (int i = 0; i < 100; ++i) {
            GameObject* card = Child(canvas, "Card", {0, 0}, {1, 1}, {0, 0});
            card->AddComponent<Image>()->sprite = "Art/UI/Panel";
            GameObject* icon = Child(card, "Icon", {0, 0.5f}, {0, 0.5f}, {60, 60});
            icon->GetComponent<RectTransform>()->anchoredPosition = {38, 0};
            icon->AddComponent<Image>()->sprite = "Art/UI/CoinIcon";
            // The anchors stretch over the card, so the size is a difference from it: in a 262 by
            // 74 cell the holder is 182 by 66, leaving room for the icon.
            GameObject* holder = Child(card, "Labels", {0, 0}, {1, 1}, {-80, -8});
            holder->GetComponent<RectTransform>()->anchoredPosition = {36, 0};
            Label(holder, "Name", {0, 0.5f}, {1, 1}, "Card " + std::to_string(i));
            // The tag makes the label rich text. No two of the 200 labels share a text, so each
            // needs its own raster.
            Label(holder, "Value", {0, 0}, {1, 0.5f}, "<color=yellow>" + std::to_string(i * 125) + "</color> gold");
        }
        // The only loop frame the screen gets: Frame() runs the UI system directly, which keeps
        // game logic out of the measure.
        loop_.RunFrame(1 / 60.0);
    }
    // The body runs before the members are destroyed, so the global pointers are cleared while the
    // scene, renderer and store still exist.
    ~BusyScreen() {
        Scene::SetActive(nullptr);
        Renderer::Install(nullptr);
        ResourceStore::Install(nullptr);
    }

    void Frame() {
        Renderer& r = target_->renderer();
        r.BeginFrame({0, 0, 0, 1});
        ui_.Run(scene_, &r);
        r.EndFrame();
    }
    Renderer& renderer() { return target_->renderer(); }

private:
    // Where min equals max on an axis, size is the node's own extent there; where they differ, it
    // is added to the span between the anchors.
    static GameObject* Child(GameObject* parent, const char* name, Vec2 min, Vec2 max, Vec2 size) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = min;
        rt->anchorMax = max;
        rt->sizeDelta = size;
        return go;
    }
    static void Label(GameObject* parent, const char* name, Vec2 min, Vec2 max, const std::string& text) {
        // With no size added, the label fills its anchor span exactly, so min and max alone give
        // it the upper or lower half of the holder.
        auto* t = Child(parent, name, min, max, {0, 0})->AddComponent<Text>();
        t->text = text;
        t->fontSize = 24;
        t->alignment = TextAnchor::MiddleLeft;
    }

    ResourceStore store_;
    std::unique_ptr<OffscreenTarget> target_;
    // Must stay above loop_, which is constructed from it; members are destroyed in reverse order,
    // so the loop also goes first.
    Scene scene_;
    FrameLoop loop_{scene_};
    UiSystem ui_;
};

// Target: at most 8 ms per frame, and no text rasterised once the labels are drawn.
void BM_UiFrame500Nodes(benchmark::State& state) {
    BusyScreen screen;
    // Draws the labels once before the count is taken, so the timed frames show the steady state.
    screen.Frame();
    const uint64_t before = screen.renderer().stats().textRasterised;
    for (auto _ : state) screen.Frame();
    state.counters["text_rasterised_after_first_frame"] =
        static_cast<double>(screen.renderer().stats().textRasterised - before);
    state.counters["raycast_targets"] = static_cast<double>(EventSystem::current().targetCount());
}
BENCHMARK(BM_UiFrame500Nodes)->Unit(benchmark::kMillisecond);

// Target: at most 20 µs per hit test over the 500 nodes.
void BM_HitTest500Nodes(benchmark::State& state) {
    BusyScreen screen;
    // The hit tests all run against the outcome of this one frame, as the loop below draws none.
    screen.Frame();
    // Kept outside the loop so that its storage can be reused from one test to the next.
    std::vector<RaycastResult> hits;
    float x = 10;
    for (auto _ : state) {
        EventSystem::current().RaycastAll({x, 480}, hits);
        benchmark::DoNotOptimize(hits.data());
        // Sweeps the middle row of the screen: 10, 17, 24 and so on up to 535, then back to 10,
        // which gives 76 positions within the width of 540.
        x = x > 530 ? 10 : x + 7;
    }
    // The hits of the last position tested, not a total.
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_HitTest500Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ulvo
