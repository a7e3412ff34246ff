/*
 * Turns a Plot into a picture: WritePlot creates an offscreen target, draws title, panels and
 * legend into one frame, then saves it. ValuesOf finds the extremes of the data and AxisRange
 * rounds them outwards. A Frame then maps data values to pixels for DrawPanel. The x range is
 * worked out once over all panels, the y range per panel. Canvas puts the drawing calls between
 * BeginFrame and EndFrame, and later shapes cover earlier ones.
 */
#include "curve_plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "platform/headless/offscreen_target.h"
#include "platform/render/renderer.h"
#include "tool_command.h"

namespace ulvo::tool {
namespace {

constexpr Color BACKGROUND{1, 1, 1, 1};
constexpr Color INK{0.15f, 0.15f, 0.18f, 1};
constexpr Color GRID{0.88f, 0.88f, 0.9f, 1};
constexpr int TITLE_SIZE = 18, LABEL_SIZE = 13;
constexpr float LINE_WIDTH = 2.5f;
constexpr float MARGIN_LEFT = 64, MARGIN_RIGHT = 24, MARGIN_TOP = 44, MARGIN_BOTTOM = 70, PANEL_GAP = 44;

struct Range {
    double low = 0, high = 1;
};

// Axis steps of 1, 2 or 5 times a power of ten, about six to a range.
double NiceStep(double span) {
    // The span must be positive, which AxisRange ensures, because the logarithm of zero has no
    // finite value. A span of 10 gives raw 1.67 and power 1, so the step is 2.
    const double raw = span / 6;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when raw lies above 5 times the power: a span of 42 gives raw 7 and a step of 10.
    return 10 * power;
}

// The range of a set of values, widened to whole steps; a flat set gets room around it.
Range AxisRange(double low, double high, bool fromZero) {
    if (fromZero) low = std::min(low, 0.0);
    // Keeps the span above zero for NiceStep and for the divisions in Frame::At. All values at 0
    // give the range 0 to 1.
    if (high - low < 1e-9) high = low + 1;
    const double step = NiceStep(high - low);
    // Rounding outwards keeps the data inside the axes and puts both ends on a tick: 0 to 47 has
    // step 10 and becomes 0 to 50.
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

std::string TickText(double value, double step) {
    // Steps below 1 need as many decimals as their leading digit is deep: 0.2 gives one, 0.05
    // gives two.
    return step >= 1 ? fmt::format("{:.0f}", value)
                     : fmt::format("{:.{}f}", value, static_cast<int>(-std::floor(std::log10(step))));
}

class Canvas {
public:
    explicit Canvas(Renderer& r) : r_(r) {}

    void Rect(RectF area, Color color) {
        QuadCommand quad;
        quad.dest = area;
        quad.color = color;
        r_.DrawQuad(quad);
    }

    // A segment of the given width as two triangles.
    void Line(Vec2 a, Vec2 b, Color color, float width) {
        const Vec2 d = b - a;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // Coinciding ends have no direction, and dividing by their length would give NaN corners.
        if (length < 1e-4f) return;
        // The perpendicular, half the width long, so the line is centred on its ends. From (0,0)
        // to (10,0) with width 2 it is (0,1), giving corners at y 1 and -1.
        const Vec2 n{-d.y / length * width / 2, d.x / length * width / 2};
        const std::array<Vertex, 4> v{Vertex{a + n, color, {}}, Vertex{b + n, color, {}}, Vertex{b - n, color, {}},
                                      Vertex{a - n, color, {}}};
        const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
        r_.DrawGeometry(nullptr, v, indices);
    }

    // Text with its anchor: align 0 left, 0.5 centred, 1 right of x.
    void Text(const std::string& text, Vec2 at, int size, Color color, float align = 0, bool bold = false) {
        const FontStyle style{bold};
        const Vec2 extent = r_.MeasureText(text, size, style);
        r_.DrawText(text, size, style, color, {at.x - extent.x * align, at.y});
    }
    float TextWidth(const std::string& text, int size) { return r_.MeasureText(text, size, {}).x; }

private:
    // Held by reference, so the renderer must outlive the canvas.
    Renderer& r_;
};

struct Frame {
    RectF area;
    Range x, y;
    // Maps a data point into the area without clamping. Both ranges need high above low, or the
    // division fails.
    Vec2 At(double vx, double vy) const {
        const auto fx = static_cast<float>((vx - x.low) / (x.high - x.low));
        const auto fy = static_cast<float>((vy - y.low) / (y.high - y.low));
        // Pixel y grows downwards, so the fraction is taken off the bottom edge: the lowest value
        // lands on the bottom line and the highest on the top.
        return {area.x + fx * area.w, area.y + area.h - fy * area.h};
    }
};

Range ValuesOf(const std::vector<PlotPanel>& panels, bool xs, const PlotPanel* only = nullptr) {
    double low = INFINITY, high = -INFINITY;
    for (const PlotPanel& panel : panels) {
        // Compares addresses, so only must point into panels itself; a copy of a panel would match
        // nothing.
        if (only && &panel != only) continue;
        for (const PlotCurve& curve : panel.curves)
            for (const auto& [x, y] : curve.points) {
                const double v = xs ? x : y;
                low = std::min(low, v), high = std::max(high, v);
            }
    }
    // Without points the bounds keep their starting infinities, which would break the axis
    // arithmetic.
    if (low > high) return {0, 1};
    return {low, high};
}

void DrawPanel(Canvas& canvas, const PlotPanel& panel, const Frame& frame, const std::string& xLabel) {
    const RectF& a = frame.area;
    const double yStep = NiceStep(frame.y.high - frame.y.low), xStep = NiceStep(frame.x.high - frame.x.low);
    // Adding the step repeatedly gathers rounding error; the small tolerance keeps the last tick
    // from being lost when v ends a hair above high.
    for (double v = frame.y.low; v <= frame.y.high + yStep * 1e-6; v += yStep) {
        const Vec2 p = frame.At(frame.x.low, v);
        canvas.Line({a.x, p.y}, {a.x + a.w, p.y}, GRID, 1);
        canvas.Text(TickText(v, yStep), {a.x - 6, p.y - LABEL_SIZE * 0.6f}, LABEL_SIZE, INK, 1);
    }
    for (double v = frame.x.low; v <= frame.x.high + xStep * 1e-6; v += xStep) {
        const Vec2 p = frame.At(v, frame.y.low);
        canvas.Line({p.x, a.y}, {p.x, a.y + a.h}, GRID, 1);
        canvas.Text(TickText(v, xStep), {p.x, a.y + a.h + 4}, LABEL_SIZE, INK, 0.5f);
    }
    // The axes come after the grid so that they cover its outermost lines, and the curves come
    // after both.
    canvas.Line({a.x, a.y + a.h}, {a.x + a.w, a.y + a.h}, INK, 1.5f);
    canvas.Line({a.x, a.y}, {a.x, a.y + a.h}, INK, 1.5f);
    canvas.Text(panel.yLabel, {a.x, a.y - LABEL_SIZE - 8}, LABEL_SIZE, INK, 0, true);
    canvas.Text(xLabel, {a.x + a.w, a.y + a.h + LABEL_SIZE + 8}, LABEL_SIZE, INK, 1);
    for (size_t c = 0; c < panel.curves.size(); ++c) {
        const auto& points = panel.curves[c].points;
        // Starts at the second point, so an empty curve draws nothing and a single point is left
        // to the marker below.
        for (size_t i = 1; i < points.size(); ++i)
            canvas.Line(frame.At(points[i - 1].first, points[i - 1].second),
                        frame.At(points[i].first, points[i].second), PlotColor(c), LINE_WIDTH);
        if (points.size() == 1) {
            const Vec2 p = frame.At(points[0].first, points[0].second);
            canvas.Rect({p.x - 3, p.y - 3, 6, 6}, PlotColor(c));
        }
    }
}

// The legend under the panels: a colour swatch and the name of each curve of the first panel.
void DrawLegend(Canvas& canvas, const Plot& plot, float top) {
    // Also guards front(), which is undefined on an empty vector.
    if (plot.panels.empty()) return;
    float x = MARGIN_LEFT;
    const auto& curves = plot.panels.front().curves;
    for (size_t c = 0; c < curves.size(); ++c) {
        // 16 pixels of swatch and a gap of 6 before the name, then 18 to the next entry.
        const float width = 22 + canvas.TextWidth(curves[c].name, LABEL_SIZE) + 18;
        // Wraps only when the row already holds an entry; a name too wide for a whole row would
        // otherwise leave an empty row above it.
        if (x + width > static_cast<float>(plot.width) - MARGIN_RIGHT && x > MARGIN_LEFT) {
            x = MARGIN_LEFT;
            top += LABEL_SIZE + 8;
        }
        canvas.Rect({x, top + 3, 16, LABEL_SIZE - 2.0f}, PlotColor(c));
        canvas.Text(curves[c].name, {x + 22, top}, LABEL_SIZE, INK);
        x += width;
    }
}

}  // namespace

Color PlotColor(size_t index) {
    static constexpr std::array<Color, 6> palette{Color{0.12f, 0.47f, 0.71f, 1}, Color{0.89f, 0.35f, 0.13f, 1},
                                                  Color{0.17f, 0.63f, 0.17f, 1}, Color{0.58f, 0.40f, 0.74f, 1},
                                                  Color{0.55f, 0.34f, 0.29f, 1}, Color{0.84f, 0.15f, 0.16f, 1}};
    // Colours repeat after six, so index 6 looks like index 0.
    return palette[index % palette.size()];
}

std::vector<int32_t> CurveLevels(int32_t from, int32_t to) {
    std::vector<int32_t> levels;
    // Computed in 64 bits, since the distance between two int32_t values, or a level stepped past
    // the last one, may not fit in 32.
    const int64_t span = int64_t{to} - from;
    // Division rounded up, so a long range is thinned enough: 1 to 3000 has span 2999 and step 3.
    const int64_t step = std::max<int64_t>(1, (span + MAX_CURVE_POINTS - 1) / MAX_CURVE_POINTS);
    for (int64_t level = from; level <= to; level += step) levels.push_back(static_cast<int32_t>(level));
    // Steps can miss the end: 1 to 3000 by 3 stops at 2998, so 3000 is added as the 1001st level.
    // With from above to, the result is just to.
    if (levels.empty() || levels.back() != to) levels.push_back(to);
    return levels;
}

void WritePlot(const Plot& plot, const std::filesystem::path& file) {
    std::string error;
    const std::unique_ptr<OffscreenTarget> target = OffscreenTarget::Create(plot.width, plot.height, error);
    if (!target) throw ToolError("cannot draw the plot: " + error);
    Renderer& renderer = target->renderer();
    renderer.BeginFrame(BACKGROUND);
    Canvas canvas(renderer);
    canvas.Rect({0, 0, static_cast<float>(plot.width), static_cast<float>(plot.height)}, BACKGROUND);
    canvas.Text(plot.title, {static_cast<float>(plot.width) / 2, 12}, TITLE_SIZE, INK, 0.5f, true);

    // Counts at least one panel so that the height below is not divided by zero.
    const auto panels = static_cast<float>(std::max<size_t>(plot.panels.size(), 1));
    const float panelHeight =
        (static_cast<float>(plot.height) - MARGIN_TOP - MARGIN_BOTTOM - PANEL_GAP * (panels - 1)) / panels;
    const Range xValues = ValuesOf(plot.panels, true);
    const Range x = AxisRange(xValues.low, xValues.high, true);
    float top = MARGIN_TOP + 16;
    for (size_t i = 0; i < plot.panels.size(); ++i) {
        const PlotPanel& panel = plot.panels[i];
        const Range yValues = ValuesOf(plot.panels, false, &panel);
        // The plot area starts 16 pixels into its panel and is 16 shorter, leaving room for the y
        // label. At height 600 a single panel runs from 60 to 530, which is MARGIN_BOTTOM above
        // the edge.
        Frame frame{{MARGIN_LEFT, top, static_cast<float>(plot.width) - MARGIN_LEFT - MARGIN_RIGHT, panelHeight - 16},
                    x,
                    AxisRange(yValues.low, yValues.high, true)};
        DrawPanel(canvas, panel, frame, i + 1 == plot.panels.size() ? plot.xLabel : "");
        top += panelHeight + PANEL_GAP;
    }
    DrawLegend(canvas, plot, static_cast<float>(plot.height) - MARGIN_BOTTOM + 30);
    renderer.EndFrame();
    std::error_code ec;
    // A bare file name has no parent path and skips the check. The error code overload makes a
    // failed lookup count as no folder instead of throwing its own exception.
    if (file.has_parent_path() && !std::filesystem::is_directory(file.parent_path(), ec))
        throw ToolError(fmt::format("there is no folder {} for the plot", file.parent_path().string()));
    if (!renderer.SaveFrame(file)) throw ToolError(fmt::format("cannot write the plot {}", file.string()));
}

}  // namespace ulvo::tool
