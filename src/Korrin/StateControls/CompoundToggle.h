#pragma once

#include "Korrin/Conditions/ICondition.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {

/// One input of a CompoundToggleController.
class CompoundToggleNode final : public AToggleableBehaviour {
    REFLECTED(CompoundToggleNode);

public:
    void UpdateState(bool immediate) override { SignalStateChanged.Dispatch(); }

    Signal<> SignalStateChanged;
};

/// While it is shown, keeps a toggle on when any, or all, of its nodes are: a badge with several reasons to appear.
class CompoundToggleController final : public AViewBehaviour {
    REFLECTED(CompoundToggleController);

public:
    void OnShowView(ABaseParentViewBehaviour* parentView) override;
    void OnHideView(ABaseParentViewBehaviour* parentView) override;

private:
    void Refresh();

    ListConditionMatchType _MatchType = ListConditionMatchType::Any;
    std::vector<Weak<CompoundToggleNode>> _Nodes;
    Weak<AToggleableBehaviour> _TargetToggle;
};

}  // namespace Korrin
