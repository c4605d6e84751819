/*
 * Runs the hero's equipment: items, gems, the active set, level-up prices and the hero power they
 * add up to. LoadRoutine fetches the save data and the services, and has to run before the methods
 * that read them. Changes to items, gems or the set lead to OnEquipmentChanged, which sends out
 * modifiers, recomputes the power and reviews the gem recommendations. The power in turn feeds the
 * damage modifier that GetCurrentModifiers offers. Level-up availability travels a path of its
 * own, from the items' signal to a count and its notification.
 */
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/HeroSkins/HeroDefinition.h"
#include "Entities/HeroSkins/HeroSkinsManager.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/Rarities/RarityTranslators.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"
#include "Entities/SocketedEquipment/LevelUpPricing.h"
#include "Entities/SocketedEquipment/SocketedEquipmentAnalyticsModule.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Entities/SocketedEquipment/Views/EquipmentItemDetailsWindowController.h"
#include "Korrin/Attributes/AttributeDefinition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/CurrencyAmountField.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(SocketedEquipmentManager, ALoadableServiceManager) {
    // Required because GetLevelUpPricing dereferences it directly; _SaveVariable is required for
    // the same reason in LoadRoutine. The optional window, notifications, hero-power attribute and
    // modifier template are tested where they are used.
    FIELD(_DefaultLevelUpPricingDefinition).Required();
    FIELD(_BlueprintCurrencyDefinitions);
    FIELD(_UnknownBlueprintCurrencyDefinition);
    FIELD(_SharedUpgradeCurrency);
    FIELD(_EquipmentDetailsWindowDefinition);
    FIELD(_SaveVariable).Required();
    FIELD(_BaseAttributeSet);
    FIELD(_HeroPowerAttribute);
    FIELD(_BetterGemNotification);
    FIELD(_DamageModifierTemplate);
    FIELD(_UpgradeAvailableNotification);
}

REFLECT(SocketedEquipmentGlobalData, AGlobalDataObject) {
    FIELD(_GemSocketCount);
}

int SocketedEquipmentGlobalData::GemSocketCount() {
    const auto data = Instance();
    // Without a global data object the count falls back to 6.
    return data ? data->_GemSocketCount : 6;
}

std::vector<Ref<AttributeDefinition>> SocketedEquipmentManager::GetRequiredAttributes() const {
    if (!_HeroPowerAttribute) return {};
    return {_HeroPowerAttribute};
}

// The union of the base set and the sets of the item types, in order of first appearance. An
// attribute found in several sets is listed once.
std::vector<Ref<AttributeDefinition>> SocketedEquipmentManager::GetAttributes() const {
    std::vector<Ref<AttributeDefinition>> attributes;
    const auto addFrom = [&attributes](const IAttributeSet& set) {
        for (const Ref<AttributeDefinition>& attribute : set.GetAttributes()) {
            if (!Holds(attributes, attribute)) attributes.push_back(attribute);
        }
    };
    addFrom(_BaseAttributeSet);
    for (const Ref<EquipmentItemTypeDefinition>& itemType : AllEquipmentTypeDefinitions()) {
        if (itemType) addFrom(itemType->GetAttributeSet());
    }
    return attributes;
}

std::vector<Ref<GemBonusDefinition>> SocketedEquipmentManager::AllGemBonusDefinitions() {
    return GemDefinitionsTranslator::Instance()->Definitions();
}

std::vector<Ref<EquipmentItemTypeDefinition>> SocketedEquipmentManager::AllEquipmentTypeDefinitions() {
    return EquipmentItemTypeDefinitionsTranslator::Instance()->Definitions();
}

std::vector<Ref<EquipmentSetDefinition>> SocketedEquipmentManager::AllEquipmentSetDefinitions() {
    return EquipmentSetDefinitionsTranslator::Instance()->Definitions();
}

std::vector<Ref<RarityDefinition>> SocketedEquipmentManager::AllRarityDefinitions() {
    return RarityDefinitionsTranslator::Instance()->Definitions();
}

