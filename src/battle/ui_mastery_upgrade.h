// A developer's status panel: the main hero's levels and values, and free upgrades for testing.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ulvo {

struct Hero;

// Shown only while debug logging is on.
class UIMasteryUpgrade : public Component {
    ULVO_COMPONENT(UIMasteryUpgrade)
public:
    Handle<Button> slashUpgrade;
    Handle<Button> criticalUpgrade;
    Handle<Button> luckUpgrade;
    Handle<Button> prestige;
    Handle<Text> statusText;

    static void DescribeFields(FieldList<UIMasteryUpgrade>& fields);

    // One level free of charge, with the value recomputed.
    void FreeSlash();
    void FreeCritical();
    void FreeLuck();
    // Shows the prestige panel (UIPrestige).
    void OpenPrestige();

    // The six status lines for a hero.
    static std::string Status(const Hero& hero);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace ulvo
