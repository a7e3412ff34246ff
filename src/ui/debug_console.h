// The developer console of a --debug run: a one-line prompt at the top of the screen. The
// backquote key opens it; the player types a developer command (DebugCommands) and Return runs
// it, showing "ok" or the error under the line; Escape or backquote closes it. While it is open,
// text input is on, so the keys go to the prompt and never to the game's shortcuts.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace ulvo {

class DebugConsole : public Component {
    ULVO_COMPONENT(DebugConsole)
public:
    // Longest command line the prompt takes, in characters; typing past it is dropped.
    static constexpr int kMaxLineCharacters = 200;

    Handle<GameObject> panel;  // active while the console is open
    Handle<Text> line;         // the prompt with what was typed
    Handle<Text> result;       // the last command's outcome

    static void DescribeFields(FieldList<DebugConsole>& fields);

    // Adds the console, closed, on a canvas of its own in front of every other one under parent.
    static DebugConsole* Create(GameObject* parent);

    bool isOpen() const;
    void Open();
    void Close();
    // What the prompt holds now.
    const std::string& typed() const { return typed_; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    // False when the event closed the console.
    bool Take(const TextEvent& event);
    void TypeText(std::string_view text);
    void EraseLastCharacter();
    void RunTyped();
    void ShowLine();

    std::string typed_;
};

}  // namespace ulvo
