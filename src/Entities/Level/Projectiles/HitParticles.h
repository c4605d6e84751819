#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class ParticleSystem;
}

namespace Entities::HitParticles {

/// Plays a pooled effect there, for its `Duration`. Outside a level it does nothing.
void Spawn(const ParticleSystem& effect, Vector3 position);

}  // namespace Entities::HitParticles
