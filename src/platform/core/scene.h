// The live scene: a tree of objects, the components whose hooks run, and their staged tasks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/task/task_scheduler.h"

namespace ulvo {

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    // The scene the program plays; GameObject::Create and the manager accessors use it.
    static Scene* Active();
    static void SetActive(Scene* scene);

    // Hidden node whose children are the scene's top-level objects.
    GameObject* Root() const { return root_.get(); }
    TaskScheduler& Tasks() { return tasks_; }

    // First component of type T on an active object, in hierarchy order.
    template <typename T>
    T* FindComponent() const {
        return root_->GetComponentInChildren<T>(false);
    }

    // Frame phases, in the order the frame loop calls them (docs/architecture.md).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Applies the frame's destroys and compacts the update list; the one point where objects leave.
    void EndOfFrame(double gameTime);

private:
    friend class GameObject;
    friend class Component;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);

    struct Entry {
        int order;
        uint32_t generation;
        Component* component;
    };
    struct DelayedDestroy {
        double due;
        Handle<GameObject> object;
    };

    static bool IsCurrent(const Entry& entry);
    static void CallOnDestroy(GameObject* object);
    // Brings every component of the subtree in line with its object's activity.
    void RefreshActivity(GameObject* object);
    void GoLive(Component* c);
    void GoDormant(Component* c);
    void MergePending();
    template <typename Hook>
    void RunHook(Hook hook);
    void MarkDestroyed(GameObject* object);
    void RefreshActivityForDestroy(GameObject* object);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);

    std::unique_ptr<GameObject> root_;
    TaskScheduler tasks_;
    std::vector<Entry> live_;
    std::vector<Entry> pendingLive_;
    std::vector<Handle<Component>> pendingStart_;
    std::vector<GameObject*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<DelayedDestroy> delayedDestroys_;
    bool liveListDirty_ = false;
};

}  // namespace ulvo
