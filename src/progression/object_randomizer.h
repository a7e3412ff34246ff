// A weighted table of gacha capsules: each entry owns a range of the summed weightings.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/capsule_table.h"
#include "model/gacha_capsule.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"

namespace ulvo {

// One entry of the table; an entry without obj draws nothing.
struct ObjectInfo {
    std::optional<GachaCapsule> obj;
    float weighting = 1;
    float rangeStart = 0;  // computed by set-up
    float rangeEnd = 0;    // computed by set-up
};

// Read from {"obj": {"rarity": "Rare", "rank": "CLASS_B"} or null, "weighting": 3}.
template <>
struct FieldTraits<ObjectInfo> {
    static constexpr bool kHasReferences = false;
    static void Read(ObjectInfo& v, const nlohmann::json& j, FieldReadContext& ctx);
};

class ObjectRandomizer : public Component {
    ULVO_COMPONENT(ObjectRandomizer)
public:
    std::vector<ObjectInfo> objectInfos;
    float weightSum = 0;
    // The content's capsule table (CapsuleTable::name) that fills objectInfos on Awake, so that
    // the game draws with the same weights as the server; empty: objectInfos as set.
    std::string table;

    static void DescribeFields(FieldList<ObjectRandomizer>& fields);

    // Fills objectInfos from a content table.
    void TakeTable(const CapsuleTable& definition);
    // Sums the weightings (all of them 1 when they sum to 0, with a warning), reports an empty
    // table and entries without an object, and gives each entry its range. Runs on Awake.
    void SetUp();
    float WeightSum() const { return weightSum; }
    // A weighted draw: r uniform in [0, weightSum]; nothing for an empty table or an empty entry.
    const GachaCapsule* RandomObject() const;
    // The object whose range holds r; the first entry's for an r no range holds.
    const GachaCapsule* ObjectAt(float r) const;

protected:
    void Awake() override;

private:
    static void LogEmptyTable();
};

}  // namespace ulvo
