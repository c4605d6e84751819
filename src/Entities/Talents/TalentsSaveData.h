#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

/// One talent's level.
class TalentSaveData final : public APersistentSaveNode {
    REFLECTED(TalentSaveData);

public:
    /// A damaged save must not overflow the prices.
    int Level() const { return std::clamp(_Level, 0, 999); }
    void SetLevel(int level);
    void Clear() { SetLevel(0); }

private:
    int _Level = 0;
};

/// The levels of the talents by id. Those of talents that have left the game are kept.
class TalentsSaveDataRoot final : public APersistentSaveRoot {
    REFLECTED(TalentsSaveDataRoot);

public:
    TalentSaveData& GetOrCreateTalentData(const std::string& talentID);

    void Initialize() override { RegisterNodes(_talents.Values()); }
    void Dispose() override;

private:
    OrderedMap<std::string, Ref<TalentSaveData>> _talents;
};

/// Where the talents are saved.
class TalentsSaveDataVariable final : public APersistentTreeVariable<TalentsSaveDataRoot> {
    REFLECTED(TalentsSaveDataVariable);
};

}  // namespace Entities
