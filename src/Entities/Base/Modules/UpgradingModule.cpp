/*
 * Raises a building's level in steps that take currency and time, and picks its visuals by level.
 * The level and an in-progress flag are saved; the config supplies cost, duration and required
 * stage for leaving the current level. Finished construction moves the level from 0 to 1. After
 * that TryStartUpgrade pays, sets the flag and starts the timer, and ResolveTimer completes the
 * step once the timer no longer runs. TrySkipUpgrade just expires the timer, so skipped and waited
 * upgrades end along the same path.
 */
#include "Entities/Base/Modules/UpgradingModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/BuildingEvents.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/View/ViewExtensions.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Timer/TimerHandler.h"

namespace Entities {

REFLECT_STRUCT(UpgradeEntry) {
    FIELD(_Costs).Json("Cost");
    FIELD(_BuildTime).Json("time");
    FIELD(_UnlockInStageIndex).Json("unlockInStage");
}

REFLECT(AUpgradingConfig, Object) {}

REFLECT(PredefinedUpgradingConfig, AUpgradingConfig) {
    type.JsonName("PredefinedUpgradingConfig");
    FIELD(_UpgradeEntries).Json("_UpgradeEntries");
}

// The JSON type name differs from the class name, and configuration data refers to the JSON name.
REFLECT(IncrementalUpgradingConfig, AUpgradingConfig) {
    type.JsonName("UpgradingConfig");
    FIELD(_MaxLevel).Json("_MaxLevel").Min(1);
    FIELD(_Costs).Json("_Costs");
    FIELD(_UpgradeTime).Json("_UpgradeTime");
    FIELD(_RequiredStage).Json("_RequiredStage");
}

// The flag is saved beside the level so that an upgrade begun in an earlier session is still known
// when Initialize calls ResolveTimer.
REFLECT(BuildingUpgradeData, ABuildingDataModule) {
    type.JsonName("UpgradeBuildingData");
    FIELD(_level).Json("lvl");
    FIELD(_upgradeInProgress).Json("upgInProgress");
}

REFLECT(UpgradingModule, ABuildingModule) {
    type.JsonName("UpgradingBuildingModule");
    FIELD(_UpgradingConfig).Json("upgradeConfig");
}

REFLECT_STRUCT(UpgradingVisualModule::LevelVisual) {
    FIELD(_Level);
    FIELD(_VisualBundle);
}

REFLECT(UpgradingVisualModule, ABuildingModule) {
    type.JsonName("UpgradingVisualModule");
    FIELD(_LevelVisualBundleOverride);
}

// The level is the one being left, counted from 1, so the upgrade from level 1 to 2 is the entry
// at index 0. Levels outside the list are logged and give no entry.
std::optional<UpgradeEntry> PredefinedUpgradingConfig::TryGetEntryForLevel(int level) const {
    if (level < 1 || level > std::ssize(_UpgradeEntries)) {
        Debug::LogErrorFormat("Invalid level {0} for PredefinedUpgradingConfig with max level {1}", level,
                              _UpgradeEntries.size());
        return std::nullopt;
    }
    return _UpgradeEntries[level - 1];
}

// Builds the entry on request instead of reading it from a list; cost, time and stage are each
// evaluated for the level being left.
std::optional<UpgradeEntry> IncrementalUpgradingConfig::TryGetEntryForLevel(int level) const {
    if (level < 1 || level > _MaxLevel) {
        Debug::LogErrorFormat("Invalid level {0} for UpgradingConfig with max level {1}", level, _MaxLevel);
        return std::nullopt;
    }
    std::vector<CurrencyAmount> costs;
    for (const IncrementalCurrencyAmount& cost : _Costs) costs.push_back(cost.GetAmount(level));
    return UpgradeEntry(std::move(costs), _UpgradeTime.GetAmount(level), _RequiredStage.GetAmount(level));
}

void BuildingUpgradeData::SetLevel(int level) {
    _level = level;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void BuildingUpgradeData::SetUpgradeInProgress(bool inProgress) {
    _upgradeInProgress = inProgress;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

ModuleTypes UpgradingModule::GetOptionalDependencies() const {
    return {typeid(ConstructionModule)};
}

// Derived from the building's id, which ties the timer to its building across sessions. Initialize
// must therefore call the base first, so that the owner is known.
std::string UpgradingModule::UpgradeTimerID() const {
    return _ownerBuilding ? _ownerBuilding->UniqueID() + "_UpgradeTimer" : std::string();
}

void UpgradingModule::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    _worldManager = AGame::Service<WorldManager>();
    _upgradeData = &building.GetOrCreateDataModule<BuildingUpgradeData>();

    _upgradeTimer = New<TimerHandler>(UpgradeTimerID());
    // Subscribing before Enable lets a change signalled during Enable arrive. The direct
    // ResolveTimer call below covers an upgrade whose time ran out earlier, and cannot raise the
    // level a second time because the flag is cleared by then.
    _upgradeTimer->SignalOnTimerStateChange.AddListener(this, &UpgradingModule::OnTimerState);
    _upgradeTimer->Enable();
    ResolveTimer();

    auto* construction = building.TryGetBuildingModule<ConstructionModule>();
    if (!construction) {
        return Debug::LogError(
            "Building " + building.AssetName() +
            " does not have ConstructionModule. UpgradingModule requires ConstructionModule to function properly.");
    }
    // A building that was finished earlier will not signal completion again, so the handler is
    // called directly.
    if (construction->CurrentState() == ConstructionState::Constructed) {
        OnConstructionCompleted();
    } else {
        construction->OnConstructionCompleted.AddListener(this, &UpgradingModule::OnConstructionCompleted);
    }
}

void UpgradingModule::OnConstructionCompleted() {
    // A level above 0 comes from saved data or an earlier completion, and setting it to 1 would
    // throw upgrades away.
    if (!_upgradeData || _upgradeData->Level() > 0) return;
    _upgradeData->SetLevel(1);
    LevelChanged.Dispatch();
    StateChanged.Dispatch();
}

void UpgradingModule::Terminate() {
    // The construction module is looked up before the base Terminate, while this module is still
    // attached to its building.
    if (auto* construction = TryGetModule<ConstructionModule>()) {
        construction->OnConstructionCompleted.RemoveListener(this, &UpgradingModule::OnConstructionCompleted);
    }
    ABuildingModule::Terminate();
    _upgradeData = nullptr;
    if (_upgradeTimer) {
        _upgradeTimer->SignalOnTimerStateChange.RemoveListener(this, &UpgradingModule::OnTimerState);
        _upgradeTimer->Disable();
    }
    _upgradeTimer = nullptr;
    _worldManager = nullptr;
    // Drops subscribers that have not unsubscribed themselves; OfflineEarningsModule is one that
    // listens to LevelChanged.
    LevelChanged.RemoveAllListeners();
    StateChanged.RemoveAllListeners();
}

void UpgradingModule::OnTimerState(TimerState) {
    ResolveTimer();
}

// Completes an upgrade when the flag is set and the timer is not running, whatever event led here.
// The flag is cleared before the signals go out, so a listener that leads back here finds nothing
// to complete, and it already sees the new level.
void UpgradingModule::ResolveTimer() {
    if (!_upgradeTimer || _upgradeTimer->IsRunning() || !IsUpgradeInProgress()) return;
    _upgradeData->SetLevel(_upgradeData->Level() + 1);
    _upgradeData->SetUpgradeInProgress(false);
    LevelChanged.Dispatch();
    StateChanged.Dispatch();
}

// Empty at level 0, at the top level and without data or config. Testing level 0 here keeps it
// from reaching the config, which would log it as an error.
std::optional<UpgradeEntry> UpgradingModule::GetNextUpgradeEntry() const {
    if (!_upgradeData || CurrentLevel() <= 0 || !_UpgradingConfig || CurrentLevel() >= MaxLevel()) return {};
    return _UpgradingConfig->TryGetEntryForLevel(CurrentLevel());
}

bool UpgradingModule::IsNextLevelUpgradeAvailable() const {
    if (IsMaxLevel()) return false;
    const std::optional<UpgradeEntry> entry = GetNextUpgradeEntry();
    if (!entry) return false;
    // With no stage completed the highest index is -1, so an entry with index 0 is open from the
    // start; one with index 3 needs stage 2 completed. A missing world manager counts as no
    // progress.
    const int highest = _worldManager ? _worldManager->HighestStageIndexCompleted() : -1;
    return highest + 1 >= entry->UnlockInStageIndex();
}

bool UpgradingModule::IsUpgradingAvailable() const {
    return !IsUpgradeInProgress() && IsNextLevelUpgradeAvailable();
}

bool UpgradingModule::CanUpgrade() const {
    if (!IsUpgradingAvailable()) return false;
    const auto currencies = AGame::Service<ICurrencyManager>();
    // The entry can be dereferenced because IsUpgradingAvailable has just found one.
    return currencies && currencies->HasEnoughCurrency(GetNextUpgradeEntry()->Costs());
}

static void OpenGemShop() {
    if (const auto views = AGame::Service<ViewExtensions>()) views->TryOpenHardCurrencyShop();
}

// With requirementsEnabled false, the stage, a running upgrade and the price are not checked; an
// entry for the current level is still needed.
bool UpgradingModule::TryStartUpgrade(bool requirementsEnabled) {
    if (!_ownerBuilding || !_upgradeTimer) return false;
    if (requirementsEnabled && !IsUpgradingAvailable()) return false;
    // At level 0 and at the top there is nothing to start, whatever the caller allows.
    const std::optional<UpgradeEntry> entry = GetNextUpgradeEntry();
    if (!entry) return false;
    if (requirementsEnabled) {
        const auto currencies = AGame::Service<ICurrencyManager>();
        // The level is the building's own: bought on two installs meanwhile, it is one level, paid once.
        const LedgerKey level(currencies, _ownerBuilding->LevelLedgerKey(CurrentLevel() + 1));
        // Any failed payment opens the shop, a missing currency service included, and leaves the
        // upgrade state untouched.
        if (!currencies || !currencies->TrySpendCurrency(entry->Costs(), DirtyFlag::OnEndOfFrame)) {
            OpenGemShop();
            return false;
        }
    }
    AGame::GlobalEventAggregator().Trigger(
        BuildingUpgradeStartedEvent{{_ownerBuilding.Get()}, CurrentLevel() + 1, entry->Costs()});
    // The flag goes first, because ResolveTimer ignores a timer without it and a very short build
    // time could end at once. Nothing that reaches ResolveTimer may run between these two lines:
    // with the flag set and the timer idle, the upgrade would complete immediately.
    _upgradeData->SetUpgradeInProgress(true);
    _upgradeTimer->StartTimer(entry->BuildTime());
    StateChanged.Dispatch();
    return true;
}

// Zero when no timer is active, and never negative, so the skip cost built on it cannot be either.
TimeSpan UpgradingModule::RemainingUpgradeTime() const {
    if (!_upgradeTimer || !_upgradeTimer->IsActive()) return TimeSpan();
    return std::max(_upgradeTimer->GetRemainingTimeSpan(), TimeSpan());
}

CurrencyAmount UpgradingModule::CurrentSkipCost() const {
    const Ref<CurrencyDefinitionInt>& gems = CurrencyGlobalData::Instance()->Gems;
    if (!IsUpgradeInProgress()) return {gems, 0};
    // One gem for each whole minute left, with the rest cut off: 90 seconds cost 1, and less than
    // a minute costs 0.
    return {gems, static_cast<double>(Math::TruncateToInt(RemainingUpgradeTime().TotalMinutes()))};
}

bool UpgradingModule::TrySkipUpgrade() {
    if (!IsUpgradeInProgress() || !_ownerBuilding) return false;
    // Taken once, so that the event reports the amount charged even if a minute passes in between.
    const CurrencyAmount cost = CurrentSkipCost();
    const auto currencies = AGame::Service<ICurrencyManager>();
    if (!currencies || !currencies->TrySpendCurrency(cost, DirtyFlag::OnEndOfFrame)) {
        OpenGemShop();
        return false;
    }
    // Triggered before the timer is expired, since it reads the remaining time. The level has not
    // risen yet, so CurrentLevel() + 1 is the level being finished, and a true result does not
    // mean that the new level is in place.
    AGame::GlobalEventAggregator().Trigger(
        UpgradeFinishNowEvent{{_ownerBuilding.Get()}, CurrentLevel() + 1, cost, RemainingUpgradeTime().Seconds()});
    // The timer service reports the expiry at its next refresh, which completes the upgrade.
    _upgradeTimer->ExpireTimer(true, false);
    return true;
}

ModuleTypes UpgradingVisualModule::GetDependencies() const {
    return {typeid(UpgradingModule)};
}

void UpgradingVisualModule::Initialize(BuildingDefinition& building) {
    ABuildingModule::Initialize(building);
    _upgradingModule = building.TryGetBuildingModule<UpgradingModule>();
}

VisualPresetBundle UpgradingVisualModule::GetVisualPresetBundle() const {
    // Without an upgrading module the level counts as 0.
    const int level = _upgradingModule ? _upgradingModule->CurrentLevel() : 0;
    const VisualPresetBundle* kept = nullptr;
    for (const LevelVisual& entry : _LevelVisualBundleOverride) {
        // The last match wins, so the list must be in ascending order of level: with entries for
        // 1, 5 and 10, level 7 uses the one for 5. If no entry is low enough, a default bundle is
        // returned.
        if (entry._Level <= level) kept = &entry._VisualBundle;
    }
    return kept ? *kept : VisualPresetBundle();
}

}  // namespace Entities
