#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"

namespace Entities {

/// What the player has of one tower outside the runs. Every setter raises StateChanged.
class RedadSaveData final : public APersistentSaveNode {
    REFLECTED(RedadSaveData);

public:
    int MaterialCount() const { return _MaterialCount; }
    void SetMaterialCount(int count) { _MaterialCount = count, OnChanged(); }
    int CurrentLoadoutLevel() const { return _CurrentLoadoutLevel; }
    void SetCurrentLoadoutLevel(int level) { _CurrentLoadoutLevel = level, OnChanged(); }
    /// The highest tier that has stood on the grid; 0 if it never has.
    int MaxSeenStage() const { return _MaxSeenStage; }
    void SetMaxSeenStage(int tier) { _MaxSeenStage = tier, OnChanged(); }
    bool IsNew() const { return _IsNew; }
    void SetIsNew(bool isNew) { _IsNew = isNew, OnChanged(); }

    Signal<> StateChanged;

private:
    void OnChanged();

    int _MaterialCount = 0;
    int _CurrentLoadoutLevel = 1;
    int _MaxSeenStage = 0;
    bool _IsNew = false;
};

}  // namespace Entities
