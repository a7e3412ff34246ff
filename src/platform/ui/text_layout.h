// Breaks coloured text into lines that fit a width, measuring through the renderer.
#pragma once

#include <string>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/rich_text.h"

namespace ulvo {

struct TextRun {
    std::string text;
    Color color;
    float x = 0;  // from the line's left edge, pixels
    float width = 0;
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;       // widest line
    float lineHeight = 0;  // distance between line tops
    float height() const { return lineHeight * static_cast<float>(lines.size()); }
};

class TextLayout {
public:
    // Lays out segments at pixelSize. Lines break at '\n' and, when wrapWidth > 0, between words
    // so that each line fits (a single word wider than wrapWidth gets a line of its own). Runs of one
    // colour within a line are merged, so a one-colour line is one run. Without a renderer widths are
    // estimated from the character count.
    static TextBlock Build(const std::vector<TextSegment>& segments, int pixelSize, FontStyle style, float wrapWidth,
                           float lineSpacing, Renderer* renderer);
};

}  // namespace ulvo
