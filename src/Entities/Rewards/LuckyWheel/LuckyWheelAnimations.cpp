#include "Entities/Rewards/LuckyWheel/LuckyWheelAnimations.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"
#include "Entities/Rewards/LuckyWheel/LuckyWheelLayoutController.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT_STRUCT(LuckyWheelEnableAnimation, AParentedTweenAnimationField) {
    FIELD(Duration);
    FIELD(Ease);
}

REFLECT_STRUCT(ALuckyWheelSpinAnimation, AParentedTweenAnimationField) {
    FIELD(Rotations);
    FIELD(Duration);
    FIELD(Ease);
}

REFLECT_STRUCT(LuckyWheelSpinAnimationSingle, ALuckyWheelSpinAnimation) {}

REFLECT_STRUCT(LuckyWheelSpinAnimationTriple, ALuckyWheelSpinAnimation) {
    FIELD(IntroCount);
    FIELD(NextDelay);
    FIELD(NextRotations);
    FIELD(NextDuration);
    FIELD(NextEase);
}

REFLECT_STRUCT(LuckyWheelSpinAnimationQuintuple, ALuckyWheelSpinAnimation) {
    FIELD(Intro1Count);
    FIELD(Intro1Delay);
    FIELD(Intro1Duration);
    FIELD(Intro1Ease);
    FIELD(Intro1EndDelay);
    FIELD(Intro2Count);
    FIELD(Intro2Delay);
    FIELD(Intro2EndDelay);
    FIELD(SelectionDelay);
}

namespace {

constexpr int QUARTER = 4;
constexpr int TRIPLE_LIGHT_GAP = 5;
constexpr int TOP_SEGMENT = 2;
constexpr int BOTTOM_SEGMENT = 10;

/// Calls back at the first update, and whenever the whole number changes.
Tween& Steps(const Object& owner, int from, int to, float duration, const EaseBundle& ease,
             std::function<void(int)> onStep) {
    const auto last = std::make_shared<std::optional<int>>();
    return ease.SetEase(Tweens::Value(&owner, from, to, duration, [=](int step) {
        if (std::exchange(*last, step) != step) onStep(step);
    }));
}

}  // namespace

void LuckyWheelEnableAnimation::PopulateSequenceDynamic(SequenceTween& sequence) {
    // A slow frame may jump over a beat, so each lights those before it too.
    sequence.Append(Steps(Parent(), 0, QUARTER - 1, Duration, Ease, [this](int beat) {
        for (int i = 0; i < Parent().SegmentCount(); ++i) {
            if (i % QUARTER <= beat && !Parent().Segment(i).IsLit()) Parent().Segment(i).SetLit(true, false);
        }
    }));
}

void ALuckyWheelSpinAnimation::PopulateSequenceDynamic(SequenceTween& sequence) {
    if (!CheckValidity(RequiredIndices())) return;
    Parent().SetInitState();
    AppendSpin(sequence, Parent().SelectedIndices());
}

bool ALuckyWheelSpinAnimation::CheckValidity(int requiredCount) const {
    const std::vector<int>& selected = Parent().SelectedIndices();
    if (std::ssize(selected) >= requiredCount) return true;
    Debug::LogErrorFormat("Not enough selected indices for the {0} spin animation. ({1}/{2})", EnumName(CountType()),
                          selected.size(), static_cast<int>(CountType()));
    return false;
}

void ALuckyWheelSpinAnimation::Highlight(int step) {
    Parent().Segment(step).PlayHighlightAnimation(false);
}

int ALuckyWheelSpinAnimation::AppendMainRun(SequenceTween& sequence, int segment) {
    const int stop = segment + Parent().SegmentCount() * Rotations;
    AppendRun(sequence, 0, stop, Duration, Ease);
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
        stop += Parent().SegmentCount() * NextRotations + Parent().GetIndexDiff(selected[i - 1], selected[i]);
        AppendRun(sequence.AppendInterval(NextDelay), start, stop, NextDuration, NextEase);
        AppendSelection(sequence, selected[i]);
    }
}

void LuckyWheelSpinAnimationTriple::Highlight(int step) {
    if (step >= IntroCount) return ALuckyWheelSpinAnimation::Highlight(step);
    for (int light = 0; light < RequiredIndices(); ++light)
        Parent().Segment(step + light * TRIPLE_LIGHT_GAP).PlayHighlightAnimation(true);
}

void LuckyWheelSpinAnimationQuintuple::AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) {
    for (int left = Intro1Count; left > 0; --left) {
        sequence.Append(Steps(Parent(), BOTTOM_SEGMENT, TOP_SEGMENT, Intro1Duration, Intro1Ease, [this](int step) {
            Highlight(step);
            Highlight(Parent().GetMirrorIndex(step));
        }));
        sequence.AppendInterval(left > 1 ? Intro1Delay : Intro1EndDelay);
    }
    for (int left = Intro2Count; left > 0; --left) {
        sequence.AppendCallback(&Parent(), [this] {
            for (int i = 0; i < Parent().SegmentCount(); ++i) Highlight(i);
        });
        sequence.AppendInterval(left > 1 ? Intro2Delay : Intro2EndDelay);
    }
    AppendMainRun(sequence, selected.back());
    for (int i = 0; i < static_cast<int>(CountType()); ++i) {
        AppendSelection(sequence, selected.back() - i);
        sequence.AppendInterval(SelectionDelay);
    }
}

}  // namespace Entities
