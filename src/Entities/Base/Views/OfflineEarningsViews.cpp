/*
 * Shows what a building has earned offline, entry by entry, and claims it. Two displays draw the
 * same kind of module: OfflineEarningsDisplay takes its rows from a list and has the claim button
 * and timer, while OfflineEarningsRewardsDisplay fills a fixed set of rows. Both subscribe Refresh
 * to StateChanged in DisplayModule and remove it in UnlinkBuilding. Both draw each row through
 * OfflineEarningsEntryDisplayController, which gets the entry, its amounts and the building's
 * level from them and asks the module nothing.
 */
#include "Entities/Base/Views/OfflineEarningsViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

REFLECT(OfflineEarningsEntryDisplayController, Component) {
    FIELD(_AmountPerIntervalText);
    FIELD(_CurrentAmountText);
    FIELD(_MaxAmountText);
    FIELD(_ProgressBar);
    FIELD(_EntryTypeMultistate);
    FIELD(_CurrencyDisplay);
    FIELD(_UnlockedAtLevelText);
    FIELD(_IsLockedToggle);
}

REFLECT(OfflineEarningsDisplay, ABaseBuildingModuleDisplay<OfflineEarningsModule>) {
    FIELD(_ClaimAllButton);
    FIELD(_FullGenerationTimer);
    FIELD(_IsClaimableToggle);
    FIELD(_IsAllGeneratedToggle);
    FIELD(_RewardEntries);
}

REFLECT(OfflineEarningsRewardsDisplay, ABaseBuildingModuleDisplay<OfflineEarningsModule>) {
    FIELD(_EntryDisplays);
}

void OfflineEarningsEntryDisplayController::SetEntry(const AOfflineEarningsEntry* entry,
                                                     const OfflineEarningsRewardData& data, int currentLevel) {
    // Without an entry the row keeps what it showed before; hiding it is up to the caller.
    if (!entry) return Debug::LogWarning("OfflineEarningsEntryDisplayController: Entry is null.", this);
    if (_AmountPerIntervalText) _AmountPerIntervalText->SetText(std::to_string(data.AmountPerInterval));
    if (_CurrentAmountText) _CurrentAmountText->SetText(std::to_string(data.CurrentAmount));
    if (_MaxAmountText) _MaxAmountText->SetText(std::to_string(data.MaxAmount));
    // An entry that gathers nothing yet (it is locked) shows an empty bar, not 0 / 0.
    const float progress = data.MaxAmount > 0 ? static_cast<float>(data.CurrentAmount) / data.MaxAmount : 0;
    // The cast to float comes before the division, so 25 of 100 gives 0.25 and whole numbers do
    // not round down to 0.
    if (_ProgressBar) _ProgressBar->SetProgress(progress);
    // The unlocking level itself counts as unlocked: an entry for level 5 is locked at 4 and open
    // at 5.
    if (_IsLockedToggle) _IsLockedToggle->SetState(currentLevel < entry->UnlockedAtLevel());
    if (_UnlockedAtLevelText) _UnlockedAtLevelText->SetText(std::to_string(entry->UnlockedAtLevel()));
    // Currency is the fallback: an entry that is neither of the two kinds tested below keeps this
    // type.
    EntryType type = EntryType::Currency;
    if (Cast<MaterialsOfflineEarningsEntry>(entry)) type = EntryType::Material;
    if (Cast<BlueprintOfflineEarningsEntry>(entry)) type = EntryType::Blueprints;
    if (_EntryTypeMultistate) _EntryTypeMultistate->ApplyState(type);
    // The definition exists only on currency entries, so for other kinds the currency display is
    // left alone.
    if (const auto* currency = Cast<CurrencyOfflineEarningsEntry>(entry); currency && _CurrencyDisplay) {
        _CurrencyDisplay->SetCurrencyDefinition(currency->CurrencyDefinition());
    }
}

