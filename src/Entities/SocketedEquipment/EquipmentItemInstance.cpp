/*
 * Keeps an equipment item's level and its socketed gems per equipment set, and turns the gems of
 * the active set into modifiers. The socket states hold gem references and judge a gem against
 * them; the item makes the decision, moves gems between the set's inventory and the sockets, and
 * signals the change. Initialize has to run first: it fills the lookup by set and waits for the
 * equipment manager. Until InitializeState has bound that manager, TryEquipGem refuses and no
 * modifiers are provided. Dispose takes the same bindings apart.
 */
#include "Entities/SocketedEquipment/EquipmentItemInstance.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Modifiers/ModifierManager.h"

namespace Entities {

REFLECT(EquipmentInstanceSocketsState, APersistentSaveNode) {
    FIELD(_EquipmentSet).Json("Set");
    FIELD(_EquippedGemsBackingField).Json("Gems");
}

REFLECT(EquipmentItemInstance, APersistentSaveNode) {
    FIELD(_ItemTypeDefinition).Json("Def");
    FIELD(_Level).Json("Lvl");
    FIELD(_SocketsStatesPerEquipmentSet).Json("Sets");
}

// --- Sockets ---

std::vector<Ref<GemInstance>> EquipmentInstanceSocketsState::EquippedGems() const {
    std::vector<Ref<GemInstance>> gems;
    for (const GemInstanceReference& reference : _EquippedGemsBackingField) {
        if (GemInstance* gem = reference.GetGemInstance()) gems.emplace_back(gem);
    }
    return gems;
}

void EquipmentInstanceSocketsState::EquipGem(GemInstance& gem) {
    _EquippedGemsBackingField.emplace_back(&gem);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

bool EquipmentInstanceSocketsState::UnequipGem(int gemID) {
    const bool removed = std::erase(_EquippedGemsBackingField, GemInstanceReference(gemID)) > 0;
    SetDirty(DirtyFlag::OnEndOfFrame);
    return removed;
}

// TryEquipGem replaces a worse gem of the same bonus and refuses next to a better one, so the
// first match is normally the only one.
Ref<GemInstance> EquipmentInstanceSocketsState::FirstOfTheSameBonus(const GemInstance& gem) const {
    for (const Ref<GemInstance>& socketed : EquippedGems()) {
        if (socketed->BonusDefinition() == gem.BonusDefinition()) return socketed;
    }
    return nullptr;
}

GemEquipState EquipmentInstanceSocketsState::DetermineGemEquipState(const GemInstance& gem) const {
    const Ref<GemInstance> same = FirstOfTheSameBonus(gem);
    if (!same) return GemEquipState::Equippable;
    // Identity is tested before rarity: a gem is at least as rare as itself, so the line below
    // would report it as SameOrBetterEquipped.
    if (same.Get() == &gem) return GemEquipState::Equipped;
    return same->Rarity() >= gem.Rarity() ? GemEquipState::SameOrBetterEquipped : GemEquipState::Equippable;
}

void EquipmentInstanceSocketsState::DetermineGemCompatibility(const GemInstance& gem,
                                                              GemCompatibilityState& state) const {
    if (const Ref<GemInstance> same = FirstOfTheSameBonus(gem)) {
        state.ConflictingGemInstance = same;
        // At most one of these three flags is set, and with none of them ConflictingGemInstance
        // stays empty.
        if (same.Get() == &gem) {
            state.AlreadyEquipped = true;
        } else if (same->Rarity() >= gem.Rarity()) {
            state.HasSameOrBetterGemEquipped = true;
        } else {
            state.HasWorseGemEquipped = true;
        }
    }
    // This counts references, not resolved gems: with 6 sockets, five gems and one reference that
    // resolves to nothing are full.
    state.GemSocketsFull = std::ssize(_EquippedGemsBackingField) >= SocketedEquipmentGlobalData::GemSocketCount();
}

// --- Item ---

void EquipmentItemInstance::SetLevel(int level) {
    // The level is stored before anything is signalled, so listeners and the availability check
    // see the new one.
    _Level = level;
    SetDirty(DirtyFlag::OnEndOfFrame);
    DispatchStateChanged();
    UpdateLevelUpAvailabilityState();
}

bool EquipmentItemInstance::TrySetLevel(int level) {
    if (level <= 0) return false;
    SetLevel(level);
    return true;
}

bool EquipmentItemInstance::CanLevelUp() const {
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    return equipment && equipment->IsLevelUpAvailable(*this);
}

bool EquipmentItemInstance::TryLevelUp() {
    // Read before the manager's call, because the event reads _Level again after it: a rise from 4
    // to 5 is sent as 4 and 5, a LevelDifference of 1.
    const int fromLevel = _Level;
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    std::vector<CurrencyAmount> prices;
    if (!equipment || !equipment->TryLevelUp(*this, prices)) return false;
    DispatchStateChanged();
    AGame::GlobalEventAggregator().Trigger(EventEquipmentLeveledUp{this, fromLevel, _Level, std::move(prices)});
    return true;
}

void EquipmentItemInstance::UpdateLevelUpAvailabilityState() {
    const bool available = CanLevelUp();
    // Currency changes also lead here, so listeners are told only when the answer flips.
    if (available == _isLevelUpAvailable) return;
    _isLevelUpAvailable = available;
    SignalLevelUpAvailabilityChanged.Dispatch();
}

void EquipmentItemInstance::Initialize() {
    // The lookup is not a saved field, so it is rebuilt from the saved list. Entries without a set
    // stay in that list but cannot be looked up.
    _socketsStatesCache.clear();
    RegisterNodes(_SocketsStatesPerEquipmentSet);
    for (const Ref<EquipmentInstanceSocketsState>& sockets : _SocketsStatesPerEquipmentSet) {
        if (sockets && sockets->EquipmentSet()) _socketsStatesCache[sockets->EquipmentSet().Get()] = sockets;
    }
    AGame::OnServiceWeak<SocketedEquipmentManager>({this, &EquipmentItemInstance::InitializeState});
}

// Binding and unbinding both walk this list, so it must give the same currencies each time. The
// shared one is included only while _equipmentManager is set.
std::vector<Ref<ABaseCurrencyDefinition>> EquipmentItemInstance::WatchedCurrencies() const {
    std::vector<Ref<ABaseCurrencyDefinition>> currencies;
    if (_ItemTypeDefinition && _ItemTypeDefinition->BlueprintUpgradeCurrency()) {
        currencies.emplace_back(_ItemTypeDefinition->BlueprintUpgradeCurrency());
    }
    if (_equipmentManager && _equipmentManager->SharedUpgradeCurrency()) {
        currencies.emplace_back(_equipmentManager->SharedUpgradeCurrency());
    }
    return currencies;
}

void EquipmentItemInstance::InitializeState(Weak<SocketedEquipmentManager> equipment) {
    // Stored first, since WatchedCurrencies needs it to include the shared currency.
    _equipmentManager = equipment;
    // Another active set means other gems provide the modifiers, so the item reports a change
    // although its own data is the same.
    equipment->ActiveEquipmentSetChangedSignal.AddListener(this, &EquipmentItemInstance::DispatchStateChanged);
    _currencyManager = AGame::Service<ICurrencyManager>();
    if (_currencyManager) {
        for (const Ref<ABaseCurrencyDefinition>& currency : WatchedCurrencies()) {
            if (const auto pocket = _currencyManager->GetCurrencyPocket(currency)) {
                pocket->SignalOnCurrencyChange.AddListener(this, &EquipmentItemInstance::OnCurrencyChanged);
            }
        }
    }
    _modifierManager = AGame::Service<ModifierManager>();
    if (_modifierManager) _modifierManager->AddProvider(this);
    // The flag starts as false, so this first check signals only if a level-up is already
    // available.
    UpdateLevelUpAvailabilityState();
}

void EquipmentItemInstance::OnCurrencyChanged(CurrencyPocket&, CurrencyChange) {
    UpdateLevelUpAvailabilityState();
}

void EquipmentItemInstance::Dispose() {
    // An item disposed before the manager was up must not be called back by the pending request.
    AGame::CancelOnServiceWeak<SocketedEquipmentManager>({this, &EquipmentItemInstance::InitializeState});
    if (_currencyManager) {
        for (const Ref<ABaseCurrencyDefinition>& currency : WatchedCurrencies()) {
            if (const auto pocket = _currencyManager->GetCurrencyPocket(currency)) {
                pocket->SignalOnCurrencyChange.RemoveListener(this, &EquipmentItemInstance::OnCurrencyChanged);
            }
        }
    }
    if (_modifierManager) _modifierManager->RemoveProvider(this);
    if (_equipmentManager) {
        _equipmentManager->ActiveEquipmentSetChangedSignal.RemoveListener(this,
                                                                          &EquipmentItemInstance::DispatchStateChanged);
    }
    // Cleared only after the listeners are gone: without _equipmentManager, WatchedCurrencies
    // would omit the shared currency and its listener would stay attached.
    _currencyManager = nullptr;
    _modifierManager = nullptr;
    _equipmentManager = nullptr;
    UnregisterNodes(_SocketsStatesPerEquipmentSet);
    _socketsStatesCache.clear();
    APersistentSaveNode::Dispose();
}

EquipmentInstanceSocketsState* EquipmentItemInstance::GetSocketsState(const Ref<EquipmentSetDefinition>& set) {
    if (!set) return nullptr;
    if (const Ref<EquipmentInstanceSocketsState>* found = _socketsStatesCache.Find(set.Get())) return found->Get();
    // A new row goes into the saved list, the lookup and the node registration together. Even a
    // query such as DetermineGemEquipState can therefore add an empty row.
    const auto sockets = New<EquipmentInstanceSocketsState>(set);
    _SocketsStatesPerEquipmentSet.push_back(sockets);
    _socketsStatesCache[set.Get()] = sockets;
    RegisterNode(sockets);
    return sockets.Get();
}

std::vector<Ref<GemInstance>> EquipmentItemInstance::GetEquippedGems(const Ref<EquipmentSetDefinition>& set) {
    EquipmentInstanceSocketsState* sockets = GetSocketsState(set);
    return sockets ? sockets->EquippedGems() : std::vector<Ref<GemInstance>>{};
}

std::vector<Ref<GemInstance>> EquipmentItemInstance::GetEquippedGemsAcrossAllEquipmentSets() const {
    std::vector<Ref<GemInstance>> gems;
    // Walks the existing rows instead of calling GetSocketsState, so no row is made. A gem
    // socketed in two sets is listed twice.
    for (const Ref<EquipmentInstanceSocketsState>& sockets : _SocketsStatesPerEquipmentSet) {
        if (!sockets || !sockets->EquipmentSet()) continue;
        std::ranges::copy(sockets->EquippedGems(), std::back_inserter(gems));
    }
    return gems;
}

GemEquipState EquipmentItemInstance::DetermineGemEquipState(const GemInstance* gem,
                                                            const Ref<EquipmentSetDefinition>& set) {
    // The check on the set also guards the next line, as GetSocketsState returns null only without
    // a set.
    if (!gem || !set || gem->ItemType() != _ItemTypeDefinition) return GemEquipState::NotCompatible;
    return GetSocketsState(set)->DetermineGemEquipState(*gem);
}

GemCompatibilityState EquipmentItemInstance::DetermineGemCompatibility(const GemInstance* gem,
                                                                       const Ref<EquipmentSetDefinition>& set) {
    GemCompatibilityState state;
    // The default state has IsCompatibleEquipmentType false, so TryEquipGem treats a missing gem
    // or set as a refusal.
    if (!gem || !set) return state;
    state.IsCompatibleEquipmentType = gem->ItemType() == _ItemTypeDefinition;
    if (!state.IsCompatibleEquipmentType) return state;
    GetSocketsState(set)->DetermineGemCompatibility(*gem, state);
    if (state.AlreadyEquipped) return state;
    // Other sets are searched only for a gem that is not in this one. The result is information
    // for the caller; TryEquipGem does not refuse because of it.
    for (const Ref<EquipmentInstanceSocketsState>& sockets : _SocketsStatesPerEquipmentSet) {
        if (!sockets || sockets->EquipmentSet() == set) continue;
        const auto gems = sockets->EquippedGems();
        if (std::ranges::any_of(gems, [gem](const Ref<GemInstance>& other) { return other.Get() == gem; })) {
            state.EquippedInAnotherEquipmentSet = true;
        }
    }
    return state;
}

bool EquipmentItemInstance::TryEquipGem(GemInstance& gem, const Ref<EquipmentSetDefinition>& set,
                                        GemCompatibilityState& state) {
    state = DetermineGemCompatibility(&gem, set);
    if (!state.IsCompatibleEquipmentType || state.AlreadyEquipped || state.HasSameOrBetterGemEquipped) return false;
    // A worse gem of the same bonus gives up its own socket, so 6 of 6 taken is no obstacle to
    // replacing it.
    if (!state.HasWorseGemEquipped && state.GemSocketsFull) return false;
    // The inventory is asked before the worse gem comes out, so that a refusal leaves the sockets as they were.
    InventoryState* inventory = _equipmentManager ? _equipmentManager->SaveData().GetInventoryState(set) : nullptr;
    if (!inventory || !inventory->Contains(gem.InstanceID())) {
        state.NotInInventory = true;
        return false;
    }
    // The worse gem returns to this set's inventory and frees its socket before the new one goes
    // in. The manager is known to be set here, because inventory would be null without it.
    if (state.HasWorseGemEquipped && state.ConflictingGemInstance) UnequipGem(*state.ConflictingGemInstance, set);
    if (!_equipmentManager->TryRemoveGemFromInventory(gem, set)) {
        state.NotInInventory = true;
        return false;
    }
    EquipGem(gem, set);
    return true;
}

bool EquipmentItemInstance::UnequipGem(GemInstance& gem, const Ref<EquipmentSetDefinition>& set) {
    EquipmentInstanceSocketsState* sockets = GetSocketsState(set);
    // Only a gem that really was in the sockets goes on to the inventory; otherwise a failed call
    // would add one that never left it.
    if (!sockets || !sockets->UnequipGem(gem)) return false;
    if (_equipmentManager) _equipmentManager->AddGemToInventory(gem, set);
    DispatchStateChanged();
    return true;
}

// Neither checks the gem nor takes it out of the inventory; TryEquipGem does both first. The set
// must not be null, since the sockets are used unchecked.
void EquipmentItemInstance::EquipGem(GemInstance& gem, const Ref<EquipmentSetDefinition>& set) {
    GetSocketsState(set)->EquipGem(gem);
    DispatchStateChanged();
    AGame::GlobalEventAggregator().Trigger(EventGemEquipped{&gem, this, set});
}

void EquipmentItemInstance::DispatchStateChanged() {
    StateChanged.Dispatch();
    // Sent along with StateChanged because the sockets and the active set decide what
    // GetCurrentModifiers returns.
    ModifiersUpdatedSignal.Dispatch(*this);
}

VisualBundles EquipmentItemInstance::GetVisuals() const {
    return _ItemTypeDefinition ? _ItemTypeDefinition->GetVisuals() : VisualBundles{};
}

std::optional<AttributeValue> EquipmentItemInstance::TryGetAttributeValue(const AttributeDefinition& attribute) const {
    return TryGetAttributeValue(attribute, _Level);
}

std::optional<AttributeValue> EquipmentItemInstance::TryGetAttributeValue(const AttributeDefinition& attribute,
                                                                          int level) const {
    // The level is passed on explicitly, so the definition's fallback to level 1 does not apply
    // here.
    return _ItemTypeDefinition ? _ItemTypeDefinition->TryGetAttributeValue(attribute, level) : std::nullopt;
}

std::vector<Ref<AttributeDefinition>> EquipmentItemInstance::GetAttributes() const {
    return _ItemTypeDefinition ? _ItemTypeDefinition->GetAttributeSet().GetAttributes()
                               : std::vector<Ref<AttributeDefinition>>{};
}

ModifierList EquipmentItemInstance::GetCurrentModifiers() {
    ModifierList modifiers;
    // The active set is known only through the manager. InitializeState stores it before adding
    // this provider, so the list is usable from then on.
    if (!_equipmentManager) return modifiers;
    for (const Ref<GemInstance>& gem : GetEquippedGems(_equipmentManager->ActiveEquipmentSet())) {
        std::ranges::copy(gem->GetRarityModifiers(this), std::back_inserter(modifiers));
    }
    return modifiers;
}

}  // namespace Entities
