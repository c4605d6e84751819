#include "Entities/SocketedEquipment/Gems.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Rarities/RarityDefinition.h"
#include "Entities/SocketedEquipment/EquipmentDefinitions.h"
#include "Entities/SocketedEquipment/SocketedEquipmentManager.h"
#include "Entities/SocketedEquipment/SocketedEquipmentSaveData.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/Templates/IModifierTemplate.h"

namespace Entities {

REFLECT(GemBonusDefinition, AAnalyticsDefinition) {
    FIELD(_VisualPresetBundle);
    FIELD(_SupportedEquipmentItemTypes);
    FIELD(_StartingRarity).Json("RarityMin");
    FIELD(_RarityModifierTemplates);
}

REFLECT(GemDefinitionsTranslator, ADefinitionsTranslator) {}

REFLECT(GemInstance, APersistentSaveNode) {
    FIELD(_InstanceID).Json("Id");
    FIELD(_BonusDefinition).Json("Def");
    FIELD(_ItemType).Json("Typ");
    FIELD(_Rarity).Json("Rrt");
    FIELD(_IsNew).Json("New");
    FIELD(_IsRecommendedForEquip).Json("Rec");
    FIELD(_IsLockedForMerge).Json("Lck");
}

REFLECT_STRUCT(GemInstanceReference) {
    FIELD(_GemInstanceUniqueID).Json("ID");
}

ModifierList GemBonusDefinition::GetRarityModifiers(int rarityLevel, int instanceID) const {
    ModifierList modifiers;
    for (const Ref<ILevelableModifierTemplate>& modifierTemplate : _RarityModifierTemplates) {
        if (!modifierTemplate) continue;
        modifiers.push_back(
            modifierTemplate->GetModifier(fmt::format("{}_{}", UniqueID(), instanceID), rarityLevel, nullptr, nullptr));
    }
    return modifiers;
}

bool GemBonusDefinition::IsUnlocked() const {
    for (const Ref<ILevelableModifierTemplate>& modifierTemplate : _RarityModifierTemplates) {
        if (!modifierTemplate) continue;
        const auto constraint = Cast<IRedadModifierConstraint>(modifierTemplate->Constraint());
        if (constraint && constraint->RedadDefinition() && !constraint->RedadDefinition()->IsUnlocked()) return false;
    }
    return true;
}

Ref<GemInstance> GemBonusDefinition::GenerateInstance(Ref<EquipmentItemTypeDefinition> itemType,
                                                      Ref<RarityDefinition> rarity) {
    Ref<GemInstance> gem = GemInstance::Create(this, std::move(itemType), std::move(rarity));
    gem->SetIsNew(true);
    return gem;
}

GemInstance::GemInstance(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType,
                         Ref<RarityDefinition> rarity, int instanceID)
    : _InstanceID(instanceID),
      _BonusDefinition(std::move(bonus)),
      _ItemType(std::move(itemType)),
      _Rarity(std::move(rarity)) {}

static int TakeNextGemID() {
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) {
        Log::Error("SocketedEquipmentManager is not available.");
        return 0;
    }
    return equipment->TakeNextItemID();
}

Ref<GemInstance> GemInstance::Create(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType,
                                     Ref<RarityDefinition> rarity) {
    return New<GemInstance>(std::move(bonus), std::move(itemType), std::move(rarity), TakeNextGemID());
}

int GemInstance::InstanceID() {
    if (_InstanceID > 0) return _InstanceID;
    // The counter starts at 0, so the first gem of a save is handed 0 and takes its real id here.
    _InstanceID = TakeNextGemID();
    SetDirty(DirtyFlag::OnEndOfFrame);
    return _InstanceID;
}

void GemInstance::SetBonusDefinition(Ref<GemBonusDefinition> bonus) {
    if (bonus == _BonusDefinition) return;
    _BonusDefinition = std::move(bonus);
    UpdateState(true);
}

void GemInstance::SetRarity(Ref<RarityDefinition> rarity) {
    _Rarity = std::move(rarity);
    UpdateState(true);
}

void GemInstance::SetMark(bool& mark, bool value) {
    if (mark == value) return;
    mark = value;
    UpdateState(true);
}

void GemInstance::SetIsNew(bool isNew) {
    SetMark(_IsNew, isNew);
}

void GemInstance::SetIsRecommendedForEquip(bool recommended) {
    SetMark(_IsRecommendedForEquip, recommended);
}

void GemInstance::SetIsLockedForMerge(bool locked) {
    SetMark(_IsLockedForMerge, locked);
}

void GemInstance::UpdateState(bool setDirty) {
    if (setDirty) SetDirty(DirtyFlag::OnEndOfFrame);
    if (_stateUpdatedSignal) _stateUpdatedSignal->Dispatch(Weak<GemInstance>(this));
}

SignalWithEOF<Weak<GemInstance>>& GemInstance::StateChangeSignal() {
    if (!_stateUpdatedSignal) _stateUpdatedSignal = std::make_unique<SignalWithEOF<Weak<GemInstance>>>();
    return *_stateUpdatedSignal;
}

Ref<GemInstance> GemInstance::GetCopy() const {
    return Create(_BonusDefinition, _ItemType, _Rarity);
}

bool GemInstance::CompareGem(const GemInstance* gem, bool compareType, bool compareRarity) const {
    return gem && gem->_BonusDefinition == _BonusDefinition && (!compareType || gem->_ItemType == _ItemType) &&
           (!compareRarity || gem->_Rarity == _Rarity);
}

static std::string IdOrMark(const AAnalyticsDefinition* definition) {
    if (!definition) return "?";
    const std::string id = definition->GetAnalyticsID().ToString();
    return id.empty() ? "?" : id;
}

std::string GemInstance::AnalyticsID() const {
    return "g" + IdOrMark(_ItemType.Get()) + IdOrMark(_Rarity.Get());
}

VisualBundles GemInstance::GetVisuals() const {
    VisualBundles visuals;
    for (const VisualBundles& part :
         {_BonusDefinition ? _BonusDefinition->GetVisuals() : VisualBundles{},
          _ItemType ? _ItemType->GetVisuals() : VisualBundles{}, _Rarity ? _Rarity->GetVisuals() : VisualBundles{}}) {
        visuals.insert(visuals.end(), part.begin(), part.end());
    }
    return visuals;
}

ModifierList GemInstance::GetRarityModifiers(Weak<IModifierProvider> provider) {
    if (!_BonusDefinition) return {};
    ModifierList modifiers = _BonusDefinition->GetRarityModifiers(_Rarity ? _Rarity->RarityNumber() : 1, InstanceID());
    for (Ref<IModifier>& modifier : modifiers) modifier = modifier->GetCopy(provider);
    return modifiers;
}

GemInstanceReference::GemInstanceReference(GemInstance* gem) : _GemInstanceUniqueID(gem ? gem->InstanceID() : NONE) {
    _gemInstanceWeakRef = gem;
}

GemInstance* GemInstanceReference::Gem() const {
    if (_gemInstanceWeakRef) return _gemInstanceWeakRef.Get();
    const auto equipment = AGame::Service<SocketedEquipmentManager>();
    if (!equipment) {
        Log::Error("SocketedEquipmentManager is not available.");
        return nullptr;
    }
    GemInstance* gem = equipment->SaveData().TryGetGemInstance(_GemInstanceUniqueID);
    if (!gem) {
        Log::Error("Gem instance with ID {} not found", _GemInstanceUniqueID);
        return nullptr;
    }
    _gemInstanceWeakRef = gem;
    return gem;
}

}  // namespace Entities
