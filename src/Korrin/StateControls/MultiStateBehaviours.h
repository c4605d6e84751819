#pragma once

#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/StatePresets.h"

namespace Korrin {

/// Each state is a preset of values.
class MultiStatePresetBehaviour final : public AMultiStateBehaviour {
    REFLECTED(MultiStatePresetBehaviour);

public:
    using AMultiStateBehaviour::ApplyState;
    bool ApplyState(std::string stateID) override;
    std::vector<std::string> GetAvailableStates() const override;
    const std::vector<StatePreset>& StatePresets() const { return _StatePresets; }

private:
    std::vector<StatePreset> _StatePresets;
};

/// The objects that are active in one state.
class ObjectItem {
public:
    REFLECTED_STRUCT(ObjectItem);

    ObjectItem() = default;
    ObjectItem(std::string stateID, std::vector<Weak<SceneObject>> targets)
        : _StateID(std::move(stateID)), _Targets(std::move(targets)) {}

    const std::string& StateID() const { return _StateID; }
    const std::vector<Weak<SceneObject>>& Targets() const { return _Targets; }
    void SetActive(bool active) const;

private:
    std::string _StateID;
    std::vector<Weak<SceneObject>> _Targets;
};

/// Each state is a set of objects to show; those of the other states are hidden.
class MultiStateObjectBehaviour final : public AMultiStateBehaviour {
    REFLECTED(MultiStateObjectBehaviour);

public:
    using AMultiStateBehaviour::ApplyState;
    bool ApplyState(std::string stateID) override;
    std::vector<std::string> GetAvailableStates() const override;
    const std::vector<ObjectItem>& StatePresets() const { return _StatePresets; }

private:
    std::vector<ObjectItem> _StatePresets;
};

}  // namespace Korrin
