/*
 * Decides which talent gains the next level and what that level costs, and hands the talents'
 * modifiers to the modifier service. Loading ties each active talent to its saved level and
 * listens to its signal, which leads to OnTalentLevelChanged and from there to listeners,
 * modifiers and badge. The manager stores no count of purchases: price, choice and totals are
 * worked out from the talents' current levels at each call. Loading must come first, since those
 * levels are read through the save data it assigns.
 */
#include "Entities/Talents/TalentManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Talents/TalentsAnalyticsModule.h"
#include "Entities/Talents/TalentsSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/LevelPricing.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"

namespace Entities {

REFLECT(TalentManager, ALoadableServiceManager) {
    FIELD(_SaveData).Required();
    FIELD(_PricingDefinition).Required();
    FIELD(_ActiveTalents);
    FIELD(_FixedInitialTalentOrder);
    // Optional, unlike the required fields around it, so UpdateBadge checks it for null.
    FIELD(_TalentAvailableNotification);
    FIELD(_TalentRarityVisualConfig).Required();
}

// A free function, so that the analytics module can add up the list an event carries without
// asking the manager.
int TotalLevelOf(const TalentList& talents) {
    int total = 0;
    for (const Ref<TalentDefinition>& talent : talents) total += talent->CurrentLevel();
    return total;
}

void TalentManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine fetches both services without a null check, so they are declared here.
    dependencies.Add<ModifierManager, ICurrencyManager>();
}

// Each purchase is reported by the analytics module beside the service, which it adds when missing.
void TalentManager::OnWake() {
    ALoadableServiceManager::OnWake();
    Owner().GetOrAddComponent<TalentsAnalyticsModule>();
}

Task<> TalentManager::LoadRoutine(ProgressCallback) {
    // Each talent gets its save data before UpdateBadge, further down, adds up the levels.
    for (const Ref<TalentDefinition>& talent : _ActiveTalents) {
        talent->Initialize(_SaveData->Data().GetOrCreateTalentData(talent->SaveID()));
        talent->TalentLevelChangedSignal.AddListener(this, &TalentManager::OnTalentLevelChanged);
    }
    AGame::Service<ModifierManager>()->AddProvider(this);
    AGame::Service<ICurrencyManager>()->SignalOnCurrencyChange().AddListener(this, &TalentManager::OnCurrencyChanged);
    UpdateBadge();
    co_return;
}

void TalentManager::OnDestroy() {
    ALoadableServiceManager::OnDestroy();
    // The other services may be gone by now, so they are looked up with TryGetService and skipped
    // when absent.
    if (const auto modifiers = AGame::TryGetService<ModifierManager>()) modifiers->RemoveProvider(this);
    for (const Ref<TalentDefinition>& talent : _ActiveTalents)
        talent->TalentLevelChangedSignal.RemoveListener(this, &TalentManager::OnTalentLevelChanged);
    if (const auto currencies = AGame::TryGetService<ICurrencyManager>())
        currencies->SignalOnCurrencyChange().RemoveListener(this, &TalentManager::OnCurrencyChanged);
}

void TalentManager::OnCurrencyChanged(CurrencyPocket& pocket, CurrencyChange) {
    if (pocket.Definition() == CurrencyGlobalData::Instance()->SoftCurrency) UpdateBadge();
}

TalentList TalentManager::GetTalents(const std::function<bool(TalentDefinition&)>& filter) const {
    // Filters a copy, so the manager's own list stays whole and the result keeps its order.
    TalentList talents = _ActiveTalents;
    std::erase_if(talents, [&](const Ref<TalentDefinition>& talent) { return !filter(*talent); });
    return talents;
}

TalentList TalentManager::GetTalentsWithMinLevel(int minLevel) const {
    return GetTalents([minLevel](TalentDefinition& talent) { return talent.CurrentLevel() >= minLevel; });
}

