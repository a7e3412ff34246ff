/*
 * Drives the stage strip with bubbles that keep fixed roles. Init labels them, then stores their
 * rectangles and home positions, which the slide depends on. SwitchingStage moves each bubble one
 * place to the left, and SnapHome puts them all back home with numbers one higher, so the jump
 * back looks like the end of the slide. For example, after Init(5) the strip holds 4, 5, 6 and a
 * hidden 7; SwitchStage(6) slides 6 into the centre, and the snap leaves 5, 6, 7 and a hidden 8.
 */
#include "ui/stage_indicator.h"

#include "platform/core/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/ui_tweens.h"
#include "progression/stage_manager.h"
#include "ui/helpers.h"
#include "ui/stage_indicator_bubble.h"

namespace ulvo {

ULVO_REGISTER_COMPONENT(StageIndicator)

void StageIndicator::DescribeFields(FieldList<StageIndicator>& f) {
    f("onGone", &StageIndicator::onGone);
    f("previous", &StageIndicator::previous);
    f("current", &StageIndicator::current);
    f("next", &StageIndicator::next);
    f("nextAfter", &StageIndicator::nextAfter);
    f("currToNextLine", &StageIndicator::currToNextLine);
    f("currToPrevLine", &StageIndicator::currToPrevLine);
    f("nextImage", &StageIndicator::nextImage);
    f("nextAfterImage", &StageIndicator::nextAfterImage);
    f("miniStage", &StageIndicator::miniStage);
    f("bigStage", &StageIndicator::bigStage);
}

namespace {

constexpr Color kWhite{1, 1, 1, 1};

void Show(GameObject* object, bool show) {
    if (object) object->SetActive(show);
}

void Show(StageIndicator_Bubble* bubble, bool show) {
    if (bubble) bubble->gameObject()->SetActive(show);
}

void SetTextScale(StageIndicator_Bubble* bubble, float scale) {
    if (RectTransform* text = bubble ? bubble->GetTextRect() : nullptr)
        text->gameObject()->transform.SetLocalScale({scale, scale, 1});
}

// Slide changes a bubble's size and not its scale, so the number has to be shrunk or grown
// separately.
void TweenTextScale(StageIndicator_Bubble* bubble, float scale) {
    if (RectTransform* text = bubble ? bubble->GetTextRect() : nullptr)
        Tween::Scale(text->gameObject(), Vec3{scale, scale, 1}, StageIndicator::SLIDE_SECONDS);
}

void Slide(RectTransform* rect, Vec2 size, Vec2 position) {
    if (!rect) return;
    UiTweens::Size(rect, size, StageIndicator::SLIDE_SECONDS).SetSnapping();
    UiTweens::AnchorPos(rect, position, StageIndicator::SLIDE_SECONDS).SetSnapping();
}

// The immediate counterpart of Slide: sets size and position with no tween.
void Place(RectTransform* rect, Vec2 size, Vec2 position) {
    if (!rect) return;
    rect->sizeDelta = size;
    rect->anchoredPosition = position;
}

// The number's scale tween was started on the text's own object, so that object is stopped as well
// as the bubble's.
void StopTweens(StageIndicator_Bubble* bubble) {
    if (!bubble) return;
    Tween::Kill(bubble->gameObject());
    if (RectTransform* text = bubble->GetTextRect()) Tween::Kill(text->gameObject());
}

}  // namespace

// The first test keeps stage 1 out, since 0 % 10 is also 0. Stage 11 gives 10 and is marked; stage
// 12 gives 11 and is not.
bool StageIndicator::IsMarked(int32_t stage) { return stage - 1 > 0 && (stage - 1) % 10 == 0; }

RectTransform* StageIndicator::RectOf(StageIndicator_Bubble* bubble) {
    return bubble ? bubble->gameObject()->GetComponent<RectTransform>() : nullptr;
}

void StageIndicator::Label(StageIndicator_Bubble* bubble, int32_t stage, int area) {
    if (!bubble) return;
    bubble->ChangeStageText(stage);
    Picture(bubble, area);
}

// Without a bubble, a StageManager or a sprite for the area, the bubble keeps the picture it had.
void StageIndicator::Picture(StageIndicator_Bubble* bubble, int area) {
    StageManager* stages = StageManager::Instance();
    if (auto sprite = bubble && stages ? stages->GetStageSprite(area) : std::nullopt) bubble->ChangeImage(*sprite);
}

// Writes both outcomes, white as well as grey, so a tint or question mark left from an earlier
// stage is cleared.
void StageIndicator::Mark(StageIndicator_Bubble* bubble, Image* tinted, int32_t stage) {
    const bool marked = IsMarked(stage);
    if (tinted) tinted->color = marked ? MARKED_TINT : kWhite;
    if (bubble) bubble->EnableQuestionMark(marked);
}

Task StageIndicator::Init(int32_t level) {
    const auto& tick = Helpers::WaitForFixedUpdate();
    // Level 1 has nothing before it, so the previous bubble and its line are hidden. SnapHome
    // shows both again after the first switch.
    if (level == 1) {
        Show(previous.Get(), false);
        Show(currToPrevLine.Get(), false);
        Label(current.Get(), 1, 0);
        Label(next.Get(), 2, 0);
        Label(nextAfter.Get(), 3, 0);
        Picture(previous.Get(), 0);
        Mark(next.Get(), nextImage.Get(), 2);
        Mark(nextAfter.Get(), nextAfterImage.Get(), 3);
    } else {
        Show(previous.Get(), true);
        Show(currToPrevLine.Get(), true);
        Label(previous.Get(), level - 1, AreaOf(level));
        Label(current.Get(), level, AreaOf(level));
        Label(next.Get(), level + 1, AreaOf(level + 1));
        Label(nextAfter.Get(), level + 2, AreaOf(level + 2));
        Mark(next.Get(), nextImage.Get(), level + 1);
        Mark(nextAfter.Get(), nextAfterImage.Get(), level + 2);
    }
    Show(nextAfter.Get(), false);
    co_await tick;
    previousTrans = RectOf(previous.Get());
    currentTrans = RectOf(current.Get());
    co_await tick;
    nextTrans = RectOf(next.Get());
    nextAfterTrans = RectOf(nextAfter.Get());
    // The hidden bubble starts at 1 by 1 so that the first slide can grow it to miniStage.
    if (RectTransform* rect = nextAfterTrans.Get()) rect->sizeDelta = HIDDEN_SIZE;
    co_await tick;
    // Home positions are read once, while the bubbles are at rest; read during a slide, they would
    // record places on the way. Until this point a slide would have no valid targets.
    if (RectTransform* rect = previousTrans.Get()) prevAnchorPos = rect->anchoredPosition;
    if (RectTransform* rect = currentTrans.Get()) currAnchorPos = rect->anchoredPosition;
    if (RectTransform* rect = nextTrans.Get()) nextAnchorPos = rect->anchoredPosition;
    if (RectTransform* rect = nextAfterTrans.Get()) nextAfterAnchorPos = rect->anchoredPosition;
}

void StageIndicator::SwitchStage(int32_t level) { StartTask(SwitchingStage(level)); }

// level is the stage being entered, the one the next bubble shows when the slide starts.
Task StageIndicator::SwitchingStage(int32_t level) {
    const RectTransform* gone = onGone.Get();
    // Without an onGone marker the leaving bubble shrinks where it stands.
    Slide(previousTrans.Get(), HIDDEN_SIZE, gone ? gone->anchoredPosition : prevAnchorPos);
    TweenTextScale(previous.Get(), 0);
    Slide(currentTrans.Get(), miniStage, prevAnchorPos);
    Slide(nextTrans.Get(), bigStage, currAnchorPos);
    if (StageIndicator_Bubble* entering = next.Get()) entering->EnableQuestionMark(false);
    // Entering stage 11, the next bubble is still grey from when 11 was upcoming; it fades to
    // white as it becomes the current one.
    if (level != 0 && (level - 1) % 10 == 0) UiTweens::Recolor(nextImage.Get(), kWhite, SLIDE_SECONDS);
    Show(nextAfter.Get(), true);
    // The number must start at 0, or it would appear at full size over a bubble still 1 by 1.
    SetTextScale(nextAfter.Get(), 0);
    TweenTextScale(nextAfter.Get(), 1);
    Slide(nextAfterTrans.Get(), miniStage, nextAnchorPos);
    Show(currToNextLine.Get(), false);
    Show(currToPrevLine.Get(), false);
    // The wait equals the tweens' duration, so the snap comes when the bubbles arrive.
    co_await Helpers::WaitForSeconds(SLIDE_SECONDS);
    SnapHome(level);
}

void StageIndicator::SnapHome(int32_t level) {
    // The tweens end in this very frame; stopped first, they cannot move a bubble after the snap.
    for (StageIndicator_Bubble* bubble : {previous.Get(), current.Get(), next.Get(), nextAfter.Get()})
        StopTweens(bubble);
    // The colour fade targets the image and not the bubble, so it is stopped on its own; otherwise
    // it could overwrite the tint that Mark sets below.
    if (Image* tinted = nextImage.Get()) Tween::Kill(tinted);
    Place(previousTrans.Get(), miniStage, prevAnchorPos);
    Label(previous.Get(), level - 1, AreaOf(level));
    // The slide shrank this number to 0. The current and next numbers were never scaled, so they
    // need no reset.
    SetTextScale(previous.Get(), 1);
    Show(previous.Get(), true);
    Place(currentTrans.Get(), bigStage, currAnchorPos);
    Label(current.Get(), level, AreaOf(level));
    Place(nextTrans.Get(), miniStage, nextAnchorPos);
    Label(next.Get(), level + 1, AreaOf(level + 1));
    Mark(next.Get(), nextImage.Get(), level + 1);
    Show(nextAfter.Get(), false);
    // Back to its hidden size at its own home, ready to grow in again on the next switch.
    Place(nextAfterTrans.Get(), HIDDEN_SIZE, nextAfterAnchorPos);
    Label(nextAfter.Get(), level + 2, AreaOf(level + 2));
    Mark(nextAfter.Get(), nextAfterImage.Get(), level + 2);
    Show(currToNextLine.Get(), true);
    Show(currToPrevLine.Get(), true);
}

}  // namespace ulvo
