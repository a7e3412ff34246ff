/*
 * Builds a one-line prompt over the game and feeds it typed text. Update drives it: while closed
 * it only looks for the backquote, while open it hands the frame's text events to Take, which
 * edits the line, runs it or closes the console. The line lives in typed_, and ShowLine must
 * follow a change to it or the label falls behind. Open and Close switch the panel and text input
 * together, and the panel's active flag is the only record of being open.
 */
#include "ui/debug_console.h"

#include "platform/core/debug_commands.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/utf8_text.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(DebugConsole)

namespace {

// In front of the game's canvases and their modals.
constexpr int kSortingOrder = 1000;
constexpr float kPanelHeight = 210;
constexpr Color kPanelColor{0.05f, 0.06f, 0.1f, 0.94f};
constexpr Color kLineColor{1, 1, 1, 1};
constexpr Color kOkColor{0.55f, 0.95f, 0.55f, 1};
constexpr Color kErrorColor{1, 0.55f, 0.5f, 1};

// A node stretched across its parent's width, top edge `top` units below the parent's top.
RectTransform* Row(GameObject* node, float top, float height) {
    auto* rt = node->AddComponent<RectTransform>();
    // Both anchors lie on the parent's top edge, one at each end, so sizeDelta.x is added to the
    // parent's width while sizeDelta.y is the height itself. Under a parent 1000 wide the row is
    // 940 wide.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->anchoredPosition = {0, -top};
    rt->sizeDelta = {-60, height};  // a margin of 30 on each side
    return rt;
}

Text* Label(const char* name, GameObject* parent, float top, float height, int fontSize) {
    GameObject* node = GameObject::Create(name, parent);
    Row(node, top, height);
    auto* text = node->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = false;
    text->richText = false;  // typed angle brackets are text, not colour tags
    text->bestFit = true;
    text->minFontSize = 18;
    // Taps go through the label to the panel's image behind it.
    text->raycastTarget = false;
    return text;
}

}  // namespace

void DebugConsole::DescribeFields(FieldList<DebugConsole>& f) {
    f("panel", &DebugConsole::panel);
    f("line", &DebugConsole::line);
    f("result", &DebugConsole::result);
}

DebugConsole* DebugConsole::Create(GameObject* parent) {
    GameObject* root = GameObject::Create("DebugConsole", parent);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    GameObject* box = GameObject::Create("Panel", root);
    RectTransform* boxRect = Row(box, 0, kPanelHeight);
    // The panel's background spans the whole width, so the margin set by Row is taken away again.
    boxRect->sizeDelta.x = 0;
    box->AddComponent<Image>()->color = kPanelColor;  // takes the taps it covers
    // The component sits on the root and not on the panel, so hiding the panel does not stop
    // Update from watching for the opening key.
    auto* console = root->AddComponent<DebugConsole>();
    console->panel = box;
    // The prompt covers 20 to 100 units from the panel's top and the result 105 to 195, which
    // together fit the panel's height of 210.
    console->line = Label("Line", box, 20, 80, 44);
    console->line->color = kLineColor;
    console->result = Label("Result", box, 105, 90, 34);
    console->result->wrap = true;  // an error with its usage may take two lines
    box->SetActive(false);
    return console;
}

bool DebugConsole::isOpen() const {
    const GameObject* box = panel.Get();
    return box && box->activeSelf();
}

void DebugConsole::Open() {
    GameObject* box = panel.Get();
    // Opening an open console must do nothing, or it would wipe the line being typed.
    if (!box || isOpen()) return;
    box->SetActive(true);
    typed_.clear();
    if (Text* outcome = result.Get()) outcome->text.clear();
    ShowLine();
    Input::StartTextInput();
}

void DebugConsole::Close() {
    // OnDisable calls this whether or not the console is open; the check keeps a closed console
    // from stopping text input it did not start.
    if (!isOpen()) return;
    panel->SetActive(false);
    Input::StopTextInput();
}

void DebugConsole::OnDisable() { Close(); }

void DebugConsole::Update() {
    if (!DebugCommands::enabled) return;
    if (!isOpen()) {
        if (Input::GetKeyDown(Key::Backquote)) Open();
        // Returning here leaves this frame's text events unread, so the backquote that has just
        // opened the prompt is not taken as the one that closes it.
        return;
    }
    // A copy: closing stops text input, which drops the events.
    const std::vector<TextEvent> events = Input::textEvents();
    // Events after the one that closes the console are dropped.
    for (const TextEvent& event : events)
        if (!Take(event)) return;
}

bool DebugConsole::Take(const TextEvent& event) {
    switch (event.kind) {
        case TextEvent::Kind::Text: {
            // The backquote that opened the console closes it; what came before it is kept.
            const size_t backquote = event.text.find('`');
            // Without a backquote the position is npos and substr yields the whole text. For
            // "ab`c" the prompt takes "ab", the console closes and "c" is dropped.
            TypeText(std::string_view(event.text).substr(0, backquote));
            if (backquote == std::string::npos) return true;
            Close();
            return false;
        }
        case TextEvent::Kind::Backspace: EraseLastCharacter(); return true;
        case TextEvent::Kind::Return: RunTyped(); return true;
        case TextEvent::Kind::Escape: Close(); return false;
    }
    return true;
}

void DebugConsole::TypeText(std::string_view text) {
    // Appending can only lengthen the line, so an equal size means nothing was added and the label
    // needs no update.
    const size_t before = typed_.size();
    Utf8Text::AppendWithin(typed_, text, kMaxLineCharacters);
    if (typed_.size() != before) ShowLine();
}

void DebugConsole::EraseLastCharacter() {
    if (typed_.empty()) return;
    // A UTF-8 character may take several bytes; removing just the last byte could leave a broken
    // sequence.
    Utf8Text::EraseLastCharacter(typed_);
    ShowLine();
}

void DebugConsole::RunTyped() {
    // A line without words is left as it is, and so is the last outcome.
    if (DebugCommands::Words(typed_).empty()) return;
    // An empty string means the command succeeded; otherwise it is the message to show.
    const std::string error = DebugCommands::Run(typed_);
    if (Text* outcome = result.Get()) {
        // The outcome quotes the command, so it must be written before typed_ is cleared.
        outcome->text = error.empty() ? "ok: " + typed_ : error;
        outcome->color = error.empty() ? kOkColor : kErrorColor;
    }
    typed_.clear();
    ShowLine();
}

void DebugConsole::ShowLine() {
    // The underscore serves as the cursor: an empty prompt reads "> _".
    if (Text* prompt = line.Get()) prompt->text = "> " + typed_ + "_";
}

}  // namespace ulvo
