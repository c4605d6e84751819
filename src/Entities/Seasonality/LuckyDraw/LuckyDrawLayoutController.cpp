/*
 * Shows the lucky draw's wheel and runs a light over its wedges to the drawn ones.
 * SetPossibleRewards has to come first, since it fills _activeSegments, into which the drawn
 * indices point. PlayDrawAnimation stores those indices, picks the single or the multiple
 * animation and waits for it; the animation reads indices and wedges back through Parent() when it
 * builds its sequence. A run counts steps that keep rising over several turns, and the remainder
 * by the wedge count turns a step into a wedge.
 */
#include "Entities/Seasonality/LuckyDraw/LuckyDrawLayoutController.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Tweens/TweenAnimationController.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Entities {

REFLECT(LuckyDrawSegmentDisplay, Component) {
    FIELD(_RewardDisplay);
    FIELD(_SmoothHighlightAnimation);
    FIELD(_FastHighlightAnimation);
    FIELD(_EnabledToggle);
    FIELD(_SelectedToggle);
    FIELD(_IsJackpotToggle);
}

REFLECT_STRUCT(ALuckyDrawAnimation, AParentedTweenAnimationField) {}

REFLECT_STRUCT(LuckyDrawAnimationSingle, ALuckyDrawAnimation) {
    FIELD(_Rotations).Min(0);
    FIELD(_Randomize);
    FIELD(_Duration);
    FIELD(_Ease);
}

REFLECT_STRUCT(LuckyDrawAnimationMultiple, ALuckyDrawAnimation) {
    FIELD(_Rotations).Min(0);
    FIELD(_Duration);
    FIELD(_Ease);
    FIELD(_NextDelay);
    FIELD(_NextRotations).Min(0);
    FIELD(_NextDuration);
    FIELD(_NextEase);
}

REFLECT(LuckyDrawLayoutController, AViewBehaviour) {
    FIELD(_SegmentsDynamicList);
    FIELD(_EnableAnimation);
    FIELD(_SingleAnimation);
    FIELD(_MultipleAnimation).Alias("_TripleAnimation").Alias("TripleAnimation");
}

namespace {

constexpr int ENABLE_BEATS = 4;  ///< The enable animation lights every fourth wedge at each beat.
constexpr int TOP_SEGMENT = 2;

/// Calls back at the first update, and whenever the whole number changes.
Tween& Steps(const Object& owner, int from, int to, float duration, const EaseBundle& ease,
             std::function<void(int)> onStep) {
    // Empty at first, so the first update differs from it even when the step equals `from`. It
    // sits behind a pointer because the lambda's own captures are const.
    const auto last = std::make_shared<std::optional<int>>();
    return ease.SetEase(Tweens::Value(&owner, from, to, duration, [=](int step) {
        if (std::exchange(*last, step) != step) onStep(step);
    }));
}

}  // namespace

// A wedge.

void LuckyDrawSegmentDisplay::SetReward(const RollTableRecord& record) {
    // A bare pointer: the roll table that owns the record has to outlive this wedge's use of it.
    _record = &record;
    if (!_RewardDisplay) return;
    // The list reuses wedges, so one filled earlier may still show its old reward.
    _RewardDisplay->CleanDisplay();
    _RewardDisplay->DisplayReward(record);
}

void LuckyDrawSegmentDisplay::SetIsJackpotReward(bool isJackpot) {
    if (_IsJackpotToggle) _IsJackpotToggle->SetState(isJackpot, true);
}

void LuckyDrawSegmentDisplay::SetSelected(bool state, bool immediate) {
    if (_SelectedToggle) _SelectedToggle->SetState(state, immediate);
}

void LuckyDrawSegmentDisplay::SetEnabled(bool state, bool immediate) {
    if (_EnabledToggle) _EnabledToggle->SetState(state, immediate);
}

void LuckyDrawSegmentDisplay::PlayHighlightAnimation(bool fast) {
    if (const Weak<TweenAnimationController>& light = fast ? _FastHighlightAnimation : _SmoothHighlightAnimation)
        light->Play();
}

void LuckyDrawSegmentDisplay::KillHighlightAnimation() {
    if (_FastHighlightAnimation) _FastHighlightAnimation->Kill(true);
    if (_SmoothHighlightAnimation) _SmoothHighlightAnimation->Kill(true);
}

void LuckyDrawSegmentDisplay::OnDestroy() {
    if (_RewardDisplay) _RewardDisplay->CleanDisplay();
    Component::OnDestroy();
}

// Animations.

