#pragma once

#include "Entities/Rewards/LuckyWheel/LuckyWheelAnimations.h"
#include "Entities/Seasonality/LuckyDraw/LuckyDrawModule.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenAnimationField.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AToggleableBehaviour;
class RewardGeneratorDisplayController;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

class LuckyDrawLayoutController;

/// One wedge of the lucky draw's wheel: the record it pays, its light and whether it has been won.
class LuckyDrawSegmentDisplay final : public Component {
    REFLECTED(LuckyDrawSegmentDisplay);

public:
    /// The roll-table record it shows; null before it has one.
    const RollTableRecord* RewardInstance() const { return _record; }
    void SetReward(const RollTableRecord& record);
    void SetIsJackpotReward(bool isJackpot);
    void SetSelected(bool state, bool immediate);
    void SetEnabled(bool state, bool immediate);
    void PlayHighlightAnimation(bool fast);
    /// Ends both highlights where they end.
    void KillHighlightAnimation();

private:
    void OnDestroy() override;

    Weak<RewardGeneratorDisplayController> _RewardDisplay;
    Weak<TweenAnimationController> _SmoothHighlightAnimation;
    Weak<TweenAnimationController> _FastHighlightAnimation;
    Weak<AToggleableBehaviour> _EnabledToggle;
    Weak<AToggleableBehaviour> _SelectedToggle;
    Weak<AToggleableBehaviour> _IsJackpotToggle;

    const RollTableRecord* _record = nullptr;
};

/// Runs a light around the wheel and stops it on the drawn wedges.
struct ALuckyDrawAnimation : AParentedTweenAnimationField<LuckyDrawLayoutController> {
    REFLECTED_STRUCT(ALuckyDrawAnimation);

    /// Of a spin that stops on three wedges.
    virtual float TotalDuration() const = 0;
    /// Every segment of the layout unselected.
    void SetInitState();

protected:
    /// Adds a run of the light from step `from` to step `to`; a step is a wedge, counted round and round.
    void AppendRun(SequenceTween& sequence, int from, int to, float duration, const EaseBundle& ease,
                   std::function<void(int)> highlight);
    void AppendSelection(SequenceTween& sequence, int segment);
};

/// One stop.
struct LuckyDrawAnimationSingle final : ALuckyDrawAnimation {
    REFLECTED_STRUCT(LuckyDrawAnimationSingle);

    float TotalDuration() const override { return _Duration; }
    void PopulateSequenceDynamic(SequenceTween& sequence) override;

    int _Rotations = 3;
    bool _Randomize = false;  ///< Lights wedges in a random order on the way.
    float _Duration = 1;
    EaseBundle _Ease;
};

/// A stop for each drawn wedge, each after turning on again.
struct LuckyDrawAnimationMultiple final : ALuckyDrawAnimation {
    REFLECTED_STRUCT(LuckyDrawAnimationMultiple);

    float TotalDuration() const override { return _Duration + 2 * _NextDelay + 2 * _NextDuration; }
    void PopulateSequenceDynamic(SequenceTween& sequence) override;

    int _Rotations = 3;
    float _Duration = 1;
    EaseBundle _Ease;
    float _NextDelay = 1;
    int _NextRotations = 1;  ///< Whole turns before each further stop, so that a repeated wedge turns too.
    float _NextDuration = 1;
    EaseBundle _NextEase;
};

/// The draw lights its own wedges.
template <>
void LuckyWheelEnableAnimation<LuckyDrawLayoutController>::PopulateSequenceDynamic(SequenceTween& sequence);

/// The lucky draw's wheel: a wedge for each entry of the module, in entry order, with wedge 2 at the top.
class LuckyDrawLayoutController final : public AViewBehaviour {
    REFLECTED(LuckyDrawLayoutController);

public:
    void SetPossibleRewards(const std::vector<LuckyDrawEntry>& entries);
    /// Nothing selected.
    void SetInitState();
    void SetAllDisabled();
    /// Finishes when the spin has ended or been killed; at once for no indices.
    Task<> PlayDrawAnimation(std::vector<int> indicesToSelect);
    Tween& PlayEnable() { return _EnableAnimation.Play(); }
    /// The spin of the current draw; the single one before any.
    Tween& PlayCurrentAnimation();
    /// Shows the drawn wedges at once.
    void SkipAnimation();
    /// The steps forward from one wedge to another, so that the wheel always turns forward.
    int GetIndexDiff(int from, int to) const;
    /// Across the axis through wedge 2.
    int GetMirrorIndex(int index) const;

    int SegmentCount() const { return static_cast<int>(_activeSegments.size()); }
    const std::vector<Weak<LuckyDrawSegmentDisplay>>& CurrentActiveSegments() const { return _activeSegments; }
    /// Null beyond the active wedges.
    LuckyDrawSegmentDisplay* Segment(int index) const;
    const std::vector<int>& SelectedIndices() const { return _selectedIndices; }
    ALuckyDrawAnimation* CurrentAnimation() const { return _currentAnimation; }

private:
    void OnWake() override;
    void OnHide() override;

    DynamicObjectList<LuckyDrawSegmentDisplay> _SegmentsDynamicList;
    LuckyWheelEnableAnimation<LuckyDrawLayoutController> _EnableAnimation;
    LuckyDrawAnimationSingle _SingleAnimation;
    LuckyDrawAnimationMultiple _MultipleAnimation;

    std::vector<Weak<LuckyDrawSegmentDisplay>> _activeSegments;
    ALuckyDrawAnimation* _currentAnimation = nullptr;
    std::vector<int> _selectedIndices{3, 6, 12};
};

}  // namespace Entities
