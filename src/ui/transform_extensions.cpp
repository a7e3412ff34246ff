/*
 * Changes one coordinate by reading the whole position, replacing that part and writing it back,
 * and sets label text together with visibility.
 */
#include "ui/transform_extensions.h"

#include "platform/ui/text.h"

namespace ulvo {

void TransformExtensions::SetX(Transform& t, float x) {
    // A local copy: the object does not move until SetPosition.
    Vec3 p = t.position();
    p.x = x;
    t.SetPosition(p);
}

void TransformExtensions::SetY(Transform& t, float y) {
    Vec3 p = t.position();
    p.y = y;
    t.SetPosition(p);
}

void TransformExtensions::SetZ(Transform& t, float z) {
    Vec3 p = t.position();
    p.z = z;
    t.SetPosition(p);
}

void TransformExtensions::ResetPosition(Transform& t) { t.SetPosition({}); }

void TransformExtensions::ChangeText(Text* label, const std::string& text, bool autoActive) {
    // A null label is allowed and skipped, so callers may pass an empty handle's Get() directly.
    if (!label) return;
    label->text = text;
    label->gameObject()->SetActive(autoActive);
}

void TransformExtensions::ChangeText(Text* label, const std::string& text, Color color, bool autoActive) {
    if (!label) return;
    label->text = text;
    label->color = color;
    label->gameObject()->SetActive(autoActive);
}

}  // namespace ulvo
