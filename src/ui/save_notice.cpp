// The notice over the battle: made from its template, shown once start-up is over, then removed.
#include "ui/save_notice.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/ui/rect_transform.h"
#include "ui/helpers.h"
#include "ui/ui_manager.h"

namespace ulvo {
namespace {

// The notices not yet removed, in the order they were shown.
std::vector<Handle<GameObject>>& LiveNotices() {
    static std::vector<Handle<GameObject>> live;
    // Notices destroy themselves without telling this list, so dead handles are dropped at each
    // access and the size counts only those still standing.
    std::erase_if(live, [](const Handle<GameObject>& notice) { return !notice.Get(); });
    return live;
}

}  // namespace

ULVO_REGISTER_COMPONENT(SaveNotice)

void SaveNotice::DescribeFields(FieldList<SaveNotice>& f) {
    f("panel", &SaveNotice::panel);
    f("message", &SaveNotice::message);
    f("seconds", &SaveNotice::seconds);
}

SaveNotice* SaveNotice::Put(const std::string& text) {
    UIManager* ui = UIManager::Instance();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    GameObject* canvas = ui ? ui->masterCanvas.Get() : nullptr;
    TemplateRef notice = templates && canvas ? templates->Load(TEMPLATE_PATH) : nullptr;
    if (!notice) return nullptr;
    std::vector<Handle<GameObject>>& live = LiveNotices();
    GameObject* shown = notice->Instantiate(canvas);
    shown->SetAsLastSibling();
    SaveNotice* self = shown->GetComponent<SaveNotice>();
    if (self) {
        if (Text* label = self->message.Get()) label->text = text;
        // The new notice is not in the list yet, so the first one keeps the template's position,
        // while one placed with two still live moves down by 2 * 240 = 480 units.
        if (GameObject* panel = self->panel.Get())
            if (auto* rect = panel->GetComponent<RectTransform>())
                rect->anchoredPosition.y -= STACK_STEP * static_cast<float>(live.size());
    }
    // Added only after the placing, or the notice would count itself in its own offset.
    live.emplace_back(shown);
    return self;
}

void SaveNotice::Show(const std::string& text) { Put(text); }

void SaveNotice::ShowClosing(const std::string& text) {
    SaveNotice* self = Put(text);
    if (!self) return;
    // Makes ShowOnceStarted skip its wait for start-up, or leave it at the next check if it is
    // already waiting.
    self->waitForStartUp_ = false;
    // The panel is activated here directly, without relying on the task that Start launches.
    if (GameObject* shown = self->panel.Get()) shown->SetActive(true);
}

void SaveNotice::Start() { StartTask(ShowOnceStarted()); }

Task SaveNotice::ShowOnceStarted() {
    // Before the end of start-up the loading screen covers everything.
    for (UIManager* ui = UIManager::Instance(); waitForStartUp_ && ui && !ui->OnInit(); ui = UIManager::Instance()) {
        // The manager is fetched again after each step, so the wait ends when there is none any
        // more instead of going on with an old pointer.
        co_await Helpers::WaitForFixedUpdate();
    }
    if (GameObject* shown = panel.Get()) {
        shown->SetActive(true);
        // Siblings added during the wait would otherwise stand in front of the notice.
        gameObject()->SetAsLastSibling();
    }
    // The time counts from here, so a long start-up does not shorten the showing.
    co_await Helpers::WaitForSeconds(seconds);
    // Removes the whole node, not just the panel; LiveNotices drops its handle at the next access.
    Destroy(gameObject());
}

}  // namespace ulvo
