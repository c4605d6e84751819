#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Korrin/Core/Services/AService.h"

namespace Korrin {

class ABaseRewardDefinitionDisplay;
class ABaseRewardInstanceDisplay;
class ARewardDisplayPreset;
class RewardDefinitionDisplayPreset;
class RewardInstanceDisplayPreset;

/// What the pool keeps displays of: each has its own stack, of a bounded size.
class IPooledObject : public virtual Object {
public:
    virtual int GetPoolID() const = 0;
    virtual int GetMaxPoolSize() const = 0;
};

/// Keeps released displays, a stack for each preset, as inactive children of its object.
class RewardDisplaysPool final : public AServiceManager<RewardDisplaysPool> {
    REFLECTED(RewardDisplaysPool);

public:
    /// A parked display of a pooled preset, active under `parent`; else a new one.
    ABaseRewardInstanceDisplay* GetDisplay(RewardInstanceDisplayPreset& preset, SceneObject* parent,
                                           bool worldPositionStays);
    ABaseRewardDefinitionDisplay* GetDisplay(RewardDefinitionDisplayPreset& preset, SceneObject* parent,
                                             bool worldPositionStays);
    /// Parks the display while its preset's stack has room; else destroys it.
    void ReleaseDisplay(ABaseRewardInstanceDisplay& display);
    void ReleaseDisplay(ABaseRewardDefinitionDisplay& display);

private:
    using Stack = std::vector<Weak<SceneObject>>;

    void OnFirstFrame() override;
    /// The display on the top root of the preset's stack; null when it is empty.
    template <class T>
    T* GetPooledObject(const IPooledObject& pooledObject);
    /// False, with nothing changed, when the stack is full.
    bool ReleaseDisplay(const IPooledObject& pooledObject, SceneObject& root);
    template <class T>
    T* Unpark(const ARewardDisplayPreset& preset, SceneObject* parent, bool worldPositionStays);
    void ReleaseOrDestroy(const ARewardDisplayPreset* preset, SceneObject& root);

    std::vector<Ref<ARewardDisplayPreset>> RewardDisplayPresets;  ///< Those to fill ahead of their use.

    OrderedMap<int, Stack> _pools;  ///< By pool id.
};

}  // namespace Korrin
