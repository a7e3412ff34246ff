// Rich-text colour tags: "<color=red>12</color>" and "<color=#RRGGBB>…</color>" split into runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace ulvo {

// A stretch of text in one colour.
struct TextSegment {
    std::string text;
    Color color;
    bool operator==(const TextSegment&) const = default;
};

class RichText {
public:
    // Splits text at colour tags; tags nest, and text outside any tag takes baseColor. A tag that is
    // not a well-formed colour tag (or a stray closing tag) stays in the text as written. The
    // colour's alpha comes from the tag (#RRGGBBAA) times baseColor's alpha.
    static std::vector<TextSegment> Parse(std::string_view text, Color baseColor);
    // The text without its colour tags.
    static std::string Strip(std::string_view text);
    // A colour name (red, green, blue, yellow, white, black, orange, cyan, magenta, grey/gray, purple,
    // brown, lime; any letter case) or "#RRGGBB" / "#RRGGBBAA".
    static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace ulvo
