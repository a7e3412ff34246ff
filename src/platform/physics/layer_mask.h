// A set of physics layers as one bit per layer (layer n is bit 1 << n), readable from templates.
#pragma once

#include <cstdint>

#include "platform/core/field_traits.h"

namespace ulvo {

struct LayerMask {
    // Every layer: queries with this mask see all colliders.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Highest layer number plus one.
    static constexpr int kLayerCount = 32;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }

    // True when layer (0..31) is in the set; layers outside that range never are.
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && ((value >> layer) & 1u); }
    // The mask of one layer, empty for a layer outside 0..31.
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }
};

// Reads the bits as a number (768) or the layers as a list of layer numbers ([8, 9]).
template <>
struct FieldTraits<LayerMask> {
    static constexpr bool kHasReferences = false;
    static void Read(LayerMask& v, const nlohmann::json& j, FieldReadContext& ctx);
};

}  // namespace ulvo
