/*
 * Answers a refused press by shaking the button and showing a text in a single notice that all
 * callers share. Attach ties a button's onRefusedClick to Refuse, which shakes the button and
 * hands a non-empty text to Show. Show creates the notice under the master canvas when there is
 * none, and otherwise reuses it. Every Show starts its own hide timer, and shownCount_ lets an
 * older timer notice that a newer text has taken over.
 */
#include "ui/refusal_notice.h"

#include "platform/core/game_object.h"
#include "platform/core/object_template.h"
#include "platform/task/wait_cache.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "ui/ui_manager.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(RefusalNotice)

namespace {

// The notice of the running game, made on first use under the master canvas.
Handle<RefusalNotice>& Shown() {
    static Handle<RefusalNotice> notice;
    return notice;
}

RefusalNotice* Notice() {
    // Once the handle no longer yields a notice, the code below instantiates a new one.
    if (RefusalNotice* notice = Shown().Get()) return notice;
    UIManager* ui = UIManager::Instance();
    TemplateLibrary* templates = TemplateLibrary::Installed();
    GameObject* canvas = ui ? ui->masterCanvas.Get() : nullptr;
    TemplateRef tpl = templates && canvas ? templates->Load(RefusalNotice::TEMPLATE_PATH) : nullptr;
    if (!tpl) return nullptr;
    Shown() = tpl->Instantiate(canvas)->GetComponent<RefusalNotice>();
    return Shown().Get();
}

}  // namespace

void RefusalNotice::DescribeFields(FieldList<RefusalNotice>& f) {
    f("message", &RefusalNotice::message);
    f("seconds", &RefusalNotice::seconds);
}

void RefusalNotice::Attach(Button* button, std::function<std::string()> reason) {
    if (!button) return;
    Handle<Button> pressed = button;
    // The reason is asked for at each refused click, so its text can follow the state at that
    // moment.
    button->onRefusedClick.AddListener([pressed, reason = std::move(reason)] {
        if (Button* b = pressed.Get()) Refuse(b, reason());
    });
}

void RefusalNotice::Refuse(Button* button, const std::string& text) {
    if (button) {
        // A scale shake from scale 1, as the gold label's: a press during a shake starts it afresh.
        GameObject* node = button->gameObject();
        Tween::Kill(node);
        node->transform.SetLocalScale({1, 1, 1});
        Tween::ShakeScale(node, 0.3f, 0.18f, 14, 90, true);
    }
    if (!text.empty()) Show(text);
}

void RefusalNotice::Attach(Button* button, const std::string& reason) {
    Attach(button, [reason] { return reason; });
}

void RefusalNotice::Show(const std::string& text, float forSeconds) {
    RefusalNotice* notice = Notice();
    if (!notice) return;
    if (Text* label = notice->message.Get()) label->text = text;
    GameObject* node = notice->gameObject();
    node->SetActive(true);
    node->SetAsLastSibling();
    // With 1.6 seconds, a notice shown at 0 and again at 1.0 has two timers. The first ends at 1.6
    // with count 1, finds 2 and does nothing; the second hides the node at 2.6. A forSeconds of
    // zero or less selects the notice's own time.
    notice->StartTask(notice->HideLater(++notice->shownCount_, forSeconds > 0 ? forSeconds : notice->seconds));
}

Task RefusalNotice::HideLater(int shownCount, float forSeconds) {
    co_await WaitCache::Seconds(forSeconds);
    // A later notice keeps the node for its own time.
    if (shownCount == shownCount_) gameObject()->SetActive(false);
}

}  // namespace ulvo
