// A burst of diamonds; each adds one diamond when it reaches the counter.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "ui/auto_destroy.h"

namespace ulvo {

class Diamond;

class DiamondCluster : public Component {
    ULVO_COMPONENT(DiamondCluster)
public:
    std::vector<Handle<Diamond>> diamondList;
    Handle<AutoDestroy> autoDestroy;

    static void DescribeFields(FieldList<DiamondCluster>& fields);
    // Sends every diamond to the counter; each adds one diamond on arrival when pays (false: the
    // server's answer credited them already, the burst only shows them).
    void Init(bool pays = true);
};

}  // namespace ulvo
