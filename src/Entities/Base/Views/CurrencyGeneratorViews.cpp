/*
 * Draws a currency generator in several ways: its storage slots, the worth of what is stored, a
 * comparison with the next level, and the two kinds of skip. The slot, stored and skip displays
 * subscribe to their module's StateChanged in DisplayModule, draw once at once, and unsubscribe in
 * UnlinkBuilding. The upgrade preview is drawn once for each building handed to it and listens to
 * nothing. Taps and watched videos are passed on to the module, which decides what they do; the
 * handlers draw nothing themselves.
 */
#include "Entities/Base/Views/CurrencyGeneratorViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/Button.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerViews.h"
#include "Korrin/Utils/TimeFormatting/ATimeFormatter.h"

namespace Entities {

REFLECT(StorageEntry, Component) {
    FIELD(_CurrencyDisplay);
    FIELD(_CurrencyState);
    FIELD(_CurrentGenerationTimer);
    FIELD(_ExpirationTimer);
    FIELD(_ClaimButton);
    FIELD(_UnlockInLevelText);
    FIELD(_ExpirationStateToggle);
}

REFLECT(CurrencyGeneratorDisplay, ABaseBuildingModuleDisplay<CurrencyGeneratorModule>) {
    FIELD(_ClaimAllButton);
    FIELD(_IsClaimableToggle);
    FIELD(_StorageList);
}

REFLECT(CurrencyGeneratorStoredDisplay, ABaseBuildingModuleDisplay<CurrencyGeneratorModule>) {
    FIELD(_StoredAmount);
    FIELD(_HasStoredToggle);
    FIELD(_IsFullToggle);
}

REFLECT(UpgradePreviewDisplay, Component) {
    FIELD(_CurrentValue);
    FIELD(_NextValue);
}

REFLECT(CurrencyGeneratorUpgradePreviewDisplay, ABaseBuildingModuleDisplay<CurrencyGeneratorModule>) {
    FIELD(_LevelPreview);
    FIELD(_GenerationTimePreview);
    FIELD(_StoragePreview);
    FIELD(_GenerationTimeFormatter);
    FIELD(_RewardDisplay);
}

REFLECT(SkipGenerationWithAdDisplay, ASkipGenerationDisplay<SkipGenerationWithAdModule>) {
    FIELD(_FinishNowVideoButton).Required();
}

REFLECT(SkipGenerationWithCurrencyDisplay, ASkipGenerationDisplay<SkipGenerationWithCurrencyModule>) {
    FIELD(_FinishNowButton);
    FIELD(_FinishNowCurrencyDisplay);
}

// The entry does not know its own index. It only raises a click, and the list that holds it
// reports the index to CurrencyGeneratorDisplay::OnSlotClicked.
void StorageEntry::OnWake() {
    if (_ClaimButton) _ClaimButton->ClickedSignal.AddListener(this, &StorageEntry::RaiseClicked);
}

void StorageEntry::SetCurrency(const CurrencyAmount& amount) {
    if (_CurrencyDisplay) _CurrencyDisplay->SetAmount(amount);
}

void StorageEntry::SetTimerId(const std::string& id) {
    if (_CurrentGenerationTimer) _CurrentGenerationTimer->SetTimerID(id);
}

void StorageEntry::SetState(State state) {
    if (_CurrencyState) _CurrencyState->ApplyState(state);
}

void StorageEntry::SetUnlockInLevel(int level) {
    if (_UnlockInLevelText) _UnlockInLevelText->SetText(std::to_string(level));
}

// The toggle alone decides whether the expiration is seen; the timer is given its id even when it
// is not shown.
void StorageEntry::SetExpiration(bool shown, const std::string& timerId) {
    if (_ExpirationStateToggle) _ExpirationStateToggle->SetState(shown);
    if (_ExpirationTimer) _ExpirationTimer->SetTimerID(timerId);
}

void CurrencyGeneratorDisplay::OnWake() {
    if (_ClaimAllButton) _ClaimAllButton->ClickedSignal.AddListener(this, &CurrencyGeneratorDisplay::OnClaimAll);
    // One listener on the list serves every slot, including those that the list makes later.
    _StorageList.OnButtonClickedIndex().AddListener(this, &CurrencyGeneratorDisplay::OnSlotClicked);
    ABaseBuildingModuleDisplay::OnWake();
}

void CurrencyGeneratorDisplay::OnDestroy() {
    // The base teardown runs while the list is still whole; the list is disposed of last.
    ABaseBuildingModuleDisplay::OnDestroy();
    _StorageList.Dispose();
}

void CurrencyGeneratorDisplay::DisplayModule(CurrencyGeneratorModule& module) {
    // An empty list means that it has made no entries yet, so the children found here are the
    // authored ones. Once the list has entries, another building reuses them and this step is
    // passed over.
    if (_StorageList.Count() == 0 && _StorageList.ParentTransform()) {
        // The authored slots only show the layout; the list makes its own.
        const auto& children = _StorageList.ParentTransform()->Children();
        // The loop runs over a copy, because destroying a child may change the parent's own list
        // of children during the loop.
        for (const Ref<SceneObject>& child : std::vector<Ref<SceneObject>>(children.begin(), children.end())) {
            child->Destroy();
        }
    }
    module.StateChanged.AddListener(this, &CurrencyGeneratorDisplay::Refresh);
    Refresh();
}

void CurrencyGeneratorDisplay::UnlinkBuilding() {
    if (CurrencyGeneratorModule* module = Module()) {
        module->StateChanged.RemoveListener(this, &CurrencyGeneratorDisplay::Refresh);
    }
}

// Redraws all slots from the module's counts. With 5 slots in all, a limit of 3 and 1 filled, slot
// 0 is ready to claim, slot 1 generates, slot 2 is empty, and slots 3 and 4 are locked.
void CurrencyGeneratorDisplay::Refresh() {
    CurrencyGeneratorModule* module = Module();
    if (!module) return;
    // Drawing the slots counts as seeing them. CurrencyGeneratorStoredDisplay only reads the
    // module and does not mark it.
    module->MarkAsSeen();
    if (_IsClaimableToggle) _IsClaimableToggle->SetState(module->CanClaimReward());
    // Everything is switched off first, so entries left from a building with more slots do not
    // stay visible.
    _StorageList.DeactivateAll();
    const int filled = module->GeneratedStorageCount();
    const int limit = module->CurrentStorageLimit();
    for (int index = 0; index < module->MaxUnlockableStorage(); ++index) {
        StorageEntry* entry = _StorageList.GetObjectAt(index);
        if (!entry) continue;
        entry->Owner().SetActive(true);
        entry->SetCurrency(module->CurrentReward());
        // The generation timer belongs to the module, so all entries share its id. Expiration runs
        // per slot and has an id for each index.
        entry->SetTimerId(module->TimerId());
        const std::string expiration = module->GetExpirationTimerId(index);
        // The lock is tested before the filled count, so a slot past the limit shows as locked
        // even if it is filled; its expiration is then still shown.
        if (index >= limit) {
            entry->SetState(StorageEntry::State::Locked);
            entry->SetUnlockInLevel(module->GetRequiredLevelForStorage(index));
            entry->SetExpiration(index < filled && module->HasExpiration(), expiration);
        } else if (index < filled) {
            entry->SetState(StorageEntry::State::ReadyToClaim);
            entry->SetExpiration(module->HasExpiration(), expiration);
        } else {
            // Slots fill from the front, so the one being made is the first unfilled one. With 3
            // filled and a limit of 3, index 3 is already locked and no slot shows as generating.
            entry->SetState(index == filled ? StorageEntry::State::Generating : StorageEntry::State::Empty);
            entry->SetExpiration(false, expiration);
        }
    }
}

void CurrencyGeneratorDisplay::OnClaimAll() {
    CurrencyGeneratorModule* module = Module();
    if (!module) return;
    // The reward flies in from the first slot. Without any entry the metadata is made with no
    // position.
    StorageEntry* first = _StorageList.Count() > 0 ? _StorageList.GetObjectAt(0) : nullptr;
    module->ClaimAllRewards(first ? New<FlyInClaimMetaData>(VisualSourcePosition(first->Owner()))
                                  : New<FlyInClaimMetaData>());
}

void CurrencyGeneratorDisplay::OnSlotClicked(int index) {
    CurrencyGeneratorModule* module = Module();
    // Only filled slots can be claimed: with 2 filled, taps on 0 and 1 go through and a tap on 2
    // does nothing.
    if (!module || index >= module->GeneratedStorageCount()) return;
    StorageEntry* entry = _StorageList.GetObjectAt(index);
    module->TryClaimReward(
        index, entry ? New<FlyInClaimMetaData>(VisualSourcePosition(entry->Owner())) : New<FlyInClaimMetaData>());
}

void CurrencyGeneratorStoredDisplay::DisplayModule(CurrencyGeneratorModule& module) {
    module.StateChanged.AddListener(this, &CurrencyGeneratorStoredDisplay::Refresh);
    Refresh();
}

void CurrencyGeneratorStoredDisplay::UnlinkBuilding() {
    if (CurrencyGeneratorModule* module = Module()) {
        module->StateChanged.RemoveListener(this, &CurrencyGeneratorStoredDisplay::Refresh);
    }
}

void CurrencyGeneratorStoredDisplay::Refresh() {
    const CurrencyGeneratorModule* module = Module();
    if (!module) return;
    // Every filled slot is worth the reward of the level at the claim, so this is what a claim now pays.
    const int filled = module->GeneratedStorageCount();
    // With 3 filled slots and a reward of 50 this shows 150. With none filled the old amount
    // stays, while _HasStoredToggle goes off.
    if (_StoredAmount && filled > 0) _StoredAmount->SetAmount(module->CurrentReward().Multiply(filled));
    if (_HasStoredToggle) _HasStoredToggle->SetState(filled > 0);
    // A generator with nothing stored does not show as full, whatever IsStorageFull answers.
    if (_IsFullToggle) _IsFullToggle->SetState(filled > 0 && module->IsStorageFull());
}

void UpgradePreviewDisplay::SetValues(const std::string& current, const std::string& next) {
    if (_CurrentValue) _CurrentValue->SetText(current);
    if (_NextValue) _NextValue->SetText(next);
}

std::string CurrencyGeneratorUpgradePreviewDisplay::FormatTime(TimeSpan time) const {
    return _GenerationTimeFormatter ? _GenerationTimeFormatter->Format(time) : time.ToString();
}

// The level comes from the building's UpgradingModule, not from the generator itself. At level 4
// the previews compare the generator's values for 4 and 5.
void CurrencyGeneratorUpgradePreviewDisplay::DisplayModule(CurrencyGeneratorModule& module) {
    const UpgradingModule* upgrading = Building() ? Building()->TryGetBuildingModule<UpgradingModule>() : nullptr;
    // At the highest level there is no next one to ask the module about, so the previews are left
    // as they are.
    if (!upgrading || upgrading->IsMaxLevel()) return;
    const int level = upgrading->CurrentLevel();
    if (_LevelPreview) _LevelPreview->SetValues(std::to_string(level), std::to_string(level + 1));
    if (_GenerationTimePreview) {
        _GenerationTimePreview->SetValues(FormatTime(module.GetUpgradeTime(level)),
                                          FormatTime(module.GetUpgradeTime(level + 1)));
    }
    if (_StoragePreview) {
        _StoragePreview->SetValues(std::to_string(module.GetStorageLimit(level)),
                                   std::to_string(module.GetStorageLimit(level + 1)));
    }
    if (_RewardDisplay) _RewardDisplay->SetAmount(module.GetRewardForLevel(level));
}

// The template's body stands in this source, so it is instantiated for the skip displays below. A
// skip display for another module type in another source would not link without an instantiation
// from here.
template <class TSkipModule>
void ASkipGenerationDisplay<TSkipModule>::RefreshCounts() {
    // Module() comes from a base that depends on TSkipModule, so the compiler finds it only
    // through this->.
    TSkipModule* module = this->Module();
    if (!module) return;
    const bool available = module->IsSkipAvailable();
    if (_IsSkipAvailableToggle) _IsSkipAvailableToggle->SetState(available);
    // Without a skip the counts keep their last text; only the toggle changes.
    if (!available) return;
    if (_RemainingFinishNowAvailableCountText) {
        _RemainingFinishNowAvailableCountText->SetText(std::to_string(module->RemainingFinishNowCount()));
    }
    if (_TotalFinishNowCountText) _TotalFinishNowCountText->SetText(std::to_string(module->FinishNowCount()));
}

void SkipGenerationWithAdDisplay::OnWake() {
    if (_FinishNowVideoButton) {
        _FinishNowVideoButton->SignalVideoWatched.AddListener(this, &SkipGenerationWithAdDisplay::OnVideoWatched);
    }
    ASkipGenerationDisplay::OnWake();
}

void SkipGenerationWithAdDisplay::DisplayModule(SkipGenerationWithAdModule& module) {
    // The video's location is set anew for each building, as the same button serves them all: a
    // building with the id "mine" gives "mine_skip_generation".
    if (_FinishNowVideoButton && Building())
        _FinishNowVideoButton->SetLocationID(Building()->UniqueID() + "_skip_generation");
    // The base subscribes and draws. Its call to Refresh is virtual, as is the listener, so both
    // reach the override below and the button is updated too.
    ASkipGenerationDisplay::DisplayModule(module);
}

void SkipGenerationWithAdDisplay::Refresh() {
    RefreshCounts();
    // No video is offered for a skip that the limit, or a full storage, does not allow.
    if (_FinishNowVideoButton && Module()) _FinishNowVideoButton->SetIsDisabled(!Module()->IsSkipAvailable());
}

void SkipGenerationWithAdDisplay::OnVideoWatched() {
    // The skip is asked for only once the video has been watched, and goes to the module shown at
    // that moment.
    if (SkipGenerationWithAdModule* module = Module()) module->TrySkipNow();
}

void SkipGenerationWithCurrencyDisplay::OnWake() {
    if (_FinishNowButton) {
        _FinishNowButton->ClickedSignal.AddListener(this, &SkipGenerationWithCurrencyDisplay::OnClicked);
        _FinishNowButton->SetHeldOnAppearing(true);
    }
    ASkipGenerationDisplay::OnWake();
}

// The price changes with time and not only with StateChanged, so it is checked every frame.
void SkipGenerationWithCurrencyDisplay::OnFrameUpdate() {
    ShowPrice();
}

void SkipGenerationWithCurrencyDisplay::Refresh() {
    RefreshCounts();
    ShowPrice();
}

void SkipGenerationWithCurrencyDisplay::ShowPrice() {
    SkipGenerationWithCurrencyModule* module = Module();
    if (!module || !module->IsSkipAvailable() || !_FinishNowCurrencyDisplay) return;
    const CurrencyAmount price = module->FinishNowForCurrencyAmount();
    // This runs every frame, so the display is touched only when the price differs from the one it
    // shows.
    if (!(_FinishNowCurrencyDisplay->CurrentAmount() == price)) _FinishNowCurrencyDisplay->SetAmount(price);
}

void SkipGenerationWithCurrencyDisplay::OnClicked() {
    // The shown price is not passed along; the module works out the charge itself.
    if (SkipGenerationWithCurrencyModule* module = Module()) module->TrySkipNow();
}

}  // namespace Entities