bool TalentManager::AnyUpgradableTalents() const {
    // With no talents all_of is true, so the answer is false: nothing can rise.
    return !std::ranges::all_of(_ActiveTalents, &TalentDefinition::IsMaxLevel);
}

int TalentManager::TotalLevel() const {
    return TotalLevelOf(_ActiveTalents);
}

std::optional<int> TalentManager::MinLevel() const {
    if (_ActiveTalents.empty()) return std::nullopt;
    // The minimum of an empty range is undefined, hence the early return above.
    return std::ranges::min(_ActiveTalents, {}, &TalentDefinition::CurrentLevel)->CurrentLevel();
}

CurrencyAmount TalentManager::GetCurrentPrice() const {
    // Purchases count from 1. Talents at levels 2, 0 and 1 make a total of 3, so the price is that
    // of purchase 4.
    return _PricingDefinition->GetPrice(TotalLevel() + 1);
}

Ref<TalentDefinition> TalentManager::GetTalentForUpgrade() const {
    // The total level doubles as the index into the fixed order. With three entries, totals 0, 1
    // and 2 take them in turn, and from a total of 3 on the roll decides.
    if (const int bought = TotalLevel(); bought < std::ssize(_FixedInitialTalentOrder)) {
        return _FixedInitialTalentOrder[bought];
    }
    // Without talents the bag stays empty, whatever the lowest level.
    const int lowest = MinLevel().value_or(0);
    WeightedRandomBag<Ref<TalentDefinition>> bag;
    for (const Ref<TalentDefinition>& talent : _ActiveTalents) {
        // Talents at their maximum stay out of the bag; the lowest level is still taken over all
        // active ones.
        if (!talent->IsMaxLevel()) bag.AddEntry(talent, talent->CalculateRollWeight(lowest));
    }
    const Ref<TalentDefinition> chosen = bag.GetRandom();
    if (!chosen) Debug::LogError("No talent for upgrade selected!", this);
    return chosen;
}

void TalentManager::UpgradeTalent(const Ref<TalentDefinition>& talent) {
    // A null talent is ignored without a log entry.
    if (talent) talent->Upgrade();
}

Ref<TalentDefinition> TalentManager::UpgradeTalents() {
    // Asked once and kept, because a second call could roll another talent.
    const Ref<TalentDefinition> talent = GetTalentForUpgrade();
    if (!talent) return nullptr;
    UpgradeTalent(talent);
    // Bought with the price just paid: another install's levels bought meanwhile add to it.
    if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>())
        currencies->RecordLedgerRise(fmt::format("{}:Talents/{}/Lv", _SaveData->SaveID(), talent->SaveID()), 1);
    // Sent after the rise, so the event holds the new level, and the total taken from its list
    // includes this purchase.
    AGame::GlobalEventAggregator().Trigger(
        TalentUpgradeEvent{talent->GetAnalyticsID().ToString(), talent->CurrentLevel(), _ActiveTalents});
    return talent;
}

void TalentManager::ResetAllTalents() {
    for (const Ref<TalentDefinition>& talent : _ActiveTalents) talent->ClearData();
}

ModifierList TalentManager::GetCurrentModifiers() {
    ModifierList modifiers;
    for (const Ref<TalentDefinition>& talent : _ActiveTalents) {
        std::ranges::move(talent->GetCurrentModifiers(), std::back_inserter(modifiers));
    }
    return modifiers;
}

void TalentManager::OnTalentLevelChanged() {
    TalentsChangedSignal.Dispatch();
    ModifiersUpdatedSignal.Dispatch(*this);
    UpdateBadge();
}

void TalentManager::UpdateBadge() {
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    if (!_TalentAvailableNotification || !currencies) return;
    // Lit only when a level is left to buy and the player can pay for it. The price is not even
    // asked for once every talent is at its maximum.
    _TalentAvailableNotification->SetOwnNotificationEnabled(AnyUpgradableTalents() &&
                                                            currencies->HasEnoughCurrency(GetCurrentPrice()));
}

}  // namespace Entities
