// Staged loading of one asset by path: load, let one fixed step pass, hand the result over.
#pragma once

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/task/task.h"

namespace ulvo {

// Every operation is a task the caller waits for (the callback has run when it ends). A missing
// path logs a warning and hands over nothing, so the caller's sequence goes on. Nothing is cached:
// loading a path twice instantiates twice.
class PreLoader {
public:
    using ObjectCallback = std::function<void(GameObject*)>;

    // A new instance at the top of the scene.
    static Task Load(std::string path, ObjectCallback act);
    // A new instance under parent, keeping its local placement.
    static Task Load(std::string path, ObjectCallback act, GameObject* parent);
    // A new instance, set active or inactive after the callback.
    static Task Load(std::string path, ObjectCallback act, bool active);
    // Under parent, its name stripped of "(Clone)", set active or inactive after the callback.
    static Task Load(std::string path, ObjectCallback act, GameObject* parent, bool active);
    // The template itself, not instantiated.
    static Task LoadRaw(std::string path, std::function<void(TemplateRef)> act);
    // An audio clip; an empty clip when the path holds no audio.
    static Task LoadAudio(std::string path, std::function<void(AudioClip)> act);

    // The component of type T on obj, or nullptr (no wait).
    template <typename T>
    static T* Get(GameObject* obj) {
        return obj ? obj->GetComponent<T>() : nullptr;
    }

    // The warning logged for a path that does not resolve.
    static void WarnMissing(const std::string& path);

private:
    static Task LoadInstance(std::string path, ObjectCallback act, Handle<GameObject> parent, bool hasParent,
                             int active, bool stripClone);
};

}  // namespace ulvo
