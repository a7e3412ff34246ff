/*
 * Keeps the rating in the active flags of the star images: SetStar writes them and GetStar counts
 * them. A rating above the limit therefore reads back as the clamped number.
 */
#include "ui/star_rating.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(StarRating)

void StarRating::DescribeFields(FieldList<StarRating>& f) {
    f("starPlaceholder", &StarRating::starPlaceholder);
    f("stars", &StarRating::stars);
}

void StarRating::SetStar(int32_t star) {
    // All go off first, so a drop from 4 to 2 leaves no third or fourth star lit.
    for (const Handle<Image>& s : stars)
        if (Image* image = s.Get()) image->gameObject()->SetActive(false);
    Image* placeholder = starPlaceholder.Get();
    if (star <= 0) {
        if (placeholder) placeholder->color = DISABLED_COLOR;
        return;
    }
    if (placeholder) placeholder->color = Color{1, 1, 1, 1};
    // With five images a rating of 7 lights 5; with three images a rating of 4 lights 3. The early
    // return above keeps negatives out of the unsigned cast.
    const size_t shown = std::min<size_t>(static_cast<size_t>(std::min(star, MAX_STARS)), stars.size());
    for (size_t i = 0; i < shown; ++i)
        if (Image* image = stars[i].Get()) image->gameObject()->SetActive(true);
}

int32_t StarRating::GetStar() const {
    return static_cast<int32_t>(std::count_if(stars.begin(), stars.end(), [](const Handle<Image>& s) {
        const Image* image = s.Get();
        return image && image->gameObject()->activeSelf();
    }));
}

}  // namespace ulvo
