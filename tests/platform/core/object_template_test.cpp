// Templates: reading fields and references, cloning into the scene, and reporting bad files.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/component_type.h"
#include "platform/core/object_template.h"
#include "platform/core/platform_log.h"
#include "platform/core/scene.h"
#include "platform/store/resource_store.h"

namespace ulvo {
namespace {

// Writes small JSON templates into a temporary Prefabs folder, loads them through a
// TemplateLibrary and checks either the objects cloned from them or the problems reported. Wiring
// is the component under test: its field list connects JSON keys to members of different kinds,
// from numbers and enums to references within the template and to other templates. A bad file
// gives an empty TemplateRef rather than an exception, with the reasons sent to the log and kept
// in the library's problem list.
enum class Mood { Calm, Angry };
constexpr EnumNames<Mood, 2> kMoodNames({"Calm", "Angry"});
// The argument's value is ignored; its type alone selects the name table for Mood.
constexpr const auto& EnumNamesOf(Mood) { return kMoodNames; }

class Wiring : public Component {
    ULVO_COMPONENT(Wiring)
public:
    int count = 0;
    Mood mood = Mood::Calm;
    Vec3 offset;
    std::vector<std::string> words;
    Handle<GameObject> target;
    Handle<Wiring> peer;
    TemplateRef spawn;
    static void DescribeFields(FieldList<Wiring>& f);
};
// The strings are the keys the JSON uses, and they also appear in messages such as Wiring.colour.
// A member left out here could not be set from a template.
void Wiring::DescribeFields(FieldList<Wiring>& f) {
    f("count", &Wiring::count);
    f("mood", &Wiring::mood);
    f("offset", &Wiring::offset);
    f("words", &Wiring::words);
    f("target", &Wiring::target);
    f("peer", &Wiring::peer);
    f("spawn", &Wiring::spawn);
}
ULVO_REGISTER_COMPONENT(Wiring)

class ObjectTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(root / "Prefabs");
        // Collects log lines for the tests. The lambda captures this fixture, so TearDown has to
        // restore the previous sink.
        previous = PlatformLog::SetSink([this](LogSeverity, std::string_view text) { lines.emplace_back(text); });
        Scene::SetActive(&scene);
    }
    void TearDown() override {
        Scene::SetActive(nullptr);
        PlatformLog::SetSink(previous);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test loads it. Templates are later asked for without the .tpl.json
        // ending.
        std::ofstream(root / "Prefabs" / (name + ".tpl.json")) << text;
    }

    // Members are built in the order declared: the store needs root and the library needs the
    // store, so these three must stay in this order.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("ulvo-tpl-" + std::to_string(::getpid()));
    ResourceStore store{root};
    TemplateLibrary library{store};
    Scene scene;
    std::vector<std::string> lines;
    PlatformLog::Sink previous;
};

