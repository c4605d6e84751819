/*
 * Hands the effect to the current level's pools, keeping the local rotation that the effect's own
 * object has.
 */
#include "Entities/Level/Projectiles/HitParticles.h"

#include "Engine/Rendering/ParticleSystem.h"
#include "Entities/Pooling/LevelPools.h"

namespace Entities::HitParticles {

void Spawn(const ParticleSystem& effect, Vector3 position) {
    if (LevelPools* pools = LevelPools::Current()) pools->PlayEffect(effect, position, effect.Owner().LocalRotation());
}

}  // namespace Entities::HitParticles
