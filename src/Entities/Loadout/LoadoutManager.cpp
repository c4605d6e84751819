/*
 * Ties the saved roster to the tower definitions, the currencies and the global events. Loading
 * binds each definition to its record, fills empty slots and subscribes; destruction undoes the
 * subscriptions. Equipping and upgrading write the new state first and then dispatch
 * StateChangedSignal. The upgrade badge is recounted after an upgrade, a change of an upgrade
 * currency or a change of materials. The save data is set in LoadRoutine, so methods that read the
 * roster need loading to have run.
 */
#include "Entities/Loadout/LoadoutManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/Towers/Definitions/RedadCategoryDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Loadout/LoadoutEvents.h"
#include "Entities/Loadout/LoadoutSaveData.h"
#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Data/GlobalData.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(LoadoutManager, ALoadableServiceManager) {
    FIELD(_SaveDataVariable).Required();
    FIELD(_RedadWindow);
    FIELD(_UpgradeCurrencies);
    FIELD(_RedadUpgradeAvailableNotification);
}

LoadoutManager::Towers LoadoutManager::AllTowers() {
    return RedadDefinitionsTranslator::Instance()->Definitions();
}

LoadoutManager::Towers LoadoutManager::UnlockedTowers() {
    return RedadDefinitionsTranslator::Instance()->GetDefinitions(&ARedadDefinition<>::IsUnlocked);
}

std::vector<Ref<RedadCategoryDefinition>> LoadoutManager::AllRedadCategories() {
    return RedadCategoryDefinitionTranslator::Instance()->Definitions();
}

void LoadoutManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // The towers' definitions are global data; the currencies and the profile level price and unlock them.
    dependencies.Add<GlobalDataRuntimeLoader, WorldManager, ICurrencyManager, ILevelableProfileManager>();
}

Task<> LoadoutManager::LoadRoutine(ProgressCallback) {
    _saveData = &_SaveDataVariable->Data();
    AGame::Service<WorldManager>()->WorldProgressChangedSignal.AddListener(this, &LoadoutManager::FillEmptyEquipSlots);
    // A tower without a record gets a new one here, so every definition is bound to saved data
    // before the steps below query it.
    for (const Ref<ARedadDefinition<>>& redad : AllTowers()) redad->Initialize(_saveData->GetOrCreateRedadData(*redad));
    FillEmptyEquipSlots();
    AGame::GlobalEventAggregator().Register(this, &LoadoutManager::OnRedadPlaced);
    for (const Ref<ABaseCurrencyDefinition>& currency : _UpgradeCurrencies) {
        AGame::Service<ICurrencyManager>()->GetCurrencyPocket(currency)->SignalOnCurrencyChange.AddListener(
            this, &LoadoutManager::OnUpgradeCurrencyChanged);
    }
    // Tells OnDestroy that there are listeners to remove.
    _loaded = true;
    UpdateRedadUpgradeAvailableNotification();
    co_return;
}

void LoadoutManager::OnDestroy() {
    // A manager destroyed before it loaded has subscribed to nothing. The services are looked up
    // with TryGetService because they may already be gone at shutdown.
    if (std::exchange(_loaded, false)) {
        if (const Weak<WorldManager> world = AGame::TryGetService<WorldManager>())
            world->WorldProgressChangedSignal.RemoveListener(this, &LoadoutManager::FillEmptyEquipSlots);
        if (const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>()) {
            for (const Ref<ABaseCurrencyDefinition>& currency : _UpgradeCurrencies) {
                currencies->GetCurrencyPocket(currency)->SignalOnCurrencyChange.RemoveListener(
                    this, &LoadoutManager::OnUpgradeCurrencyChanged);
            }
        }
        if (AGame::HasInstance()) AGame::GlobalEventAggregator().Unregister(this, &LoadoutManager::OnRedadPlaced);
    }
    ALoadableServiceManager::OnDestroy();
}

LoadoutManager::Towers LoadoutManager::AllEquippedTowers() const {
    return _saveData->GetAllEquippedTowers();
}

LoadoutManager::Towers LoadoutManager::GetEquippedTowers(const RedadCategoryDefinition& category) const {
    return _saveData->GetEquippedTowersInCategory(category);
}

Ref<ARedadDefinition<>> LoadoutManager::GetRedadInCategory(const RedadCategoryDefinition& category, int index) const {
    // Takes the list with its empty slots, since leaving them out would shift the later indexes:
    // in {A, null, B}, B has to stay at 2.
    const Towers slots = _saveData->GetEquippedRedadSlotsInCategory(category);
    return index >= 0 && index < std::ssize(slots) ? slots[index] : nullptr;
}

void LoadoutManager::SetRedadEquipped(int index, ARedadDefinition<>& redad) {
    _saveData->SetRedadEquipped(index, redad);
    // Goes out even when the save data ignored the index, so the signal alone does not prove a
    // change.
    StateChangedSignal.Dispatch();
}

