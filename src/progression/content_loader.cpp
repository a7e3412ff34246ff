// ContentLoader: JSON to content definitions, with problems reported by file, field and name.
#include "progression/content_loader.h"

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>

#include <fmt/format.h>

#include "numbers/big_integer.h"
#include "util/l_logger.h"

namespace ulvo {
namespace {

using nlohmann::json;

// Reads the fields of one definition object, reporting bad and unknown ones by file and field.
class FieldReader {
public:
    // Keeps references to the object and the problem list, so both must outlive the reader, while
    // file and prefix are its own copies. The prefix is the path of the enclosing field with its
    // closing dot: under "generator." a fault in initialCost is reported as generator.initialCost.
    FieldReader(const json& object, std::string file, std::vector<std::string>& problems, std::string prefix = "")
        : object_(object), file_(std::move(file)), problems_(problems), prefix_(std::move(prefix)) {}

    void Error(std::string_view field, std::string_view what) {
        Report(fmt::format("{}: field \"{}{}\": {}", file_, prefix_, field, what), true);
    }

    // Every typed reader below goes through here. It returns a pointer into the document, or null
    // when the key is absent, which counts as a problem just for required fields. The readers then
    // leave their output untouched, so the definition keeps its default value.
    const json* Take(std::string_view key, bool required = true) {
        // Marked before the lookup, so asking for a key is enough to make it known to Finish, even
        // if its value later proves to have the wrong type.
        seen_.insert(std::string(key));
        const auto it = object_.find(std::string(key));
        if (it == object_.end()) {
            if (required) Error(key, "missing");
            return nullptr;
        }
        // A JSON null counts as present: it reaches the type check of the caller and is reported
        // there, even for an optional field.
        return &*it;
    }

    void Text(std::string_view key, std::string& out) {
        const json* v = Take(key);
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
        // The parse error object is built just for its message and is not thrown, so reading goes
        // on with the next field.
        if (!BigInteger::IsDecimalInteger(out)) Error(key, BigIntegerParseError(out).what());
    }

    void Int32(std::string_view key, int32_t& out, bool required = true) {
        const json* v = Take(key, required);
        if (v == nullptr) return;
        // The test is on the JSON type, not the value: 5 passes, while 5.0 is stored as a
        // floating-point number and is refused.
        if (!v->is_number_integer()) return Error(key, "must be a whole number");
        // Read as 64 bits so that the range is compared before narrowing. 3000000000 is thus
        // reported and leaves out unchanged, where a direct cast would turn it into another
        // number.
        const auto value = v->get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            return Error(key, "out of the 32-bit range");
        }
        out = static_cast<int32_t>(value);
    }

    void Single(std::string_view key, float& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (auto f = SingleOf(*v)) out = *f; else Error(key, "must be a finite number");
    }

    void Bool(std::string_view key, bool& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_boolean()) return Error(key, "must be true or false");
        out = v->get<bool>();
    }

