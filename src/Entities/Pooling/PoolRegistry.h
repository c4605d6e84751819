#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Pooling/PoolGroup.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"

namespace Entities {

/// The names of the pools that several features share.
namespace PoolIDs {
inline constexpr const char* LEVEL_POOL_ID = "LevelPool";
inline constexpr const char* REWARD_EFFECT_POOL_ID = "RewardEffectPool";
inline constexpr const char* VITAL_NUMBERS_POOL_ID = "VitalNumbersPool";
}  // namespace PoolIDs

/// Knows every pool group by name. Groups join when they wake and leave when they are destroyed. A blank name is an
/// error.
class PoolRegistry final : public AService<PoolRegistry> {
    REFLECTED(PoolRegistry);

public:
    /// Null when the name is taken.
    PoolGroup* CreatePool(const std::string& name);
    PoolGroup* TryGetPool(const std::string& name) const;
    PoolGroup* GetOrCreatePool(const std::string& name);
    /// A new, empty group in the place of any that had the name.
    PoolGroup* GetClearPool(const std::string& name);
    bool ContainsPool(const std::string& name) const { return _pools.Find(name) != nullptr; }
    bool ContainsPool(const PoolGroup& group) const;

    void AddPool(PoolGroup& group);
    bool RemovePool(PoolGroup& group);
    bool DestroyPool(const std::string& name);
    void DestroyAllPools();

    std::string ToString() const override;
    /// Every registered group by its name, in the order they joined.
    const OrderedMap<std::string, Weak<PoolGroup>>& GetPools() const { return _pools; }

    Signal<PoolGroup&> PoolCreatedSignal;

private:
    void OnWake() override;
    void OnGroupDestroyed(PoolGroup& group);

    OrderedMap<std::string, Weak<PoolGroup>> _pools;
};

/// The service that holds the authored pools.
class Pools final : public AService<Pools> {
    REFLECTED(Pools);

public:
    static Weak<PoolGroup> HintMessages();

private:
    Weak<PoolGroup> _HintMessagesPool;
};

}  // namespace Entities
