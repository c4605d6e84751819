/*
 * Turns the worn wall skin and the wall's level into two outputs: a list of modifiers built on
 * request and a cached list of battle behaviours. UpdateSelectedSkin is the meeting point:
 * loading, a skin change, a wall level change and a talent upgrade all run it, and it rebuilds the
 * cache and announces new modifiers. The level signals only hand the cached behaviours to
 * ModBehaviourManager or take them back, with _isLevelLoaded recording which state holds.
 * LoadRoutine makes the connections and OnDestroy undoes them.
 */
#include "Entities/Base/Skins/WallSkinModule.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/UpgradingModule.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/ModBehaviours/ModBehaviourManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/CurrencyAmountField.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT(WallSkinModule, WallSkinModuleBase) {
    // The table's length also sets the highest talent level, size + 1, for every talent alike.
    // With an empty table a level 1 talent already counts as maxed.
    FIELD(_UpgradeCost);
}

// LevelManager is not listed, since ConnectLevel receives it through OnServiceWeak.
TypeSet WallSkinModule::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<ModifierManager, ModBehaviourManager, MapBuildingManager>();
    return dependencies;
}

// --- Levels ---

int WallSkinModule::BuildingLevel() const {
    return _upgradingModule ? _upgradingModule->CurrentLevel() : 0;
}

// The fallback of 1 differs from BuildingLevel's 0, so that talents unlocking at level 1 still
// count without an upgrading module.
int WallSkinModule::EffectiveBuildingLevel() const {
    return _upgradingModule ? _upgradingModule->CurrentLevel() : 1;
}

std::vector<Ref<ASkinTalentDefinition>> WallSkinModule::GetActiveTalents() const {
    std::vector<Ref<ASkinTalentDefinition>> talents;
    const Ref<WallSkinDefinition> skin = SelectedTypedSkin();
    if (!skin) return talents;
    const int level = EffectiveBuildingLevel();
    for (const TalentUnlockEntry& entry : skin->Talents()) {
        // The bound is inclusive: at wall level 5, talents that unlock at 1, 5 and 8 yield the
        // first two.
        if (entry.TalentDefinition() && entry.UnlockAtLevel() <= level) talents.push_back(entry.TalentDefinition());
    }
    return talents;
}

int WallSkinModule::GetTalentLevel(const ASkinTalentDefinition& talent) const {
    // Without save data a talent counts as level 1, the lowest level with a price.
    return TypedData() ? TypedData()->GetTalentLevel(talent) : 1;
}

std::optional<CurrencyAmount> WallSkinModule::TryGetUpgradeCost(const ASkinTalentDefinition& talent) const {
    const int level = GetTalentLevel(talent);
    // The range check guards the index below against a saved level under 1. With four prices, a
    // level 3 talent reads entry 2, and a level 5 talent is maxed and has no price.
    if (IsMaxLevel(talent) || level < 1 || level > static_cast<int>(_UpgradeCost.size())) return std::nullopt;
    // The upgrade prices are whole amounts, as the table is authored.
    const CurrencyAmount& cost = _UpgradeCost[level - 1];
    return CurrencyAmountInt(cost.CurrencyDefinition(), cost.Value());
}

