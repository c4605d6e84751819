#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/DataContainers/APersistentSaveNode.h"

namespace Entities {

/// What the player has of one tower outside the runs. Every setter raises StateChanged.
class RedadSaveData final : public APersistentSaveNode {
    REFLECTED(RedadSaveData);

public:
    int MaterialCount() const { return _materialCount; }
    void SetMaterialCount(int count) { _materialCount = count, OnChanged(); }
    int CurrentLoadoutLevel() const { return _currentLoadoutLevel; }
    void SetCurrentLoadoutLevel(int level) { _currentLoadoutLevel = level, OnChanged(); }
    /// The highest tier that has stood on the grid; 0 if it never has.
    int MaxSeenStage() const { return _maxSeenStage; }
    void SetMaxSeenStage(int tier) { _maxSeenStage = tier, OnChanged(); }
    bool IsNew() const { return _isNew; }
    void SetIsNew(bool isNew) { _isNew = isNew, OnChanged(); }

    Signal<> StateChanged;

private:
    void OnChanged();

    int _materialCount = 0;
    int _currentLoadoutLevel = 1;
    int _maxSeenStage = 0;
    bool _isNew = false;
};

}  // namespace Entities
