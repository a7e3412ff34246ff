// One diamond of a reward burst: flies straight to the diamond counter and adds one diamond.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"

namespace ulvo {

class Diamond : public Component {
    ULVO_COMPONENT(Diamond)
public:
    Handle<Rigidbody2D> rb;
    Handle<Collider2D> col;
    bool tapped = false;

    static constexpr Vec3 TARGET{-6, 8.2f, 11};

    static void DescribeFields(FieldList<Diamond>& fields);
    // Flies to the counter; on arrival, when it pays, the profile gains one diamond (Ledger).
    void AddDiamond(bool pays = true);

    // The profile's diamond text as a 32-bit count: 0 when it is not a decimal integer, the
    // nearest 32-bit end when it lies beyond one.
    static int32_t Count(std::string_view text);
};

}  // namespace ulvo