void SocketedEquipmentManager::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine fetches these three, so they have to be there before it runs.
    dependencies.Add<ICurrencyManager, ModifierManager, HeroSkinsManager>();
}

// --- Loading and the equipment-changed chain ---

// Level-ups, quick upgrades, equipped gems and merges are reported by the analytics module beside the service, which it
// adds when missing.
void SocketedEquipmentManager::OnWake() {
    ALoadableServiceManager::OnWake();
    Owner().GetOrAddComponent<SocketedEquipmentAnalyticsModule>();
}

Task<> SocketedEquipmentManager::LoadRoutine(ProgressCallback) {
    _currencyManager = AGame::Service<ICurrencyManager>();
    _modifierManager = AGame::Service<ModifierManager>();
    _heroSkinsManager = AGame::Service<HeroSkinsManager>();
    _saveData = &_SaveVariable->Data();
    // Cleaned up before the items are hooked and summed, so that both work on the tidied data.
    _saveData->CleanUp();
    // A save without an active set gets the first defined one; with no sets defined it stays
    // without.
    if (!_saveData->ActiveEquipmentSet()) {
        const auto sets = AllEquipmentSetDefinitions();
        if (!sets.empty()) _saveData->SetActiveEquipmentSet(sets.front());
    }
    HookItems();
    RefreshPower();
    _damageModifierPower = _heroPower.CurrentValue();
    // Joins the modifier service after RefreshPower, so that the first modifiers taken from here
    // are built on the loaded items. The flag below tells OnDestroy that there is a registration
    // to undo.
    _modifierManager->AddProvider(this);
    _modifierManager->AddReceiver(this);
    _registeredWithModifiers = true;
    // Listens at the end of the frame, so several changes of power within a frame are answered
    // together.
    _heroPower.ValueChanged.AddEOFListener(this, &SocketedEquipmentManager::OnHeroPowerChanged);
    _heroSkinsManager->CurrentHeroChangedSignal.AddListener(this, &SocketedEquipmentManager::OnHeroChanged);
    co_return;
}

// Goes by the type definitions and not by the saved items, so that a type without an item yet has
// one made by the lookup and hooked as well.
void SocketedEquipmentManager::HookItems() {
    for (const Ref<EquipmentItemTypeDefinition>& itemType : AllEquipmentTypeDefinitions()) {
        EquipmentItemInstance& item = _saveData->GetEquipmentInstance(itemType);
        item.SignalLevelUpAvailabilityChanged.AddListener(this, &SocketedEquipmentManager::RefreshLevelUpAvailability);
        item.StateChanged.AddListener(this, &SocketedEquipmentManager::OnEquipmentChanged);
    }
}

void SocketedEquipmentManager::UnhookItems() {
    // Goes by the items that exist, since a lookup by type could make new ones while the old are
    // being let go.
    for (const Ref<EquipmentItemInstance>& item : _saveData->GetAllEquipmentInstances()) {
        if (!item) continue;
        item->SignalLevelUpAvailabilityChanged.RemoveListener(this,
                                                              &SocketedEquipmentManager::RefreshLevelUpAvailability);
        item->StateChanged.RemoveListener(this, &SocketedEquipmentManager::OnEquipmentChanged);
    }
}

// The tests allow for a service destroyed before its loading finished: without save data there are
// no items to unhook, and without the flag no registration to undo.
void SocketedEquipmentManager::OnDestroy() {
    if (_saveData) UnhookItems();
    if (_modifierManager && _registeredWithModifiers) {
        _modifierManager->RemoveProvider(this);
        _modifierManager->RemoveReceiver(this);
    }
    _registeredWithModifiers = false;
    _heroPower.ValueChanged.RemoveEOFListener(this, &SocketedEquipmentManager::OnHeroPowerChanged);
    if (_heroSkinsManager) {
        _heroSkinsManager->CurrentHeroChangedSignal.RemoveListener(this, &SocketedEquipmentManager::OnHeroChanged);
    }
    ALoadableServiceManager::OnDestroy();
}