TEST_F(ObjectTemplateTest, FieldsAndReferencesArePointedIntoEachClone) {
    // Written first because Rig's spawn field names this template.
    Write("Spark", R"({"tag": "Fx"})");
    Write("Rig", R"({
      "components": [{"type": "Wiring", "count": 3, "mood": "Angry", "offset": [1, 2, 3], "words": ["a", "b"],
                      "target": {"$ref": "Arm/Hand"}, "peer": {"$ref": "Arm"}, "spawn": "Prefabs/Spark"}],
      "children": [{"name": "Arm", "position": [1, 0, 0], "active": false,
                    "components": [{"type": "Wiring"}], "children": [{"name": "Hand"}]}]
    })");
    TemplateRef rig = library.Load("Prefabs/Rig");
    ASSERT_TRUE(rig) << (lines.empty() ? "" : lines.front());
    // Two clones are needed to show that references lead into the clone itself and not to the
    // prototype or to the other clone.
    GameObject* first = rig->Instantiate();
    GameObject* second = rig->Instantiate();
    EXPECT_EQ(first->name, "Rig");
    auto* w = first->GetComponent<Wiring>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->count, 3);
    EXPECT_EQ(w->mood, Mood::Angry);
    EXPECT_EQ(w->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(w->words, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(w->target.Get(), first->Find("Arm/Hand"));
    // The reference names the object Arm, but the field holds a Wiring, so it resolves to that
    // component on Arm.
    EXPECT_EQ(w->peer.Get(), first->Find("Arm")->GetComponent<Wiring>());
    EXPECT_EQ(second->GetComponent<Wiring>()->target.Get(), second->Find("Arm/Hand"));
    // Find also reaches Arm and its child Hand although Arm is inactive.
    EXPECT_FALSE(first->Find("Arm")->activeSelf());
    ASSERT_TRUE(w->spawn);
    EXPECT_EQ(w->spawn->prototype().tag, "Fx");
    EXPECT_EQ(library.Load("Prefabs/Rig"), rig) << "loaded once";
}

TEST_F(ObjectTemplateTest, MalformedJsonNamesFileLineAndColumnAndCountsAsMissing) {
    Write("Broken", "{\n  \"tag\": \"x\",\n  oops\n}");
    EXPECT_FALSE(library.Load("Prefabs/Broken"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Broken.tpl.json:3:3"), std::string::npos) << lines[0];
}

TEST_F(ObjectTemplateTest, UnknownTypesFieldsAndReferencesAreReported) {
    Write("Bad", R"({"components": [{"type": "NoSuchType"},
        {"type": "Wiring", "colour": 1, "mood": 7, "target": {"$ref": "Gone"}}]})");
    EXPECT_FALSE(library.Load("Prefabs/Bad"));
    // One load reports all four problems, so an unknown type or field does not end the reading of
    // the rest.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[0].find("NoSuchType"), std::string::npos);
    EXPECT_NE(lines[1].find("Wiring.colour"), std::string::npos);
    EXPECT_NE(lines[2].find("unknown enumeration value 7"), std::string::npos) << lines[2];
    EXPECT_NE(lines[3].find("Gone"), std::string::npos);
}

TEST_F(ObjectTemplateTest, AValueOfTheWrongJsonTypeIsReportedByFileAndFieldInsteadOfThrown) {
    // Pairs a template body with the text its first reported problem must contain.
    struct Case {
        const char* json;
        const char* problem;
    };
    const Case cases[] = {
        {R"({"name": 5})", "node Odd: name: expected a text"},
        {R"({"tag": null})", "node Odd: tag: expected a text"},
        {R"({"layer": "eight"})", "node Odd: layer: expected a number"},
        {R"({"active": "yes"})", "node Odd: active: expected a boolean"},
        {R"({"rotation": [90]})", "node Odd: rotation: expected a number"},
        {R"({"components": {"type": "Wiring"}})", "node Odd: components: expected a list"},
        {R"({"children": 3})", "node Odd: children: expected a list"},
        {R"({"components": [7]})", "node Odd: a component must be a JSON object"},
        {R"({"components": [{"type": null}]})", "node Odd: type: expected a text"},
        {R"({"components": [{"type": "Wiring", "enabled": "no"}]})", "node Odd: Wiring.enabled: expected a boolean"},
        {R"({"components": [{"type": "Wiring", "words": [1, "b"]}]})", "node Odd: Wiring.words"},
        {R"({"children": [{"name": "Arm", "layer": {}}]})", "node Arm: layer: expected a number"},
    };
    for (const Case& c : cases) {
        Write("Odd", c.json);
        // A new library for each case reads the rewritten Odd file afresh and starts with no
        // problems, so the first one belongs to this case.
        TemplateLibrary fresh{store};
        TemplateRef loaded;
        EXPECT_NO_THROW(loaded = fresh.Load("Prefabs/Odd")) << c.json;
        EXPECT_FALSE(loaded) << c.json;
        // Must stop the test when it fails, because calling front() on an empty list is undefined.
        ASSERT_FALSE(fresh.Problems().empty()) << c.json;
        const std::string& problem = fresh.Problems().front();
        // The space straight after the colon shows that these messages carry no line and column,
        // unlike those for malformed JSON.
        EXPECT_NE(problem.find("Odd.tpl.json: "), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << c.json << " gave " << problem;
    }
}

TEST_F(ObjectTemplateTest, LoadAllKeepsFileNameOrderAndSkipsBrokenOnes) {
    // B2 is written before A1 so that the order of creation cannot pass for the order of names.
    Write("B2", R"({})");
    Write("A1", R"({})");
    // The closing brace is left out on purpose, which makes this file malformed.
    Write("C3", R"({"components": 5)");
    std::vector<TemplateRef> all = library.LoadAll("Prefabs");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "A1");
    EXPECT_EQ(all[1]->name(), "B2");
}

}  // namespace
}  // namespace ulvo
