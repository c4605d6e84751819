#pragma once

#include "Entities/Rewards/LuckyWheel/LuckyWheelAnimations.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {
class RewardInstanceDisplayController;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

/// One slot of the ring.
class LuckyWheelSegmentDisplay final : public Component {
    REFLECTED(LuckyWheelSegmentDisplay);

public:
    const Ref<IRewardInstance>& RewardInstance() const { return _reward; }
    void Initialize(Ref<IRewardInstance> reward);

    bool IsEnabled() const { return _EnabledToggle->State(); }
    void SetEnabled(bool state, bool immediate) { _EnabledToggle->SetState(state, immediate); }
    bool IsSelected() const { return _SelectedToggle->State(); }
    void SetSelected(bool state, bool immediate) { _SelectedToggle->SetState(state, immediate); }
    void PlayHighlightAnimation(bool fast);
    void KillHighlightAnimation();

private:
    void OnDestroy() override;

    Weak<RewardInstanceDisplayController> _RewardDisplay;
    Weak<TweenAnimationController> _SmoothHighlightAnimation;
    Weak<TweenAnimationController> _FastHighlightAnimation;
    Weak<AToggleableBehaviour> _EnabledToggle;
    Weak<AToggleableBehaviour> _SelectedToggle;

    Ref<IRewardInstance> _reward;
};

/// The ring of segments, clockwise, with segment 2 at the top.
class LuckyWheelLayoutController final : public Component {
    REFLECTED(LuckyWheelLayoutController);

public:
    int SegmentCount() const { return static_cast<int>(_Segments.size()); }
    /// Any index: it goes round the ring, either way.
    LuckyWheelSegmentDisplay& Segment(int index) const { return *_Segments[Wrap(index)]; }
    /// Across the axis through the top.
    int GetMirrorIndex(int index) const { return Wrap(4 - index); }
    /// The steps forward from one segment to another, going once round the end of the ring when `to` lies behind.
    int GetIndexDiff(int from, int to) const { return (to < from ? to + SegmentCount() : to) - from; }
    const std::vector<int>& SelectedIndices() const { return _selectedIndices; }

    void Initialize(LuckyWheelCountType countType, std::vector<int> selectedIndices);
    /// Nothing is selected.
    void SetInitState();
    void SetAllDisabled();
    Tween& PlayEnable() { return _EnableAnimation.Play(); }
    /// The spin of the count type that the layout was initialized with.
    ALuckyWheelSpinAnimation& CurrentAnimation();
    Tween& PlayCurrentAnimation() { return CurrentAnimation().Play(); }
    /// Shows the winners at once.
    void SkipAnimation();

    // For the animations.
    void Select(int index);
    void PlayStepSound() const;

private:
    void OnWake() override;
    int Wrap(int index) const { return (index % SegmentCount() + SegmentCount()) % SegmentCount(); }

    std::vector<Weak<LuckyWheelSegmentDisplay>> _Segments;
    LuckyWheelEnableAnimation<> _EnableAnimation;
    LuckyWheelSpinAnimationSingle _SingleAnimation;
    LuckyWheelSpinAnimationTriple _TripleAnimation;
    LuckyWheelSpinAnimationQuintuple _QuintupleAnimation;
    std::string _StepSound;
    std::string _SelectSound;

    LuckyWheelCountType _countType = LuckyWheelCountType::Single;
    std::vector<int> _selectedIndices{3, 6, 12};
};

}  // namespace Entities
