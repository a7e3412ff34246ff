// Line charts of balance curves and simulated runs, drawn with the game's own renderer offscreen
// and written as PNG pictures.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/color.h"

namespace ulvo::tool {

struct PlotCurve {
    std::string name;                               // the legend's entry
    std::vector<std::pair<double, double>> points;  // (x, y), x ascending
};

// One chart area with its own y axis; the chart's curves share their colours across panels.
struct PlotPanel {
    std::string yLabel;
    std::vector<PlotCurve> curves;
};

struct Plot {
    std::string title;
    std::string xLabel;
    std::vector<PlotPanel> panels;  // stacked top to bottom, sharing the x axis
    int width = 800;
    int height = 600;
};

// The n-th curve's colour (the same in every panel, and in the legend).
Color PlotColor(size_t index);

// Levels from..to for a curve: every level of a short range, about MAX_CURVE_POINTS spread
// evenly over a long one, the last level always included.
std::vector<int32_t> CurveLevels(int32_t from, int32_t to);
inline constexpr int32_t MAX_CURVE_POINTS = 1000;

// Draws the plot and writes it to file as PNG; throws ToolError when it cannot.
void WritePlot(const Plot& plot, const std::filesystem::path& file);

}  // namespace ulvo::tool
