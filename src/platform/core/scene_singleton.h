// The accessor pattern of the scene's managers: the stored instance, or the one found in the scene.
#pragma once

#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace ulvo {

// Derive as `class GameManager : public Component, public SceneSingleton<GameManager>`.
// Instance() returns the stored instance; while none is stored (or it was destroyed) it finds the
// one component of type T on an active object of the active scene and stores it. Null when none.
template <typename T>
class SceneSingleton {
public:
    static T* Instance() {
        if (T* stored = stored_.Get()) return stored;
        Scene* scene = Scene::Active();
        stored_ = scene ? scene->FindComponent<T>() : nullptr;
        return stored_.Get();
    }

protected:
    // For managers that register themselves when they wake up.
    static void Store(T* instance) { stored_ = instance; }

private:
    static inline Handle<T> stored_;
};

}  // namespace ulvo
