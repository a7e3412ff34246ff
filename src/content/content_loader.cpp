// ContentLoader: JSON to content definitions, with problems reported by file, field and name.
#include "content/content_loader.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "numbers/big_integer.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

using nlohmann::json;

// Reads the fields of one definition object, reporting bad and unknown ones by file and field.
class FieldReader {
public:
    // Keeps references to object and problems, so both must outlive the reader; file and prefix
    // are its own copies. A non-empty prefix ends in a dot, as in "generator.", and is put before
    // every field name in a message.
    FieldReader(const json& object, std::string file, std::vector<std::string>& problems, std::string prefix = "")
        : object_(object), file_(std::move(file)), problems_(problems), prefix_(std::move(prefix)) {}

    // A problem with field; owner is the field of this object it belongs to (field itself unless
    // it is an element of a list).
    void Error(std::string_view field, std::string_view what, std::string_view owner = {}) {
        // Stored without the prefix, under the key the caller passes to Reported. For an element
        // the owner is stored instead, so an error at "effects[2]" marks "effects".
        reported_.insert(std::string(owner.empty() ? field : owner));
        Report(fmt::format("{}: field \"{}{}\": {}", file_, prefix_, field, what));
    }

    const json* Take(std::string_view key, bool required = true) {
        // Recorded before the lookup and before the caller checks the type, so a field with a bad
        // value is not reported a second time as unknown by Finish.
        seen_.insert(std::string(key));
        const auto it = object_.find(std::string(key));
        if (it == object_.end()) {
            // An absent optional field returns nullptr without a message, and the caller then
            // leaves its output at the default.
            if (required) Error(key, "missing");
            return nullptr;
        }
        // Points into the parsed document, so it is valid only while that document is alive and
        // unchanged.
        return &*it;
    }

    void Text(std::string_view key, std::string& out, bool required = true) {
        const json* v = Take(key, required);
        if (v == nullptr) return;
        if (!v->is_string()) return Error(key, "must be text");
        out = v->get<std::string>();
    }

    // Decimal integer text (an amount); kept as written even when malformed, so formulas fail on it.
    void Amount(std::string_view key, std::string& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_string()) return Error(key, "must be text holding a decimal integer");
        out = v->get<std::string>();
        // The exception object is built only for its text and is not thrown, which gives the
        // report the wording of the parse error itself.
        if (!BigInteger::IsDecimalInteger(out)) Error(key, BigIntegerParseError(out).what());
    }

    void Int32(std::string_view key, int32_t& out, bool required = true) {
        const json* v = Take(key, required);
        if (v == nullptr) return;
        // The test is on how the number is written: 5 passes, while 5.0 is parsed as floating
        // point and is refused.
        if (!v->is_number_integer()) return Error(key, "must be a whole number");
        // Read at 64 bits so that the range test sees the real value: 3000000000 is reported here,
        // where a direct 32-bit read would have narrowed it unnoticed.
        const auto value = v->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return Error(key, "out of the 32-bit range");
        }
        out = static_cast<int32_t>(value);
    }

    void Single(std::string_view key, float& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (auto f = SingleOf(*v)) out = *f;
        else Error(key, "must be a finite number");
    }

    void Bool(std::string_view key, bool& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_boolean()) return Error(key, "must be true or false");
        out = v->get<bool>();
    }

    template <typename E, size_t N>
    void Enum(std::string_view key, E& out, const EnumNames<E, N>& names) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (auto e = EnumOf<E>(*v, names)) out = *e;
        else Error(key, NotAMember(*v, names));
    }

    void Position(std::string_view key, Vector3& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_object()) return Error(key, "must be an object with x, y and z");
        // The inner reader has its own sets of seen and reported names but appends to the same
        // problem list. Its prefix makes a bad x in fixedPos appear as "fixedPos.x", and its
        // Finish catches extra keys within the object.
        FieldReader inner(*v, file_, problems_, prefix_ + std::string(key) + ".");
        inner.Single("x", out.x);
        inner.Single("y", out.y);
        inner.Single("z", out.z);
        inner.Finish();
    }

    void Steps(std::string_view key, std::vector<OwnerMultiply>& out, bool required = true) {
        const json* v = Take(key, required);
        if (v == nullptr) return;
        if (!v->is_array()) return Error(key, "must be a list");
        // Cleared only once the value is known to be a list, so a value of another type leaves the
        // default steps in place, while an empty list really empties them.
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            // Carries the full path because it becomes the inner reader's prefix, for example
            // "generator.ownershipMultiplier[2]." for the third step of a nested generator.
            const std::string at = fmt::format("{}{}[{}].", prefix_, key, i);
            if (!(*v)[i].is_object()) {
                // The name is passed without the prefix, since Error adds it.
                Error(fmt::format("{}[{}]", key, i), "must be an object", key);
                continue;
            }
            FieldReader inner((*v)[i], file_, problems_, at);
            OwnerMultiply step;
            inner.Int32("ownedRequirement", step.ownedRequirement);
            inner.Single("multiplier", step.multiplier);
            inner.Finish();
            // A step with a bad field is still added, with that field at its default, but an
            // element that is not an object is dropped. With a plain number at index 1 of three
            // elements, the element written at index 2 ends up at position 1.
            out.push_back(step);
        }
    }

    void Singles(std::string_view key, std::vector<float>& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_array()) return Error(key, "must be a list");
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            // A bad number is left out and not replaced, so the list can come out shorter than
            // written. Callers that compare its length must ask Reported first.
            if (auto f = SingleOf((*v)[i])) out.push_back(*f);
            else Error(fmt::format("{}[{}]", key, i), "must be a finite number", key);
        }
    }

    template <typename E, size_t N>
    void Enums(std::string_view key, std::vector<E>& out, const EnumNames<E, N>& names) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_array()) return Error(key, "must be a list");
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            // Unknown members are dropped in the same way as bad numbers in Singles, with the
            // error recorded under the list's own key.
            if (auto e = EnumOf<E>((*v)[i], names)) out.push_back(*e);
            else Error(fmt::format("{}[{}]", key, i), NotAMember((*v)[i], names), key);
        }
    }

    // Whether a problem was reported for this field or one inside it; checks that compare fields
    // skip those, so that one mistake gives one line.
    bool Reported(std::string_view key) const { return reported_.contains(std::string(key)); }

    // A nested definition read by its own reader.
    const json* Object(std::string_view key) {
        const json* v = Take(key);
        if (v == nullptr) return nullptr;
        if (!v->is_object()) {
            Error(key, "must be an object");
            return nullptr;
        }
        return v;
    }

    // The caller must call Finish on the returned reader itself: the outer reader's Finish looks
    // only at the keys of its own object. The object passed must outlive the result.
    FieldReader Nested(const json& object, std::string_view key) {
        return FieldReader(object, file_, problems_, prefix_ + std::string(key) + ".");
    }

    // Reports every field that no reader asked for: usually a misspelt name, whose value would
    // otherwise be silently replaced by the default.
    void Finish() {
        // Has to run after the last read of this object, because any key not yet taken by then
        // counts as unknown.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!seen_.count(it.key())) Error(it.key(), "unknown field");
        }
    }

