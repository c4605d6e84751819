#pragma once

#include <vector>

#include "Entities/Prelude.h"
#include "Korrin/Analytics/AnalyticsID.h"
#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Korrin::inline Modifiers::inline Templates {
class ILevelableModifierTemplate;
}  // namespace Korrin::inline Modifiers::inline Templates

namespace Korrin::inline Modifiers {
class IModifierProvider;
}  // namespace Korrin::inline Modifiers

namespace Entities {

template <class Range, class T>
bool Holds(const Range& range, const T& value) {
    return std::ranges::find(range, value) != std::ranges::end(range);
}

class EquipmentItemTypeDefinition;
class GemInstance;
class RarityDefinition;

/// What a gem does: modifiers levelled by the gem's rarity, on the item types it fits.
class GemBonusDefinition final : public AAnalyticsDefinition {
    REFLECTED(GemBonusDefinition);

public:
    using ItemTypes = std::vector<Ref<EquipmentItemTypeDefinition>>;

    /// Empty means any type when gems are made, and none when the merges and rerolls choose a bonus.
    const ItemTypes& SupportedEquipmentItemTypes() const { return _SupportedEquipmentItemTypes; }
    /// Null: the lowest rarity.
    const Ref<RarityDefinition>& StartingRarity() const { return _StartingRarity; }
    const std::vector<Ref<ILevelableModifierTemplate>>& RarityModifierTemplates() const {
        return _RarityModifierTemplates;
    }
    VisualBundles GetVisuals() const { return {&_VisualPresetBundle}; }

    /// One per template, at that level, each named by this bonus and the gem.
    ModifierList GetRarityModifiers(int rarityLevel, int instanceID) const;
    /// False while a template names a tower that the player has not unlocked.
    bool IsUnlocked() const;
    /// A new gem, marked new.
    Ref<GemInstance> GenerateInstance(Ref<EquipmentItemTypeDefinition> itemType, Ref<RarityDefinition> rarity);

private:
    VisualPresetBundle _VisualPresetBundle;
    ItemTypes _SupportedEquipmentItemTypes;
    Ref<RarityDefinition> _StartingRarity;
    std::vector<Ref<ILevelableModifierTemplate>> _RarityModifierTemplates;
};

/// Every gem bonus of the game.
class GemDefinitionsTranslator final : public ADefinitionsTranslator<GemBonusDefinition, GemDefinitionsTranslator> {
    REFLECTED(GemDefinitionsTranslator);
};

/// A gem the player owns. The equipment's save holds each once; sockets and inventories hold references to it.
class GemInstance final : public APersistentSaveNode {
    REFLECTED(GemInstance);

public:
    GemInstance() = default;
    /// With the next id of the equipment's counter.
    GemInstance(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType, Ref<RarityDefinition> rarity);
    GemInstance(Ref<GemBonusDefinition> bonus, Ref<EquipmentItemTypeDefinition> itemType, Ref<RarityDefinition> rarity,
                int instanceID);

    /// Positive. A gem that has none yet takes the next one from the equipment at this read.
    int InstanceID();
    const Ref<GemBonusDefinition>& BonusDefinition() const { return _BonusDefinition; }
    void SetBonusDefinition(Ref<GemBonusDefinition> bonus);
    const Ref<EquipmentItemTypeDefinition>& ItemType() const { return _ItemType; }
    const Ref<RarityDefinition>& Rarity() const { return _Rarity; }
    /// Always counts as a change, even to the same rarity.
    void SetRarity(Ref<RarityDefinition> rarity);
    bool IsNew() const { return _IsNew; }
    void SetIsNew(bool isNew);
    bool IsRecommendedForEquip() const { return _IsRecommendedForEquip; }
    void SetIsRecommendedForEquip(bool recommended);
    bool IsLockedForMerge() const { return _IsLockedForMerge; }
    void SetIsLockedForMerge(bool locked);

    /// Dirties the gem when asked, then tells its listeners.
    void UpdateState(bool setDirty);
    SignalWithEOF<Weak<GemInstance>>& StateChangeSignal();

    /// The same bonus, type and rarity, with a fresh id and none of the marks.
    Ref<GemInstance> GetCopy() const;
    bool CompareGem(const GemInstance* gem, bool compareType, bool compareRarity) const;
    /// "g", the item type's id and the rarity's id; "?" for a missing one.
    std::string AnalyticsID() const;
    VisualBundles GetVisuals() const;
    /// The bonus's modifiers at the rarity's number, bound to the item that holds the gem.
    ModifierList GetRarityModifiers(Weak<IModifierProvider> provider);

private:
    friend class GemTable;

    void SetMark(bool& mark, bool value);

    int _InstanceID = 0;
    Ref<GemBonusDefinition> _BonusDefinition;
    Ref<EquipmentItemTypeDefinition> _ItemType;
    Ref<RarityDefinition> _Rarity;
    bool _IsNew = false;
    bool _IsRecommendedForEquip = false;
    bool _IsLockedForMerge = false;

    std::unique_ptr<SignalWithEOF<Weak<GemInstance>>> _stateUpdatedSignal;
};

/// A gem by id, as sockets and inventories save it. -1 is no gem.
class GemInstanceReference {
public:
    REFLECTED_STRUCT(GemInstanceReference);

    static constexpr int NONE = -1;

    GemInstanceReference() = default;
    explicit GemInstanceReference(int id) : _GemInstanceUniqueID(id) {}
    /// Gives the gem an id if it has none yet.
    explicit GemInstanceReference(Entities::GemInstance* gem);

    int GemInstanceUniqueID() const { return _GemInstanceUniqueID; }
    /// Null, with an error, when the equipment is not up or owns no gem of this id.
    Entities::GemInstance* GetGemInstance() const;

    bool operator==(const GemInstanceReference& other) const {
        return _GemInstanceUniqueID == other._GemInstanceUniqueID;
    }
    int GetHashCode() const { return _GemInstanceUniqueID; }

    /// A list of them as the save keeps it: a text of each id less the one before it, which is short for gems that
    /// came one after another, and is one value however many gems there are. Text that does not read throws.
    static std::string Pack(const std::vector<GemInstanceReference>& references);
    static std::vector<GemInstanceReference> Unpack(std::string_view packed);

private:
    int _GemInstanceUniqueID = NONE;
    mutable Weak<Entities::GemInstance> _gemInstanceWeakRef;
};

/// The gems as the equipment's save keeps them, which a player who has played for long holds thousands of: each
/// definition once, then five numbers a gem. It reads back to the same gems, with the same ids and marks.
class GemTable {
public:
    REFLECTED_STRUCT(GemTable);

    static GemTable Pack(const std::vector<Ref<GemInstance>>& gems);
    /// Throws when the rows do not read.
    std::vector<Ref<GemInstance>> Unpack() const;

private:
    static constexpr int NEW = 1, RECOMMENDED = 2, LOCKED = 4;
    static constexpr size_t ROW = 5;

    std::vector<Ref<GemBonusDefinition>> _Bonuses;
    std::vector<Ref<EquipmentItemTypeDefinition>> _ItemTypes;
    std::vector<Ref<RarityDefinition>> _Rarities;
    /// Per gem, as a text of numbers: its id less the one before it, its bonus, item type and rarity as places in the
    /// lists above (-1: none), and its marks.
    std::string _Rows;
};

}  // namespace Entities
