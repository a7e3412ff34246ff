// Lifecycle order, activity, destruction and handles of scene objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/frame_loop.h"
#include "platform/core/scene.h"

namespace ulvo {
namespace {

// Collects the names of lifecycle hooks in the order they run. Probe components append
// "label.Hook" lines to this list, and the tests change the scene, run frames of 1/60 s and
// compare the list with the expected order. It is global and survives from test to test, so SetUp
// clears it, and tests clear it again to look at a later phase alone. Other tests check paths,
// positions, handles and child counts directly.
std::vector<std::string> g_events;

class Probe : public Component {
    ULVO_COMPONENT(Probe)
public:
    Probe() = default;
    Probe(std::string l, int o) : label(std::move(l)), order(o) {}
    std::string label = "p";
    int order = 0;
    // Lower values update earlier; the tests set them through AddProbe.
    int UpdateOrder() const override { return order; }

protected:
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};
ULVO_REGISTER_COMPONENT(Probe)

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_events.clear();
        Scene::SetActive(&scene);
    }
    void TearDown() override { Scene::SetActive(nullptr); }
    Probe* AddProbe(GameObject* go, std::string label, int order = 0) {
        return go->AddComponent<Probe>(std::move(label), order);
    }
    Scene scene;
    // Declared after scene because it is constructed from it.
    FrameLoop loop{scene};
};

TEST_F(SceneTest, HooksRunInLifecycleOrder) {
    GameObject* go = GameObject::Create("a");
    Probe* p = go->AddComponent<Probe>();
    // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first
    // frame and runs once, ahead of the first Update.
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    loop.RunFrame(1 / 60.0);
    loop.RunFrame(1 / 60.0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update"}));
    g_events.clear();
    Handle<Probe> handle = p;
    Destroy(go);
    // The handle is already empty here, before another frame has run, while the plain pointers go
    // and p must not be used any more.
    EXPECT_FALSE(handle) << "a handle reads as empty as soon as the object is destroyed";
    loop.RunFrame(1 / 60.0);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, UpdateOrderThenGoingLiveOrder) {
    GameObject* go = GameObject::Create("a");
    AddProbe(go, "late", 10);
    AddProbe(go, "first", -5);
    AddProbe(go, "second", -5);
    loop.RunFrame(1 / 60.0);
    // The first frame also records Start and the earlier hooks, so only the second is compared.
    g_events.clear();
    loop.RunFrame(1 / 60.0);
    // Order -5 comes before 10, and the two probes sharing -5 keep the order in which they were
    // added.
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.Update", "second.Update", "late.Update"}));
}

TEST_F(SceneTest, InactiveParentKeepsChildrenDormantUntilShown) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent);
    AddProbe(child, "c");
    EXPECT_TRUE(g_events.empty()) << "nothing awakes under an inactive parent";
    parent->SetActive(true);
    // Activating the parent delivers the hooks that were held back, at once and without a frame.
    EXPECT_EQ(g_events, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(g_events.back(), "c.OnDisable");
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own flag stays true; only its state within the hierarchy follows the parent.
    EXPECT_TRUE(child->activeSelf());
}

TEST_F(SceneTest, HierarchyPathsSiblingsAndWorldPosition) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b", a);
    GameObject* c = GameObject::Create("c", a);
    a->transform.SetLocalPosition({1, 2, 0});
    a->transform.SetLocalScale({2, 2, 1});
    b->transform.SetLocalPosition({1, 0, 3});
    // The parent's scale applies before its position is added: x is 1 + 2*1 = 3, y is 2 + 2*0 = 2
    // and z is 0 + 1*3 = 3.
    EXPECT_EQ(b->transform.position(), (Vec3{3, 2, 3}));
    EXPECT_EQ(a->Find("c"), c);
    EXPECT_EQ(c->Path(), "a/c");
    c->SetAsFirstSibling();
    EXPECT_EQ(a->GetChild(0), c);
    // c was never moved, so it sits at a's origin and b keeps its world position under the new
    // parent.
    b->SetParent(c);
    EXPECT_EQ(b->transform.position(), (Vec3{3, 2, 3})) << "world position kept by default";
    EXPECT_EQ(a->Find("c/b"), b);
}

TEST_F(SceneTest, DestroyDuringUpdateTakesEffectAtEndOfFrame) {
    class Destroyer : public Probe {
    protected:
        // Destroys its own object while the frame is still updating components, so the object must
        // not vanish under the running call.
        void Update() override { Destroy(gameObject()); }
    };
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Destroyer>();
    GameObject* other = GameObject::Create("b");
    AddProbe(other, "b");
    loop.RunFrame(1 / 60.0);
    loop.RunFrame(1 / 60.0);
    EXPECT_EQ(scene.Root()->childCount(), 1u);
    EXPECT_EQ(scene.Root()->GetChild(0), other);
}

TEST_F(SceneTest, DelayedDestroyFollowsGameTime) {
    GameObject* go = GameObject::Create("a");
    Handle<GameObject> h = go;
    // Half a second is 30 frames: after 20 (0.33 s) the object is still there, after 40 (0.67 s)
    // it is gone.
    Destroy(go, 0.5f);
    for (int i = 0; i < 20; ++i) loop.RunFrame(1 / 60.0);
    EXPECT_TRUE(h);
    for (int i = 0; i < 20; ++i) loop.RunFrame(1 / 60.0);
    EXPECT_FALSE(h);
}

TEST_F(SceneTest, FindComponentSkipsInactiveObjects) {
    GameObject* hidden = GameObject::Create("hidden");
    AddProbe(hidden, "h");
    hidden->SetActive(false);
    GameObject* shown = GameObject::Create("shown");
    Probe* p = AddProbe(shown, "s");
    // The hidden probe was created first, so a search that ignored activity could return it
    // instead.
    EXPECT_EQ(scene.FindComponent<Probe>(), p);
}

}  // namespace
}  // namespace ulvo