template <>
void LuckyWheelEnableAnimation<LuckyDrawLayoutController>::PopulateSequenceDynamic(SequenceTween& sequence) {
    // A slow frame may jump over a beat, so each beat also lights those it jumped over, as the wheel's does.
    const auto lastLit = std::make_shared<int>(-1);
    sequence.Append(Steps(Parent(), 0, ENABLE_BEATS - 1, _Duration, _Ease, [this, lastLit](int beat) {
        const int count = Parent().SegmentCount();
        // Without wedges the remainder below would divide by zero.
        if (count == 0) return;
        // A jump from beat 0 to beat 2 lights beats 1 and 2 here. If an ease swings back to a
        // lower beat, the loop does not run, and the maximum below keeps what has been lit.
        for (int lit = *lastLit + 1; lit <= beat; ++lit) {
            // A wheel of fewer wedges than four beats of four lights only those it has.
            for (int offset = 0; offset < count; offset += ENABLE_BEATS) {
                // Of ten wedges, beat 0 lights 0, 4 and 8, beat 1 lights 1, 5 and 9, beat 2 lights
                // 2 and 6, and beat 3 lights 3 and 7; indices 10 and 11 fall past the end. With
                // three wedges, beat 3 wraps round to wedge 0.
                const int index = lit % count + offset;
                if (index >= count) continue;
                if (LuckyDrawSegmentDisplay* segment = Parent().Segment(index)) segment->SetEnabled(true, false);
            }
        }
        *lastLit = std::max(*lastLit, beat);
    }));
}

void ALuckyDrawAnimation::SetInitState() {
    Parent().SetInitState();
}

void ALuckyDrawAnimation::AppendRun(SequenceTween& sequence, int from, int to, float duration, const EaseBundle& ease,
                                    std::function<void(int)> highlight) {
    sequence.Append(Steps(Parent(), from, to, duration, ease, std::move(highlight)));
}

void ALuckyDrawAnimation::AppendSelection(SequenceTween& sequence, int segment) {
    // A callback in the sequence, so the wedge is marked when the run before it has ended, and is
    // looked up at that moment rather than while the sequence is built.
    sequence.AppendCallback(&Parent(), [this, segment] {
        if (LuckyDrawSegmentDisplay* display = Parent().Segment(segment)) display->SetSelected(true, false);
    });
}

void LuckyDrawAnimationSingle::PopulateSequenceDynamic(SequenceTween& sequence) {
    const std::vector<int>& selected = Parent().SelectedIndices();
    const int n = Parent().SegmentCount();
    // Leaves the sequence empty; going on would read a first index that does not exist or take a
    // remainder by zero.
    if (selected.empty() || n == 0) return;
    SetInitState();
    const int target = selected.front();
    // With 12 wedges, target 5 and 3 rotations the run ends at step 41, and 41 % 12 is 5 again.
    const int stop = target + n * _Rotations;
    std::vector<int> order;
    if (_Randomize) {
        // Holds the steps before `stop` but not `stop` itself. Once the order is used up, the step
        // itself is lit, which at the end of the run is the target. If slow frames leave part of
        // the order unused, the selection appended after the run still marks the right wedge.
        order.resize(stop);
        for (int i = 0; i < stop; ++i) order[i] = i;
        RandomHelper::Shuffle(order);
    }
    // Each change of the step lights the next wedge of the order, however far the step moved.
    const auto next = std::make_shared<size_t>(0);
    AppendRun(sequence, 0, stop, _Duration, _Ease, [this, n, order, next](int step) {
        const int light = *next < order.size() ? order[(*next)++] : step;
        if (LuckyDrawSegmentDisplay* segment = Parent().Segment(light % n)) segment->PlayHighlightAnimation(false);
    });
    AppendSelection(sequence, target);
}

void LuckyDrawAnimationMultiple::PopulateSequenceDynamic(SequenceTween& sequence) {
    const std::vector<int>& selected = Parent().SelectedIndices();
    const int n = Parent().SegmentCount();
    if (selected.empty() || n == 0) return;
    SetInitState();
    // The wedge count is fixed when the sequence is built, so the wheel should keep its wedges
    // until the spin ends.
    const auto highlight = [this, n](int step) {
        if (LuckyDrawSegmentDisplay* segment = Parent().Segment(step % n)) segment->PlayHighlightAnimation(false);
    };
    int stop = selected.front() + n * _Rotations;
    AppendRun(sequence, 0, stop, _Duration, _Ease, highlight);
    AppendSelection(sequence, selected.front());
    for (size_t i = 1; i < selected.size(); ++i) {
        const int start = stop;
        // The stops add up along one rising count. With 12 wedges, the first stop at step 39
        // (wedge 3), one further rotation and wedge 6 next, this gives 39 + 12 + 3 = 54, and 54 %
        // 12 is 6. Going back to wedge 3 adds 12 + 9 and ends at 75, again wedge 3.
        stop += n * _NextRotations + Parent().GetIndexDiff(selected[i - 1], selected[i]);
        sequence.AppendInterval(_NextDelay);
        AppendRun(sequence, start, stop, _NextDuration, _NextEase, highlight);
        AppendSelection(sequence, selected[i]);
    }
}

