/*
 * Looks an asset up by path, waits for one fixed update, then passes the result to a callback. The
 * four Load overloads differ only in the arguments they give LoadInstance, which does the
 * instantiating. LoadRaw and LoadAudio follow the same order without creating an object. A failed
 * lookup still calls the callback, with a null or empty result, so callbacks must check for it.
 */
#include "util/pre_loader.h"

#include "platform/audio/audio_output.h"
#include "platform/core/scene.h"
#include "platform/store/resource_store.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

// Third state beside 0 (inactive) and 1 (active): the instance stays as the template and callback
// left it.
constexpr int kKeepActivity = -1;

TemplateRef LoadTemplate(const std::string& path) {
    TemplateLibrary* library = TemplateLibrary::Installed();
    return library ? library->Load(path) : nullptr;
}

// Each search restarts at the beginning, so repeated suffixes all go: "Orc(Clone)(Clone)" becomes
// "Orc".
void StripClone(std::string& name) {
    static const std::string suffix = "(Clone)";
    for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) name.erase(at, suffix.size());
}

}  // namespace

void PreLoader::WarnMissing(const std::string& path) {
    LLogger::W("This Path: " + path + " may not be found, therefore return null");
}

Task PreLoader::Load(std::string path, ObjectCallback act) {
    return LoadInstance(std::move(path), std::move(act), {}, false, kKeepActivity, false);
}

Task PreLoader::Load(std::string path, ObjectCallback act, GameObject* parent) {
    return LoadInstance(std::move(path), std::move(act), parent, true, kKeepActivity, false);
}

Task PreLoader::Load(std::string path, ObjectCallback act, bool active) {
    return LoadInstance(std::move(path), std::move(act), {}, false, active ? 1 : 0, false);
}

Task PreLoader::Load(std::string path, ObjectCallback act, GameObject* parent, bool active) {
    return LoadInstance(std::move(path), std::move(act), parent, true, active ? 1 : 0, true);
}

// Path and callback are taken by value because they are used after the wait, when the caller's own
// may be gone.
Task PreLoader::LoadInstance(std::string path, ObjectCallback act, Handle<GameObject> parent, bool hasParent,
                             int active, bool stripClone) {
    TemplateRef found = LoadTemplate(path);
    co_await WaitForFixedUpdate();
    if (!found) {
        WarnMissing(path);
        if (act) act(nullptr);
        co_return;
    }
    // Read only after the wait, so a parent destroyed meanwhile yields null, not a dangling
    // pointer.
    GameObject* under = hasParent ? parent.Get() : nullptr;
    GameObject* instance = found->Instantiate(under);
    if (stripClone) StripClone(instance->name);
    // The callback may destroy the instance; the handle is tested before SetActive for that
    // reason.
    Handle<GameObject> kept = instance;
    if (act) act(instance);
    if (active != kKeepActivity && kept) kept->SetActive(active == 1);
}

Task PreLoader::LoadRaw(std::string path, std::function<void(TemplateRef)> act) {
    TemplateRef found = LoadTemplate(path);
    co_await WaitForFixedUpdate();
    if (!found) WarnMissing(path);
    if (act) act(found);
}

Task PreLoader::LoadAudio(std::string path, std::function<void(AudioClip)> act) {
    const ResourceStore* store = ResourceStore::Installed();
    // Without a store, or with a path of another asset kind, the audio output is never asked to
    // load.
    const bool present = store && store->Find(path, AssetKind::Audio).has_value();
    AudioClip clip = present ? AudioOutput::Current().Load(path) : AudioClip{};
    co_await WaitForFixedUpdate();
    if (!clip) WarnMissing(path);
    if (act) act(std::move(clip));
}

}  // namespace ulvo
