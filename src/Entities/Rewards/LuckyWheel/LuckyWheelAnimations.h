#pragma once

#include "Entities/Rewards/LuckyWheel/LuckyWheelDefinitions.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Entities {

class LuckyWheelLayoutController;

/// Lights a ring of sixteen segments in four beats, a quarter at each. The layouts that use it, the lucky wheel's by
/// default, each give it how to light their segments.
template <class TLayout = LuckyWheelLayoutController>
struct LuckyWheelEnableAnimation final : AParentedTweenAnimationField<TLayout> {
    REFLECTED_STRUCT_TEMPLATE(LuckyWheelEnableAnimation, AParentedTweenAnimationField<TLayout>) {
        FIELD(_Duration);
        FIELD(_Ease);
    }

    void PopulateSequenceDynamic(SequenceTween& sequence) override;

    float _Duration = 1;
    EaseBundle _Ease;
};

template <>
void LuckyWheelEnableAnimation<>::PopulateSequenceDynamic(SequenceTween& sequence);

/// Runs a light around the ring, and selects the segments that have won.
struct ALuckyWheelSpinAnimation : AParentedTweenAnimationField<LuckyWheelLayoutController> {
    REFLECTED_STRUCT(ALuckyWheelSpinAnimation);

    virtual LuckyWheelCountType CountType() const = 0;
    /// Seconds from the start of the spin to its last selection.
    virtual float TotalDuration() const = 0;
    /// Whether the layout has selected that many segments; says so when it has not.
    bool CheckValidity(int requiredCount) const;
    /// Nothing on the ring is selected.
    void SetInitState();

    // Of the main run.
    int _Rotations = 3;
    float _Duration = 1;
    EaseBundle _Ease;

protected:
    virtual void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) = 0;
    virtual int RequiredIndices() const { return 1; }
    virtual void Highlight(int step);
    /// Gives the step at which the light stops.
    int AppendMainRun(SequenceTween& sequence, int segment);
    void AppendRun(SequenceTween& sequence, int from, int to, float duration, const EaseBundle& ease);
    void AppendSelection(SequenceTween& sequence, int segment);
    void PopulateSequenceDynamic(SequenceTween& sequence) final;
};

/// One stop.
struct LuckyWheelSpinAnimationSingle final : ALuckyWheelSpinAnimation {
    REFLECTED_STRUCT(LuckyWheelSpinAnimationSingle);

    LuckyWheelCountType CountType() const override { return LuckyWheelCountType::Single; }
    float TotalDuration() const override { return _Duration; }
    void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) override;
};

/// Three lights at first, and three stops.
struct LuckyWheelSpinAnimationTriple final : ALuckyWheelSpinAnimation {
    REFLECTED_STRUCT(LuckyWheelSpinAnimationTriple);

    LuckyWheelCountType CountType() const override { return LuckyWheelCountType::Triple; }
    float TotalDuration() const override { return _Duration + 2 * _NextDelay + 2 * _NextDuration; }
    int RequiredIndices() const override { return 3; }
    void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) override;
    void Highlight(int step) override;

    int _IntroCount = 25;  ///< Steps.
    float _NextDelay = 1;
    int _NextRotations = 1;
    float _NextDuration = 1;
    EaseBundle _NextEase;
};

/// Two lights that meet at the top, flashes of the whole ring, and one stop from which five neighbours light up.
struct LuckyWheelSpinAnimationQuintuple final : ALuckyWheelSpinAnimation {
    REFLECTED_STRUCT(LuckyWheelSpinAnimationQuintuple);

    LuckyWheelCountType CountType() const override { return LuckyWheelCountType::Quintuple; }
    float TotalDuration() const override;
    void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) override;

    int _Intro1Count = 2;
    float _Intro1Delay = 0.5f;
    float _Intro1Duration = 0.5f;
    EaseBundle _Intro1Ease;
    float _Intro1EndDelay = 0.2f;
    int _Intro2Count = 2;
    float _Intro2Delay = 0.1f;
    float _Intro2EndDelay = 0.2f;
    float _SelectionDelay = 0.1f;
};

}  // namespace Entities
