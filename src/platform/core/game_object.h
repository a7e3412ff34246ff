// A node of the scene: name, tag, layer, active flag, placement, children and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace ulvo {

class Scene;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    // Creates an object under parent, or at the top of the active scene when parent is null; with
    // neither, nothing is created (null) and the fault is reported (ULVO_ASSERT).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    std::string name;
    std::string tag;
    int layer = 0;
    Transform transform{this};

    // Hierarchy. Children are owned by their parent; sibling order is the children's order.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Moves this object under newParent (the active scene's top when null). With worldPositionStays
    // the world position is kept, otherwise the local placement.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Descendant by '/'-separated path of names ("Body/Head"); "" or "." is this object.
    GameObject* Find(std::string_view path) const;
    // '/'-separated names from the top of the scene (or of a template) down to this object.
    std::string Path() const;

    // Activity.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    Scene* scene() const { return scene_; }
    bool IsDestroyed() const { return destroyed_; }

    // Components.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_)
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_ && scene_) return;
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
    }

    // A deep copy of this tree (components included) under parent, named as this object.
    // References between nodes of the tree are re-pointed into the copy.
    GameObject* CloneUnder(GameObject* parent) const;
    // The same copy, owned by the caller and outside any scene (template prototypes).
    std::unique_ptr<GameObject> CloneDetached() const;
    // Appends self (this object) as the last child of parent while building a detached tree;
    // no lifecycle runs until the tree joins a scene.
    void AttachDetached(GameObject* parent, std::unique_ptr<GameObject> self);

private:
    friend class Scene;
    friend class Component;
    friend void Destroy(GameObject*, float);
    friend void Destroy(Component*);

    std::unique_ptr<GameObject> DetachFromParent();
    void AttachTo(GameObject* newParent, std::unique_ptr<GameObject> self, size_t index);
    void SetSceneRecursive(Scene* scene);

    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
};

// Removes the object and its subtree at the end of the frame; handles read as empty at once.
// With a delay, the removal happens that many game seconds later.
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);

}  // namespace ulvo
