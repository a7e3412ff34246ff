// The menu's currency bar (prestige points, keys, diamonds) and its buy-amount buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/multi_buy.h"
#include "numbers/big_integer.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/text.h"

namespace ulvo {

class MultiBuy_Button;

class Currency_GameMenu : public Component {
    ULVO_COMPONENT(Currency_GameMenu)
public:
    Handle<Text> prestigeText;
    Handle<Text> keyText;
    Handle<Text> diamondText;
    std::vector<Handle<MultiBuy_Button>> multiBuyButtons;
    Handle<GameObject> prestigeCurrency;
    Handle<GameObject> keyCurrency;
    Handle<GameObject> diamondCurrency;

    static void DescribeFields(FieldList<Currency_GameMenu>& fields);

    // Clears the markers, marks the button of GameFormulas.buyMultiplier, shows the diamonds.
    void Init();
    // Every buy-amount button marked as not selected.
    void RefreshMultiBuy();
    // The first button of that choice, or null.
    MultiBuy_Button* GetMultiBuyButton(MultiBuy type) const;
    void ChangePrestigePointText(const BigInteger& points);
    void ChangeKeyText(int32_t keys);
    // The profile's diamonds (0 when they do not read as a 32-bit integer).
    void ChangeDiamondText();
    void ShowPrestigeCurrency(bool show);
    void ShowKeyCurrency(bool show);
    void ShowDiamondCurrency(bool show);
};

}  // namespace ulvo
