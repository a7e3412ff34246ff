/*
 * Picks one entry from a list with odds proportional to its weighting. Awake optionally replaces
 * the list with a named content table, then SetUp lays the entries end to end as ranges from 0 to
 * weightSum. A draw takes a random number in that span and ObjectAt finds the range holding it.
 * The ranges are computed once, so a change to the list or its weightings needs SetUp again before
 * the next draw.
 */
#include "progression/object_randomizer.h"

#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "content/content_loader.h"
#include "platform/core/random.h"
#include "platform/store/resource_store.h"
#include "util/l_logger.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ObjectRandomizer)

namespace {

// A key that is absent leaves the capsule's own default in place.
void ReadCapsule(GachaCapsule& capsule, const nlohmann::json& j, FieldReadContext& ctx) {
    if (auto it = j.find("rarity"); it != j.end()) FieldTraits<HeroRarity>::Read(capsule.rarity, *it, ctx);
    if (auto it = j.find("rank"); it != j.end()) FieldTraits<ArtifactClass>::Read(capsule.rank, *it, ctx);
}

}  // namespace

void FieldTraits<ObjectInfo>::Read(ObjectInfo& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("expected an entry {\"obj\", \"weighting\"}");
        return;
    }
    if (auto it = j.find("obj"); it != j.end() && it->is_object()) {
        // An empty object still creates a capsule, with defaults. If obj is absent or not an
        // object the entry has none, and drawing it yields null.
        v.obj.emplace();
        ReadCapsule(*v.obj, *it, ctx);
    }
    if (auto it = j.find("weighting"); it != j.end()) FieldTraits<float>::Read(v.weighting, *it, ctx);
}

void ObjectRandomizer::DescribeFields(FieldList<ObjectRandomizer>& f) {
    f("objectInfos", &ObjectRandomizer::objectInfos);
    f("table", &ObjectRandomizer::table);
}

void ObjectRandomizer::Awake() {
    // A named table takes the place of the entries from the template. If it is not found, or no
    // store is installed, the error is logged and SetUp goes on with the entries already there.
    if (!table.empty()) {
        const ResourceStore* store = ResourceStore::Installed();
        // Declared outside the lookup because the found pointer refers into it; TakeTable copies
        // the entries before it goes.
        std::vector<CapsuleTable> tables;
        if (store) tables = ContentLoader(*store).LoadCapsuleTables();
        if (const CapsuleTable* found = ContentLoader::FindCapsuleTable(tables, table)) TakeTable(*found);
        else LLogger::E("There is no capsule table \"" + table + "\" in the content");
    }
    SetUp();
}

void ObjectRandomizer::TakeTable(const CapsuleTable& definition) {
    objectInfos.clear();
    for (const CapsuleTableEntry& entry : definition.entries) objectInfos.push_back({entry.capsule, entry.weighting});
}

void ObjectRandomizer::LogEmptyTable() {
    LLogger::E("ObjectRandomizer does not have any objects to choose from. Please assign at least one object.");
}

void ObjectRandomizer::SetUp() {
    weightSum = 0;
    for (const ObjectInfo& info : objectInfos) weightSum += info.weighting;
    // With no weighting at all every range would be empty. Equal weights replace them: three
    // entries get 1 each and a sum of 3.
    if (weightSum == 0) {
        if (!objectInfos.empty())
            LLogger::W("None of the listed objects have any weighting. Setting all weightings to 1.");
        for (ObjectInfo& info : objectInfos) info.weighting = 1;
        weightSum = static_cast<float>(objectInfos.size());
    }
    if (objectInfos.empty()) LogEmptyTable();
    // Such an entry is reported by its position, counted from 1, but keeps its range and can still
    // be drawn.
    for (size_t i = 0; i < objectInfos.size(); ++i)
        if (!objectInfos[i].obj)
            LLogger::E("Element " + std::to_string(i + 1) +
                       " in object list does not have an object reference assigned.");
    float running = 0;
    // Weightings 70, 25 and 5 give the ranges 0 to 70, 70 to 95 and 95 to 100. Each end is the
    // next start, so there are no gaps, and a weighting of 0 gives an empty range that cannot be
    // hit.
    for (ObjectInfo& info : objectInfos) {
        info.rangeStart = running;
        running += info.weighting;
        info.rangeEnd = running;
    }
}

// The pointer refers into objectInfos, so it holds only while that list is unchanged.
const GachaCapsule* ObjectRandomizer::RandomObject() const {
    if (objectInfos.empty()) {
        LogEmptyTable();
        return nullptr;
    }
    return ObjectAt(Random::Range(0.0f, weightSum));
}

const GachaCapsule* ObjectRandomizer::ObjectAt(float r) const {
    if (objectInfos.empty()) return nullptr;
    // The start is included and the end is not: with the ranges 0 to 70 and 70 to 95, an r of 70
    // belongs to the second entry alone.
    for (const ObjectInfo& info : objectInfos)
        if (info.rangeStart <= r && r < info.rangeEnd) return info.obj ? &*info.obj : nullptr;
    LLogger::E("No object has a range that contains " + fmt::format("{}", r) + ". This should never happen.");
    // Reached when r lies outside every range, for instance exactly at weightSum; the first entry
    // then stands in.
    const ObjectInfo& first = objectInfos.front();
    return first.obj ? &*first.obj : nullptr;
}

}  // namespace ulvo
