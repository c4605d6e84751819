/*
 * Holds the save nodes for building skins and binds their fields to JSON keys. The setters of a
 * node change its lists and then mark it dirty, with a flag that sets when it is written. The root
 * keeps one node per module id and registers them with the save system for its own lifetime.
 */
#include "Entities/Base/Skins/BuildingSkinSaveData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Base/Skins/SkinDefinitions.h"

namespace Entities {

REFLECT(ABaseSkinModuleSaveData, APersistentSaveNode) {
    // The key strings are the stored form: changing one would leave values in existing saves
    // unread.
    FIELD(_selectedABaseSkin).Json("selectedSkin");
    FIELD(_unlockedSkins).Json("unlockedSkins");
    FIELD(_alreadySelectedSkins).Json("alreadySelectedSkins");
}

REFLECT(MainBuildingSkinModuleSaveData, ABaseSkinModuleSaveData) {
    type.JsonName("MainBuildingSkinModuleSaveData");
}

REFLECT(WallSkinSaveData, ABaseSkinModuleSaveData) {
    // Kept in saves under this name, whatever the class is called later.
    type.JsonName("WallSkinSaveData");
    FIELD(_talentLevels).Json("talentLevels");
}

REFLECT(BuildingSkinSaveData, APersistentSaveRoot) {
    type.JsonName("BuildingSkinSaveData");
    FIELD(_ModulesData).Json("moduleData");
}

REFLECT(BuildingSkinDataVariable, APersistentTreeVariable) {}

namespace {

bool Contains(const std::vector<Ref<ABaseSkinDefinition>>& skins, const ABaseSkinDefinition* skin) {
    // A null skin is never contained, even if a list holds an empty reference.
    return skin && std::ranges::any_of(skins, [skin](const Ref<ABaseSkinDefinition>& each) { return each == skin; });
}

}  // namespace

void ABaseSkinModuleSaveData::SetSelectedABaseSkin(const Ref<ABaseSkinDefinition>& skin) {
    if (_selectedABaseSkin == skin) return;
    _selectedABaseSkin = skin;
    // Clearing the selection with null adds nothing here, and a skin worn again is not listed
    // twice.
    if (skin && !Contains(_alreadySelectedSkins, skin.Get())) _alreadySelectedSkins.push_back(skin);
    SetDirty(DirtyFlag::OnApplicationPause);
}

bool ABaseSkinModuleSaveData::IsSkinUnlocked(const ABaseSkinDefinition* skin) const {
    return Contains(_unlockedSkins, skin);
}

bool ABaseSkinModuleSaveData::UnlockSkin(const Ref<ABaseSkinDefinition>& skin) {
    if (!skin || Contains(_unlockedSkins, skin.Get())) return false;
    _unlockedSkins.push_back(skin);
    SetDirty(DirtyFlag::OnEndOfFrame);
    return true;
}

bool ABaseSkinModuleSaveData::HasAlreadyBeenSelected(const ABaseSkinDefinition* skin) const {
    return Contains(_alreadySelectedSkins, skin);
}

int WallSkinSaveData::GetTalentLevel(const ASkinTalentDefinition& talent) const {
    // Reading through find adds no entry, so asking for a level never changes what is saved.
    const auto found = _talentLevels.find(talent.UniqueID());
    return found == _talentLevels.end() ? 1 : found->second;
}

void WallSkinSaveData::SetTalentLevel(const ASkinTalentDefinition& talent, int level) {
    _talentLevels[talent.UniqueID()] = level;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void BuildingSkinSaveData::Initialize() {
    // GetOrCreateModuleData registers just the nodes it creates, so those already in the map are
    // registered here.
    RegisterNodes(_ModulesData.Values());
}

void BuildingSkinSaveData::Dispose() {
    UnregisterNodes(_ModulesData.Values());
    APersistentSaveRoot::Dispose();
}

}  // namespace Entities
