/*
 * Maintains a tree in which a parent owns its children through unique_ptr, so moving an object
 * means taking that pointer out of one list and putting it in another. Attaching also hands the
 * new parent's scene down the moved subtree and asks the scene to refresh activity. Clones are
 * built outside any scene, have their references remapped, and are attached last. Destruction
 * inside a scene goes through that scene's queue, while detached objects and components are
 * deleted at once.
 */
#include "platform/core/game_object.h"

#include <algorithm>

#include "platform/core/component_type.h"
#include "platform/core/scene.h"
#include "platform/core/soft_assert.h"

namespace ulvo {
namespace {

std::unique_ptr<GameObject> CloneTree(const GameObject& source, RemapTable& table,
                                      std::vector<Component*>& withReferences);

}  // namespace

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string objectName, GameObject* parent) {
    if (!parent) {
        Scene* scene = Scene::Active();
        if (!ULVO_ASSERT(scene, "no active scene to create an object in")) return nullptr;
        parent = scene->Root();
    }
    auto object = std::make_unique<GameObject>(std::move(objectName));
    // Taken before the move below, which leaves object empty.
    GameObject* raw = object.get();
    raw->AttachTo(parent, std::move(object), parent->children_.size());
    return raw;
}

int GameObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    // The first child, an object without a parent and one not found in the list all give 0, so 0
    // alone doesn't prove that there is a parent.
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    const int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0. SetAsLastSibling
    // relies on the clamp: it passes the sibling count, one past the end.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    // Erasing first makes the index mean the final position. Moving A to 2 in [A, B, C, D] leaves
    // [B, C, D], and inserting at 2 gives [B, C, A, D].
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!newParent) {
        // An object that already belongs to a scene goes to the top of that one, even if another
        // scene is active.
        Scene* scene = scene_ ? scene_ : Scene::Active();
        if (!scene) return;
        newParent = scene->Root();
    }
    // Asking for the current parent changes nothing, so the sibling position is kept too.
    if (newParent == parent_ || newParent == this) return;
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Read while the old parent is still linked, since the position has to be the one from before
    // the move.
    const Vec3 world = transform.position();
    // From here until AttachTo, self is the sole owner of this object, so it must not be dropped
    // on the way.
    std::unique_ptr<GameObject> self = DetachFromParent();
    if (!self) return;
    AttachTo(newParent, std::move(self), newParent->children_.size());
    if (worldPositionStays) transform.SetPosition(world);
}

// Hands ownership to the caller; discarding the result deletes this object and its subtree. scene_
// keeps its value, which lets AttachTo skip the recursive walk when the object stays in the same
// scene.
std::unique_ptr<GameObject> GameObject::DetachFromParent() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void GameObject::AttachTo(GameObject* newParent, std::unique_ptr<GameObject> self, size_t index) {
    parent_ = newParent;
    auto& siblings = newParent->children_;
    // An index beyond the end appends.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), std::move(self));
    // The scene is set before the refresh, which goes through scene_. The refresh runs even when
    // the scene is unchanged, because the new ancestors may differ in activity from the old ones.
    if (scene_ != newParent->scene_) SetSceneRecursive(newParent->scene_);
    if (scene_) scene_->RefreshActivity(this);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        // Without a slash the count is npos, so the part is the whole remaining path.
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "Body//Head" and "/Body/Head/" find the same node as
        // "Body/Head". A ".." has no special meaning and is looked up as a name.
        if (part.empty() || part == ".") continue;
        const GameObject* next = nullptr;
        for (const auto& child : node->children_)
            if (child->name == part) {
                // Among siblings with equal names the first in order wins.
                next = child.get();
                break;
            }
        node = next;
    }
    return const_cast<GameObject*>(node);
}

std::string GameObject::Path() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* n = this; n; n = n->parent_) {
        // The scene's root is left out, so Level/Body under it gives "Level/Body" and the root
        // itself gives an empty path.
        if (n->scene_ && n == n->scene_->Root()) break;
        chain.push_back(n);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += (*it)->name;
    }
    return path;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Outside a scene only the flag is recorded; AttachTo asks for the refresh once the tree joins
    // one.
    if (scene_) scene_->RefreshActivity(this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // In a detached or inactive object the component is only stored, which is what lets clones and
    // prototypes be built without running Awake.
    if (scene_ && activeInHierarchy_) {
        if (!raw->awoken_) {
            // Set before the call, so that code reached from Awake already sees the component as
            // awoken.
            raw->awoken_ = true;
            raw->Awake();
        }
        // Checked again because Awake may have deactivated this object or destroyed the component.
        if (activeInHierarchy_ && !raw->destroyed_) scene_->GoLive(raw);
    }
    return raw;
}

