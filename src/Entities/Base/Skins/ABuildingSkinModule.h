#pragma once

#include <vector>

#include "Engine/Tasks/Task.h"
#include "Entities/Base/BuildingDefinition.h"
#include "Entities/Base/Skins/BuildingSkinSaveData.h"
#include "Entities/Base/Skins/SkinDefinitions.h"
#include "Entities/Prelude.h"

namespace Entities {

/// The skins of one building of the base: which ones the player owns, which one is worn, and how they are unlocked and
/// picked. It sits on the skin service's object, which loads it. ABuildingSkinModule<TSkinDefinition, TSkinData> wears
/// TSkinDefinitions and keeps a TSkinData; ABuildingSkinModule<> is any skin module.
template <class TSkinDefinition = void, class TSkinData = void>
class ABuildingSkinModule;

template <>
class ABuildingSkinModule<> : public Component {
    REFLECTED(ABuildingSkinModule);

public:
    /// The key of the module's node in the skin save; it never changes once shipped.
    virtual std::string UniqueID() const = 0;
    /// Null before the module has loaded.
    virtual ABaseSkinModuleSaveData* Data() const = 0;
    /// Every skin of the module's kind, in the translator's order.
    virtual std::vector<Ref<ABaseSkinDefinition>> AllSkins() const = 0;
    virtual Task<> Load(Ref<BuildingSkinSaveData> root) = 0;
    virtual bool IsValidSkin(const ABaseSkinDefinition& skin) const = 0;

    /// Those the selector shows, in authored order.
    const std::vector<Ref<ABaseSkinDefinition>>& AvailableSkins() const { return _AvailableSkins; }
    const Ref<BuildingDefinition>& AssociatedBuilding() const { return _AssociatedBuilding; }

    Ref<ABaseSkinDefinition> SelectedSkin() const;
    /// Only an owned skin of the module's kind; a change is written on the next pause.
    void SetSelectedSkin(const Ref<ABaseSkinDefinition>& skin);
    /// Dispatches SkinChangedSignal, also for a skin that is owned already.
    void UnlockSkin(const Ref<ABaseSkinDefinition>& skin);
    bool IsSkinUnlocked(const ABaseSkinDefinition* skin) const;
    bool HasSkinAlreadyBeenSelected(const ABaseSkinDefinition* skin) const;
    /// Owned and never worn.
    bool ShouldDisplayEquipNotification(const ABaseSkinDefinition* skin) const;

    /// Unlocks, selections, and whatever else the skin views show.
    Signal<> SkinChangedSignal;

    /// After a new skin is worn, before SkinChangedSignal.
    virtual void OnSkinChanged() {}

protected:
    /// Common to loading: the node's default skin, owned and worn.
    void ApplyDefaultSkin(ABaseSkinModuleSaveData& data);

private:
    bool CheckSkin(const ABaseSkinDefinition* skin, std::string_view nullMessage) const;

    Ref<BuildingDefinition> _AssociatedBuilding;
    Ref<ABaseSkinDefinition> _DefaultSkinDefinition;
    std::vector<Ref<ABaseSkinDefinition>> _AvailableSkins;
};

/// A skin module whose skins are TSkinDefinitions and whose node is a TSkinData.
template <class TSkinDefinition, class TSkinData>
class ABuildingSkinModule : public ABuildingSkinModule<> {
    static_assert(std::is_base_of_v<ABaseSkinDefinition, TSkinDefinition>);
    static_assert(std::is_base_of_v<ABaseSkinModuleSaveData, TSkinData>);
    REFLECTED_TEMPLATE(ABuildingSkinModule, ABuildingSkinModule<>) {}

public:
    TSkinData* TypedData() const { return _typedData.Get(); }
    ABaseSkinModuleSaveData* Data() const override { return _typedData.Get(); }
    /// Null when none is selected, or one of another kind.
    Ref<TSkinDefinition> SelectedTypedSkin() const { return Cast<TSkinDefinition>(SelectedSkin()); }

    std::vector<Ref<ABaseSkinDefinition>> AllSkins() const override {
        std::vector<Ref<ABaseSkinDefinition>> skins;
        for (const Ref<ABaseSkinDefinition>& skin : SkinDefinitionTranslator::Instance()->Definitions()) {
            if (Cast<TSkinDefinition>(skin.Get())) skins.push_back(skin);
        }
        return skins;
    }
    bool IsValidSkin(const ABaseSkinDefinition& skin) const override {
        return dynamic_cast<const TSkinDefinition*>(&skin) != nullptr;
    }
    Task<> Load(Ref<BuildingSkinSaveData> root) override {
        _typedData = &root->GetOrCreateModuleData<TSkinData>(UniqueID());
        ApplyDefaultSkin(*_typedData);
        co_await LoadRoutine();
    }

    /// The concrete module's own start, once its node is there.
    virtual Task<> LoadRoutine() { co_return; }

private:
    Ref<TSkinData> _typedData;
};

}  // namespace Entities
