/*
 * Builds the tween sequences for a wheel's lights and spins. PopulateSequenceDynamic checks the
 * selected indices, resets the wheel and hands over to the AppendSpin of the concrete animation,
 * which only schedules: lights, sounds and selections happen as the sequence plays. Runs go
 * through Steps, which turns a tween over whole numbers into calls, and these numbers keep
 * counting through full turns instead of restarting at each.
 */
#include "Entities/Rewards/LuckyWheel/LuckyWheelAnimations.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Entities/Rewards/LuckyWheel/LuckyWheelLayoutController.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT_STRUCT(ALuckyWheelSpinAnimation, AParentedTweenAnimationField) {
    FIELD(_Rotations);
    FIELD(_Duration);
    FIELD(_Ease);
}

REFLECT_STRUCT(LuckyWheelSpinAnimationSingle, ALuckyWheelSpinAnimation) {}

REFLECT_STRUCT(LuckyWheelSpinAnimationTriple, ALuckyWheelSpinAnimation) {
    FIELD(_IntroCount);
    FIELD(_NextDelay);
    FIELD(_NextRotations);
    FIELD(_NextDuration);
    FIELD(_NextEase);
}

REFLECT_STRUCT(LuckyWheelSpinAnimationQuintuple, ALuckyWheelSpinAnimation) {
    FIELD(_Intro1Count);
    FIELD(_Intro1Delay);
    FIELD(_Intro1Duration);
    FIELD(_Intro1Ease);
    FIELD(_Intro1EndDelay);
    FIELD(_Intro2Count);
    FIELD(_Intro2Delay);
    FIELD(_Intro2EndDelay);
    FIELD(_SelectionDelay);
}

namespace {

constexpr int QUARTER = 4;
constexpr int TRIPLE_LIGHT_GAP = 5;
constexpr int TOP_SEGMENT = 2;
constexpr int BOTTOM_SEGMENT = 10;

/// Calls back at the first update, and whenever the whole number changes.
Tween& Steps(const Object& owner, int from, int to, float duration, const EaseBundle& ease,
             std::function<void(int)> onStep) {
    // Shared between copies of the callback, and empty at first so that the start value is
    // reported too.
    const auto last = std::make_shared<std::optional<int>>();
    return ease.SetEase(Tweens::Value(&owner, from, to, duration, [=](int step) {
        // Updates 3, 3, 4, 7 report 3, 4 and 7: repeats are dropped, and values that a frame jumps
        // over are not made up for.
        if (std::exchange(*last, step) != step) onStep(step);
    }));
}

}  // namespace

template <>
void LuckyWheelEnableAnimation<>::PopulateSequenceDynamic(SequenceTween& sequence) {
    // A slow frame may jump over a beat, so each lights those before it too.
    sequence.Append(Steps(Parent(), 0, QUARTER - 1, _Duration, _Ease, [this](int beat) {
        for (int i = 0; i < Parent().SegmentCount(); ++i) {
            // Beat 0 lights segments 0, 4, 8 and so on, beat 3 the last of each four. The
            // IsEnabled test keeps lit segments from being enabled again.
            if (i % QUARTER <= beat && !Parent().Segment(i).IsEnabled()) Parent().Segment(i).SetEnabled(true, false);
        }
    }));
}

void ALuckyWheelSpinAnimation::PopulateSequenceDynamic(SequenceTween& sequence) {
    // With too few indices nothing is appended and the wheel is not reset.
    if (!CheckValidity(RequiredIndices())) return;
    SetInitState();
    AppendSpin(sequence, Parent().SelectedIndices());
}

bool ALuckyWheelSpinAnimation::CheckValidity(int requiredCount) const {
    const std::vector<int>& selected = Parent().SelectedIndices();
    if (std::ssize(selected) >= requiredCount) return true;
    Debug::LogErrorFormat("Not enough selected indices for the {0} spin animation. ({1}/{2})", EnumName(CountType()),
                          selected.size(), static_cast<int>(CountType()));
    return false;
}

void ALuckyWheelSpinAnimation::SetInitState() {
    Parent().SetInitState();
}

void ALuckyWheelSpinAnimation::Highlight(int step) {
    Parent().Segment(step).PlayHighlightAnimation(false);
}

