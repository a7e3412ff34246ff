// One tab of a tab group; a click selects it, its event lists restyle it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "ui/ui_call.h"

namespace ulvo {

class TabGroup;

class TabButton : public Component,
                  public IPointerClickHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler {
    ULVO_COMPONENT(TabButton)
public:
    Handle<TabGroup> tabGroup;
    Handle<Image> background;
    std::vector<UiCall> onTabSelected;    // run when this tab becomes the selected one
    std::vector<UiCall> onTabDeselected;  // run when another tab takes over (and at start)

    static void DescribeFields(FieldList<TabButton>& fields);

    void Select();
    void Deselect();
    void OnPointerClick(PointerEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;

protected:
    void Start() override;
};

}  // namespace ulvo