// The common end of changes to items, gems and the active set. RefreshPower sends the modifiers
// out a second time, now with the recomputed power, and the gems are reviewed last, against the
// sockets as they stand after the change.
void SocketedEquipmentManager::OnEquipmentChanged() {
    DispatchModifiersUpdated();
    EquipmentChangedSignal.Dispatch();
    RefreshPower();
    CheckForBetterGem();
}

// A hero brings both modifiers and attributes, so the power is recomputed too. Items and gems stay
// as they were, so neither the equipment signal nor the gem review is needed.
void SocketedEquipmentManager::OnHeroChanged() {
    DispatchModifiersUpdated();
    RefreshPower();
}

void SocketedEquipmentManager::DispatchModifiersUpdated() {
    // The modifier service reads every provider at any change of one, so the value is noted here, where the service
    // takes this provider's modifiers afresh, and not where they are read.
    _damageModifierPower = _heroPower.CurrentValue();
    ModifiersUpdatedSignal.Dispatch(*this);
}

// If a building's skin lifts the power from 250 to 300, the noted 250 differs, so 300 is noted and
// the modifiers go out again. Should that lead to another call, 300 meets 300 and the round ends.
void SocketedEquipmentManager::OnHeroPowerChanged() {
    // Hero-power modifiers of other providers (a building's skin) change the value without passing through here. The
    // comparison keeps the re-dispatch from feeding itself: the modifier it makes carries the value it compares.
    if (_damageModifierPower == _heroPower.CurrentValue()) return;
    DispatchModifiersUpdated();
    EquipmentChangedSignal.Dispatch();
}

// --- Items, sets and gems ---

const Ref<EquipmentSetDefinition>& SocketedEquipmentManager::ActiveEquipmentSet() const {
    return _saveData->ActiveEquipmentSet();
}

void SocketedEquipmentManager::SetActiveEquipmentSet(const Ref<EquipmentSetDefinition>& set) {
    // Choosing the active set again is no change and sets off none of the signals below.
    if (set == _saveData->ActiveEquipmentSet()) return;
    _saveData->SetActiveEquipmentSet(set);
    ActiveEquipmentSetChangedSignal.Dispatch();
    OnEquipmentChanged();
}

EquipmentItemInstance& SocketedEquipmentManager::GetEquipmentByType(const Ref<EquipmentItemTypeDefinition>& itemType) {
    return _saveData->GetEquipmentInstance(itemType);
}

// Returns null, after logging the reason, when the window cannot be opened; callers have to allow
// for that.
Ref<WindowDetail> SocketedEquipmentManager::OpenSlotDetailsWindow(EquipmentItemInstance& item,
                                                                  GemInstance* clickedGem) {
    if (!_EquipmentDetailsWindowDefinition) {
        Log::Error("SocketedEquipmentModule: Slot details window definition is not set.");
        return nullptr;
    }
    // Asked for with TryGetService because the window manager is not among the declared
    // dependencies and may be absent.
    const Weak<WindowManager> windows = AGame::TryGetService<WindowManager>();
    if (!windows) {
        Log::Error("The item details window cannot be opened: no window manager.");
        return nullptr;
    }
    return windows->OpenWindowOnRoot(_EquipmentDetailsWindowDefinition,
                                     New<EquipmentItemDetailsWindowContext>(&item, clickedGem));
}

std::vector<Ref<GemInstance>> SocketedEquipmentManager::GetAllUnequippedGems() const {
    return _saveData->GetAllUnequippedGems();
}

std::vector<Ref<GemInstance>> SocketedEquipmentManager::GetUnequippedGemsInventory(
    const Ref<EquipmentSetDefinition>& set) const {
    std::vector<Ref<GemInstance>> gems;
    if (!set) return gems;
    // The inventory holds references by ID. An ID that no longer leads to a gem is skipped, so the
    // result can be shorter than the inventory.
    for (const GemInstanceReference& reference : _saveData->GetUnequippedGemsInventory(set)) {
        if (GemInstance* gem = _saveData->TryGetGemInstance(reference.GemInstanceUniqueID())) gems.emplace_back(gem);
    }
    return gems;
}

