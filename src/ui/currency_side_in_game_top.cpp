/*
 * Writes the diamond count it is handed into one label, without the shortening used for health and
 * gold; a missing label is skipped.
 */
#include "ui/currency_side_in_game_top.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(CurrencySide_InGameTop)

void CurrencySide_InGameTop::DescribeFields(FieldList<CurrencySide_InGameTop>& f) {
    f("diamondText", &CurrencySide_InGameTop::diamondText);
}

void CurrencySide_InGameTop::ChangeDiamondText(const BigInteger& diamonds) {
    if (Text* label = diamondText.Get()) label->text = diamonds.ToString();
}

}  // namespace ulvo
