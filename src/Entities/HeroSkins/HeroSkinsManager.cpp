/*
 * Tracks the owned, new and current heroes, and tells listeners when they change. LoadRoutine must
 * run first, since it sets the save data that CurrentHero and SetCurrentHero read without a check;
 * OnLoaded then settles the default hero. Each change is stored first, then signalled, and last
 * counted on the badge.
 */
#include "Entities/HeroSkins/HeroSkinsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

REFLECT(HeroSkinsManager, ALoadableServiceManager) {
    FIELD(_HeroDetailWindow);
    FIELD(_DefaultHero);
    FIELD(_SaveVariable).Required();
    FIELD(_NewHeroNotification);
}

REFLECT(HeroOwnedRequirement, ABoolRequirement) {
    FIELD(_HeroDefinition).Required();
}

std::vector<Ref<HeroDefinition>> HeroSkinsManager::AllHeroes() {
    return HeroDefinitionsTranslator::Instance()->Definitions();
}

Task<> HeroSkinsManager::LoadRoutine(ProgressCallback) {
    _saveData = &_SaveVariable->Data();
    co_return;
}

void HeroSkinsManager::OnLoaded() {
    ALoadableServiceManager::OnLoaded();
    // Not done through UnlockHeroSkin, which would mark the hero as new and dispatch the unlock
    // signals.
    if (_DefaultHero && !_DefaultHero->IsUnlocked()) {
        _DefaultHero->SetIsUnlocked(true);
        _DefaultHero->SetIsNew(false);
    }
    // Comes after the unlock, so that a default hero made current is already owned. Without a
    // default hero, null equals null and SetCurrentHero returns at once.
    if (!_saveData->CurrentHero()) SetCurrentHero(_DefaultHero);
    RefreshNewHeroNotification();
}

const Ref<HeroDefinition>& HeroSkinsManager::CurrentHero() const {
    return _saveData->CurrentHero();
}

void HeroSkinsManager::SetCurrentHero(const Ref<HeroDefinition>& hero) {
    if (hero == _saveData->CurrentHero()) return;
    _saveData->SetCurrentHero(hero);
    // Cleared before the signals, so that cards redrawn by them no longer show the mark.
    if (hero && hero->IsNew()) hero->SetIsNew(false);
    CurrentHeroChangedSignal.Dispatch();
    HeroesChangedSignal.Dispatch();
    RefreshNewHeroNotification();
}

void HeroSkinsManager::UnlockHeroSkin(HeroDefinition& hero) {
    // A second grant neither marks the hero as new again nor dispatches anything.
    if (hero.IsUnlocked()) return;
    hero.SetIsUnlocked(true);
    hero.SetIsNew(true);
    HeroUnlockedSignal.Dispatch();
    HeroesChangedSignal.Dispatch();
    RefreshNewHeroNotification();
}

HeroSaveData& HeroSkinsManager::GetOrCreateHeroData(const HeroDefinition& hero) {
    return _saveData->GetOrCreateHeroData(hero);
}

void HeroSkinsManager::RefreshNewHeroNotification() {
    if (!_NewHeroNotification) return;
    const auto heroes = AllHeroes();
    _NewHeroNotification->SetOwnNotificationsCount(
        static_cast<int>(std::ranges::count_if(heroes, [](const Ref<HeroDefinition>& hero) { return hero->IsNew(); })));
}

bool HeroOwnedRequirement::GetValue() const {
    return _HeroDefinition && _HeroDefinition->IsUnlocked();
}

void HeroOwnedRequirement::RegisterListeners() {
    AGame::OnServiceWeak<HeroSkinsManager>({this, &HeroOwnedRequirement::Connect});
}

void HeroOwnedRequirement::UnregisterListeners() {
    // Undoes both steps: the request that leads to Connect, and the listener that Connect adds.
    AGame::CancelOnServiceWeak<HeroSkinsManager>({this, &HeroOwnedRequirement::Connect});
    if (const auto heroes = AGame::Service<HeroSkinsManager>()) {
        heroes->HeroUnlockedSignal.RemoveListener(this, &HeroOwnedRequirement::DispatchStateChanged);
    }
}

void HeroOwnedRequirement::Connect(Weak<HeroSkinsManager> heroes) {
    heroes->HeroUnlockedSignal.AddListener(this, &HeroOwnedRequirement::DispatchStateChanged);
}

}  // namespace Entities