    // The two function pointers supply the members of E, one for names and one for numbers, so a
    // file may spell a member either way. Both return nothing for an unknown member, and out then
    // keeps its value.
    template <typename E>
    void Enum(std::string_view key, E& out, std::optional<E> (*byName)(std::string_view),
              std::optional<E> (*byValue)(int64_t)) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (auto e = EnumOf(*v, byName, byValue)) out = *e; else Error(key, "not a member of the enumeration");
    }

    void Position(std::string_view key, Vector3& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_object()) return Error(key, "must be an object with x, y and z");
        // The inner reader extends the path, so a bad x in fixedPos is named fixedPos.x. It
        // reports into the same problem list but tracks its own seen keys, hence its own Finish
        // below.
        FieldReader inner(*v, file_, problems_, prefix_ + std::string(key) + ".");
        inner.Single("x", out.x);
        inner.Single("y", out.y);
        inner.Single("z", out.z);
        inner.Finish();
    }

    // Reads a list of objects into steps, in file order. An entry that is not an object is left
    // out, so the result can be shorter than the list in the file; an entry with a bad field is
    // kept with the default for that field.
    void Steps(std::string_view key, std::vector<OwnerMultiply>& out, bool required = true) {
        const json* v = Take(key, required);
        if (v == nullptr) return;
        if (!v->is_array()) return Error(key, "must be a list");
        // Cleared once the value is known to be a list, so a missing or mistyped field keeps the
        // earlier contents, whereas an empty list empties them.
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            // The path of one entry, such as generator.ownershipMultiplier[2]. with the dot that
            // the inner fields need. The error for the entry itself cuts that last dot off again.
            const std::string at = fmt::format("{}{}[{}].", prefix_, key, i);
            if (!(*v)[i].is_object()) {
                Report(fmt::format("{}: field \"{}\": must be an object", file_, at.substr(0, at.size() - 1)), true);
                continue;
            }
            FieldReader inner((*v)[i], file_, problems_, at);
            OwnerMultiply step;
            inner.Int32("ownedRequirement", step.ownedRequirement);
            inner.Single("multiplier", step.multiplier);
            inner.Finish();
            out.push_back(step);
        }
    }

    // Bad entries are reported by their index in the file and dropped, and later ones move up: [5,
    // "x", 7] yields 5 and 7 with an error for index 1. The size of the result therefore counts
    // accepted entries, which matters to lists that are paired by position.
    void Singles(std::string_view key, std::vector<float>& out) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_array()) return Error(key, "must be a list");
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            if (auto f = SingleOf((*v)[i])) out.push_back(*f);
            else Error(fmt::format("{}[{}]", key, i), "must be a finite number");
        }
    }

    // Works like Singles, with each entry resolved as in Enum: unknown members are reported by
    // index and left out of the result.
    template <typename E>
    void Enums(std::string_view key, std::vector<E>& out, std::optional<E> (*byName)(std::string_view),
               std::optional<E> (*byValue)(int64_t)) {
        const json* v = Take(key);
        if (v == nullptr) return;
        if (!v->is_array()) return Error(key, "must be a list");
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            if (auto e = EnumOf((*v)[i], byName, byValue)) out.push_back(*e);
            else Error(fmt::format("{}[{}]", key, i), "not a member of the enumeration");
        }
    }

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

    // The caller must call Finish on the returned reader as well. The outer one knows just the key
    // of the nested object, so misspelt names inside it would otherwise go unnoticed.
    FieldReader Nested(const json& object, std::string_view key) {
        return FieldReader(object, file_, problems_, prefix_ + std::string(key) + ".");
    }

    // Warns about every field that no reader asked for: usually a misspelt name.
    void Finish() {
        // Walks the keys of the document and compares them with those passed to Take, so it has to
        // run after the last read; called earlier, it would warn about valid fields.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!seen_.count(it.key())) {
                Report(fmt::format("{}: field \"{}{}\": unknown field, ignored", file_, prefix_, it.key()), false);
            }
        }
    }

private:
    static std::optional<float> SingleOf(const json& v) {
        if (!v.is_number()) return std::nullopt;
        // Whole numbers are accepted too, since they convert to double. Finiteness is tested after
        // narrowing, because a value such as 1e39 is finite as a double but too large for a float.
        const auto f = static_cast<float>(v.get<double>());
        if (!std::isfinite(f)) return std::nullopt;
        return f;
    }

    template <typename E>
    static std::optional<E> EnumOf(const json& v, std::optional<E> (*byName)(std::string_view),
                                   std::optional<E> (*byValue)(int64_t)) {
        // The name is passed as a view of the string inside the document, without a copy. A number
        // with a fraction part, even 1.0, matches neither branch and gives nothing.
        if (v.is_string()) return byName(v.get_ref<const std::string&>());
        if (v.is_number_integer()) return byValue(v.get<int64_t>());
        return std::nullopt;
    }

    // Errors and warnings end up in the same list; the flag just selects the log level. Neither
    // stops the loading.
    void Report(std::string message, bool error) {
        // Logging comes first because the next statement moves the text away.
        if (error) LLogger::E(message); else LLogger::W(message);
        problems_.push_back(std::move(message));
    }

    const json& object_;
    std::string file_;
    std::vector<std::string>& problems_;
    std::string prefix_;
    // Keys asked for through Take at this level of nesting, whether or not they were found.
    std::set<std::string> seen_;
};

