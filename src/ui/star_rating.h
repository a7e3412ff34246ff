// The star widget of a barracks card: up to five stars over a placeholder; the stars switched on
// are the rating.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/ui/image.h"

namespace ulvo {

class StarRating : public Component {
    ULVO_COMPONENT(StarRating)
public:
    static constexpr int32_t MAX_STARS = 5;
    // The placeholder's tint while the rating is 0.
    static constexpr Color DISABLED_COLOR = Color32{77, 77, 77, 255}.ToColor();

    Handle<Image> starPlaceholder;
    std::vector<Handle<Image>> stars;

    static void DescribeFields(FieldList<StarRating>& fields);

    // Switches on the first star images (at most MAX_STARS and the list's length); 0 or less
    // switches all off and greys the placeholder.
    void SetStar(int32_t star);
    // The number of star images switched on.
    int32_t GetStar() const;
};

}  // namespace ulvo
