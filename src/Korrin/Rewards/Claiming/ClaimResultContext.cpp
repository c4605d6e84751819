/*
 * Gathers the parts of a claim's result and plays them from a place on screen. Added parts are
 * folded into existing ones where those accept them, and a context that has been played refuses to
 * play again or to be merged into another.
 */
#include "Korrin/Rewards/Claiming/ClaimResultContext.h"

#include "Engine/Rendering/Camera.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"

namespace Korrin {

VisualSourcePosition VisualSourcePosition::FromTransformScreenPosition(const SceneObject& source) {
    // With no canvas camera there is no screen point to work out, so the default position is
    // returned.
    const Camera* camera = TransformExtensions::TryGetCanvasCamera(&source);
    if (!camera) return {};
    return Vector3(camera->WorldToScreenPoint(source.Position()));
}

void ClaimResultContext::AddContextPart(Ref<AClaimResultContextPart> part) {
    const auto absorbs = [&](const Ref<AClaimResultContextPart>& existing) { return existing->TryMerge(*part); };
    // The search stops at the first part that absorbs the new one, so it is merged at most once;
    // it is stored only when none does.
    if (std::ranges::none_of(_contextParts, absorbs)) _contextParts.push_back(std::move(part));
}

void ClaimResultContext::Merge(const ClaimResultContext& other) {
    if (other._alreadyVisuallyClaimed) return Debug::LogError("Attempt to merge already visualised contexts!");
    // Loops over a copy because AddContextPart may grow the list, which would upset the loop if a
    // context were merged into itself.
    for (const Ref<AClaimResultContextPart>& part : std::vector(other._contextParts)) AddContextPart(part);
}

void ClaimResultContext::PerformVisualClaim(const SceneObject& sourceTransform) {
    PlayParts(sourceTransform);
}

void ClaimResultContext::PerformVisualClaim(Vector3 sourceScreenPosition) {
    PlayParts(sourceScreenPosition);
}

/// A part that throws leaves the context unplayed.
template <class Source>
void ClaimResultContext::PlayParts(const Source& source) {
    if (_alreadyVisuallyClaimed)
        return Debug::LogError("Attempt to perform visual claim on already visually claimed context!");
    for (const Ref<AClaimResultContextPart>& part : std::vector(_contextParts)) part->PerformVisualClaim(source);
    _alreadyVisuallyClaimed = true;
}

}  // namespace Korrin