private:
    static std::optional<float> SingleOf(const json& v) {
        if (!v.is_number()) return std::nullopt;
        // The finite test follows the narrowing, so 1e39, which is finite as a double but too
        // large for a float, is refused as well.
        const auto f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }

    // The member written by name or by its stored number.
    template <typename E, size_t N>
    static std::optional<E> EnumOf(const json& v, const EnumNames<E, N>& names) {
        // Text must match a member name and a whole number must be a stored value; other JSON
        // types, including 1.0, give nothing, which the callers report through NotAMember.
        if (v.is_string()) return names.Parse(v.get_ref<const std::string&>());
        if (v.is_number_integer()) return names.FromValue(v.get<int64_t>());
        return std::nullopt;
    }

    template <typename E, size_t N>
    static std::string NotAMember(const json& v, const EnumNames<E, N>& names) {
        // The value is dumped as JSON, so text appears in its quotes and can be told from a
        // number. The upper bound comes from the table's size: four artifact classes give "0 to
        // 3".
        return fmt::format("{} is not one of {} (or their numbers 0 to {})", v.dump(), fmt::join(names.Names(), ", "),
                           N - 1);
    }

    void Report(std::string message) {
        // Logged first, because the next line moves the text away.
        LLogger::E(message);
        problems_.push_back(std::move(message));
    }

    const json& object_;
    std::string file_;
    std::vector<std::string>& problems_;
    std::string prefix_;
    std::set<std::string> seen_;
    // Separate from seen_: a field that was read but had a bad value is in both sets, an unknown
    // one only in this set.
    std::set<std::string> reported_;
};

// Shared by the generator files and the generator object inside an automatic hero. It does not
// call Finish; whoever made the reader does that after it returns.
void ReadGenerator(FieldReader& r, Generator& g) {
    r.Text("generatorName", g.generatorName);
    r.Amount("initialCost", g.initialCost);
    r.Single("coefficient", g.coefficient);
    r.Amount("initialRevenue", g.initialRevenue);
    r.Int32("initialTime", g.initialTime, false);
    // Optional because the steps may come from a separate ownership definition, which
    // AttachOwnershipMultipliers copies in after loading.
    r.Steps("ownershipMultiplier", g.ownershipMultiplier, false);
}

