/*
 * Registers the settings page component, which describes no fields.
 */
#include "ui/setting_page.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SettingPage)

void SettingPage::DescribeFields(FieldList<SettingPage>&) {}

}  // namespace ulvo
