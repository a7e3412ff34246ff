// The strip of four stage bubbles at the top of the battle HUD (previous, current, next, after
// next) and its slide to the left when a stage boss falls.
#pragma once

#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/component_type.h"
#include "platform/core/vector_math.h"
#include "platform/task/task.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ulvo {

class StageIndicator_Bubble;

class StageIndicator : public Component {
    ULVO_COMPONENT(StageIndicator)
public:
    static constexpr float SLIDE_SECONDS = 0.5f;
    static constexpr Vec2 HIDDEN_SIZE{1, 1};
    // Tint of an upcoming stage that opens a new area.
    static constexpr Color MARKED_TINT{77 / 255.0f, 77 / 255.0f, 77 / 255.0f, 1};

    Handle<RectTransform> onGone;  // where the leaving bubble slides to
    Handle<StageIndicator_Bubble> previous, current, next, nextAfter;
    Handle<GameObject> currToNextLine, currToPrevLine;
    Handle<Image> nextImage, nextAfterImage;
    Handle<RectTransform> previousTrans, currentTrans, nextTrans, nextAfterTrans;
    Vec2 miniStage{101, 101};
    Vec2 bigStage{123, 123};
    Vec2 prevAnchorPos, currAnchorPos, nextAnchorPos, nextAfterAnchorPos;

    static void DescribeFields(FieldList<StageIndicator>& fields);

    // Staged: labels and pictures for level, then the bubbles' rectangles and home positions.
    Task Init(int32_t level);
    // Staged: the half-second slide to the left, then the strip snaps home relabelled for level.
    Task SwitchingStage(int32_t level);
    // Starts SwitchingStage(level) on the indicator.
    void SwitchStage(int32_t level);

    // True when the upcoming stage opens a new area (11, 21, 31, ...): shown grey with a question mark.
    static bool IsMarked(int32_t stage);
    // The area of a stage: 1-10 -> 0, 11-21 -> 1, 22-32 -> 2, ...
    static int AreaOf(int32_t stage) { return stage / 11; }

private:
    // Number, picture and (for the two upcoming bubbles) tint and question mark of one bubble.
    static void Label(StageIndicator_Bubble* bubble, int32_t stage, int area);
    static void Picture(StageIndicator_Bubble* bubble, int area);
    static void Mark(StageIndicator_Bubble* bubble, Image* tinted, int32_t stage);
    void SnapHome(int32_t level);
    static RectTransform* RectOf(StageIndicator_Bubble* bubble);
};

}  // namespace ulvo
