#pragma once

#include <optional>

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

/// The mesh that the renderer draws. A skinned renderer always answers, with a null mesh while it has none; a plain
/// mesh renderer answers once it has a mesh; any other renderer, or a missing one, does not.
std::optional<Ref<Mesh>> TryGetMesh(const Renderer* renderer);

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
