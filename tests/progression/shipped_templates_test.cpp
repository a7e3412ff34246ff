// The shipped scene templates: every one loads, plays its animations cleanly and follows the naming
// rules the game builds names from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "battle/enemy.h"
#include "battle/hero_actor.h"
#include "battle/ulvo_actor.h"
#include "model/hero_rarity.h"
#include "platform/anim/animator.h"
#include "platform/anim/skeleton_animation.h"
#include "platform/core/frame_loop.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "platform/store/resource_store.h"
#include "progression/resource_manager.h"

namespace ulvo {
namespace {

// Runs the shipped scene templates in a bare scene to find broken animation tracks, missing parts
// and names that break the game's rules. The fixture installs its own log sink, resource store,
// template library and scene as the shared ones, then puts back what it replaced. Tests load
// templates, create objects from them or read their prototypes, and step frames with Run. Log
// messages above Info collect in the problems list, which has to stay empty for a template to
// pass.
class ShippedTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture and so has to be taken out before the fixture
        // is destroyed. It copies the text, since a string view need not outlive the call.
        previousSink = PlatformLog::SetSink([this](LogSeverity severity, std::string_view text) {
            if (severity != LogSeverity::Info) problems.emplace_back(text);
        });
        previousStore = ResourceStore::Installed();
        ResourceStore::Install(&store);
        previousLibrary = TemplateLibrary::Installed();
        TemplateLibrary::Install(&library);
        Scene::SetActive(&scene);
    }
    // Undoes the set-up in reverse. The sink goes last, so messages logged while the rest is taken
    // down still reach a list that exists.
    void TearDown() override {
        Scene::SetActive(nullptr);
        TemplateLibrary::Install(previousLibrary);
        ResourceStore::Install(previousStore);
        PlatformLog::SetSink(previousSink);
    }

    // Loads the templates below a folder; an empty name stands for all of them. One that fails to
    // load is reported here and left out, so callers need not test the returned references.
    std::vector<TemplateRef> LoadFolder(std::string_view folder) {
        std::vector<TemplateRef> loaded;
        for (const AssetEntry& entry : store.List(folder, AssetKind::Template)) {
            // The engine demo's component types live in the app, which this suite does not link.
            if (entry.path.starts_with("Demos/")) continue;
            TemplateRef t = library.Load(entry.path);
            EXPECT_TRUE(t) << entry.path;
            if (t) loaded.push_back(t);
        }
        return loaded;
    }

    void Run(float seconds) {
        // Steps until the time is used up, so the last frame may overshoot: Run(0.02f) runs two
        // frames of 1/60 second. Any time above 0 runs at least one.
        for (float t = 0; t < seconds; t += 1 / 60.0f) loop.RunFrame(1 / 60.0);
    }

    std::string Problems() const {
        std::string all;
        for (const std::string& p : problems) all += p + "\n";
        return all;
    }

    ResourceStore store{ULVO_TEST_ASSETS};
    // The library is built from the store and the loop from the scene. Members are constructed in
    // the order they are declared, so each must stay below the one it uses.
    TemplateLibrary library{store};
    Scene scene;
    FrameLoop loop{scene};
    std::vector<std::string> problems;
    PlatformLog::Sink previousSink;
    ResourceStore* previousStore = nullptr;
    TemplateLibrary* previousLibrary = nullptr;
};

TEST_F(ShippedTemplatesTest, EveryTemplateLoadsAndPlaysEveryAnimationWithoutComplaint) {
    const std::vector<TemplateRef> all = LoadFolder("");
    EXPECT_GE(all.size(), 40u);
    // Checks complaints from loading by themselves, before any template plays, so the list starts
    // out empty for the loop below.
    EXPECT_EQ(problems, std::vector<std::string>{}) << Problems();
    // Playing binds every track to its node and field: a wrong path or property is only found here.
    for (const TemplateRef& t : all) {
        // A scene template starts the whole game; its flows have scenario tests of their own.
        if (t->path().starts_with("Scenes/")) continue;
        GameObject* go = t->Instantiate();
        go->SetActive(true);
        std::vector<Animator*> animators;
        go->GetComponentsInChildren(animators);
        for (Animator* a : animators)
            for (const AnimatorState& s : a->states) {
                // Done again for each state, because a state played earlier may have switched the
                // object off.
                a->gameObject()->SetActive(true);
                EXPECT_TRUE(a->Play(s.name)) << t->path() << " " << s.name;
                // A few frames are enough for the tracks to bind and be applied; the clip need not
                // reach its end.
                Run(0.1f);
            }
        std::vector<SkeletonAnimation*> rigs;
        go->GetComponentsInChildren(rigs);
        for (SkeletonAnimation* rig : rigs)
            for (const AnimationClipRef& clip : rig->animations) {
                rig->Show();
                EXPECT_TRUE(rig->Play(clip->name, false)) << t->path() << " " << clip->name;
                Run(0.1f);
            }
        Destroy(go);
        // Runs two frames after the removal, so complaints made while the object goes away are
        // still counted against this template.
        Run(0.02f);
        EXPECT_EQ(problems, std::vector<std::string>{}) << t->path() << ":\n" << Problems();
        // Emptied so that one template's complaints are not blamed on the next.
        problems.clear();
    }
}

