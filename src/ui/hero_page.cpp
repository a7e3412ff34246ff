#include "ui/hero_page.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(HeroPage)

void HeroPage::DescribeFields(FieldList<HeroPage>& f) {
    f("heroListParent", &HeroPage::heroListParent);
    f("barrackListParent", &HeroPage::barrackListParent);
}

}  // namespace ulvo