// The wheel.

void LuckyDrawLayoutController::OnWake() {
    _EnableAnimation.Initialize(*this);
    _SingleAnimation.Initialize(*this);
    _MultipleAnimation.Initialize(*this);
    AViewBehaviour::OnWake();
}

void LuckyDrawLayoutController::OnHide() {
    if (_currentAnimation) _currentAnimation->Kill();
    AViewBehaviour::OnHide();
}

void LuckyDrawLayoutController::SetPossibleRewards(const std::vector<LuckyDrawEntry>& entries) {
    // The authored wedges only show the layout in the editor; the list makes its own.
    if (_SegmentsDynamicList.Count() == 0 && _SegmentsDynamicList.ParentTransform()) {
        // Done just while the list is empty, since afterwards its own wedges would be destroyed
        // too. The children are held in a local, as destroying them may change the parent's list.
        const auto children = _SegmentsDynamicList.ParentTransform()->Children();
        for (const auto& child : children) child->Destroy();
    }
    _activeSegments.clear();
    _SegmentsDynamicList.UpdateActiveState(static_cast<int>(entries.size()));
    // An entry without a record still gets its wedge, so wedge i stands for entry i and drawn
    // indices need no translation.
    for (int i = 0; i < std::ssize(entries); ++i) {
        LuckyDrawSegmentDisplay& segment = _SegmentsDynamicList[i];
        if (entries[i].RewardPreset) segment.SetReward(*entries[i].RewardPreset);
        segment.SetIsJackpotReward(entries[i].IsJackpot);
        _activeSegments.push_back(&segment);
    }
}

LuckyDrawSegmentDisplay* LuckyDrawLayoutController::Segment(int index) const {
    return index >= 0 && index < SegmentCount() ? _activeSegments[index].Get() : nullptr;
}

void LuckyDrawLayoutController::SetInitState() {
    for (const Weak<LuckyDrawSegmentDisplay>& segment : _activeSegments) {
        if (segment) segment->SetSelected(false, true);
    }
}

void LuckyDrawLayoutController::SetAllDisabled() {
    for (const Weak<LuckyDrawSegmentDisplay>& segment : _activeSegments) {
        if (segment) segment->SetEnabled(false, true);
    }
}

Tween& LuckyDrawLayoutController::PlayCurrentAnimation() {
    if (!_currentAnimation) _currentAnimation = &_SingleAnimation;
    return _currentAnimation->Play();
}

Task<> LuckyDrawLayoutController::PlayDrawAnimation(std::vector<int> indicesToSelect) {
    // Stored before the early return, so SkipAnimation after an empty draw marks no wedge.
    _selectedIndices = std::move(indicesToSelect);
    if (_selectedIndices.empty()) co_return;
    // Stopped while the pointer still leads to it; otherwise an earlier spin could go on lighting
    // wedges beside the new one.
    if (_currentAnimation) _currentAnimation->Kill();
    _currentAnimation = _selectedIndices.size() == 1 ? static_cast<ALuckyDrawAnimation*>(&_SingleAnimation)
                                                     : static_cast<ALuckyDrawAnimation*>(&_MultipleAnimation);
    SetInitState();
    co_await _currentAnimation->Play().Ended();
}

void LuckyDrawLayoutController::SkipAnimation() {
    // Stopped first, or its remaining callbacks could still mark wedges after the final state is
    // set.
    if (_currentAnimation) _currentAnimation->Kill();
    // Clears wedges the stopped spin had already reached, so that the drawn ones are marked from a
    // known state.
    for (LuckyDrawSegmentDisplay& segment : _SegmentsDynamicList.Items()) {
        segment.KillHighlightAnimation();
        segment.SetSelected(false, true);
    }
    for (const int index : _selectedIndices) {
        if (LuckyDrawSegmentDisplay* segment = Segment(index)) segment->SetSelected(true, true);
    }
}

// With 12 wedges, from 10 to 2 is 2 - 10 + 12 = 4 steps, from 2 to 10 is 8, and from a wedge to
// itself is 0.
int LuckyDrawLayoutController::GetIndexDiff(int from, int to) const {
    return to - from + (to < from ? SegmentCount() : 0);
}

int LuckyDrawLayoutController::GetMirrorIndex(int index) const {
    const int n = SegmentCount();
    if (n == 0) return 0;
    // With 12 wedges, 5 gives (12 - 3 + 2) % 12 = 11, and 2 stays 2. Index 0 has the remainder -2
    // and gives (12 + 2 + 2) % 12 = 4; adding n keeps the sum from going negative.
    return (n - ((index - TOP_SEGMENT) % n) + TOP_SEGMENT) % n;
}

}  // namespace Entities