void LoadoutManager::FillEmptyEquipSlots() {
    bool filled = false;
    // The |= does not short-circuit, so each category is filled even after an earlier one has
    // reported a change. Listeners then hear of it once.
    for (const Ref<RedadCategoryDefinition>& category : AllRedadCategories())
        filled |= FillEmptyEquipSlotsOf(*category);
    if (filled) StateChangedSignal.Dispatch();
}

bool LoadoutManager::FillEmptyEquipSlotsOf(RedadCategoryDefinition& category) {
    const Towers slots = _saveData->GetEquippedRedadSlotsInCategory(category);
    Towers candidates = UnlockedTowers();
    std::erase_if(candidates, [&](const Ref<ARedadDefinition<>>& redad) {
        // Leaves out towers that already hold a slot. Equipping one of those would make it change
        // places and leave its old slot empty.
        return redad->Category().Get() != &category || std::ranges::count(slots, redad) > 0;
    });
    auto next = candidates.begin();
    // Ends when either the slots or the candidates run out. With {A, null, null} and only B to
    // place, B goes to slot 1 and slot 2 stays empty.
    for (int index = 0; index < std::ssize(slots) && next != candidates.end(); ++index) {
        if (!slots[index]) _saveData->SetRedadEquipped(index, **next++);
    }
    // The iterator moves only when a slot is filled, so having left the start means a change.
    return next != candidates.begin();
}

void LoadoutManager::UpgradeRedad(ARedadDefinition<>& redad) {
    if (redad.IsAtMaxLoadoutLevel()) return;
    // Read before the level rises, because the event further down must report what this upgrade
    // cost and not the next one.
    const auto [price, materials] = redad.GetNextUpgradePrice();
    if (redad.MaterialCount() < materials.Value()) return;
    const Weak<ICurrencyManager> currencies = AGame::Service<ICurrencyManager>();
    // The last check that can refuse, since it takes the money. Level and materials are tested
    // before it, so a refused upgrade costs nothing.
    if (!currencies->TrySpendCurrency(price)) return;
    // Bought with the price just paid: another install's levels bought meanwhile add to it.
    currencies->RecordLedgerRise(fmt::format("{}:Towers/{}/CurrentLevel", _SaveDataVariable->SaveID(), redad.SaveID()),
                                 1);

    const int level = redad.CurrentLoadoutLevel() + 1;
    redad.SetMaterialCount(redad.MaterialCount() - materials.Value());
    redad.SetCurrentLoadoutLevel(level);
    UpdateRedadUpgradeAvailableNotification();
    // The signal and the events follow once materials and level are both written, so listeners
    // read the finished upgrade.
    StateChangedSignal.Dispatch();
    AGame::GlobalEventAggregator().Trigger(EventLoadoutRedadUpgraded{&redad, level, price, materials.Value()});
    // Only an override at exactly the new level counts: with overrides at 3 and 5, reaching 4
    // triggers nothing and reaching 5 triggers one event.
    if (std::ranges::count(redad.LoadoutLevelOverrides(), level, &RedadLevelOverrides::Level) > 0) {
        AGame::GlobalEventAggregator().Trigger(EventLoadoutPerkUnlocked{});
    }
    redad.ModifiersUpdatedSignal.Dispatch(redad);
}

void LoadoutManager::UpdateRedadUpgradeAvailableNotification() {
    // The holder is an optional field; without it there is no badge to update.
    if (!_RedadUpgradeAvailableNotification) return;
    const auto count = std::ranges::count_if(UnlockedTowers(), [](const Ref<ARedadDefinition<>>& redad) {
        // Each tower is tested on its own with no running total, so money for just one of two
        // upgrades still counts both.
        return !redad->IsAtMaxLoadoutLevel() && redad->HasEnoughCurrencyForNextUpgrade();
    });
    _RedadUpgradeAvailableNotification->SetOwnNotificationsCount(static_cast<int>(count));
}

void LoadoutManager::OnUpgradeCurrencyChanged(CurrencyPocket&, CurrencyChange) {
    UpdateRedadUpgradeAvailableNotification();
}

void LoadoutManager::OnRedadMaterialsChanged(ARedadDefinition<>&) {
    UpdateRedadUpgradeAvailableNotification();
    StateChangedSignal.Dispatch();
}

void LoadoutManager::OnRedadPlaced(const RedadPlacedEvent& event) {
    ARedadDefinition<>& redad = event.Redad.Definition();
    const int tier = event.Redad.GetRedadInstance().Tier();
    // Must run before the stage is raised, or the test for 0 would fail. A first placement at tier
    // 1 marks the tower new and stores 1; tier 3 later stores 3, and a tier 2 after that changes
    // nothing.
    if (tier == 1 && redad.MaxSeenStage() == 0) redad.SetIsNew(true);
    if (redad.MaxSeenStage() < tier) redad.SetMaxSeenStage(tier);
}

}  // namespace Entities
