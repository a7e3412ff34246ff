// The diamond counter of the battle HUD.
#pragma once

#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/text.h"

namespace ulvo {

class CurrencySide_InGameTop : public Component {
    ULVO_COMPONENT(CurrencySide_InGameTop)
public:
    Handle<Text> diamondText;

    static void DescribeFields(FieldList<CurrencySide_InGameTop>& fields);
    // Shows the full decimal digits.
    void ChangeDiamondText(const BigInteger& diamonds);
};

}  // namespace ulvo
