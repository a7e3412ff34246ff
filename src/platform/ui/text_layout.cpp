// Line breaking of coloured text.
#include "platform/ui/text_layout.h"

#include <algorithm>

namespace ulvo {
namespace {

// Measures through the renderer, or estimates without one: five characters at size 40 come to 5 ×
// 40 × 0.55 = 110 wide, with a line height of 46.8.
struct Measurer {
    Renderer* renderer;
    int size;
    FontStyle style;
    float Width(std::string_view s) const {
        if (s.empty()) return 0;
        if (renderer) return renderer->MeasureText(s, size, style).x;
        // UTF-8 continuation bytes do not start a character.
        const auto chars = std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; });
        return static_cast<float>(chars) * size * 0.55f;
    }
    float LineHeight() const { return renderer ? renderer->LineHeight(size, style) : size * 1.17f; }
};

// A piece of a word or a space, in one colour.
struct Piece {
    std::string text;
    Color color;
};

// Position and width stay 0 here; Finish sets them once the line's runs are complete.
void AppendPiece(TextLine& line, const Piece& p) {
    if (!line.runs.empty() && line.runs.back().color == p.color) line.runs.back().text += p.text;
    else line.runs.push_back({p.text, p.color, 0, 0});
}

// Trims the line, then measures each merged run as a whole and sets the runs side by side from x =
// 0.
void Finish(TextLine& line, const Measurer& m) {
    // Trailing spaces do not count for alignment.
    while (!line.runs.empty()) {
        std::string& t = line.runs.back().text;
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!t.empty()) break;
        // The run held only spaces, so it goes and the run before it is trimmed in turn.
        line.runs.pop_back();
    }
    float x = 0;
    for (TextRun& r : line.runs) {
        r.x = x;
        r.width = m.Width(r.text);
        x += r.width;
    }
    line.width = x;
}

}  // namespace

// Collects a word and the spaces before it, and places both only when a space, a newline or the
// end of the text shows that the word is complete. A word may consist of pieces from several
// segments, so a colour change inside it is no place to break.
TextBlock TextLayout::Build(const std::vector<TextSegment>& segments, int pixelSize, FontStyle style, float wrapWidth,
                            float lineSpacing, Renderer* renderer) {
    const Measurer m{renderer, pixelSize, style};
    TextBlock block;
    // A lineSpacing of zero or less counts as 1.
    block.lineHeight = m.LineHeight() * (lineSpacing > 0 ? lineSpacing : 1);
    TextLine line;
    float lineWidth = 0;
    bool lineHasWord = false;
    std::vector<Piece> word;
    std::vector<Piece> spaces;
    float wordWidth = 0;

    auto endLine = [&] {
        Finish(line, m);
        block.width = std::max(block.width, line.width);
        block.lines.push_back(std::move(line));
        line = {};
        lineWidth = 0;
        lineHasWord = false;
    };
    auto placeWord = [&] {
        // Keeps the pending spaces when there is no word, so spaces from neighbouring segments add
        // up.
        if (word.empty()) return;
        float spaceWidth = 0;
        for (const Piece& s : spaces) spaceWidth += m.Width(s.text);
        // Needs a word on the line already; otherwise a word wider than wrapWidth would leave an
        // empty line above it. For example, 60 used + 10 space + 40 word exceeds 100, so the word
        // opens a new line with lineWidth 40.
        if (wrapWidth > 0 && lineHasWord && lineWidth + spaceWidth + wordWidth > wrapWidth) {
            endLine();
            // The spaces at the break are neither drawn nor counted; they are cleared below with
            // the word.
            spaceWidth = 0;
        } else {
            for (const Piece& s : spaces) AppendPiece(line, s);
        }
        for (const Piece& p : word) AppendPiece(line, p);
        lineWidth += spaceWidth + wordWidth;
        lineHasWord = true;
        word.clear();
        spaces.clear();
        wordWidth = 0;
    };

    for (const TextSegment& seg : segments) {
        size_t i = 0;
        while (i < seg.text.size()) {
            const char c = seg.text[i];
            if (c == '\n') {
                placeWord();
                // Spaces before a newline are dropped. The line ends even when empty, so "a\n\nb"
                // gives three lines.
                spaces.clear();
                endLine();
                ++i;
                continue;
            }
            if (c == ' ') {
                placeWord();
                size_t j = i;
                while (j < seg.text.size() && seg.text[j] == ' ') ++j;
                spaces.push_back({seg.text.substr(i, j - i), seg.color});
                i = j;
                continue;
            }
            size_t j = i;
            while (j < seg.text.size() && seg.text[j] != ' ' && seg.text[j] != '\n') ++j;
            Piece p{seg.text.substr(i, j - i), seg.color};
            wordWidth += m.Width(p.text);
            word.push_back(std::move(p));
            i = j;
        }
    }
    placeWord();
    // Empty text still gets one empty line, and so the height of one line. A newline at the very
    // end adds no further line: "a\n" is one line.
    if (!line.runs.empty() || block.lines.empty() || lineHasWord) endLine();
    return block;
}

}  // namespace ulvo
