// Grows and shrinks a panel's height with a short size tween (bound to buttons in the layout).
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/task/task.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

class ExpandButton : public Component {
    ULVO_COMPONENT(ExpandButton)
public:
    static constexpr float TWEEN_SECONDS = 0.175f;

    Handle<ContentSizeFitter> m_ContentFitter;
    Handle<RectTransform> m_Panel;
    float m_Width = 0;
    float m_Height = 0;
    bool m_RegisterNewWidthHeight = true;
    Vec2 t_ExpandVector{};
    Vec2 t_ShrinkVector{};

    static void DescribeFields(FieldList<ExpandButton>& fields);

    // Size tweens of the panel to the expand or shrink target.
    void f_Expand();
    void f_Shrink();
    // Takes the panel's measured size as the expand target (and its width with no height as the
    // shrink target); from then on the tweens alone drive the panel's height.
    void f_RegisterNewWidthAndHeight();

protected:
    void Start() override;

private:
    Task ie_Register();
};

}  // namespace ulvo