int ALuckyWheelSpinAnimation::AppendMainRun(SequenceTween& sequence, int segment) {
    // With 12 segments, 3 rotations and segment 4 the run ends at 40, which is segment 4 after
    // three turns. The caller gets this number so that a further run can continue from it.
    const int stop = segment + Parent().SegmentCount() * _Rotations;
    AppendRun(sequence, 0, stop, _Duration, _Ease);
    return stop;
}

void ALuckyWheelSpinAnimation::AppendRun(SequenceTween& sequence, int from, int to, float duration,
                                         const EaseBundle& ease) {
    sequence.Append(Steps(Parent(), from, to, duration, ease, [this](int step) {
        Highlight(step);
        Parent().PlayStepSound();
    }));
}

void ALuckyWheelSpinAnimation::AppendSelection(SequenceTween& sequence, int segment) {
    // Being a callback in the sequence, the selection waits for the run appended before it.
    sequence.AppendCallback(&Parent(), [this, segment] { Parent().Select(segment); });
}

void LuckyWheelSpinAnimationSingle::AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) {
    AppendMainRun(sequence, selected[0]);
    AppendSelection(sequence, selected[0]);
}

void LuckyWheelSpinAnimationTriple::AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) {
    int stop = AppendMainRun(sequence, selected[0]);
    AppendSelection(sequence, selected[0]);
    for (int i = 1; i < RequiredIndices(); ++i) {
        const int start = stop;
        // From a stop of 40 on segment 4, with 12 segments, one further rotation and an index
        // difference of 5, the next stop is 40 + 12 + 5 = 57, which is segment 9.
        stop += Parent().SegmentCount() * _NextRotations + Parent().GetIndexDiff(selected[i - 1], selected[i]);
        AppendRun(sequence.AppendInterval(_NextDelay), start, stop, _NextDuration, _NextEase);
        AppendSelection(sequence, selected[i]);
    }
}

void LuckyWheelSpinAnimationTriple::Highlight(int step) {
    // Steps below `_IntroCount` light several segments at once: with three indices, step 2 lights
    // 2, 7 and 12. Later runs start at the previous stop rather than at 0, so they don't repeat
    // this unless that stop is below `_IntroCount`.
    if (step >= _IntroCount) return ALuckyWheelSpinAnimation::Highlight(step);
    for (int light = 0; light < RequiredIndices(); ++light)
        Parent().Segment(step + light * TRIPLE_LIGHT_GAP).PlayHighlightAnimation(true);
}

void LuckyWheelSpinAnimationQuintuple::AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) {
    for (int left = _Intro1Count; left > 0; --left) {
        sequence.Append(Steps(Parent(), BOTTOM_SEGMENT, TOP_SEGMENT, _Intro1Duration, _Intro1Ease, [this](int step) {
            Highlight(step);
            Highlight(Parent().GetMirrorIndex(step));
        }));
        // The last pass has `left` at 1 and takes the end delay: three passes wait the normal
        // delay twice and the end delay once.
        sequence.AppendInterval(left > 1 ? _Intro1Delay : _Intro1EndDelay);
    }
    for (int left = _Intro2Count; left > 0; --left) {
        sequence.AppendCallback(&Parent(), [this] {
            for (int i = 0; i < Parent().SegmentCount(); ++i) Highlight(i);
        });
        sequence.AppendInterval(left > 1 ? _Intro2Delay : _Intro2EndDelay);
    }
    AppendMainRun(sequence, selected.back());
    // Only the last selected index is read, and the selections count down from it: 7, then 6, then
    // 5 and so on.
    for (int i = 0; i < static_cast<int>(CountType()); ++i) {
        AppendSelection(sequence, selected.back() - i);
        sequence.AppendInterval(_SelectionDelay);
    }
}

float LuckyWheelSpinAnimationQuintuple::TotalDuration() const {
    // Adds up by hand what AppendSpin schedules, so the two must change together. The 5 covers the
    // pause after each selection, the last one included.
    float total = _Duration + 5 * _SelectionDelay;
    if (_Intro1Count > 0) {
        total += static_cast<float>(_Intro1Count) * _Intro1Duration +
                 static_cast<float>(_Intro1Count - 1) * _Intro1Delay + _Intro1EndDelay;
    }
    // The flashes are callbacks and take no time, so only their delays count. Without the test, a
    // count of 0 would subtract one delay and add an end delay that is not played.
    if (_Intro2Count > 0) total += static_cast<float>(_Intro2Count - 1) * _Intro2Delay + _Intro2EndDelay;
    return total;
}

}  // namespace Entities
