#pragma once

#include "Entities/Rewards/LuckyWheel/LuckyWheelDefinitions.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Entities {

class LuckyWheelLayoutController;

/// Lights the ring's four quarters in four beats.
struct LuckyWheelEnableAnimation final : AParentedTweenAnimationField<LuckyWheelLayoutController> {
    REFLECTED_STRUCT(LuckyWheelEnableAnimation);

    void PopulateSequenceDynamic(SequenceTween& sequence) override;

    float Duration = 1;
    EaseBundle Ease;
};

/// Runs a light around the ring, and selects the segments that have won.
struct ALuckyWheelSpinAnimation : AParentedTweenAnimationField<LuckyWheelLayoutController> {
    REFLECTED_STRUCT(ALuckyWheelSpinAnimation);

    virtual LuckyWheelCountType CountType() const = 0;
    /// Whether the layout has selected that many segments; says so when it has not.
    bool CheckValidity(int requiredCount) const;

    // Of the main run.
    int Rotations = 3;
    float Duration = 1;
    EaseBundle Ease;

protected:
    virtual void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) = 0;
    virtual int RequiredIndices() const { return 1; }
    virtual void Highlight(int step);
    /// Gives the step at which the light stops.
    int AppendMainRun(SequenceTween& sequence, int segment);
    void AppendRun(SequenceTween& sequence, int from, int to, float duration, const EaseBundle& ease);
    void AppendSelection(SequenceTween& sequence, int segment);

private:
    void PopulateSequenceDynamic(SequenceTween& sequence) final;
};

/// One stop.
struct LuckyWheelSpinAnimationSingle final : ALuckyWheelSpinAnimation {
    REFLECTED_STRUCT(LuckyWheelSpinAnimationSingle);

    LuckyWheelCountType CountType() const override { return LuckyWheelCountType::Single; }
    void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) override;
};

/// Three lights at first, and three stops.
struct LuckyWheelSpinAnimationTriple final : ALuckyWheelSpinAnimation {
    REFLECTED_STRUCT(LuckyWheelSpinAnimationTriple);

    LuckyWheelCountType CountType() const override { return LuckyWheelCountType::Triple; }
    int RequiredIndices() const override { return 3; }
    void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) override;
    void Highlight(int step) override;

    int IntroCount = 25;  ///< Steps.
    float NextDelay = 1;
    int NextRotations = 1;
    float NextDuration = 1;
    EaseBundle NextEase;
};

/// Two lights that meet at the top, flashes of the whole ring, and one stop from which five neighbours light up.
struct LuckyWheelSpinAnimationQuintuple final : ALuckyWheelSpinAnimation {
    REFLECTED_STRUCT(LuckyWheelSpinAnimationQuintuple);

    LuckyWheelCountType CountType() const override { return LuckyWheelCountType::Quintuple; }
    void AppendSpin(SequenceTween& sequence, const std::vector<int>& selected) override;

    int Intro1Count = 2;
    float Intro1Delay = 0.5f;
    float Intro1Duration = 0.5f;
    EaseBundle Intro1Ease;
    float Intro1EndDelay = 0.2f;
    int Intro2Count = 2;
    float Intro2Delay = 0.1f;
    float Intro2EndDelay = 0.2f;
    float SelectionDelay = 0.1f;
};

}  // namespace Entities