TEST_F(ShippedTemplatesTest, MonstersAndBossesHaveTheHitStateTheGameNamesAndReturnToIdle) {
    // Both folders follow the same rules. The flag sets the expected isBoss value and the least
    // number of templates, and it goes into the name of the hit state.
    for (const auto& [folder, boss] : {std::pair{"Prefabs/Enemies", false}, std::pair{"Prefabs/Bosses", true}}) {
        const std::vector<TemplateRef> list = LoadFolder(folder);
        EXPECT_GE(list.size(), boss ? 5u : 8u) << folder;
        for (const TemplateRef& t : list) {
            GameObject* go = t->Instantiate();
            Enemy* enemy = go->GetComponent<Enemy>();
            ASSERT_NE(enemy, nullptr) << t->path();
            EXPECT_EQ(enemy->isBoss, boss) << t->path();
            EXPECT_FALSE(enemy->enemyName.empty()) << t->path();
            enemy->InitEnemy(BigInteger(10));
            // Gives the animator a few frames to enter its default state, which the checks compare
            // with before the hit.
            Run(0.05f);
            Animator* anim = enemy->enemyAnim.Get();
            ASSERT_NE(anim, nullptr) << t->path();
            EXPECT_EQ(anim->currentState(), anim->defaultState) << t->path();
            // Built from the template's name, so renaming a template without its hit state fails
            // here.
            const std::string hit = Enemy::BuildAttackedClipName(t->name(), boss);
            EXPECT_TRUE(anim->HasState(hit)) << t->path() << " lacks " << hit;
            // The hit shows the hit picture at once and hands back to the idle loop.
            enemy->OnDamage();
            // No frame has run since the damage, so both the state and the hit picture must change
            // within the call itself.
            EXPECT_EQ(anim->currentState(), hit);
            EXPECT_TRUE(go->Find("Rig/Hit")->activeSelf()) << t->path();
            // The hit has to be over within 0.45 seconds, with the hit picture hidden and the body
            // shown again.
            Run(0.45f);
            EXPECT_EQ(anim->currentState(), anim->defaultState) << t->path();
            EXPECT_FALSE(go->Find("Rig/Hit")->activeSelf()) << t->path();
            EXPECT_TRUE(go->Find("Rig/Body")->activeSelf()) << t->path();
            Destroy(go);
        }
    }
}

