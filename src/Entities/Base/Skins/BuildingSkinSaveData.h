#pragma once

#include <vector>

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

class ABaseSkinDefinition;
class ASkinTalentDefinition;

/// What one skin module keeps: the selected skin, the owned ones and those the player has worn at least once.
class ABaseSkinModuleSaveData : public APersistentSaveNode {
    REFLECTED(ABaseSkinModuleSaveData);

public:
    const Ref<ABaseSkinDefinition>& SelectedABaseSkin() const { return _selectedABaseSkin; }
    /// Stores only a different skin, notes it as worn, and is written on the next pause.
    void SetSelectedABaseSkin(const Ref<ABaseSkinDefinition>& skin);
    const std::vector<Ref<ABaseSkinDefinition>>& UnlockedSkins() const { return _unlockedSkins; }
    bool IsSkinUnlocked(const ABaseSkinDefinition* skin) const;
    /// False when it was owned already. A bought or rewarded skin is written at the end of the frame, as its payment.
    bool UnlockSkin(const Ref<ABaseSkinDefinition>& skin);
    bool HasAlreadyBeenSelected(const ABaseSkinDefinition* skin) const;

private:
    Ref<ABaseSkinDefinition> _selectedABaseSkin;
    std::vector<Ref<ABaseSkinDefinition>> _unlockedSkins;
    std::vector<Ref<ABaseSkinDefinition>> _alreadySelectedSkins;
};

/// The great hall's skins.
class MainBuildingSkinModuleSaveData final : public ABaseSkinModuleSaveData {
    REFLECTED(MainBuildingSkinModuleSaveData);
};

/// The wall's skins and the levels of their talents. A talent keeps one level whichever skin shows it.
class WallSkinSaveData final : public ABaseSkinModuleSaveData {
    REFLECTED(WallSkinSaveData);

public:
    /// 1 when not stored.
    int GetTalentLevel(const ASkinTalentDefinition& talent) const;
    void SetTalentLevel(const ASkinTalentDefinition& talent, int level);

private:
    OrderedMap<std::string, int> _talentLevels;
};

/// Every skin module's node, by the module's id.
class BuildingSkinSaveData final : public APersistentSaveRoot {
    REFLECTED(BuildingSkinSaveData);

public:
    void Initialize() override;
    void WriteDefaults() override { _ModulesData.clear(); }
    void Dispose() override;

    /// The node of that type under the id; one of another type there is replaced by a fresh node. A new node is not
    /// marked: its module marks it when it first changes a value.
    template <class T>
    T& GetOrCreateModuleData(const std::string& moduleID) {
        Ref<ABaseSkinModuleSaveData>& stored = _ModulesData[moduleID];
        if (auto* typed = Cast<T>(stored.Get())) return *typed;
        if (stored) UnregisterNode(stored);
        Ref<T> created = New<T>();
        stored = created;
        RegisterNode(created);
        return *created;
    }
    const OrderedMap<std::string, Ref<ABaseSkinModuleSaveData>>& ModulesData() const { return _ModulesData; }

private:
    OrderedMap<std::string, Ref<ABaseSkinModuleSaveData>> _ModulesData;
};

/// Where the building skins are saved.
class BuildingSkinDataVariable final : public APersistentTreeVariable<BuildingSkinSaveData> {
    REFLECTED(BuildingSkinDataVariable);
};

}  // namespace Entities
