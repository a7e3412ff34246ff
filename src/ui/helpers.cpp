#include "ui/helpers.h"

namespace ulvo {

const ::ulvo::WaitForSeconds& Helpers::WaitForSeconds(float seconds) {
    auto [it, inserted] = WaitDictionary.try_emplace(seconds);
    if (inserted) it->second = std::make_unique<::ulvo::WaitForSeconds>(seconds);
    return *it->second;
}

const ::ulvo::WaitForFixedUpdate& Helpers::WaitForFixedUpdate() { return StaticFixedUpdateWait; }

void Helpers::DeleteChildren(GameObject* node) {
    if (!node) return;
    for (size_t i = 0; i < node->childCount(); ++i) Destroy(node->GetChild(i));
}

}  // namespace ulvo
