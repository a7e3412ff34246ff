/*
 * Registers the page component and exposes contentTransform under its field name.
 */
#include "ui/shop_page.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ShopPage)

void ShopPage::DescribeFields(FieldList<ShopPage>& f) { f("contentTransform", &ShopPage::contentTransform); }

}  // namespace ulvo