std::vector<Ref<GemInstance>> SocketedEquipmentManager::GetEquippedGems(const Ref<EquipmentSetDefinition>& set) const {
    return _saveData->GetEquippedGems(set);
}

GemInstance* SocketedEquipmentManager::TryGetGemInstance(int id) const {
    return _saveData->TryGetGemInstance(id);
}

int SocketedEquipmentManager::TakeNextItemID() {
    return _saveData->TakeNextUniqueID();
}

void SocketedEquipmentManager::AddGem(GemInstance& gem) {
    _saveData->AddGem(gem);
    OnEquipmentChanged();
}

void SocketedEquipmentManager::AddGemToInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set) {
    _saveData->AddGemToInventory(gem, set);
    OnEquipmentChanged();
}

bool SocketedEquipmentManager::TryRemoveGemFromInventory(GemInstance& gem, const Ref<EquipmentSetDefinition>& set) {
    // The chain runs only after a real removal; a refused one changes nothing and alerts nobody.
    if (!_saveData->TryRemoveGemFromInventory(gem, set)) return false;
    OnEquipmentChanged();
    return true;
}

bool SocketedEquipmentManager::RemoveGem(GemInstance& gem) {
    if (!_saveData->RemoveGem(gem)) return false;
    OnEquipmentChanged();
    return true;
}

// Removes the gems in one batch and runs the chain once at the end, instead of recomputing power
// and recommendations for each gem. Null entries are skipped, and the result is true if at least
// one gem was removed.
bool SocketedEquipmentManager::RemoveGems(const std::vector<Ref<GemInstance>>& gems) {
    bool removed = false;
    for (const Ref<GemInstance>& gem : gems) {
        if (gem) removed |= _saveData->RemoveGem(*gem);
    }
    if (removed) OnEquipmentChanged();
    return removed;
}

void SocketedEquipmentManager::ResetInventory(DirtyFlag flag) {
    // The old items leave the modifier service and the currency pockets before they are forgotten; the new ones are
    // made and hooked as at load, or none of them would ever raise the chain or recount the badge.
    UnhookItems();
    for (const Ref<EquipmentItemInstance>& item : _saveData->GetAllEquipmentInstances()) {
        if (item) item->Dispose();
    }
    _saveData->WriteDefaults();
    _saveData->SetDirty(flag);
    HookItems();
    OnEquipmentChanged();
    // Sent last, when the new items are hooked and the power is recomputed, so listeners find the
    // finished state.
    EquipmentResetSignal.Dispatch();
}

void SocketedEquipmentManager::CheckForBetterGem() {
    int count = 0;
    // Walks a copy, so that the loop does not depend on the save data's list staying still while
    // items are looked up and gems are marked.
    for (const Ref<GemInstance>& gem : std::vector(_saveData->AllGems())) {
        if (!gem->ItemType()) continue;
        const GemCompatibilityState state =
            GetEquipmentByType(gem->ItemType()).DetermineGemCompatibility(gem.Get(), ActiveEquipmentSet());
        // A gem is worth equipping if it beats one already in place, or if a socket is free and
        // nothing as good is equipped. With full sockets and no worse gem among them it is not
        // recommended, and neither is a gem that is already equipped.
        const bool recommended =
            state.IsCompatibleEquipmentType && !state.AlreadyEquipped &&
            (state.HasWorseGemEquipped || (!state.HasSameOrBetterGemEquipped && !state.GemSocketsFull));
        gem->SetIsRecommendedForEquip(recommended);
        count += recommended;
    }
    if (_BetterGemNotification) _BetterGemNotification->SetOwnNotificationsCount(count);
}

// --- Gem generation ---