std::unique_ptr<GameObject> GameObject::CloneDetached() const {
    RemapTable table;
    table.copies.reserve(64);
    std::vector<Component*> withReferences;
    std::unique_ptr<GameObject> copy = CloneTree(*this, table, withReferences);
    // References are remapped only after the whole tree is copied, since a component may refer to
    // a node that comes later in the walk. The collected pointers stay valid because the
    // components live on the heap, owned by the copy.
    for (Component* c : withReferences)
        for (const FieldInfo& field : c->Type().fields)
            if (field.remap) field.remap(*c, table);
    return copy;
}

GameObject* GameObject::CloneUnder(GameObject* parent) const {
    if (!parent) {
        Scene* scene = Scene::Active();
        if (!ULVO_ASSERT(scene, "no active scene to clone into")) return nullptr;
        parent = scene->Root();
    }
    std::unique_ptr<GameObject> copy = CloneDetached();
    GameObject* raw = copy.get();
    // Attached only once the copy is complete, so whatever the scene runs on joining sees
    // references that are already remapped.
    raw->AttachTo(parent, std::move(copy), parent->children_.size());
    return raw;
}

namespace {

// Copies one node and recurses into its children, recording each copy in table under the source's
// id key. Components whose type has references are collected for the caller, which must do the
// remapping afterwards.
std::unique_ptr<GameObject> CloneTree(const GameObject& source, RemapTable& table,
                                      std::vector<Component*>& withReferences) {
    auto copy = std::make_unique<GameObject>(source.name);
    copy->tag = source.tag;
    copy->layer = source.layer;
    copy->transform.SetLocalPosition(source.transform.localPosition());
    copy->transform.SetLocalScale(source.transform.localScale());
    copy->transform.SetLocalRotation(source.transform.localRotation());
    if (!source.activeSelf()) copy->SetActive(false);
    table.copies[source.Id().Key()] = copy.get();
    for (const auto& component : source.components()) {
        // Components and children already marked for destruction are left out of the copy and get
        // no table entry.
        if (!component->IsAlive()) continue;
        std::unique_ptr<Component> c = component->Type().clone(*component);
        table.copies[component->Id().Key()] = c.get();
        if (c->Type().hasReferences) withReferences.push_back(c.get());
        copy->AddComponent(std::move(c));
    }
    for (size_t i = 0; i < source.childCount(); ++i) {
        const GameObject* child = source.GetChild(i);
        if (child->IsDestroyed()) continue;
        std::unique_ptr<GameObject> childCopy = CloneTree(*child, table, withReferences);
        GameObject* raw = childCopy.get();
        raw->AttachDetached(copy.get(), std::move(childCopy));
    }
    return copy;
}

}  // namespace

// Unlike AttachTo, sets no scene and refreshes nothing. Both happen when the root of the finished
// tree is attached, because SetSceneRecursive reaches all descendants.
void GameObject::AttachDetached(GameObject* parent, std::unique_ptr<GameObject> self) {
    parent_ = parent;
    parent->children_.push_back(std::move(self));
}

void Destroy(GameObject* object, float delaySeconds) {
    if (!object || object->destroyed_) return;
    Scene* scene = object->scene_;
    if (!scene) {
        // Outside the scene (template prototypes): nothing runs, so it can go at once.
        if (object->parent_) object->DetachFromParent();
        return;
    }
    if (object == scene->Root()) return;
    if (delaySeconds > 0) {
        // Stored as an absolute time: at game time 12 a delay of 3 falls due at 15. The object
        // isn't marked as destroyed here, so it stays usable until then.
        scene->delayedDestroys_.push_back({scene->Tasks().GameTime() + delaySeconds, object});
        return;
    }
    scene->QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    GameObject* owner = component->owner_;
    if (!owner || !owner->scene_) {
        // Deletes the component immediately, so the caller's pointer dangles afterwards; inside a
        // scene it is queued instead.
        if (owner) std::erase_if(owner->components_, [component](const auto& c) { return c.get() == component; });
        return;
    }
    owner->scene_->QueueDestroy(component);
}

}  // namespace ulvo
