/*
 * Reads a layer mask from JSON, either as raw bits or as a list of layers, reporting other input
 * as an error.
 */
#include "platform/physics/layer_mask.h"

#include <nlohmann/json.hpp>

namespace ulvo {

void FieldTraits<LayerMask>::Read(LayerMask& v, const nlohmann::json& j, FieldReadContext& ctx) {
    if (j.is_number_integer()) {
        // Through int64_t, -1 becomes all 32 bits.
        v.value = static_cast<uint32_t>(j.get<int64_t>());
        return;
    }
    if (j.is_array()) {
        // Collected separately, so a bad entry leaves v unchanged; [0, 3] gives 1 | 8 = 9.
        LayerMask mask;
        for (const auto& layer : j) {
            if (!layer.is_number_integer() || layer.get<int64_t>() < 0 ||
                layer.get<int64_t>() >= LayerMask::kLayerCount) {
                ctx.Error("expected layer numbers from 0 to 31");
                return;
            }
            mask.value |= LayerMask::Of(layer.get<int>()).value;
        }
        v = mask;
        return;
    }
    ctx.Error("expected a layer mask (a number or a list of layers)");
}

}  // namespace ulvo