Ref<GemInstance> SocketedEquipmentManager::TryGenerateGemInstance(
    const Ref<RarityDefinition>& minRarity, const Ref<RarityDefinition>& maxRarity,
    const Ref<EquipmentItemTypeDefinition>& specificItemType, const Ref<GemBonusDefinition>& specificBonus) const {
    // The choices are made in the order bonus, item type, rarity, since the bonus limits the other
    // two. A bonus given by the caller skips the filters below, including the test for being
    // unlocked.
    Ref<GemBonusDefinition> bonus = specificBonus;
    if (!bonus) {
        std::vector<Ref<GemBonusDefinition>> candidates;
        for (const Ref<GemBonusDefinition>& candidate : AllGemBonusDefinitions()) {
            if (!candidate->IsUnlocked()) continue;
            // A bonus that starts above the highest allowed rarity would leave no rarity to draw
            // from later.
            if (maxRarity && candidate->StartingRarity() &&
                candidate->StartingRarity()->SortIndex() > maxRarity->SortIndex()) {
                continue;
            }
            const auto& types = candidate->SupportedEquipmentItemTypes();
            // An empty list of supported types means that the bonus fits every type; the choice of
            // type below reads it the same way.
            if (specificItemType && !types.empty() && !Holds(types, specificItemType)) continue;
            candidates.push_back(candidate);
        }
        bonus = RandomHelper::RandomItem(candidates);
    }
    if (!bonus) {
        Log::Error("No GemBonusDefinition compatible with the given rarity and/or equipment type.");
        return nullptr;
    }
    Ref<EquipmentItemTypeDefinition> itemType = specificItemType;
    if (!itemType) {
        itemType = bonus->SupportedEquipmentItemTypes().empty()
                       ? RandomHelper::RandomItem(AllEquipmentTypeDefinitions())
                       : RandomHelper::RandomItem(bonus->SupportedEquipmentItemTypes());
    }
    const auto rarities = AllRarityDefinitions();
    // The rarity has to reach both the requested minimum and the bonus's starting rarity. With
    // minimum 1, start 2 and maximum 4 the window is 2 to 4; with maximum 1 it is empty and no gem
    // is made.
    const int lowest = std::max({0, minRarity ? minRarity->SortIndex() : 0,
                                 bonus->StartingRarity() ? bonus->StartingRarity()->SortIndex() : 0});
    // The last rarity supplies the upper limit, which relies on the definitions being listed by
    // ascending sort index. Without rarities the limit is -1, below the lowest possible 0, so the
    // window stays empty.
    int highest = rarities.empty() ? -1 : rarities.back()->SortIndex();
    if (maxRarity) highest = std::min(highest, maxRarity->SortIndex());
    std::vector<Ref<RarityDefinition>> window;
    for (const Ref<RarityDefinition>& rarity : rarities) {
        if (rarity->SortIndex() >= lowest && rarity->SortIndex() <= highest) window.push_back(rarity);
    }
    if (window.empty()) {
        Log::Error("No suitable rarity found for the gem reward.");
        return nullptr;
    }
    // The gem is only handed back: this method does not add it to the save data, which is up to
    // the caller.
    return bonus->GenerateInstance(itemType, RandomHelper::RandomItem(window));
}

std::vector<Ref<GemBonusDefinition>> SocketedEquipmentManager::GetSupportedGemBonuses(
    const Ref<RarityDefinition>& rarity, const Ref<EquipmentItemTypeDefinition>& itemType) const {
    std::vector<Ref<GemBonusDefinition>> supported;
    for (const Ref<GemBonusDefinition>& bonus : AllGemBonusDefinitions()) {
        if (bonus->StartingRarity() > rarity) continue;
        if (itemType && !Holds(bonus->SupportedEquipmentItemTypes(), itemType)) continue;
        supported.push_back(bonus);
    }
    return supported;
}

// --- Level-ups ---

SocketedEquipmentManager::Prices SocketedEquipmentManager::GetLevelUpPricing(const EquipmentItemInstance& item) const {
    // The price list is read at the level the item leaves: going from 4 to 5 costs the price of
    // level 4.
    return GetLevelUpPricing(item, item.Level());
}