// Shared by generator files and by the generator object inside an auto hero, so a field added here
// is read in both places.
void ReadGenerator(FieldReader& r, Generator& g) {
    r.Text("generatorName", g.generatorName);
    r.Amount("initialCost", g.initialCost);
    r.Single("coefficient", g.coefficient);
    r.Amount("initialRevenue", g.initialRevenue);
    // The last two fields may be absent without an error. The steps of a top-level generator can
    // also come from a separate ownership file, which AttachOwnershipMultipliers copies in
    // afterwards.
    r.Int32("initialTime", g.initialTime, false);
    r.Steps("ownershipMultiplier", g.ownershipMultiplier, false);
}

void ReadOwnership(FieldReader& r, OwnershipMultiplier& o) {
    r.Text("generatorName", o.generatorName);
    r.Steps("multiplierList", o.multiplierList);
}

}  // namespace

ContentLoader::ContentLoader(const ResourceStore& store) : store_(store) {}

// The common path of the loaders: each definition file in the folder becomes one T, filled by
// read, in the order the store lists them. A file that is not a JSON object is skipped, but one
// with faulty fields still yields an item with defaults in their place, so a non-empty result does
// not prove that the content is sound.
template <typename T, typename Read>
std::vector<T> ContentLoader::LoadKind(std::string_view folder, Read read) {
    std::vector<T> list;
    for (const AssetEntry& entry : store_.List(folder, AssetKind::Definition)) {
        // The path relative to the store root, with forward slashes on each platform, so messages
        // look the same everywhere.
        const std::string file = entry.file.lexically_relative(store_.Root()).generic_string();
        const std::optional<json> doc = store_.LoadJson(entry);
        if (!doc) {
            // The store has logged where the file is malformed.
            problems_.push_back(fmt::format("{}: not valid JSON, skipped", file));
            continue;
        }
        if (!doc->is_object()) {
            const std::string message = fmt::format("{}: not a JSON object, skipped", file);
            LLogger::E(message);
            problems_.push_back(message);
            continue;
        }
        // The reader points into doc, which lives until the end of this iteration, and item
        // receives copies, so nothing refers to the document afterwards.
        FieldReader reader(*doc, file, problems_);
        T item;
        read(reader, item);
        // Has to follow read, since unknown fields are those that read did not ask for.
        reader.Finish();
        list.push_back(std::move(item));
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
        r.Enum("rarity", a.rarity, ParseHeroRarity, HeroRarityFromValue);
        r.Text("sprite", a.sprite);
        // A missing or mistyped object has been reported by the time null comes back. The hero is
        // still loaded, with a default generator.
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
        r.Enum("rarity", h.rarity, ParseHeroRarity, HeroRarityFromValue);
    });
}

std::vector<Artifact> ContentLoader::LoadArtifacts(std::string_view folder) {
    return LoadKind<Artifact>(folder, [](FieldReader& r, Artifact& a) {
        r.Int32("id", a.id);
        r.Text("artifactName", a.artifactName);
        r.Enum("rank", a.rank, ParseArtifactClass, ArtifactClassFromValue);
        r.Text("sprite", a.sprite);
        r.Singles("baseEffects", a.baseEffects);
        r.Enums("effects", a.effects, ParseArtifactEffect, ArtifactEffectFromValue);
        r.Int32("slugId", a.slugId);
        // The two lists are paired by position, so their sizes are compared after reading, when
        // bad entries are already gone. Base effects 5, "x", 7 beside three valid effects give 2
        // against 3 and a second error. The artifact is kept even so.
        if (a.baseEffects.size() != a.effects.size()) r.Error("effects", "must be as long as baseEffects");
    });
}

