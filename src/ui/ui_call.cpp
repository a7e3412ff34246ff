/*
 * Turns layout JSON into calls on scene nodes. Read fills a UiCall when a layout is loaded, and
 * Invoke later compares its name with a fixed list and runs the matching method on the target's
 * component. A new call needs a branch in Invoke.
 */
#include "ui/ui_call.h"

#include <nlohmann/json.hpp>

#include "platform/core/game_object.h"
#include "platform/core/platform_log.h"
#include "ui/currency_game_menu.h"
#include "ui/expand_button.h"
#include "ui/in_game_ui_bottom.h"
#include "ui/sprite_swapper_tab_button.h"

namespace ulvo {

void FieldTraits<UiCall>::Read(UiCall& v, const nlohmann::json& j, FieldReadContext& ctx) {
    // Without a string "call" the entry is reported and v stays untouched.
    if (!j.is_object() || !j.contains("call") || !j["call"].is_string()) {
        ctx.Error("expected {\"target\": {\"$ref\": …}, \"call\": name, \"value\": flag}");
        return;
    }
    // The name is not checked here; an unknown one shows up as a warning when the call is invoked.
    v.call = j["call"].get<std::string>();
    if (j.contains("target")) FieldTraits<Handle<GameObject>>::Read(v.target, j["target"], ctx);
    // When "value" is left out the flag keeps its default, true.
    if (j.contains("value")) FieldTraits<bool>::Read(v.value, j["value"], ctx);
}

namespace {

// Runs f on the node's component of type C; false tells Invoke that the node has none.
template <typename C, typename F>
bool On(GameObject* node, F&& f) {
    C* component = node->GetComponent<C>();
    if (!component) return false;
    f(*component);
    return true;
}

}  // namespace

void UiCall::Invoke() const {
    GameObject* node = target.Get();
    // An unset or destroyed target is skipped without a log entry.
    if (!node) return;
    const bool v = value;
    bool done = false;
    if (call == "SetActive") {
        node->SetActive(v);
        done = true;
    } else if (call == "ChangeSprite") {
        done = On<SpriteSwapper_TabButton>(node, [v](auto& c) { c.ChangeSprite(v); });
    } else if (call == "ShowPrestigeCurrency") {
        done = On<Currency_GameMenu>(node, [v](auto& c) { c.ShowPrestigeCurrency(v); });
    } else if (call == "ShowKeyCurrency") {
        done = On<Currency_GameMenu>(node, [v](auto& c) { c.ShowKeyCurrency(v); });
    } else if (call == "ShowDiamondCurrency") {
        done = On<Currency_GameMenu>(node, [v](auto& c) { c.ShowDiamondCurrency(v); });
    } else if (call == "ForceExpander") {
        done = On<InGameUI_Bottom>(node, [v](auto& c) { c.ForceExpander(v); });
    } else if (call == "ActivateExpander") {
        done = On<InGameUI_Bottom>(node, [](auto& c) { c.ActivateExpander(); });
    } else if (call == "ToggleExpander") {
        done = On<InGameUI_Bottom>(node, [](auto& c) { c.ToggleExpander(); });
    } else if (call == "f_Expand") {
        done = On<ExpandButton>(node, [](auto& c) { c.f_Expand(); });
    } else if (call == "f_Shrink") {
        done = On<ExpandButton>(node, [](auto& c) { c.f_Shrink(); });
    } else if (call == "f_RegisterNewWidthAndHeight") {
        done = On<ExpandButton>(node, [](auto& c) { c.f_RegisterNewWidthAndHeight(); });
    }
    // Reached with done false when no branch knows the name or the node lacks the component.
    if (!done) PlatformLog::Write(LogSeverity::Warning, "layout call " + call + " does not apply to " + node->Path());
}

void InvokeAll(const std::vector<UiCall>& calls) {
    // A call must not add to or clear the list it belongs to, as the loop is still walking it.
    for (const UiCall& c : calls) c.Invoke();
}

}  // namespace ulvo