void ReadOwnership(FieldReader& r, OwnershipMultiplier& o) {
    r.Text("generatorName", o.generatorName);
    r.Steps("multiplierList", o.multiplierList);
}

}  // namespace

ContentLoader::ContentLoader(const ResourceStore& store) : store_(store) {}

const std::vector<std::string>& ContentLoader::FilesOf(std::string_view folder) const {
    // Static so that the reference returned for a folder that was never loaded stays valid after
    // the call.
    static const std::vector<std::string> none;
    const auto it = files_.find(folder);
    return it == files_.end() ? none : it->second;
}

// The common path of all kinds: each file is parsed, handed to read through a FieldReader, and
// checked for leftover keys. A definition with bad fields stays in the list with its defaults;
// only a file that yields no JSON object is left out.
template <typename T, typename Read>
std::vector<T> ContentLoader::LoadKind(std::string_view folder, Read read) {
    std::vector<T> list;
    // Creates the folder's entry even when it holds no files. The reference stays good throughout
    // the loop, as std::map does not move its elements.
    std::vector<std::string>& files = files_[std::string(folder)];
    // Loading a folder again replaces its file names, whereas problems_ keeps growing across
    // loads.
    files.clear();
    for (const AssetEntry& entry : store_.List(folder, AssetKind::Definition)) {
        const std::string file = ResourceStore::Shown(entry.file);
        std::string malformed;
        const std::optional<json> doc = store_.LoadJson(entry, &malformed);
        if (!doc || !doc->is_object()) {
            // Two cases meet here: without a document the message is the text LoadJson put in
            // malformed, and with one the JSON was readable but its top level is, say, a list.
            const std::string message = doc ? fmt::format("{}: not a JSON object, skipped", file) : malformed;
            LLogger::E(message);
            problems_.push_back(message);
            continue;
        }
        FieldReader reader(*doc, file, problems_);
        T item;
        read(reader, item);
        reader.Finish();
        list.push_back(std::move(item));
        // Added together with the item and not for skipped files, which keeps index i of FilesOf
        // equal to index i of the returned list.
        files.push_back(file);
    }
    return list;
}

std::vector<Generator> ContentLoader::LoadGenerators(std::string_view folder) {
    return LoadKind<Generator>(folder, ReadGenerator);
}

std::vector<OwnershipMultiplier> ContentLoader::LoadOwnershipMultipliers(std::string_view folder) {
    return LoadKind<OwnershipMultiplier>(folder, ReadOwnership);
}

std::vector<AutoHeroProperties> ContentLoader::LoadAutoHeroes(std::string_view folder) {
    return LoadKind<AutoHeroProperties>(folder, [](FieldReader& r, AutoHeroProperties& a) {
        r.Text("heroName", a.heroName);
        r.Enum("rarity", a.rarity, HERO_RARITY_NAMES);
        r.Text("sprite", a.sprite);
        // When the object is missing or of another type, Object has already reported it and
        // a.generator keeps its defaults.
        if (const json* g = r.Object("generator")) {
            FieldReader inner = r.Nested(*g, "generator");
            ReadGenerator(inner, a.generator);
            inner.Finish();
        }
        if (const json* o = r.Object("ownership")) {
            FieldReader inner = r.Nested(*o, "ownership");
            ReadOwnership(inner, a.ownership);
            inner.Finish();
        }
    });
}

std::vector<VARNHero> ContentLoader::LoadVARNHeroes(std::string_view folder) {
    return LoadKind<VARNHero>(folder, [](FieldReader& r, VARNHero& h) {
        r.Int32("id", h.id);
        r.Text("heroName", h.heroName);
        r.Text("nickname", h.nickname);
        r.Text("title", h.title);
        r.Text("slug", h.slug);
        r.Text("heroSprite", h.heroSprite);
        r.Text("shardSprite", h.shardSprite);
        r.Position("fixedPos", h.fixedPos);
        r.Enum("rarity", h.rarity, HERO_RARITY_NAMES);
    });
}

std::vector<Artifact> ContentLoader::LoadArtifacts(std::string_view folder) {
    return LoadKind<Artifact>(folder, [](FieldReader& r, Artifact& a) {
        r.Int32("id", a.id);
        r.Text("artifactName", a.artifactName);
        r.Enum("rank", a.rank, ARTIFACT_CLASS_NAMES);
        r.Text("sprite", a.sprite);
        r.Singles("baseEffects", a.baseEffects);
        r.Enums("effects", a.effects, ARTIFACT_EFFECT_NAMES);
        r.Int32("slugId", a.slugId);
        // Lengths are compared only if both lists were read without errors. With three effects of
        // which one is misspelt, two remain against three base amounts, and the mismatch would be
        // a second line for the same mistake.
        if (!r.Reported("baseEffects") && !r.Reported("effects") && a.baseEffects.size() != a.effects.size()) {
            r.Error("effects", fmt::format("has {} entries but baseEffects has {}; each effect needs its base amount",
                                           a.effects.size(), a.baseEffects.size()));
        }
    });
}

