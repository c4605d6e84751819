/*
 * Shows how far a building's construction has come and starts it on a tap. DisplayModule
 * subscribes Refresh to the module's StateChanged and draws once, and UnlinkBuilding takes that
 * listener off again. Refresh reads everything anew from the module, so the display keeps no state
 * of its own that could fall out of step. Only in the Locked state does it pass the unlock
 * requirement on to ConstructionLockedView.
 */
#include "Entities/Base/Views/ConstructionViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/WorldProgress/WorldRequirements.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"
#include "Korrin/View/Windows/AWindowBehaviour.h"

namespace Entities {

REFLECT(ConstructionLockedView, Component) {
    FIELD(_UnlockedAtStageText);
    FIELD(_LockedWithStageToggle);
}

REFLECT(ConstructionModuleDisplay, ABaseBuildingModuleDisplay<ConstructionModule>) {
    FIELD(_ConstructionButton);
    FIELD(_ConstructionTimer);
    FIELD(_ConstructionState);
    FIELD(_CostDisplay);
    FIELD(_ConstructionDurationText);
    FIELD(_TimeFormatter);
    FIELD(_LockedStateView);
}

// Only a stage requirement can be put into words here. For any other kind the cast gives null, the
// toggle goes off and the text keeps its last value.
void ConstructionLockedView::SetUnlockRequirement(const Ref<IRequirement>& requirement) {
    const auto* stage = Cast<StageIndexUnlockedRequirement>(requirement.Get());
    // Stage indices count from 0, players from 1: index 2 reads "3".
    if (stage && _UnlockedAtStageText) _UnlockedAtStageText->SetText(std::to_string(stage->StageIndex() + 1));
    if (_LockedWithStageToggle) _LockedWithStageToggle->SetState(stage != nullptr);
}

// The button is wired once, not per building, so the handler asks for Module() at the moment of
// the tap.
void ConstructionModuleDisplay::OnWake() {
    if (_ConstructionButton) {
        _ConstructionButton->ClickedSignal.AddListener(this, &ConstructionModuleDisplay::OnConstructionClicked);
    }
    ABaseBuildingModuleDisplay::OnWake();
}

void ConstructionModuleDisplay::DisplayModule(ConstructionModule& module) {
    module.StateChanged.AddListener(this, &ConstructionModuleDisplay::Refresh);
    // The signal only tells of later changes, so the first drawing is made by hand. Module() is
    // already set by then, because DisplayBuilding stores it before it calls DisplayModule.
    Refresh();
}

void ConstructionModuleDisplay::UnlinkBuilding() {
    if (ConstructionModule* module = Module()) {
        module->StateChanged.RemoveListener(this, &ConstructionModuleDisplay::Refresh);
    }
}

void ConstructionModuleDisplay::OnConstructionClicked() {
    ConstructionModule* module = Module();
    if (!module || module->CurrentState() != ConstructionState::ReadyForConstruction) return;
    // The window closes only if the construction really started; a refused start leaves it open.
    if (module->TryStartConstruction(true)) SendGameEvent(CloseWindowEvent::EventName, New<CloseWindowEvent>(false));
}

void ConstructionModuleDisplay::Refresh() {
    ConstructionModule* module = Module();
    if (!module) return;
    const ConstructionState state = module->CurrentState();
    if (_ConstructionState) _ConstructionState->ApplyState(state);
    // The timer gets its id only while construction runs; in other states it keeps the previous
    // one.
    if (state == ConstructionState::UnderConstruction && _ConstructionTimer) {
        _ConstructionTimer->SetTimerID(module->TimerId());
    }
    const std::vector<CurrencyAmount>& costs = module->ConstructionCost();
    // The loop runs over the slots, not the costs. With three slots and two costs, slots 0 and 1
    // are filled and slot 2 is hidden without reading past the end of the costs.
    for (size_t i = 0; i < _CostDisplay.size(); ++i) {
        if (!_CostDisplay[i]) continue;
        _CostDisplay[i]->Owner().SetActive(i < costs.size());
        if (i < costs.size()) _CostDisplay[i]->SetAmount(costs[i]);
    }
    // Spare slots are simply hidden; only a cost that no slot can show is a mistake.
    if (costs.size() > _CostDisplay.size()) Debug::LogError("Missing cost display for construction module.", this);
    if (_ConstructionDurationText) {
        const TimeSpan duration = module->ConstructionDuration();
        _ConstructionDurationText->SetText(_TimeFormatter ? _TimeFormatter->Format(duration) : duration.ToString());
    }
    if (state == ConstructionState::Locked && _LockedStateView) {
        _LockedStateView->SetUnlockRequirement(module->UnlockRequirement());
    }
}

}  // namespace Entities
