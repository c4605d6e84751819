#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

class HeroDefinition;

/// Whether the player owns one hero, and whether it is still new to them.
class HeroSaveData final : public APersistentSaveNode {
    REFLECTED(HeroSaveData);

public:
    bool IsUnlocked() const { return _isUnlocked; }
    void SetIsUnlocked(bool unlocked);
    bool IsNew() const { return _isNew; }
    void SetIsNew(bool isNew);

private:
    bool _isUnlocked = false;
    bool _isNew = false;
};

/// The heroes' records, by hero id, and the hero the player fights with.
class HeroSkinsSaveData final : public APersistentSaveRoot {
    REFLECTED(HeroSkinsSaveData);

public:
    HeroSaveData& GetOrCreateHeroData(const HeroDefinition& hero);
    const Ref<HeroDefinition>& CurrentHero() const { return _currentHero; }
    void SetCurrentHero(Ref<HeroDefinition> hero);

    void WriteDefaults() override;
    void Initialize() override;
    void Dispose() override;

private:
    OrderedMap<std::string, Ref<HeroSaveData>> _heroData;
    Ref<HeroDefinition> _currentHero;
};

/// Where the heroes are saved.
class HeroSkinsSaveVariable final : public APersistentTreeVariable<HeroSkinsSaveData> {
    REFLECTED(HeroSkinsSaveVariable);
};

}  // namespace Entities
