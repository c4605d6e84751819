/*
 * Shows a building's upgrade state and passes taps on to its UpgradingModule, which decides
 * whether an upgrade or a skip goes through. BuildingUpgradeDisplay redraws when the module
 * signals StateChanged, and it drops that listener when the building is unlinked.
 * SkipUpgradeDisplay polls instead: it reads the skip price on each frame update, because the
 * price moves with the time left.
 */
#include "Entities/Base/Views/UpgradeViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"
#include "Korrin/View/Windows/AWindowBehaviour.h"

namespace Entities {

REFLECT(BuildingUpgradeDisplay, ABaseBuildingModuleDisplay<UpgradingModule>) {
    FIELD(_Level);
    FIELD(_UpgradeDurationText);
    FIELD(_TimeFormatter);
    FIELD(_UpgradingState);
    FIELD(_UpgradeButton);
    FIELD(_UpgradeCostDisplay);
    FIELD(_SkipUpgradeButton);
    FIELD(_UpgradeTimer);
    FIELD(_StageUnlockText);
    FIELD(_HasEnoughCurrencyForUpgradeToggle);
}

REFLECT(SkipUpgradeDisplay, ABaseBuildingModuleDisplay<UpgradingModule>) {
    FIELD(_SkipButton);
    FIELD(_SkipCostDisplay);
}

void BuildingUpgradeDisplay::OnWake() {
    if (_UpgradeButton) _UpgradeButton->ClickedSignal.AddListener(this, &BuildingUpgradeDisplay::OnUpgradeClicked);
    if (_SkipUpgradeButton) _SkipUpgradeButton->ClickedSignal.AddListener(this, &BuildingUpgradeDisplay::OnSkipClicked);
    if (_SkipUpgradeButton) _SkipUpgradeButton->SetHeldOnAppearing(true);
    ABaseBuildingModuleDisplay::OnWake();
}

void BuildingUpgradeDisplay::OnUpgradeClicked() {
    if (UpgradingModule* module = Module()) module->TryStartUpgrade(true);
}

void BuildingUpgradeDisplay::OnSkipClicked() {
    if (UpgradingModule* module = Module()) module->TrySkipUpgrade();
}

// Refresh reads the module through Module(), not through this parameter, so Module() must already
// return it here.
void BuildingUpgradeDisplay::DisplayModule(UpgradingModule& module) {
    module.StateChanged.AddListener(this, &BuildingUpgradeDisplay::Refresh);
    Refresh();
}

// Module() must still return the old module at this point, or its signal would keep calling this
// view.
void BuildingUpgradeDisplay::UnlinkBuilding() {
    if (UpgradingModule* module = Module()) module->StateChanged.RemoveListener(this, &BuildingUpgradeDisplay::Refresh);
}

void BuildingUpgradeDisplay::Refresh() {
    UpgradingModule* module = Module();
    if (!module) return;
    if (_Level) _Level->SetText(std::to_string(module->CurrentLevel()));
    UpgradingState state = UpgradingState::Locked;
    // The order decides the state: max level wins over a running upgrade, and that wins over an
    // available one. Locked is what remains when none of the three holds.
    if (module->IsMaxLevel()) {
        state = UpgradingState::MaxLevel;
    } else if (module->IsUpgradeInProgress()) {
        state = UpgradingState::Upgrading;
    } else if (module->IsNextLevelUpgradeAvailable()) {
        state = UpgradingState::Available;
    }
    if (_UpgradingState) _UpgradingState->ApplyState(state);
    if (_HasEnoughCurrencyForUpgradeToggle) _HasEnoughCurrencyForUpgradeToggle->SetState(module->CanUpgrade());
    if (_UpgradeTimer) _UpgradeTimer->SetTimerID(module->UpgradeTimerID());
    if (module->IsMaxLevel()) return;

    // A building that is not built yet has no next step: it shows no price.
    const std::optional<UpgradeEntry> entry = module->GetNextUpgradeEntry();
    // Without an entry the count is 0, so the loop switches off every price view. With three views
    // and two costs, views 0 and 1 show an amount and view 2 is switched off.
    const size_t costs = entry ? entry->Costs().size() : 0;
    for (size_t i = 0; i < _UpgradeCostDisplay.size(); ++i) {
        if (!_UpgradeCostDisplay[i]) continue;
        _UpgradeCostDisplay[i]->Owner().SetActive(i < costs);
        if (i < costs) _UpgradeCostDisplay[i]->SetAmount(entry->Costs()[i]);
    }
    if (!entry) return;
    if (_UpgradeDurationText) {
        const TimeSpan duration = entry->BuildTime();
        _UpgradeDurationText->SetText(_TimeFormatter ? _TimeFormatter->Format(duration) : duration.ToString());
    }
    // The index counts from 0 and the text from 1: index 4 reads "5".
    if (_StageUnlockText) _StageUnlockText->SetText(std::to_string(entry->UnlockInStageIndex() + 1));
}

void SkipUpgradeDisplay::OnWake() {
    if (_SkipButton) _SkipButton->ClickedSignal.AddListener(this, &SkipUpgradeDisplay::OnSkipClicked);
    if (_SkipButton) _SkipButton->SetHeldOnAppearing(true);
    ABaseBuildingModuleDisplay::OnWake();
}

void SkipUpgradeDisplay::OnFrameUpdate() {
    if (UpgradingModule* module = Module()) DisplayModule(*module);
}

void SkipUpgradeDisplay::DisplayModule(UpgradingModule& module) {
    const CurrencyAmount cost = module.CurrentSkipCost();
    // This runs every frame, so the amount is set only when it differs from the one on display.
    if (_SkipCostDisplay && !(_SkipCostDisplay->CurrentAmount() == cost)) _SkipCostDisplay->SetAmount(cost);
}

void SkipUpgradeDisplay::OnSkipClicked() {
    UpgradingModule* module = Module();
    // A refused skip sends no event, so the window stays open and the player can try again.
    if (module && module->TrySkipUpgrade()) SendGameEvent(CloseWindowEvent::EventName, New<CloseWindowEvent>(false));
}

}  // namespace Entities
