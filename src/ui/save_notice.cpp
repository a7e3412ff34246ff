/*
 * Creates a notice from a template and lets it run its own course. Show puts the copy under the
 * master canvas and writes its text. The copy's Start then launches a task that waits for
 * start-up, reveals the panel, waits again and destroys the node.
 */
#include "ui/save_notice.h"

#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "ui/helpers.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(SaveNotice)

void SaveNotice::DescribeFields(FieldList<SaveNotice>& f) {
    f("panel", &SaveNotice::panel);
    f("message", &SaveNotice::message);
    f("seconds", &SaveNotice::seconds);
}

void SaveNotice::Show(const std::string& text) {
    UIManager* ui = UIManager::Instance();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    GameObject* canvas = ui ? ui->masterCanvas.Get() : nullptr;
    TemplateRef notice = templates && canvas ? templates->Load(TEMPLATE_PATH) : nullptr;
    if (!notice) return;
    GameObject* shown = notice->Instantiate(canvas);
    shown->SetAsLastSibling();
    if (SaveNotice* self = shown->GetComponent<SaveNotice>())
        if (Text* label = self->message.Get()) label->text = text;
}

void SaveNotice::Start() { StartTask(ShowOnceStarted()); }

Task SaveNotice::ShowOnceStarted() {
    // Before the end of start-up the loading screen covers everything.
    for (UIManager* ui = UIManager::Instance(); ui && !ui->OnInit(); ui = UIManager::Instance()) {
        co_await Helpers::WaitForFixedUpdate();
    }
    if (GameObject* shown = panel.Get()) {
        shown->SetActive(true);
        // Siblings added during the wait would come after the notice, so it moves to the end
        // again.
        gameObject()->SetAsLastSibling();
    }
    co_await Helpers::WaitForSeconds(seconds);
    Destroy(gameObject());
}

}  // namespace ulvo
