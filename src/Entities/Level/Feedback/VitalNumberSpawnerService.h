#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Korrin/Core/Services/AService.h"

namespace Engine {
class Camera;
class PoolGroup;
}  // namespace Engine

namespace Entities {

class VitalNumberController;

/// What a floating number tells of.
enum class VitalNumberType { Default, Critical, Dodge, Heal, Shield, Coin, BoostAbilityTime };

/// Shows the numbers that float up from the battle. It is a service for as long as the level's scene is there.
class VitalNumberSpawnerService final : public AService<VitalNumberSpawnerService> {
    REFLECTED(VitalNumberSpawnerService);

public:
    /// With any jitter, the number appears a fixed distance from the position, in a random direction.
    void SpawnVitalNumber(int value, const Vector3& position, VitalNumberType type, float randomJitter = 0);
    /// May be null.
    Ref<VitalNumberController> GetTemplate(VitalNumberType type) const;

protected:
    void OnLateUpdate() override;

private:
    /// Every template needs its own options in the spawn pool.
    void CheckPoolEntries(ContentCheck& check) const;

    Weak<PoolGroup> _SpawnPool;
    Weak<Camera> _Camera;
    float _RandomPositionRange = 0.5f;
    OrderedMap<VitalNumberType, Ref<VitalNumberController>> _Templates;
    int _MaxShown = 60;  ///< More could not be read. Beyond it plain damage is left out; beyond twice it, all.

    std::vector<Weak<VitalNumberController>> _shown;
};

}  // namespace Entities
