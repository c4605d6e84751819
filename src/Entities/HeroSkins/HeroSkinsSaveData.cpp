/*
 * Stores the owned and new flags of each hero under its save id, next to the current hero. The
 * setters mark the save dirty, so a change made past them would not be flagged for writing.
 * Records must be registered as nodes: Initialize does it for those already in the map,
 * GetOrCreateHeroData for new ones.
 */
#include "Entities/HeroSkins/HeroSkinsSaveData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/HeroSkins/HeroDefinition.h"

namespace Entities {

REFLECT(HeroSaveData, APersistentSaveNode) {
    FIELD(_isUnlocked).Json("unlck");
    FIELD(_isNew).Json("new");
}

REFLECT(HeroSkinsSaveData, APersistentSaveRoot) {
    FIELD(_heroData).Json("Heroes");
    FIELD(_currentHero).Json("CurrentHero");
}

REFLECT(HeroSkinsSaveVariable, APersistentTreeVariable) {}

void HeroSaveData::SetIsUnlocked(bool unlocked) {
    _isUnlocked = unlocked;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void HeroSaveData::SetIsNew(bool isNew) {
    _isNew = isNew;
    SetDirty(DirtyFlag::OnEndOfFrame);
}

HeroSaveData& HeroSkinsSaveData::GetOrCreateHeroData(const HeroDefinition& hero) {
    // An unknown id yields an empty entry, and the reference lets the new record be stored in that
    // same entry.
    Ref<HeroSaveData>& data = _heroData[hero.SaveID()];
    if (!data) {
        RegisterNode(data = New<HeroSaveData>());
        SetDirty(DirtyFlag::OnEndOfFrame);
    }
    return *data;
}

void HeroSkinsSaveData::SetCurrentHero(Ref<HeroDefinition> hero) {
    _currentHero = std::move(hero);
    SetDirty(DirtyFlag::OnEndOfFrame);
}

void HeroSkinsSaveData::WriteDefaults() {
    _heroData.clear();
}

void HeroSkinsSaveData::Initialize() {
    RegisterNodes(_heroData.Values());
}

void HeroSkinsSaveData::Dispose() {
    UnregisterNodes(_heroData.Values());
    APersistentSaveRoot::Dispose();
}

}  // namespace Entities