// Takes a level apart from the item's own, so that the quick upgrade can price levels it has only
// planned.
SocketedEquipmentManager::Prices SocketedEquipmentManager::GetLevelUpPricing(const EquipmentItemInstance& item,
                                                                             int level) const {
    Prices prices = _DefaultLevelUpPricingDefinition->GetPricing(&item, level);
    TryInsertSpecificBlueprints(prices, item.ItemTypeDefinition());
    return prices;
}

void SocketedEquipmentManager::TryInsertSpecificBlueprints(Prices& prices,
                                                           const Ref<EquipmentItemTypeDefinition>& itemType) const {
    if (!itemType || !_UnknownBlueprintCurrencyDefinition) return;
    // The shared price list names a placeholder currency, which becomes the blueprint of the
    // item's own type. It is replaced in place: {placeholder 5, soft 107} becomes {blueprint 5,
    // soft 107}, and the soft currency keeps the second position that the quick upgrade orders by.
    for (CurrencyAmount& price : prices) {
        if (price.CurrencyDefinition() == _UnknownBlueprintCurrencyDefinition) {
            price = CurrencyAmountInt(itemType->BlueprintUpgradeCurrency(), price.Value());
        }
    }
}

bool SocketedEquipmentManager::IsLevelUpAvailable(const EquipmentItemInstance& item) const {
    // Before loading there is no currency manager, and the answer is simply no.
    return _currencyManager && _currencyManager->HasEnoughCurrencyTotal(GetLevelUpPricing(item));
}

bool SocketedEquipmentManager::TryGetMissingCurrenciesForUpgrade(const EquipmentItemInstance& item,
                                                                 Prices& missing) const {
    // The caller's list is emptied first, so it ends up with this item's shortfalls alone.
    missing.clear();
    for (const CurrencyAmount& price : GetLevelUpPricing(item)) {
        // Covered currencies are left out. For the rest the shortfall is listed: a price of 107
        // with 40 held gives 67. The method returns true when something is missing, not when the
        // upgrade is possible.
        if (_currencyManager->HasEnoughCurrency(price)) continue;
        missing.push_back(
            price.Subtract(_currencyManager->GetCurrencyPocket(price.CurrencyDefinition())->GetCurrencyAmount()));
    }
    return !missing.empty();
}

bool SocketedEquipmentManager::TryLevelUp(EquipmentItemInstance& item, Prices& prices) {
    // Priced before the level changes, since afterwards the same call would give the price of the
    // following level. The caller receives the prices even when the level-up fails.
    prices = GetLevelUpPricing(item);
    if (!_currencyManager->HasEnoughCurrencyTotal(prices)) return false;
    // The level is set before anything is spent, so an item that refuses the new level costs
    // nothing.
    if (!item.TrySetLevel(item.Level() + 1)) return false;
    for (const CurrencyAmount& price : prices) _currencyManager->SpendCurrency(price, DirtyFlag::OnEndOfFrame);
    RecordLevelsBought(item, 1);
    return true;
}

// Both ways of buying end here: a single level-up records 1, a quick upgrade all levels of an item
// at once. With the save ID "gear" and the type ID "helm" the entry is "gear:EIs[Def=helm]/Lvl".
// An item without a type has no such entry and is not recorded.
void SocketedEquipmentManager::RecordLevelsBought(const EquipmentItemInstance& item, int levels) const {
    if (!_currencyManager || !item.ItemTypeDefinition()) return;
    _currencyManager->RecordLedgerRise(
        fmt::format("{}:EIs[Def={}]/Lvl", _SaveVariable->SaveID(), item.ItemTypeDefinition()->SaveID()), levels);
}

// Recounts all items whenever one of them reports a change, as items can share a currency.
void SocketedEquipmentManager::RefreshLevelUpAvailability() {
    int count = 0;
    for (const Ref<EquipmentItemInstance>& item : _saveData->GetAllEquipmentInstances()) {
        if (item && IsLevelUpAvailable(*item)) ++count;
    }
    // Only the number matters here: if one item becomes affordable while another ceases to be, the
    // count is the same and no signal goes out.
    if (count == _availableUpgradeCount) return;
    _availableUpgradeCount = count;
    SignalAvailableUpgradesChanged.Dispatch();
    UpdateLevelUpNotification();
}

