/*
 * Gives each object a slot number plus a generation, so an old id can be told from a new one after
 * the slot is reused. An id resolves only while its generation equals the slot's, and both
 * invalidating and releasing raise that number. A slot becomes reusable on release alone, so an
 * invalidated object that still exists keeps its place.
 */
#include "platform/core/object.h"

#include <vector>

#include "platform/core/soft_assert.h"

namespace ulvo {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    bool taken = false;
};

struct Table {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Table& TheTable() {
    // Built on first use, so objects created during static initialisation can register too.
    static Table table;
    return table;
}

}  // namespace

ObjectId ObjectTable::Register(Object* object) {
    Table& t = TheTable();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& slot = t.slots[index];
    slot.object = object;
    slot.taken = true;
    ++t.live;
    return {index, slot.generation};
}

void ObjectTable::Invalidate(ObjectId id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& slot = t.slots[id.index];
    // A repeated call with the same id finds a newer generation and does nothing.
    if (slot.generation == id.generation) {
        ++slot.generation;
        slot.object = nullptr;
    }
}

void ObjectTable::Release(ObjectId id) {
    Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& slot = t.slots[id.index];
    // Tests taken rather than the generation, because Invalidate may have raised it already: an id
    // {5, 1} can meet generation 2 here and must still free slot 5.
    if (!ULVO_ASSERT(slot.taken, "object released twice")) return;
    ++slot.generation;
    slot.object = nullptr;
    slot.taken = false;
    t.freeSlots.push_back(id.index);
    --t.live;
}

Object* ObjectTable::Resolve(ObjectId id) {
    const Table& t = TheTable();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectTable::LiveCount() { return TheTable().live; }

}  // namespace ulvo
