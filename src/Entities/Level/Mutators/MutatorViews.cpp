/*
 * Shows the active mutators of the run as a list of badges. While the view is shown it listens to
 * the manager's signal, and each change redraws all badges from the manager's current list, so no
 * copy of that list is kept here.
 */
#include "Entities/Level/Mutators/MutatorViews.h"

#include "Entities/Level/Mutators/LevelMutatorManager.h"
#include "Entities/Level/Mutators/LevelMutators.h"
#include "Entities/View/InfoBubbles/VisualInfoBubbles.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Entities {

REFLECT(MutatorDisplay, Component) {
    FIELD(_VisualSwitcher);
    FIELD(_BubbleButton);
}

REFLECT(CurrentMutatorsController, AViewBehaviour) {
    FIELD(_MutatorDisplayList);
    FIELD(_AnyMutatorsActiveToggle);
}

void MutatorDisplay::DisplayMutator(const ALevelMutator& mutator) {
    const VisualBundles visuals = mutator.GetVisuals();
    _VisualSwitcher.ApplyPresets(visuals);
    if (_BubbleButton) _BubbleButton->SetDynamicAdditiveVisuals(visuals);
}

void CurrentMutatorsController::OnWake() {
    // Children already under the list's parent go before the first refresh, or they would stand
    // beside the badges of real mutators.
    if (SceneObject* parent = _MutatorDisplayList.ParentTransform()) TransformExtensions::DestroyChildren(*parent);
    AViewBehaviour::OnWake();
}

void CurrentMutatorsController::OnShow() {
    AViewBehaviour::OnShow();
    // The level's screen is shown before its run is given the mutators.
    if (const auto manager = AGame::Service<LevelMutatorManager>()) {
        manager->ModifiersUpdatedSignal.AddListener(this, &CurrentMutatorsController::OnMutatorsChanged);
    }
    // The signal only reports later changes, so mutators added before the view was shown need this
    // refresh.
    Refresh();
}

void CurrentMutatorsController::OnHide() {
    if (const auto manager = AGame::Service<LevelMutatorManager>()) {
        manager->ModifiersUpdatedSignal.RemoveListener(this, &CurrentMutatorsController::OnMutatorsChanged);
    }
    AViewBehaviour::OnHide();
}

void CurrentMutatorsController::Refresh() {
    const auto manager = AGame::Service<LevelMutatorManager>();
    const int count = manager ? static_cast<int>(manager->ActiveMutators().size()) : 0;
    // The list is sized before it is indexed. Without a manager the count is 0, and the loop never
    // touches the null pointer.
    _MutatorDisplayList.UpdateActiveState(count);
    for (int i = 0; i < count; ++i) _MutatorDisplayList[i].DisplayMutator(*manager->ActiveMutators()[i]);
    if (_AnyMutatorsActiveToggle) _AnyMutatorsActiveToggle->SetState(count > 0);
}

}  // namespace Entities
