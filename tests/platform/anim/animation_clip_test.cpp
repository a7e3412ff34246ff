// Animation clips: reading and rejecting clip JSON, evaluating tracks, and clip definition files.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/anim/animation_clip_library.h"
#include "platform/anim/animator.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

// Checks how JSON becomes an AnimationClip, both through FromJson and through
// AnimationClipLibrary, which reads definition files from the installed ResourceStore. FromJson
// answers bad input with null and a reason in the caller's list, while the library answers with
// null and a log line. The file test swaps in its own store and log sink, empties the clip cache,
// and follows a loaded clip into an animator state before undoing all of this.
TEST(AnimationClipTest, MalformedClipsAreRejectedWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each clip breaks one rule, and its reason is only a fragment of the expected message, so the
    // rest of the wording may change.
    const Case cases[] = {
        {R"([1, 2])", "must be a JSON object"},
        {R"({"tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "unknown track property"},
        {R"({"tracks": [{"property": "scale", "keys": []}]})", "non-empty"},
        {R"({"tracks": [{"property": "scale", "keys": [[0]]}]})", "a key must be"},
        {R"({"tracks": [{"component": "Image", "keys": [[0, 1]]}]})", "\"field\""},
        {R"({"tracks": [{"property": "scale", "interpolation": "bouncy", "keys": [[0, 1]]}]})", "interpolation"},
        {R"({"length": -1})", "negative length"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::parse(c.json), "Bad", errors), nullptr) << c.json;
        // Exactly one error is expected, and the assert also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
    std::vector<std::string> errors;
    // The later key is listed first, and both name and length are left out, so the name comes from
    // the argument and the length, 0.75, from the latest key.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({"tracks": [
        {"property": "scaleX", "keys": [[0.75, 2], [0.25, 1]]}]})"),
                                        "Fallback", errors);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Fallback");
    EXPECT_FLOAT_EQ(clip->length, 0.75f) << "without a length the clip lasts until its last key";
    size_t cursor = 0;
    // Time 0.5 lies halfway between the sorted keys at 0.25 and 0.75, so the value is halfway from
    // 1 to 2.
    EXPECT_FLOAT_EQ(clip->tracks[0].Evaluate(0.5f, cursor), 1.5f) << "keys are put in time order";
}

TEST(AnimationClipTest, ClipsLoadFromDefinitionFilesOnce) {
    // The process id keeps test runs at the same time out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("ulvo-clips-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Animations" / "Hero");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // store reads it.
    std::ofstream(root / "Animations" / "Hero" / "Attack.json") << R"({"length": 0.8, "tracks": []})";
    std::ofstream(root / "Animations" / "Hero" / "Broken.json") << R"({"length": )";
    ResourceStore store{root};
    ResourceStore::Install(&store);
    AnimationClipLibrary::Clear();
    std::vector<std::string> log;
    auto previous = PlatformLog::SetSink([&](LogSeverity, std::string_view line) { log.emplace_back(line); });

    AnimationClipRef attack = AnimationClipLibrary::Load("Animations/Hero/Attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->name, "Attack") << "named after its file";
    EXPECT_FLOAT_EQ(attack->length, 0.8f);
    EXPECT_EQ(AnimationClipLibrary::Load("Animations/Hero/Attack"), attack) << "read once, then shared";
    EXPECT_EQ(AnimationClipLibrary::Load("Animations/Hero/Broken"), nullptr);
    EXPECT_EQ(AnimationClipLibrary::Load("Animations/Hero/Missing"), nullptr);
    // One line each for the broken and the missing file; the two good loads log nothing.
    EXPECT_EQ(log.size(), 2u);

    // A template's state may name the file; the state then takes the clip's name.
    std::vector<std::string> errors;
    auto tpl = ObjectTemplate::FromJson(
        nlohmann::json::parse(R"({"components": [{"type": "Animator", "states": ["Animations/Hero/Attack"]}]})"),
        "Hero", nullptr, errors);
    ASSERT_NE(tpl, nullptr);
    const Animator* animator = tpl->prototype().GetComponent<Animator>();
    ASSERT_EQ(animator->states.size(), 1u);
    EXPECT_EQ(animator->states[0].name, "Attack");
    EXPECT_FLOAT_EQ(animator->GetClipLength("Attack"), 0.8f);

    // The sink writes to the local log and the store is a local too, so both must be uninstalled
    // before the function returns.
    PlatformLog::SetSink(previous);
    AnimationClipLibrary::Clear();
    ResourceStore::Install(nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace ulvo
