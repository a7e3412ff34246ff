/*
 * Runs component hooks from the activity of the object tree and puts off freeing destroyed objects
 * until EndOfFrame. RefreshActivity passes each component to GoLive or GoDormant, which only queue
 * or invalidate entries; MergePending applies those changes to the update list before a phase
 * walks it. Destroying an object marks its subtree and ends its hooks and tasks at once, but the
 * memory stays until OnDestroy has run. This lets hooks enable, disable or destroy objects while a
 * walk is in progress.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>

namespace ulvo {
namespace {

Scene* g_active = nullptr;

}  // namespace

Scene::Scene() : root_(std::make_unique<GameObject>("[scene]")) {
    // The root has no parent, so RefreshActivity could never activate it; its scene and activity
    // are set by hand.
    root_->scene_ = this;
    root_->activeInHierarchy_ = true;
    if (!g_active) g_active = this;
}

Scene::~Scene() {
    // QueueDestroy leaves each child in the root's list, so the index walk skips none. EndOfFrame
    // then runs the OnDestroy hooks while the scene's members still exist.
    for (size_t i = 0; i < root_->childCount(); ++i) QueueDestroy(root_->GetChild(i));
    EndOfFrame(tasks_.GameTime());
    if (g_active == this) g_active = nullptr;
}

Scene* Scene::Active() { return g_active; }
void Scene::SetActive(Scene* scene) { g_active = scene; }

void Scene::RefreshActivity(GameObject* object) {
    const GameObject* parent = object->parent_;
    const bool should =
        object->scene_ == this && !object->destroyed_ && object->activeSelf_ && parent && parent->activeInHierarchy_;
    // An unchanged state ends the descent here, since the children depend on this object only
    // through its activity.
    if (should == object->activeInHierarchy_) return;
    object->activeInHierarchy_ = should;
    // Hooks may add components or children; walk by index and re-check the state as we go.
    for (size_t i = 0; i < object->components_.size(); ++i) {
        Component* c = object->components_[i].get();
        if (should) {
            // An Awake or OnEnable hook may have deactivated this object again; the nested call
            // has then already made its components dormant.
            if (!object->activeInHierarchy_) break;
            if (!c->awoken_ && !c->destroyed_) {
                c->awoken_ = true;
                c->Awake();
            }
            if (object->activeInHierarchy_) GoLive(c);
        } else {
            GoDormant(c);
            c->StopAllTasks();
        }
    }
    for (size_t i = 0; i < object->children_.size(); ++i) RefreshActivity(object->children_[i].get());
}

void Scene::GoLive(Component* c) {
    if (!c->enabled_ || c->live_ || c->destroyed_) return;
    // Set before OnEnable, so a nested GoLive for the same component returns at once.
    c->live_ = true;
    pendingLive_.push_back({c->UpdateOrder(), c->listGeneration_, c});
    if (!c->started_) pendingStart_.push_back(c);
    c->OnEnable();
}

void Scene::GoDormant(Component* c) {
    if (!c->live_) return;
    c->live_ = false;
    // Invalidates the entry already listed. A component enabled at generation 0, disabled and
    // enabled again has entries 0 and 1; only entry 1 passes IsCurrent, so it is not updated
    // twice.
    ++c->listGeneration_;
    liveListDirty_ = true;
    c->OnDisable();
}

void Scene::MergePending() {
    if (liveListDirty_) {
        std::erase_if(live_, [](const Entry& e) { return !IsCurrent(e); });
        liveListDirty_ = false;
    }
    if (pendingLive_.empty()) return;
    for (const Entry& e : pendingLive_)
        if (IsCurrent(e)) live_.push_back(e);
    pendingLive_.clear();
    auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    // The stable sort keeps components of equal order in the sequence in which they went live.
    if (!std::is_sorted(live_.begin(), live_.end(), byOrder)) std::stable_sort(live_.begin(), live_.end(), byOrder);
}

template <typename Hook>
void Scene::RunHook(Hook hook) {
    MergePending();
    // Components that go live during the walk wait for the next phase; so do those not started.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry e = live_[i];
        if (IsCurrent(e) && e.component->started_) (e.component->*hook)();
    }
}

void Scene::RunStarts() {
    MergePending();
    while (!pendingStart_.empty()) {
        std::vector<Handle<Component>> starting;
        // Swapping gives Start hooks an empty list to add to; the outer loop repeats until no
        // Start brings in another component.
        starting.swap(pendingStart_);
        for (const Handle<Component>& h : starting) {
            Component* c = h.Get();
            // A component disabled before its turn is dropped here; GoLive queues it again when it
            // is next enabled, because started_ is still false.
            if (c && c->live_ && !c->started_) {
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Scene::RunFixedUpdate() { RunHook(&Component::FixedUpdate); }
void Scene::RunUpdate() { RunHook(&Component::Update); }
void Scene::RunLateUpdate() { RunHook(&Component::LateUpdate); }

void Scene::MarkDestroyed(GameObject* object) {
    object->destroyed_ = true;
    object->InvalidateHandles();
    for (auto& c : object->components_) {
        c->destroyed_ = true;
        c->InvalidateHandles();
    }
    for (auto& child : object->children_) MarkDestroyed(child.get());
}

void Scene::QueueDestroy(GameObject* object) {
    if (object->destroyed_) return;
    // Hooks and tasks end now; the memory goes at the end of the frame.
    const bool wasActive = object->activeInHierarchy_;
    // Marking comes before the OnDisable hooks, so handles to the subtree are already invalid when
    // they run, and destroying part of it again as an object returns early.
    MarkDestroyed(object);
    if (wasActive) RefreshActivityForDestroy(object);
    pendingDestroyObjects_.push_back(object);
}

void Scene::RefreshActivityForDestroy(GameObject* object) {
    object->activeInHierarchy_ = false;
    for (auto& c : object->components_) {
        GoDormant(c.get());
        c->StopAllTasks();
    }
    for (auto& child : object->children_)
        if (child->activeInHierarchy_) RefreshActivityForDestroy(child.get());
}

void Scene::QueueDestroy(Component* component) {
    component->destroyed_ = true;
    component->InvalidateHandles();
    GoDormant(component);
    component->StopAllTasks();
    pendingDestroyComponents_.push_back(component);
}

namespace {

bool HasDestroyedAncestor(const GameObject* object) {
    for (const GameObject* p = object->parent(); p; p = p->parent())
        if (p->IsDestroyed()) return true;
    return false;
}

}  // namespace

void Scene::EndOfFrame(double gameTime) {
    for (size_t i = 0; i < delayedDestroys_.size();) {
        if (delayedDestroys_[i].due <= gameTime) {
            // The handle is null when the object was destroyed before its delay ran out. Indexing
            // stays valid if a hook run by QueueDestroy adds another delayed destroy.
            if (GameObject* o = delayedDestroys_[i].object.Get()) QueueDestroy(o);
            delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy hooks may destroy more; repeat until the frame is settled.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        // List entries hold raw pointers, and IsCurrent reads through them, so stale entries must
        // go before this round frees any component.
        liveListDirty_ = true;
        MergePending();
        std::vector<GameObject*> objects;
        objects.swap(pendingDestroyObjects_);
        std::vector<Component*> components;
        components.swap(pendingDestroyComponents_);
        for (Component* c : components) {
            if (c->owner_->destroyed_) continue;  // goes with its object
            if (c->awoken_) c->OnDestroy();
            std::erase_if(c->owner_->components_, [c](const auto& owned) { return owned.get() == c; });
        }
        for (GameObject* o : objects) {
            if (HasDestroyedAncestor(o)) continue;  // goes with its ancestor
            CallOnDestroy(o);
        }
        // A second pass, so that the OnDestroy hooks of all objects in this round run before the
        // first of them is freed.
        for (GameObject* o : objects)
            if (!HasDestroyedAncestor(o)) o->DetachFromParent();  // frees the subtree
    }
}

bool Scene::IsCurrent(const Entry& entry) {
    return entry.component->live_ && entry.generation == entry.component->listGeneration_;
}

void Scene::CallOnDestroy(GameObject* object) {
    for (auto& c : object->components_)
        if (c->awoken_) c->OnDestroy();
    for (auto& child : object->children_) CallOnDestroy(child.get());
}

}  // namespace ulvo
