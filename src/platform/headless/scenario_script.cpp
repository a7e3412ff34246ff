// Parsing of scenario scripts.
#include "platform/headless/scenario_script.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/debug_commands.h"
#include "platform/core/decimal_text.h"

namespace ulvo {
namespace {

// The result is a view into the caller's text, so it must not outlive that text. Dropping '\r'
// makes a file with Windows line ends parse like any other.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A '#' inside a word stays: "click Canvas/Item#2" is kept whole, while "dump a.json # note"
// becomes "dump a.json ", whose last space Parse trims. Typed text and file names therefore cannot
// hold a '#' after a space.
std::string_view StripComment(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || s[i - 1] == ' ' || s[i - 1] == '\t')) return s.substr(0, i);
    return s;
}

// Next whitespace-separated word; advances s past it.
std::string_view NextWord(std::string_view& s) {
    s = Trim(s);
    size_t end = 0;
    while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
    // With nothing left the word is empty, which ParseBody reports as a missing part.
    std::string_view word = s.substr(0, end);
    s.remove_prefix(end);
    // Trimming the remainder lets callers test rest.empty() for leftovers, or take rest as an
    // argument without leading blanks and with its inner spaces intact.
    s = Trim(s);
    return word;
}

bool ParseNumber(std::string_view word, double& out) {
    double value = 0;
    // NaN must not get through: it would pass the caller's time < 0 test and break the ordering
    // that Parse sorts by. On failure out keeps its old value.
    if (!DecimalText::Parse(word, value) || !std::isfinite(value)) return false;
    out = value;
    return true;
}

// Fills line from the text after "at"; returns an error message or "".
std::string ParseBody(std::string_view rest, ScriptLine& line, bool allowDebug) {
    double time = 0;
    const std::string_view timeWord = NextWord(rest);
    if (!ParseNumber(timeWord, time) || time < 0)
        return "expected a time in seconds after 'at', found '" + std::string(timeWord) + "'";
    line.time = time;
    const std::string_view action = NextWord(rest);
    if (action == "tap") {
        double x = 0, y = 0;
        // The two calls run left to right, so xs takes the first word and ys the second.
        const std::string_view xs = NextWord(rest), ys = NextWord(rest);
        if (!ParseNumber(xs, x) || !ParseNumber(ys, y)) return "tap needs two numbers: tap X Y";
        if (!rest.empty()) return "unexpected '" + std::string(rest) + "' after tap X Y";
        line.action = ScriptAction::Tap;
        line.x = static_cast<float>(x);
        line.y = static_cast<float>(y);
        return {};
    }
    if (action == "key") {
        const std::string_view name = NextWord(rest);
        if (name.empty()) return "key needs a key name";
        // The key goes straight into line; after an error Parse discards the line, so a
        // half-filled one does no harm.
        if (!ParseKeyName(name, line.key)) return "unknown key '" + std::string(name) + "'";
        if (!rest.empty()) return "unexpected '" + std::string(rest) + "' after the key name";
        line.action = ScriptAction::Key;
        return {};
    }
    if (action == "text") {
        if (rest.empty()) return "text needs the text to type";
        line.argument = std::string(rest);
        line.action = ScriptAction::Text;
        return {};
    }
    if (action == "click" || action == "screenshot" || action == "dump") {
        if (rest.empty())
            return std::string(action) + (action == "click" ? " needs a node path" : " needs a file name");
        // The whole remainder is one argument, so "click Canvas/My Button" gives the path
        // "Canvas/My Button".
        line.argument = std::string(rest);
        line.action = action == "click"        ? ScriptAction::Click
                      : action == "screenshot" ? ScriptAction::Screenshot
                                               : ScriptAction::Dump;
        return {};
    }
    if (action == "debug") {
        if (!allowDebug) return "debug lines need a run with --debug";
        // The split serves to check the command's name before the run starts. The unsplit text is
        // stored, because ScriptPlayer hands it whole to DebugCommands::Run, and a wrong argument
        // shows up only there.
        const DebugCommands::Args words = DebugCommands::Words(rest);
        if (words.empty()) return "debug needs a command";
        if (!DebugCommands::Find(words.front())) return "unknown debug command '" + words.front() + "'";
        line.argument = std::string(rest);
        line.action = ScriptAction::Debug;
        return {};
    }
    if (action == "quit") {
        if (!rest.empty()) return "unexpected '" + std::string(rest) + "' after quit";
        line.action = ScriptAction::Quit;
        return {};
    }
    // Reached by a line such as "at 5", which has a time and nothing after it.
    if (action.empty()) return "expected an action after the time";
    return "unknown action '" + std::string(action) + "' (tap, click, key, text, screenshot, dump, debug, quit)";
}

}  // namespace

// All or nothing: the result holds either the sorted lines or an error with no lines. Blank and
// comment lines are skipped, so an empty text gives an empty script that is ok().
ScenarioScript ScenarioScript::Parse(std::string_view text, bool allowDebug) {
    ScenarioScript script;
    int number = 0;
    size_t start = 0;
    // start may equal text.size() after a final newline; substr then yields an empty last line,
    // which is skipped.
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string_view raw =
            text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // Blank and comment lines count too, so that messages give the line number an editor
        // shows.
        ++number;
        std::string_view body = Trim(StripComment(raw));
        if (!body.empty()) {
            ScriptLine line;
            line.lineNumber = number;
            std::string message;
            // NextWord takes "at" off body, so ParseBody starts at the time.
            if (NextWord(body) != "at") message = "expected 'at TIME ACTION …'";
            else message = ParseBody(body, line, allowDebug);
            if (!message.empty()) {
                script.error = "line " + std::to_string(number) + ": " + message;
                script.errorLine = number;
                script.lines.clear();
                return script;
            }
            script.lines.push_back(std::move(line));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    // ScriptPlayer stops at the first line not yet due, so a late line ahead of an early one would
    // hold it back. Times 9, 2, 9 become 2, 9, 9, with the two nines in file order.
    std::stable_sort(script.lines.begin(), script.lines.end(),
                     [](const ScriptLine& a, const ScriptLine& b) { return a.time < b.time; });
    return script;
}

ScenarioScript ScenarioScript::Load(const std::filesystem::path& file, bool allowDebug) {
    // The error_code overload does not throw; a missing path gives false here and is reported when
    // opening fails.
    std::error_code ec;
    const bool folder = std::filesystem::is_directory(file, ec);
    std::ifstream in;
    if (!folder) in.open(file, std::ios::binary);  // a folder would open as an empty script
    if (folder || !in) {
        ScenarioScript script;
        script.error = "cannot read the script " + file.string() + (folder ? ": it is a folder" : "");
        return script;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ScenarioScript script = Parse(text.str(), allowDebug);
    if (!script.ok()) script.error = file.string() + ", " + script.error;
    return script;
}

}  // namespace ulvo
