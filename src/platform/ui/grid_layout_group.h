// Places children in a grid of equal cells, row by row from the top-left.
#pragma once

#include <string_view>

#include "platform/core/component_type.h"
#include "platform/core/enum_names.h"
#include "platform/core/vector_math.h"
#include "platform/ui/layout_group.h"

namespace ulvo {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
inline constexpr EnumNames<GridConstraint, 3> kGridConstraintNames({"Flexible", "FixedColumnCount", "FixedRowCount"});
constexpr const auto& EnumNamesOf(GridConstraint) { return kGridConstraintNames; }

class GridLayoutGroup : public LayoutGroup {
    ULVO_COMPONENT(GridLayoutGroup)
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    GridConstraint constraint = GridConstraint::Flexible;  // Flexible: as many columns as fit
    int constraintCount = 2;

    static void DescribeFields(FieldList<GridLayoutGroup>& f);

    // Columns used for n children in a rectangle innerWidth wide.
    int Columns(int n, float innerWidth) const;

    float CalculateSize(int axis, bool minimum) override;
    void Arrange(const Rect& rect) override;
};

}  // namespace ulvo
