// Places children in a grid of equal cells.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

void GridLayoutGroup::DescribeFields(FieldList<GridLayoutGroup>& f) {
    f("padding", &GridLayoutGroup::padding);
    f("childAlignment", &GridLayoutGroup::childAlignment);
    f("cellSize", &GridLayoutGroup::cellSize);
    f("spacing", &GridLayoutGroup::spacing);
    f("constraint", &GridLayoutGroup::constraint);
    f("constraintCount", &GridLayoutGroup::constraintCount);
}

// The result is at least 1, so callers can divide by it.
int GridLayoutGroup::Columns(int n, float innerWidth) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case GridConstraint::FixedColumnCount: return count;
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        case GridConstraint::FixedRowCount: return std::max(1, (n + count - 1) / count);
        case GridConstraint::Flexible: break;
    }
    const float step = cellSize.x + spacing.x;
    // Avoids dividing by zero or a negative step; all children then share one row.
    if (step <= 0) return std::max(1, n);
    // The last column has no spacing after it, so one spacing is added to the width before
    // dividing. Cells of 100 with spacing 10 in 320 give 330 / 110 = 3; the 0.001 keeps rounding
    // errors from dropping that to 2.
    return std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 0.001f) / step)));
}

// The height depends on the column count, which for a flexible grid comes from the rectangle's
// last width, so the width must be settled before axis 1 is asked for.
float GridLayoutGroup::CalculateSize(int axis, bool minimum) {
    const int n = static_cast<int>(LaidOutChildren().size());
    auto* rt = gameObject()->GetComponent<RectTransform>();
    int cols;
    // A flexible grid has no width to fit into yet, so it asks for a single column at minimum and
    // a roughly square block otherwise: 7 children give 3 columns.
    if (axis == 0 && constraint == GridConstraint::Flexible)
        cols = minimum ? 1 : std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    else cols = Columns(n, rt ? rt->LastSize().x - padding.horizontal() : cellSize.x);
    if (axis == 0) {
        // An empty grid still reserves one cell of width, while its height below is just the
        // padding.
        const int c = std::max(1, std::min(cols, std::max(n, 1)));
        return padding.horizontal() + c * cellSize.x + (c - 1) * spacing.x;
    }
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    return padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::Arrange(const Rect& rect) {
    const auto children = LaidOutChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const float innerW = rect.width - padding.horizontal(), innerH = rect.height - padding.vertical();
    const int cols = Columns(n, innerW);
    const int rows = (n + cols - 1) / cols;
    // Aligns the columns really occupied: 2 children in a 5-column grid are centred as a block two
    // cells wide. A short last row still starts at the block's left edge.
    const int usedCols = std::min(cols, n);
    const float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    const float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float startX = padding.left + (innerW - blockW) * HorizontalFactor(childAlignment);
    const float startY = padding.top + (innerH - blockH) * VerticalFactor(childAlignment);
    for (int i = 0; i < n; ++i) {
        const int col = i % cols, row = i / cols;
        PlaceChild(*children[i], rect, startX + col * (cellSize.x + spacing.x), startY + row * (cellSize.y + spacing.y),
                   cellSize.x, cellSize.y);
    }
}

ULVO_REGISTER_COMPONENT(GridLayoutGroup)

}  // namespace ulvo