// Every refusal comes before the level is touched, and payment is the last step that can refuse,
// so a false result means that nothing was spent.
bool WallSkinModule::TryUpgradeTalent(const ASkinTalentDefinition& talent) {
    if (IsMaxLevel(talent)) {
        Debug::LogWarning(fmt::format("Talent {} is already at max level.", talent.UniqueID()), this);
        return false;
    }
    // Read before the payment, because both the price and the new level are derived from it.
    const int level = GetTalentLevel(talent);
    const std::optional<CurrencyAmount> cost = TryGetUpgradeCost(talent);
    if (!cost) {
        Debug::LogWarning(fmt::format("No upgrade cost defined for talent {0} at level {1}.", talent.UniqueID(), level),
                          this);
        return false;
    }
    const auto currencies = AGame::TryGetService<ICurrencyManager>();
    if (!currencies || !currencies->TrySpendCurrency(*cost, DirtyFlag::OnEndOfFrame)) {
        Debug::LogWarning(fmt::format("Not enough currency to upgrade talent {}.", talent.UniqueID()), this);
        return false;
    }
    TypedData()->SetTalentLevel(talent, level + 1);
    // Bought with the price just paid: another install's levels bought meanwhile add to it.
    currencies->RecordLedgerRise(
        fmt::format("buildingSkins:moduleData/{}/talentLevels/{}", UNIQUE_ID, talent.UniqueID()), 1);
    // A higher talent level changes modifiers and behaviours, so both are renewed at once, even in
    // the middle of a battle.
    UpdateSelectedSkin();
    return true;
}

// --- Modifiers ---

ModifierList WallSkinModule::GetCurrentModifiers() {
    ModifierList modifiers;
    const int buildingLevel = EffectiveBuildingLevel();
    for (const Ref<ASkinTalentDefinition>& talent : GetActiveTalents()) {
        // Talents of other kinds, such as pure behaviour talents, add nothing here;
        // UpdateSelectedSkin handles the behaviour ones.
        const auto* withModifier = Cast<ITalentWithModifier>(talent.Get());
        if (!withModifier) continue;
        for (const Ref<IModifier<>>& modifier :
             withModifier->GetModifiersForLevel(GetTalentLevel(*talent), buildingLevel)) {
            // Each modifier is copied with this module as its owner, so the talent's own instance
            // is not handed out.
            if (modifier) modifiers.push_back(modifier->GetCopy(this));
        }
    }
    const Ref<WallSkinDefinition> skin = SelectedTypedSkin();
    if (skin && skin->MaxHealthModifier()) {
        if (Ref<IModifier<>> health = skin->MaxHealthModifier()->GetModifier(UNIQUE_ID, buildingLevel, nullptr, this))
            modifiers.push_back(std::move(health));
    }
    return modifiers;
}

// --- Loading and refreshing ---

Task<> WallSkinModule::LoadRoutine() {
    // The level manager may be replaced later, which ConnectLevel allows for by moving its
    // listeners.
    AGame::OnServiceWeak<LevelManager>({this, &WallSkinModule::ConnectLevel});
    if (AssociatedBuilding()) {
        if (UpgradingModule* upgrading = AssociatedBuilding()->TryGetBuildingModule<UpgradingModule>()) {
            _upgradingModule = upgrading;
            upgrading->LevelChanged.AddListener(this, &WallSkinModule::OnWallLevelChanged);
        }
    }
    // The wall's level is known only once the map has bound the wall to its save.
    if (const auto map = AGame::TryGetService<MapBuildingManager>())
        map->OnMapBuildingUnlockedSignal.AddListener(this, &WallSkinModule::OnWallLevelChanged);
    AGame::OnServiceWeak<ModifierManager>({this, &WallSkinModule::ConnectModifiers});
    // Applies the skin with the level known so far; the two listeners above run it again when the
    // level changes or a map building is unlocked.
    UpdateSelectedSkin();
    co_return;
}

void WallSkinModule::ConnectModifiers(Weak<ModifierManager> modifiers) {
    // Registers once only: a second call while the first manager lives would add this provider
    // twice.
    if (_modifiers) return;
    _modifiers = modifiers;
    modifiers->AddProvider(this);
}

void WallSkinModule::ConnectLevel(Weak<LevelManager> level) {
    // The same manager again changes nothing, which keeps each handler connected once.
    if (_level == level) return;
    if (_level) {
        _level->LevelLoadedSignal.RemoveListener(this, &WallSkinModule::OnLevelLoaded);
        _level->LevelUnloadedSignal.RemoveListener(this, &WallSkinModule::OnLevelUnloaded);
    }
    _level = level;
    level->LevelLoadedSignal.AddListener(this, &WallSkinModule::OnLevelLoaded);
    level->LevelUnloadedSignal.AddListener(this, &WallSkinModule::OnLevelUnloaded);
}