TEST_F(ShippedTemplatesTest, HeroTemplatesMatchTheHeroDefinitionsAndCarryTheirAttack) {
    std::set<std::pair<int, std::string>> defined;
    for (const AssetEntry& e : store.List("VARNHeroScriptables", AssetKind::Definition)) {
        const std::optional<nlohmann::json> j = store.LoadJson(e);
        ASSERT_TRUE(j) << e.path;
        // Reads the definition as raw JSON, without the content loader. A missing field, or a
        // rarity that is not text, makes this line throw and fails the test.
        defined.insert({j->at("id").get<int>(), j->at("rarity").get<std::string>()});
    }
    const std::vector<TemplateRef> heroes = LoadFolder("VARNHeroes");
    // Compares counts as well as the sets at the end, because two templates for the same hero
    // would merge into one entry of the set.
    EXPECT_EQ(heroes.size(), defined.size());
    std::set<std::pair<int, std::string>> covered;
    for (const TemplateRef& t : heroes) {
        // Id and rarity come from the template's name alone, so a badly named template stops the
        // test here.
        const std::optional<int32_t> id = ResourceManager::HeroIdFromTemplateName(t->name());
        const std::optional<HeroRarity> rarity = ResourceManager::HeroRarityFromTemplateName(t->name());
        ASSERT_TRUE(id && rarity) << t->name();
        // Spelled as in the definition files, so that the pairs from both sides can be compared.
        const std::string rarityName = *rarity == HeroRarity::Normal ? "Normal"
                                       : *rarity == HeroRarity::Rare ? "Rare"
                                                                     : "Legendary";
        EXPECT_TRUE(defined.contains({*id, rarityName})) << t->name() << " has no definition";
        covered.insert({*id, rarityName});

        // Inspects the prototype without creating an object, so nothing has to be destroyed
        // afterwards.
        const HeroActor* hero = t->prototype().GetComponent<HeroActor>();
        ASSERT_NE(hero, nullptr) << t->name();
        ASSERT_TRUE(hero->attackClip) << t->name();
        EXPECT_GE(hero->attackClip->length, 0.8f) << t->name();
        EXPECT_LE(hero->attackClip->length, 1.2f) << t->name();
        const Animator* anim = hero->heroAnim.Get();
        ASSERT_NE(anim, nullptr) << t->name();
        EXPECT_TRUE(anim->HasState(hero->attackClip->name)) << t->name();
        const bool ranged =
            hero->heroAttackType == HeroAttackType::ARROW || hero->heroAttackType == HeroAttackType::ORB;
        // Works in both directions: a ranged hero without a shot fails, and so does a melee hero
        // that has one.
        EXPECT_EQ(static_cast<bool>(hero->shotParticle), ranged) << t->name();
        if (!ranged) {
            EXPECT_TRUE(hero->meleeParticle) << t->name();
            EXPECT_TRUE(hero->meleeParticlePos) << t->name();
        }
    }
    // Equal sets mean that no definition lacks a template and no template lacks a definition.
    EXPECT_EQ(covered, defined);
}

TEST_F(ShippedTemplatesTest, UlvoHasOneRigPerSlashAndOnlyTheIdleRigShowsAtStart) {
    TemplateRef ulvo = library.Load("ULVO_Spine");
    ASSERT_TRUE(ulvo);
    const UlvoActor* actor = ulvo->prototype().GetComponent<UlvoActor>();
    ASSERT_NE(actor, nullptr);
    EXPECT_GE(actor->animList.size(), 3u);
    // The two lists run in parallel: the name at one index belongs to the rig at the same index.
    // Unequal lengths stop the test before the loop reads past the end of one.
    ASSERT_EQ(actor->animList.size(), actor->referenceAnimList.size());
    for (size_t i = 0; i < actor->animList.size(); ++i) {
        const SkeletonAnimation* rig = actor->animList[i].Get();
        ASSERT_NE(rig, nullptr);
        EXPECT_TRUE(rig->HasAnimation(actor->referenceAnimList[i])) << actor->referenceAnimList[i];
        EXPECT_FALSE(rig->gameObject()->activeSelf());
    }
    // These rigs stand outside the slash list, and each is paired with the one animation it has to
    // offer. The null check in the loop also covers the direct uses after it.
    const std::vector<std::pair<const SkeletonAnimation*, std::string>> skills = {
        {actor->mainSkeleton.Get(), actor->idleAnim},
        {actor->superiorStrikeSkeleton.Get(), actor->superiorStrikeAnim},
        {actor->spawnDoppelgangerSkeleton.Get(), actor->spawnDoppelgangerAnim}};
    for (const auto& [rig, name] : skills) {
        ASSERT_NE(rig, nullptr) << name;
        EXPECT_TRUE(rig->HasAnimation(name)) << name;
    }
    EXPECT_TRUE(actor->mainSkeleton->gameObject()->activeSelf());
    EXPECT_FALSE(actor->superiorStrikeSkeleton->gameObject()->activeSelf());
    EXPECT_FALSE(actor->spawnDoppelgangerSkeleton->gameObject()->activeSelf());
    // Accepts a length from 1.15 to 1.25 seconds.
    EXPECT_NEAR(actor->superiorStrikeSkeleton->GetDuration(actor->superiorStrikeAnim), 1.2f, 0.05f);
}

