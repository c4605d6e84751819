/*
 * Looks up an authored preset by key and plays its tween animation.
 */
#include "Entities/Level/Units/AnimationController.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT_STRUCT(AnimationPreset) {
    FIELD(_Key);
    FIELD(_Animation);
}

REFLECT(AnimationController, Component) {
    FIELD(_AnimationPresets);
}

void AnimationController::PlayAnimation(const std::string& key) {
    // The first match wins, so a later preset with the same key is never played.
    const auto preset = std::ranges::find(_AnimationPresets, key, &AnimationPreset::Key);
    // A missing key only warns, so an enemy without a "Spawn" preset still spawns.
    if (preset == _AnimationPresets.end()) return Log::Warning("Animation preset with key {} not found.", key);
    if (preset->Animation()) preset->Animation()->Play();
}

}  // namespace Entities