void OfflineEarningsDisplay::OnWake() {
    // The button is wired once and outlives any one building, so OnClaimAll looks up the module at
    // the tap.
    if (_ClaimAllButton) _ClaimAllButton->ClickedSignal.AddListener(this, &OfflineEarningsDisplay::OnClaimAll);
    ABaseBuildingModuleDisplay::OnWake();
}

void OfflineEarningsDisplay::OnDestroy() {
    ABaseBuildingModuleDisplay::OnDestroy();
    _RewardEntries.Dispose();
}

void OfflineEarningsDisplay::OnClaimAll() {
    OfflineEarningsModule* module = Module();
    if (!module) return Debug::LogWarning("OfflineEarningsModule is not set.", this);
    // The claim is for the module as a whole; the rows have no claim of their own.
    module->Claim();
}

void OfflineEarningsDisplay::DisplayModule(OfflineEarningsModule& module) {
    module.StateChanged.AddListener(this, &OfflineEarningsDisplay::Refresh);
    // The timer gets its id once per module shown; Refresh does not touch it.
    if (_FullGenerationTimer) _FullGenerationTimer->SetTimerID(module.FullGenerationTimerId());
    Refresh();
}

void OfflineEarningsDisplay::UnlinkBuilding() {
    if (OfflineEarningsModule* module = Module()) {
        module->StateChanged.RemoveListener(this, &OfflineEarningsDisplay::Refresh);
    }
}

void OfflineEarningsDisplay::Refresh() {
    OfflineEarningsModule* module = Module();
    if (!module) return Debug::LogWarning("OfflineEarningsModule is not set.", this);
    if (_IsClaimableToggle) _IsClaimableToggle->SetState(module->IsClaimable());
    if (_IsAllGeneratedToggle) _IsAllGeneratedToggle->SetState(module->IsAllGenerated());
    // The level is read once, so all rows are judged locked or open by the same value.
    const int level = module->BuildingLevel();
    // Rows are switched off first and only the used ones come back on. Going from 4 rewards to 2
    // leaves rows 2 and 3 hidden.
    _RewardEntries.DeactivateAll();
    const std::vector<Ref<AOfflineEarningsEntry>>& rewards = module->Rewards();
    for (int i = 0; i < std::ssize(rewards); ++i) {
        OfflineEarningsEntryDisplayController* item = _RewardEntries.GetObjectAt(i);
        // A null reward leaves its row hidden, and the later rewards keep their own indices.
        if (!item || !rewards[i]) continue;
        // The row is filled before it is switched on, so it does not appear with the values of an
        // earlier entry.
        item->SetEntry(rewards[i].Get(), module->TryGetDataForRewardEntry(*rewards[i]), level);
        item->Owner().SetActive(true);
    }
}

void OfflineEarningsRewardsDisplay::DisplayModule(OfflineEarningsModule& module) {
    module.StateChanged.AddListener(this, &OfflineEarningsRewardsDisplay::Refresh);
    Refresh();
}

void OfflineEarningsRewardsDisplay::UnlinkBuilding() {
    if (OfflineEarningsModule* module = Module()) {
        module->StateChanged.RemoveListener(this, &OfflineEarningsRewardsDisplay::Refresh);
    }
}

void OfflineEarningsRewardsDisplay::Refresh() {
    OfflineEarningsModule* module = Module();
    if (!module || _EntryDisplays.empty()) return;
    const int level = module->BuildingLevel();
    const std::vector<Ref<AOfflineEarningsEntry>>& rewards = module->Rewards();
    // The loop runs over the authored rows, so each is either filled or hidden: with 4 rows and 3
    // rewards, row 3 goes off. Rewards past the last row are not drawn.
    for (size_t i = 0; i < _EntryDisplays.size(); ++i) {
        if (!_EntryDisplays[i]) continue;
        // The size is tested first, which keeps the index within the rewards when there are more
        // rows than rewards.
        const bool shown = i < rewards.size() && rewards[i];
        if (shown) _EntryDisplays[i]->SetEntry(rewards[i].Get(), module->TryGetDataForRewardEntry(*rewards[i]), level);
        _EntryDisplays[i]->Owner().SetActive(shown);
    }
}

}  // namespace Entities