void SocketedEquipmentManager::UpdateLevelUpNotification() {
    if (_UpgradeAvailableNotification) {
        _UpgradeAvailableNotification->SetOwnNotificationsCount(_availableUpgradeCount);
    } else {
        Log::Error("[SocketedEquipmentManager] UpgradeAvailableNotification is not set.");
    }
}

// --- Hero power ---

std::optional<AttributeValue> SocketedEquipmentManager::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                             std::optional<int>) const {
    // The level argument is ignored, because the total spans items that each have a level of their
    // own.
    return TryGetAttributeValue(attribute, [](const EquipmentItemInstance& item) { return item.Level(); });
}

// Sums the base set, the items at the levels levelOf gives them, and the current hero: 10 + 25 +
// 30 + 5 makes 70. A planned order passes its own levelOf to see the total after the upgrade.
std::optional<AttributeValue> SocketedEquipmentManager::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                             const LevelOf& levelOf) const {
    std::optional<AttributeValue> total = AttributeTypeExtensions::Zero(attribute.GetType());
    if (!total) return std::nullopt;
    // Keeps a sum of zero apart from an attribute that nobody supplies; the latter returns
    // nothing.
    bool found = false;
    const auto add = [&](const std::optional<AttributeValue>& value) {
        if (!value) return;
        total = AttributeTypeExtensions::Add(attribute.GetType(), *total, *value);
        found = true;
    };
    // The base set belongs to no item, so it is read at level 1 whatever levelOf says.
    if (const IAttributeField* field = _BaseAttributeSet.FindField(&attribute)) add(field->GetValue(1));
    for (const Ref<EquipmentItemInstance>& item : _saveData->GetAllEquipmentInstances()) {
        if (item) add(item->TryGetAttributeValue(attribute, levelOf(*item)));
    }
    if (_heroSkinsManager && _heroSkinsManager->CurrentHero()) {
        add(_heroSkinsManager->CurrentHero()->TryGetAttributeValue(attribute));
    }
    return found ? total : std::nullopt;
}

float SocketedEquipmentManager::GetHeroPowerTotal(const LevelOf& levelOf) const {
    const std::optional<AttributeValue> power =
        _HeroPowerAttribute ? TryGetAttributeValue(*_HeroPowerAttribute, levelOf) : std::nullopt;
    // The attribute may hold any of the variant's number types; each is turned into a float. No
    // attribute or no value counts as 0.
    return power ? std::visit([](auto number) { return static_cast<float>(number); }, *power) : 0;
}

void SocketedEquipmentManager::RefreshPower() {
    // Only the base is set: modifiers received by _heroPower are applied on top of it, and the
    // dispatch then notes the resulting value.
    _heroPower.SetBaseValue(GetHeroPowerTotal([](const EquipmentItemInstance& item) { return item.Level(); }));
    DispatchModifiersUpdated();
}

// Built afresh at each call from the current power, modifiers included: a power of 250 gives a
// damage modifier of 2.5. Without a template only the hero's modifiers are offered.
ModifierList SocketedEquipmentManager::GetCurrentModifiers() {
    ModifierList modifiers;
    if (_DamageModifierTemplate) {
        // Given no constraint, the copy keeps the template's, which holds the bonus to the player's towers: enemies'
        // weapons have damage too.
        modifiers.push_back(
            _DamageModifierTemplate->GetCopy(DAMAGE_MODIFIER_ID, _heroPower.CurrentValue() / 100, nullptr, this));
    }
    // The hero's modifiers go out through this provider, which is why OnHeroChanged has to
    // dispatch when the hero is swapped.
    if (_heroSkinsManager && _heroSkinsManager->CurrentHero())
        std::ranges::copy(_heroSkinsManager->CurrentHero()->GetModifiers(this), std::back_inserter(modifiers));
    return modifiers;
}

}  // namespace Entities
