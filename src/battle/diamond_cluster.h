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
    void Init();
};

}  // namespace ulvo
