#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Core/Services/AService.h"

namespace Korrin {

class ARewardDisplayPreset;

/// Keeps released displays, by preset, as inactive children of its object.
class RewardDisplaysPool final : public AServiceManager<RewardDisplaysPool> {
    REFLECTED(RewardDisplaysPool);

public:
    /// An active display under `parent`; null when none is parked.
    SceneObject* TryTake(const ARewardDisplayPreset& preset, SceneObject* parent);
    /// False, with nothing changed, when there is no room.
    bool TryPark(const ARewardDisplayPreset& preset, SceneObject& root);

private:
    using Stack = std::vector<Weak<SceneObject>>;

    void OnFirstFrame() override;
    Stack& StackOf(const ARewardDisplayPreset& preset);

    std::vector<Ref<ARewardDisplayPreset>> _RewardDisplayPresets;  ///< Those to fill ahead of their use.

    OrderedMap<const ARewardDisplayPreset*, Stack> _pools;
};

}  // namespace Korrin