TEST_F(ShippedTemplatesTest, OneShotEffectsThatNobodyRemovesRemoveThemselves) {
    std::vector<std::string> paths = {"Prefabs/Effects/CriticalBurst"};
    for (const AssetEntry& e : store.List("Prefabs/Shots", AssetKind::Template)) paths.push_back(e.path);
    for (const std::string& path : paths) {
        TemplateRef t = library.Load(path);
        ASSERT_TRUE(t) << path;
        // The handle turns false once its object is destroyed, which is what the last check asks
        // about. A plain pointer would dangle by then.
        Handle<GameObject> go = t->Instantiate();
        // The effect must still exist after 0.2 seconds and be gone by about 1.4, so both an early
        // end and a leftover object are caught.
        Run(0.2f);
        EXPECT_TRUE(go) << path << " ends too early";
        Run(1.2f);
        EXPECT_FALSE(go) << path << " is still there";
    }
}

// Every value of a shipped template replaced, one at a time, by one of each other JSON type: the
// template either still loads or is refused with a problem naming its file, and nothing throws.
TEST_F(ShippedTemplatesTest, AnyValueOfTheWrongJsonTypeIsReportedNeverThrown) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's mutated
    // files.
    const fs::path layer = fs::temp_directory_path() / ("ulvo-mutations-" + std::to_string(::getpid()));
    // The mutated copy sits in a folder read before the shipped assets, which supply the rest.
    ResourceStore layered(std::vector<fs::path>{layer, ULVO_TEST_ASSETS});
    ResourceStore::Install(&layered);
    // One value for each JSON type. The library tells whole numbers from fractions, so a numeric
    // field is tried with 2.5 too.
    const std::vector<nlohmann::json> replacements{
        nullptr, "text", 7, 2.5, true, nlohmann::json::array(), nlohmann::json::object()};
    size_t mutations = 0, refused = 0;
    for (const std::string path : {"Prefabs/Effects/CoinCluster", "Prefabs/Enemies/M1"}) {
        const fs::path file = layer / (path + ".tpl.json");
        fs::create_directories(file.parent_path());
        const nlohmann::json original =
            nlohmann::json::parse(std::ifstream(fs::path(ULVO_TEST_ASSETS) / (path + ".tpl.json")));
        // Every leaf and every container above one.
        std::set<std::string> targets;
        // Flattening gives one path per leaf, such as "/a/b/0". Cutting it at each slash from the
        // right adds "/a/b" and "/a", and the set drops containers shared by several leaves. The
        // cutting stops before the empty path, so the document as a whole is not replaced.
        const nlohmann::json leaves = original.flatten();
        for (const auto& leaf : leaves.items())
            for (size_t end = leaf.key().size(); end != 0 && end != std::string::npos;
                 end = leaf.key().rfind('/', end - 1))
                targets.insert(leaf.key().substr(0, end));
        for (const std::string& target : targets) {
            const nlohmann::json::json_pointer at(target);
            for (const nlohmann::json& replacement : replacements) {
                if (original[at].type() == replacement.type()) continue;
                // Starts from the original again, so a file holds exactly one wrong value.
                nlohmann::json mutated = original;
                mutated[at] = replacement;
                // The temporary stream is closed at the end of the statement, so the whole file is
                // written before it is loaded.
                std::ofstream(file) << mutated.dump();
                // A new library for each mutation, so the first problem read below comes from this
                // load and not from an earlier one.
                TemplateLibrary fresh(layered);
                TemplateRef loaded;
                ASSERT_NO_THROW(loaded = fresh.Load(path)) << path << " " << target << " = " << replacement.dump();
                ++mutations;
                // Loading in spite of the change is accepted. Only a refusal has to come with a
                // problem that names the file.
                if (loaded) continue;
                ++refused;
                ASSERT_FALSE(fresh.Problems().empty()) << target;
                EXPECT_NE(fresh.Problems().front().find(file.string()), std::string::npos) << fresh.Problems().front();
            }
        }
    }
    // The layered store is local to this test, so the fixture's store takes its place again before
    // it is destroyed.
    ResourceStore::Install(&store);
    fs::remove_all(layer);
    // Guards the loops themselves: had they found few values to replace, the checks above would
    // pass without testing much. The refusal count likewise fails a loader that accepts nearly
    // anything.
    EXPECT_GT(mutations, 1000u);
    EXPECT_GT(refused, mutations / 2);
}

}  // namespace
}  // namespace ulvo
