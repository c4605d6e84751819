/*
 * Declares the badge of a single mutator and the view that keeps one such badge for each active
 * mutator.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/CustomUI/DynamicObjectList.h"
#include "Korrin/Utils/VisualPresets/VisualSwitcherBundle.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin::inline Modifiers {
class IModifierProvider;
}  // namespace Korrin::inline Modifiers

namespace Korrin {
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

class ALevelMutator;
class VisualInfoBubbleButton;

/// One mutator's badge.
class MutatorDisplay final : public Component {
    REFLECTED(MutatorDisplay);

public:
    void DisplayMutator(const ALevelMutator& mutator);

private:
    VisualSwitcherBundle _VisualSwitcher;
    Weak<VisualInfoBubbleButton> _BubbleButton;  ///< Optional.
};

/// A badge for each mutator of the run.
class CurrentMutatorsController final : public AViewBehaviour {
    REFLECTED(CurrentMutatorsController);

    void OnWake() override;
    void OnShow() override;
    void OnHide() override;
    // The argument is ignored, since Refresh reads the manager's list anew.
    void OnMutatorsChanged(IModifierProvider&) { Refresh(); }
    void Refresh();

    // Entry i shows the mutator at index i of the manager's list.
    DynamicObjectList<MutatorDisplay> _MutatorDisplayList;
    // Optional; on while at least one mutator is active.
    Weak<AToggleableBehaviour> _AnyMutatorsActiveToggle;
};

}  // namespace Entities
