// Staged loading by path: one fixed step, naming, activity after the callback, missing paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/frame_loop.h"
#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"
#include "util/pre_loader.h"

namespace ulvo {
namespace {

// Runs loads by path against a temporary resource folder and steps the frame loop by hand until
// their callbacks fire. The fixture writes one template, installs the store, library and scene
// that the loads work with, and adds this component to a host object so that tasks can be started
// on it. Each test starts a task, advances some frames and then checks what the callback captured.
class Loader : public Component {
    ULVO_COMPONENT(Loader)
};
ULVO_REGISTER_COMPONENT(Loader)

class PreLoaderTest : public ::testing::Test {
protected:
    // The scene must be active before the host is created, since the host lands in it. The sink
    // goes in last, so `lines` holds only what the test itself causes.
    void SetUp() override {
        std::filesystem::create_directories(root / "Prefabs");
        std::ofstream(root / "Prefabs" / "Box.tpl.json") << R"({"children": [{"name": "Lid"}]})";
        ResourceStore::Install(&store);
        TemplateLibrary::Install(&library);
        Scene::SetActive(&scene);
        host = GameObject::Create("host")->AddComponent<Loader>();
        previous = PlatformLog::SetSink([this](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    }
    // Undoes SetUp in reverse order. The installed pointers refer to fixture members, so they are
    // cleared before those members are destroyed.
    void TearDown() override {
        PlatformLog::SetSink(previous);
        Scene::SetActive(nullptr);
        TemplateLibrary::Install(nullptr);
        ResourceStore::Install(nullptr);
        std::filesystem::remove_all(root);
    }
    // Three frames advance 0.05 s, which the tests count on to cover the one fixed step a load
    // waits.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(1 / 60.0);
    }

    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ulvo-preloader-" + std::to_string(::getpid()));
    // Declaration order matters: the store needs `root`, the library needs the store, and the loop
    // needs the scene.
    ResourceStore store{root};
    TemplateLibrary library{store};
    Scene scene;
    FrameLoop loop{scene};
    Loader* host = nullptr;
    std::vector<std::string> lines;
    PlatformLog::Sink previous;
};

TEST_F(PreLoaderTest, InstanceUnderParentNamedAsTemplateDeactivatedAfterCallback) {
    GameObject* parent = GameObject::Create("canvas");
    bool activeInCallback = false;
    GameObject* got = nullptr;
    host->StartTask(PreLoader::Load(
        "Prefabs/Box",
        [&](GameObject* go) {
            got = go;
            activeInCallback = go->activeSelf();
        },
        parent, false));
    EXPECT_EQ(got, nullptr) << "the callback waits one fixed step";
    Frames(3);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name, "Box");
    EXPECT_EQ(got->parent(), parent);
    // "Lid" exists only in the template's child list, so finding it shows that children are built
    // too.
    EXPECT_NE(got->Find("Lid"), nullptr);
    EXPECT_TRUE(activeInCallback);
    EXPECT_FALSE(got->activeSelf());
}

TEST_F(PreLoaderTest, MissingPathWarnsAndHandsOverNothingOnce) {
    int calls = 0;
    // A non-null marker that is never dereferenced; a null afterwards proves the callback was
    // handed null rather than not called.
    GameObject* got = reinterpret_cast<GameObject*>(1);
    host->StartTask(PreLoader::Load(
        "Prefabs/Nope",
        [&](GameObject* go) {
            ++calls;
            got = go;
        },
        true));
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{"[L >> WARNING]: This Path: Prefabs/Nope may not be found, therefore return null"}));
}

TEST_F(PreLoaderTest, RawHandsOverTheTemplateWithoutInstantiating) {
    TemplateRef got;
    host->StartTask(PreLoader::LoadRaw("Prefabs/Box", [&](TemplateRef t) { got = std::move(t); }));
    Frames(3);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->name(), "Box");
    // An instance would have been a second child of the scene root.
    EXPECT_EQ(scene.Root()->childCount(), 1u) << "only the host";
}

TEST_F(PreLoaderTest, LoadAudioHandsOverTheClipAfterOneStepOrNothingForAMissingOrWrongKind) {
    std::filesystem::create_directories(root / "Audios");
    // Four bytes are enough here, because the test checks that the file is found and not what it
    // sounds like.
    std::ofstream(root / "Audios" / "Beep.wav") << "RIFF";
    struct Case {
        const char* path;
        bool found;
    };
    // The last path does exist, but as a template, so asking for audio there must end like a
    // missing path.
    for (const Case& c : {Case{"Audios/Beep", true}, Case{"Audios/Nope", false}, Case{"Prefabs/Box", false}}) {
        lines.clear();
        int calls = 0;
        AudioClip got;
        host->StartTask(PreLoader::LoadAudio(c.path, [&](AudioClip clip) {
            ++calls;
            got = std::move(clip);
        }));
        EXPECT_EQ(calls, 0) << c.path << ": the callback waits one fixed step";
        Frames(3);
        EXPECT_EQ(calls, 1) << c.path;
        EXPECT_EQ(static_cast<bool>(got), c.found) << c.path;
        if (c.found) {
            EXPECT_EQ(got.path, c.path);
            // The message is evaluated only on failure, so front() is not called on an empty
            // vector.
            EXPECT_TRUE(lines.empty()) << lines.front();
        } else {
            ASSERT_EQ(lines.size(), 1u) << c.path;
            EXPECT_NE(lines[0].find(std::string("This Path: ") + c.path + " may not be found"), std::string::npos)
                << lines[0];
        }
    }
}

}  // namespace
}  // namespace ulvo
