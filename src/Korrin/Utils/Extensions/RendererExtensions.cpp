/*
 * Reads the mesh behind a renderer, spreads a particle burst over several frames, and finds the
 * longest particle life in a hierarchy.
 */
#include "Korrin/Utils/Extensions/RendererExtensions.h"

#include "Engine/Math/Math.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Time/Time.h"

namespace Korrin {

std::optional<Ref<Mesh>> RendererExtensions::TryGetMesh(const Renderer* renderer) {
    if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) return skinned->GetMesh();
    // A plain renderer's mesh stands for the mesh filter beside it: without one, there is nothing to answer.
    const auto* meshRenderer = dynamic_cast<const MeshRenderer*>(renderer);
    if (meshRenderer && meshRenderer->GetMesh()) return meshRenderer->GetMesh();
    return std::nullopt;
}

inline namespace ExtensionMethods {
namespace ParticleSystemExtensions {

Task<> EmitParticlesOverTime(Weak<ParticleSystem> particles, int count, float duration, CancellationToken token) {
    int emitted = 0;
    const auto emitUpTo = [&](int target) {
        // Neighbouring frames can round to the same target, and then nothing is emitted.
        if (target > emitted) particles->Emit(target - emitted);
        emitted = target;
    };
    for (float progress = 0; progress <= 1; progress += Time::DeltaTime() / duration) {
        // With a count of 5, progress 0 gives 1, 0.5 gives 3 and 1 gives 5.
        emitUpTo(Math::RoundToInt(Math::Clamp01(progress) * static_cast<float>(count - 1) + 1));
        co_await NextFrame(token);
        if (!particles) co_return;
    }
    // Progress usually steps past 1 without landing on it, so the remainder is emitted here. A
    // duration of zero gets here after a single frame.
    emitUpTo(count);
}

float GetDuration(const ParticleSystem& particles) {
    float longest = 0;
    for (const ParticleSystem* system : particles.Owner().GetComponentsInChildren<ParticleSystem>()) {
        // Both ends of the range are compared, so their order does not matter. Emission time is
        // not added, and without an active system the result stays 0.
        longest = std::max({longest, system->Lifetime.x, system->Lifetime.y});
    }
    return longest;
}

}  // namespace ParticleSystemExtensions
}  // namespace ExtensionMethods

}  // namespace Korrin
