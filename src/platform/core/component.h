// Base of every behaviour attached to a scene object, with the engine's lifecycle hooks.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/task/task.h"

namespace ulvo {

class GameObject;
class Transform;
class ComponentType;

// Lifecycle, as the frame loop drives it (docs/architecture.md):
//   Awake      once, when the object is first active in a live scene
//   OnEnable   every time the component becomes active and enabled
//   Start      once, before the component's first Update
//   FixedUpdate / Update / LateUpdate   while active and enabled
//   OnDisable  when it stops being active and enabled
//   OnDestroy  once, when a destroyed component leaves the scene (only if it was awoken)
// Switching the object off ends the component's staged tasks; switching only the component off does not.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // True while the hooks run: enabled, on an object active in a live scene.
    bool isActiveAndEnabled() const { return live_; }

    // Reflection record of the concrete type (registered with ULVO_COMPONENT).
    virtual const ComponentType& Type() const = 0;

    // Update order: lower runs first; equal orders run in the order the components went live.
    virtual int UpdateOrder() const { return 0; }

    // Starts a staged task hosted by this component: it runs at once until its first wait.
    TaskHandle StartTask(Task task);
    // Ends every task this component hosts.
    void StopAllTasks();
    size_t RunningTaskCount() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend void Destroy(Component*);

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    uint32_t listGeneration_ = 0;
    std::vector<std::shared_ptr<TaskState>> tasks_;
};

}  // namespace ulvo
