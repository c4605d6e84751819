/*
 * Joins several on/off nodes into one target toggle. Setting a node dispatches its signal, and the
 * controller, which listens only while its view is shown, matches all the nodes again and sets the
 * target.
 */
#include "Korrin/StateControls/CompoundToggle.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(CompoundToggleNode, AToggleableBehaviour) {}

REFLECT(CompoundToggleController, AViewBehaviour) {
    FIELD(_MatchType);
    FIELD(_Nodes);
    FIELD(_TargetToggle);
}

void CompoundToggleController::OnShowView(ABaseParentViewBehaviour* parentView) {
    AViewBehaviour::OnShowView(parentView);
    for (const Weak<CompoundToggleNode>& node : _Nodes) {
        if (node) node->SignalStateChanged.AddListener(this, &CompoundToggleController::Refresh);
    }
    // Nodes may have changed while nothing was listening, so the target is brought up to date at
    // once.
    Refresh();
}

void CompoundToggleController::OnHideView(ABaseParentViewBehaviour* parentView) {
    for (const Weak<CompoundToggleNode>& node : _Nodes) {
        if (node) node->SignalStateChanged.RemoveListener(this, &CompoundToggleController::Refresh);
    }
    AViewBehaviour::OnHideView(parentView);
}

void CompoundToggleController::Refresh() {
    if (!_TargetToggle) return;
    _TargetToggle->SetState(
        ConditionExtensions::Matches(_MatchType, _Nodes, [](const auto& node) { return node->State(); }));
}

}  // namespace Korrin
