/*
 * Tweens a panel between two target sizes of equal width. The targets come straight from the width
 * and height fields, or, with m_RegisterNewWidthHeight on, from measuring the panel one frame
 * after Start. Until that measurement is done, expanding uses whatever target the layout gave.
 */
#include "ui/expand_button.h"

#include "platform/tween/tween_ref.h"
#include "platform/tween/ui_tweens.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(ExpandButton)

void ExpandButton::DescribeFields(FieldList<ExpandButton>& f) {
    f("m_ContentFitter", &ExpandButton::m_ContentFitter);
    f("m_Panel", &ExpandButton::m_Panel);
    f("m_Width", &ExpandButton::m_Width);
    f("m_Height", &ExpandButton::m_Height);
    f("m_RegisterNewWidthHeight", &ExpandButton::m_RegisterNewWidthHeight);
    f("t_ExpandVector", &ExpandButton::t_ExpandVector);
    f("t_ShrinkVector", &ExpandButton::t_ShrinkVector);
}

void ExpandButton::Start() {
    if (!m_RegisterNewWidthHeight) {
        // A width of 300 and a height of 120 expand to 300 by 120 and shrink to 300 by 0.
        t_ExpandVector = {m_Width, m_Height};
        t_ShrinkVector = {m_Width, 0};
    } else if (m_ContentFitter) {
        StartTask(ie_Register());
    }
}

Task ExpandButton::ie_Register() {
    // The fitter has to size the panel before it can be measured, so this comes ahead of the
    // one-frame wait.
    if (ContentSizeFitter* fitter = m_ContentFitter.Get()) fitter->verticalFit = FitMode::MinSize;
    co_await NextFrame{};  // one layout pass measures the panel at its minimum size
    f_RegisterNewWidthAndHeight();
}

void ExpandButton::f_RegisterNewWidthAndHeight() {
    if (RectTransform* panel = m_Panel.Get()) {
        const Vec2 size = panel->LastSize();
        m_Width = size.x;
        m_Height = size.y;
    }
    t_ExpandVector = {m_Width, m_Height};
    t_ShrinkVector = {m_Width, 0};
    // The fitter lets go of the height only after the size is read; left on, it would work against
    // the tweens.
    if (ContentSizeFitter* fitter = m_ContentFitter.Get()) fitter->verticalFit = FitMode::Unconstrained;
}

void ExpandButton::f_Expand() { UiTweens::Size(m_Panel.Get(), t_ExpandVector, TWEEN_SECONDS); }
void ExpandButton::f_Shrink() { UiTweens::Size(m_Panel.Get(), t_ShrinkVector, TWEEN_SECONDS); }

}  // namespace ulvo
