#pragma once

#include "Korrin/Prelude.h"

namespace Engine {
class Mesh;
class ParticleSystem;
class Renderer;
}  // namespace Engine

namespace Korrin {

/// Helpers for renderers of any kind.
inline namespace ExtensionMethods {
namespace RendererExtensions {

/// Null for a renderer that is missing or draws no mesh.
Ref<Mesh> TryGetMesh(const Renderer* renderer);

}  // namespace RendererExtensions
}  // namespace ExtensionMethods

/// Helpers for particle systems.
inline namespace ExtensionMethods {
namespace ParticleSystemExtensions {

/// One at once and the others evenly over that much game time.
Task<> EmitParticlesOverTime(Weak<ParticleSystem> particles, int count, float duration, CancellationToken token = {});
/// The longest life of a particle, among the active systems on the object and below it.
float GetDuration(const ParticleSystem& particles);

}  // namespace ParticleSystemExtensions
}  // namespace ExtensionMethods

}  // namespace Korrin
