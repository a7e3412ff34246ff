/*
 * Registers the modal panel component and describes its one window field.
 */
#include "ui/modal_panel.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ModalPanel)

void ModalPanel::DescribeFields(FieldList<ModalPanel>& f) { f("prestigeWindow", &ModalPanel::prestigeWindow); }

}  // namespace ulvo
