// A call on a node of a layout, named in the layout's JSON: the event lists of tabs and buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/core/field_traits.h"
#include "platform/core/object.h"

namespace ulvo {

class GameObject;

// {"target": {"$ref": "path"}, "call": "SetActive", "value": true}. The calls a layout may name:
//   SetActive (the target node), ChangeSprite (SpriteSwapper_TabButton),
//   ShowPrestigeCurrency / ShowKeyCurrency / ShowDiamondCurrency (Currency_GameMenu),
//   ForceExpander / ActivateExpander (InGameUI_Bottom), f_Expand / f_Shrink /
//   f_RegisterNewWidthAndHeight (ExpandButton). value is the flag of the calls that take one.
struct UiCall {
    Handle<GameObject> target;
    std::string call;
    bool value = true;

    // Runs the call; a missing target or component, or an unknown name, does nothing but log once.
    void Invoke() const;
};

template <>
struct FieldTraits<UiCall> {
    static constexpr bool kHasReferences = true;
    static void Read(UiCall& v, const nlohmann::json& j, FieldReadContext& ctx);
    static void Remap(UiCall& v, const RemapTable& table) { FieldTraits<Handle<GameObject>>::Remap(v.target, table); }
};

// Runs every call of a list in order.
void InvokeAll(const std::vector<UiCall>& calls);

}  // namespace ulvo
