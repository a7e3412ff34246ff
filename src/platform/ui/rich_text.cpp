// Rich-text colour tags.
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ulvo {
namespace {

struct NamedColor {
    std::string_view name;
    Color32 color;
};

constexpr std::array<NamedColor, 14> kNames{{
    {"red", {255, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},
    {"blue", {0, 0, 255, 255}},
    {"yellow", {255, 255, 0, 255}},
    {"white", {255, 255, 255, 255}},
    {"black", {0, 0, 0, 255}},
    {"orange", {255, 165, 0, 255}},
    {"cyan", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
    {"grey", {128, 128, 128, 255}},
    {"gray", {128, 128, 128, 255}},
    {"purple", {128, 0, 128, 255}},
    {"brown", {165, 42, 42, 255}},
    {"lime", {0, 255, 0, 255}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    // The length test stops a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        // Alpha starts opaque and is replaced only by the nine-character form: "#FF8000" gives
        // 255, 128, 0, 255.
        uint8_t bytes[4] = {0, 0, 0, 255};
        for (size_t i = 1, b = 0; i < value.size(); i += 2, ++b) {
            const int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[b] = static_cast<uint8_t>(hi * 16 + lo);
        }
        return Color32{bytes[0], bytes[1], bytes[2], bytes[3]}.ToColor();
    }
    std::string lower(value);
    // The unsigned char parameter matters, because std::tolower is undefined for negative char
    // values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const NamedColor& n : kNames)
        if (n.name == lower) return n.color.ToColor();
    return std::nullopt;
}

std::vector<TextSegment> RichText::Parse(std::string_view text, Color baseColor) {
    std::vector<TextSegment> out;
    // The top of the stack is the current colour. The base colour at the bottom is never popped,
    // so a stray closing tag finds a size of 1 and is kept as text.
    std::vector<Color> stack{baseColor};
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        // Joins neighbours of equal colour: "a<color=red></color>b" comes out as the single run
        // "ab".
        if (!out.empty() && out.back().color == stack.back()) out.back().text += current;
        else out.push_back({current, stack.back()});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::string_view rest = text.substr(i);
            if (rest.starts_with(kOpen)) {
                const size_t end = rest.find('>');
                if (end != std::string_view::npos) {
                    if (auto c = ParseColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                        // The pending text belongs to the colour before the tag, so it must be
                        // flushed before the stack changes.
                        flush();
                        // Alpha is scaled by the base colour, not by the enclosing tag, so nested
                        // tags don't fade further. A tag alpha of 1 over a base of 0.5 gives 0.5.
                        stack.push_back({c->r, c->g, c->b, c->a * baseColor.a});
                        i += end + 1;
                        continue;
                    }
                }
            } else if (rest.starts_with(kClose) && stack.size() > 1) {
                flush();
                stack.pop_back();
                i += kClose.size();
                continue;
            }
        }
        // A rejected tag loses only its '<' here and scanning resumes at the next character, so a
        // valid tag further inside is still found. A tag left unclosed colours the text to the
        // end.
        current += text[i++];
    }
    flush();
    return out;
}

std::string RichText::Strip(std::string_view text) {
    std::string plain;
    // Going through Parse removes exactly the tags that drawing would consume; the colour passed
    // in has no effect on the result.
    for (const TextSegment& s : Parse(text, {1, 1, 1, 1})) plain += s.text;
    return plain;
}

}  // namespace ulvo