// Swaps the behaviours in a fixed order: take the old ones out of the battle, rebuild the list,
// put the new ones in. RemoveBehaviours walks _activeModBehaviours, so clearing the list first
// would leave the old instances running with nothing left to remove them by.
void WallSkinModule::UpdateSelectedSkin() {
    if (!SelectedTypedSkin()) return;
    // A running battle keeps the behaviours that it was given until they are handed back, so the old ones go first.
    if (_isLevelLoaded) RemoveBehaviours();
    _activeModBehaviours.clear();
    for (const Ref<ASkinTalentDefinition>& talent : GetActiveTalents()) {
        auto* behaviourTalent = Cast<ModBehaviourTalentDefinition>(talent.Get());
        if (!behaviourTalent) continue;
        if (Ref<IModBehaviourInstance> instance = behaviourTalent->GetModBehaviourInstance(GetTalentLevel(*talent)))
            _activeModBehaviours.push_back(std::move(instance));
    }
    if (_isLevelLoaded) AddBehaviours();
    // Receivers are told last, when the behaviour list already matches the skin.
    ModifiersUpdatedSignal.Dispatch(*this);
}

// Also raises SkinChangedSignal, which UpdateSelectedSkin does not, so that views of the skin
// redraw for the new level.
void WallSkinModule::OnWallLevelChanged() {
    UpdateSelectedSkin();
    SkinChangedSignal.Dispatch();
}

void WallSkinModule::OnLevelLoaded() {
    // A repeated loaded signal must not add the same behaviours twice.
    if (_isLevelLoaded) return;
    _isLevelLoaded = true;
    AddBehaviours();
}

void WallSkinModule::OnLevelUnloaded() {
    if (!_isLevelLoaded) return;
    // The cached list is kept, so the next level can start with the same instances.
    RemoveBehaviours();
    _isLevelLoaded = false;
}

void WallSkinModule::AddBehaviours() {
    const auto behaviours = AGame::TryGetService<ModBehaviourManager>();
    if (!behaviours) return;
    // The module is passed as the owner, and RemoveBehaviours has to pass the same pair.
    for (const Ref<IModBehaviourInstance>& instance : _activeModBehaviours) behaviours->Add(instance, this);
}

void WallSkinModule::RemoveBehaviours() {
    const auto behaviours = AGame::TryGetService<ModBehaviourManager>();
    if (!behaviours) return;
    for (const Ref<IModBehaviourInstance>& instance : _activeModBehaviours) behaviours->Remove(instance, this);
}

void WallSkinModule::OnDestroy() {
    // Pending service callbacks are cancelled first, so that neither can connect this module again
    // while it is being torn down.
    AGame::CancelOnServiceWeak<LevelManager>({this, &WallSkinModule::ConnectLevel});
    AGame::CancelOnServiceWeak<ModifierManager>({this, &WallSkinModule::ConnectModifiers});
    // A skin module destroyed during a battle takes its behaviours out itself, as it will no
    // longer hear the unloaded signal.
    if (_isLevelLoaded) RemoveBehaviours();
    _isLevelLoaded = false;
    if (_level) {
        _level->LevelLoadedSignal.RemoveListener(this, &WallSkinModule::OnLevelLoaded);
        _level->LevelUnloadedSignal.RemoveListener(this, &WallSkinModule::OnLevelUnloaded);
    }
    if (_upgradingModule) _upgradingModule->LevelChanged.RemoveListener(this, &WallSkinModule::OnWallLevelChanged);
    if (const auto map = AGame::TryGetService<MapBuildingManager>())
        map->OnMapBuildingUnlockedSignal.RemoveListener(this, &WallSkinModule::OnWallLevelChanged);
    if (_modifiers) _modifiers->RemoveProvider(this);
    _modifiers = nullptr;
    WallSkinModuleBase::OnDestroy();
}

}  // namespace Entities
