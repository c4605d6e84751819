#pragma once

#include "Korrin/Core/Services/IService.h"
#include "Korrin/Utils/Pooling/PooledObjects.h"

namespace Korrin {

/// Pools by id. Registered as a service, it lets several views share theirs.
class ObjectPools final : public virtual IService {
public:
    /// Null when the id is taken. Throws without a template.
    PooledObjects* CreatePool(const std::string& objectID, const Ref<SceneObject>& original, int capacity,
                              bool instantiate, SceneObject* initialParent = nullptr);
    /// False when the id is taken. The pool keeps its own ObjectID.
    bool CreatePool(std::string_view objectID, Ref<PooledObjects> pool);

    PooledObjects* GetPool(std::string_view objectID) const;
    /// -1 when there is none.
    int GetPoolIndex(std::string_view objectID) const;

    void DestroyPool(std::string_view objectID);
    void DestroyAllPools();

private:
    /// Views seldom share more than a few.
    static constexpr size_t _initialPoolsCapacity = 3;

    std::vector<Ref<PooledObjects>> _pools;
};

/// Registers a shared ObjectPools on its first frame, unless there is one, and removes itself.
class RegisterGlobalObjectPools final : public Component {
    REFLECTED(RegisterGlobalObjectPools);

private:
    void OnFirstFrame() override;
};

}  // namespace Korrin
