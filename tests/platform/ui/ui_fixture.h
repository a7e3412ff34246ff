// A live scene with one screen-space canvas (540×960 viewport, so 0.5 pixels per reference unit)
// and helpers that add UI nodes, for the UI toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace ulvo {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Scene::SetActive(&scene);
        Screen::SetSize(540, 960);
        Input::Reset();
        EventSystem::current().Reset();
        canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
    }
    void TearDown() override {
        EventSystem::current().BeginTargets(960);
        Scene::SetActive(nullptr);
    }

    // A node with a rectangle: fixed anchors at anchor, placed at pos with size (reference units).
    GameObject* Node(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject* go = GameObject::Create(name, parent ? parent : canvasObject);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return go;
    }
    // The same with an Image that is a raycast target.
    GameObject* Box(const char* name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
        GameObject* go = Node(name, parent, anchor, pos, size);
        go->AddComponent<Image>();
        return go;
    }
    // Runs one frame and the UI pass (layout and hit-test record, no drawing).
    void Frame() {
        loop.RunFrame(1 / 60.0);
        ui.Refresh(scene);
    }
    // A press in one frame and the release in the next, as a tap.
    void Tap(Vec2 screen) {
        Input::BeginFrame();
        Input::FeedPointerButton(0, true, screen);
        EventSystem::current().Process();
        Frame();
        Input::BeginFrame();
        Input::FeedPointerButton(0, false, screen);
        EventSystem::current().Process();
        Frame();
    }
    // Screen point (pixels, origin bottom-left) of a reference-resolution point.
    static Vec2 Ref(float x, float y) { return {x * 0.5f, y * 0.5f}; }

    Scene scene;
    FrameLoop loop{scene};
    UiSystem ui;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace ulvo