std::vector<QuestStage> ContentLoader::LoadQuests(std::string_view folder) {
    return LoadKind<QuestStage>(folder, [](FieldReader& r, QuestStage& q) {
        r.Text("id", q.id);
        r.Text("questDetail", q.questDetail);
        r.Int32("requiredLevel", q.requiredLevel);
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
    });
}

std::vector<Dungeon> ContentLoader::LoadDungeons(std::string_view folder) {
    return LoadKind<Dungeon>(folder, [](FieldReader& r, Dungeon& d) {
        r.Int32("id", d.id);
        r.Enum("difficulty", d.difficulty, ParseDungeonDifficulty, DungeonDifficultyFromValue);
        r.Text("dungeonName", d.dungeonName);
        r.Int32("startingLevels", d.startingLevels);
        r.Int32("baseRewards", d.baseRewards);
        r.Text("thumbnail", d.thumbnail);
    });
}

// Loads the kinds one after the other, then runs the steps that span several kinds. Attaching
// needs both the generators and the ownership lists, and the name check needs the heroes and
// artifacts too, so both stay behind the loads.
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
    AttachOwnershipMultipliers(content.generators, content.ownershipMultipliers);
    ReportMissingNames(content);
    return content;
}

// Matches by generatorName, and the first matching entry wins. Its list replaces the steps from
// the generator's own file, even when it is empty; a generator without a match keeps what it had.
void ContentLoader::AttachOwnershipMultipliers(std::vector<Generator>& generators,
                                               const std::vector<OwnershipMultiplier>& ownership) {
    for (Generator& g : generators) {
        for (const OwnershipMultiplier& o : ownership) {
            if (o.generatorName == g.generatorName) {
                g.ownershipMultiplier = o.multiplierList;
                break;
            }
        }
    }
}

// Collects one line per broken reference without logging anything. Heroes and artifacts are tied
// to generators by name alone, so renaming a generator means renaming its hero or artifact with
// it. Two heroes lacking the same generator give two lines.
std::vector<std::string> ContentLoader::FindMissingNames(const ContentSet& content) {
    // The transparent comparison lets the literal names below be looked up without building a
    // string for each.
    std::set<std::string, std::less<>> generators;
    for (const Generator& g : content.generators) generators.insert(g.generatorName);
    std::vector<std::string> missing;
    for (const char* name : {"Hero", "HeroCritical", "HeroLuck", "SuperiorStrike", "BullsEye", "MakeItRain", "WarCry",
                             "Doppelganger"}) {
        if (!generators.count(name)) missing.push_back(fmt::format("missing generator \"{}\"", name));
    }
    bool heroOwnership = false;
    // The comparison binds tighter than the assignment, so one match anywhere in the list keeps
    // the flag true.
    for (const OwnershipMultiplier& o : content.ownershipMultipliers) heroOwnership |= o.generatorName == "Hero";
    if (!heroOwnership) missing.push_back("missing ownership multiplier \"Hero\"");
    for (const VARNHero& h : content.varnHeroes) {
        if (!generators.count(h.heroName)) {
            missing.push_back(fmt::format("missing generator \"{}\" of hero ({}, {})", h.heroName, h.id, ToString(h.rarity)));
        }
    }
    for (const Artifact& a : content.artifacts) {
        if (!generators.count(a.artifactName)) {
            missing.push_back(fmt::format("missing generator \"{}\" of artifact ({}, {})", a.artifactName, a.id, ToString(a.rank)));
        }
    }
    return missing;
}

// Returns the number found by this call, whereas problems_ also holds what the loaders reported
// before.
size_t ContentLoader::ReportMissingNames(const ContentSet& content) {
    const std::vector<std::string> missing = FindMissingNames(content);
    for (const std::string& line : missing) {
        LLogger::E(line);
        problems_.push_back(line);
    }
    return missing.size();
}

}  // namespace ulvo