std::vector<QuestStage> ContentLoader::LoadQuests(std::string_view folder) {
    return LoadKind<QuestStage>(folder, [](FieldReader& r, QuestStage& q) {
        r.Text("id", q.id);
        r.Text("questDetail", q.questDetail);
        r.Int32("requiredLevel", q.requiredLevel);
        r.Text("rewardHero", q.rewardHero, false);
    });
}

std::vector<ShopItem> ContentLoader::LoadShopItems(std::string_view folder) {
    return LoadKind<ShopItem>(folder, [](FieldReader& r, ShopItem& s) {
        r.Int32("itemId", s.itemId);
        r.Text("itemName", s.itemName);
        r.Text("thumbnail", s.thumbnail);
        r.Int32("cost", s.cost);
        r.Bool("withDiamond", s.withDiamond);
        r.Bool("bestValue", s.bestValue);
        r.Text("capsuleTable", s.capsuleTable, false);
        r.Int32("draws", s.draws, false);
    });
}

std::vector<CapsuleTable> ContentLoader::LoadCapsuleTables(std::string_view folder) {
    return LoadKind<CapsuleTable>(folder, [](FieldReader& r, CapsuleTable& t) {
        r.Text("name", t.name);
        const json* entries = r.Take("entries");
        if (entries == nullptr) return;
        if (!entries->is_array()) return r.Error("entries", "must be a list");
        for (size_t i = 0; i < entries->size(); ++i) {
            const std::string at = fmt::format("entries[{}]", i);
            if (!(*entries)[i].is_object()) {
                r.Error(at, "must be an object", "entries");
                continue;
            }
            // The indexed name serves as the key, so a bad weighting in the second entry is
            // reported as "entries[1].weighting".
            FieldReader inner = r.Nested((*entries)[i], at);
            CapsuleTableEntry entry;
            inner.Enum("rarity", entry.capsule.rarity, HERO_RARITY_NAMES);
            inner.Enum("rank", entry.capsule.rank, ARTIFACT_CLASS_NAMES);
            inner.Single("weighting", entry.weighting);
            inner.Finish();
            // As in Steps, an entry with a bad field is kept with that field's default, and only
            // elements that are not objects are dropped.
            t.entries.push_back(entry);
        }
    });
}

std::vector<Dungeon> ContentLoader::LoadDungeons(std::string_view folder) {
    return LoadKind<Dungeon>(folder, [](FieldReader& r, Dungeon& d) {
        r.Int32("id", d.id);
        r.Enum("difficulty", d.difficulty, DUNGEON_DIFFICULTY_NAMES);
        r.Text("dungeonName", d.dungeonName);
        r.Int32("startingLevels", d.startingLevels);
        r.Int32("baseRewards", d.baseRewards);
        r.Text("thumbnail", d.thumbnail);
    });
}

ContentSet ContentLoader::LoadAll() {
    ContentSet content;
    content.generators = LoadGenerators();
    content.ownershipMultipliers = LoadOwnershipMultipliers();
    content.autoHeroes = LoadAutoHeroes();
    content.varnHeroes = LoadVARNHeroes();
    content.artifacts = LoadArtifacts();
    content.quests = LoadQuests();
    content.shopItems = LoadShopItems();
    content.dungeons = LoadDungeons();
    content.capsuleTables = LoadCapsuleTables();
    // Needs both lists loaded first. Only the standalone generators are passed; the ones nested in
    // automatic heroes keep the steps from their own file.
    AttachOwnershipMultipliers(content.generators, content.ownershipMultipliers);
    return content;
}

// The first table with an exactly equal name wins. The pointer refers into tables, so it is
// invalid once that vector is changed or destroyed.
const CapsuleTable* ContentLoader::FindCapsuleTable(const std::vector<CapsuleTable>& tables, std::string_view name) {
    for (const CapsuleTable& table : tables)
        if (table.name == name) return &table;
    return nullptr;
}

void ContentLoader::AttachOwnershipMultipliers(std::vector<Generator>& generators,
                                               const std::vector<OwnershipMultiplier>& ownership) {
    for (Generator& g : generators) {
        for (const OwnershipMultiplier& o : ownership) {
            if (o.generatorName == g.generatorName) {
                // Replaces the whole list and does not merge: steps written in the generator's own
                // file are lost when a definition matches, even if the matching list is empty.
                g.ownershipMultiplier = o.multiplierList;
                break;
            }
        }
    }
}

}  // namespace ulvo
