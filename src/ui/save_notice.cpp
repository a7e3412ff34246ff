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

SaveNotice* SaveNotice::Put(const std::string& text) {
    UIManager* ui = UIManager::Instance();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    GameObject* canvas = ui ? ui->masterCanvas.Get() : nullptr;
    TemplateRef notice = templates && canvas ? templates->Load(TEMPLATE_PATH) : nullptr;
    if (!notice) return nullptr;
    GameObject* shown = notice->Instantiate(canvas);
    shown->SetAsLastSibling();
    SaveNotice* self = shown->GetComponent<SaveNotice>();
    if (Text* label = self ? self->message.Get() : nullptr) label->text = text;
    return self;
}

void SaveNotice::Show(const std::string& text) { Put(text); }

void SaveNotice::ShowClosing(const std::string& text) {
    SaveNotice* self = Put(text);
    if (!self) return;
    self->waitForStartUp_ = false;
    if (GameObject* shown = self->panel.Get()) shown->SetActive(true);
}

void SaveNotice::Start() { StartTask(ShowOnceStarted()); }

Task SaveNotice::ShowOnceStarted() {
    // Before the end of start-up the loading screen covers everything.
    for (UIManager* ui = UIManager::Instance(); waitForStartUp_ && ui && !ui->OnInit(); ui = UIManager::Instance()) {
        co_await Helpers::WaitForFixedUpdate();
    }
    if (GameObject* shown = panel.Get()) {
        shown->SetActive(true);
        gameObject()->SetAsLastSibling();
    }
    co_await Helpers::WaitForSeconds(seconds);
    Destroy(gameObject());
}

}  // namespace ulvo
