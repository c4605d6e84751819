/*
 * Turns a requested UnitAnimation into a cross-fade to the animator state of that name.
 * StartAnimation does the work: it cancels the layer's earlier request, checks the layer and the
 * state, and blends the layer's weight. PlayAnimation calls it and then polls every frame until
 * the state is over. Clip events named ATTACK_EVENT are passed on as a signal.
 */
#include "Entities/Level/Units/UnitAnimator.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"

namespace Entities {

REFLECT(UnitAnimator, Component) {
    FIELD(_Animator).Required();
    FIELD(_SplitAttackAnimation);
}

std::string_view UnitAnimationExtensions::GetAnimationName(UnitAnimation animation) {
    // The order must match the enum's: Walk is 2 and gives "anim_walk", Attack is 7 and gives
    // "anim_attack".
    static constexpr std::string_view NAMES[] = {"anim_idle2",   "anim_idle_rotate",  "anim_walk",       "anim_landing",
                                                 "anim_victory", "anim_attack_start", "anim_attack_end", "anim_attack"};
    const auto index = static_cast<size_t>(animation);
    return index < std::size(NAMES) ? NAMES[index] : "";
}

void UnitAnimator::OnWake() {
    _Animator->EventSignal.AddListener(this, &UnitAnimator::OnClipEvent);
}

void UnitAnimator::OnClipEvent(const std::string& name) {
    if (name == ATTACK_EVENT) AttackAnimationEvent();
}

Task<> UnitAnimator::PlayAnimation(UnitAnimation anim, std::optional<AnimationConfig> config, CancellationToken token) {
    if (!config) config = AnimationConfig::Default();
    if (!StartAnimation(anim, *config)) co_return;

    const int layer = static_cast<int>(config->Layer);
    // StartAnimation has already cancelled the old request and proved that the layer is in range.
    // The new source also ends with the caller's token or with this component.
    CancellationSource& request = _layers[layer].Request;
    request = CancellationSource(token, DestroyToken());
    const CancellationToken wanted = request.Token();
    while (true) {
        // A state that has moved on by itself is over, too.
        const AnimatorStateInfo state = _Animator->GetCurrentState(layer);
        if (state.NormalizedTime >= 1 || state.Name != GetAnimationName(anim)) co_return;
        co_await NextFrame(wanted);
    }
}

bool UnitAnimator::StartAnimation(UnitAnimation animation, const AnimationConfig& config) {
    const int layer = static_cast<int>(config.Layer);
    // The earlier request on the layer ends first, whether or not this one can play.
    if (static_cast<size_t>(layer) < _layers.size()) _layers[layer].Request.Cancel();
    if (!HasLayer(config.Layer)) {
        Log::Warning("Layer {} does not exist in animator {}", layer, _Animator->Owner().Name());
        return false;
    }
    BlendLayer(layer, config.LayerWeight);

    const std::string_view name = GetAnimationName(animation);
    if (!_Animator->HasState(name, layer)) {
        Log::Warning("Animation {} does not exist in animator {}", name, _Animator->Owner().Name());
        return false;
    }
    // Recorded changes only in this branch, so a first cross-fade into a state leaves
    // GetCurrentAnimation as it was.
    if (config.ForceReplay && _Animator->GetCurrentState(layer).Name == name) {
        _Animator->Play(name, layer);
        _layers[layer].Recorded = animation;
    }
    _Animator->CrossFade(name, config.CrossFadeTime, layer);
    return true;
}

std::optional<UnitAnimation> UnitAnimator::GetCurrentAnimation(UnitAnimationLayer layer) const {
    if (HasLayer(layer)) return _layers[static_cast<size_t>(layer)].Recorded;
    Log::Warning("Layer {} does not exist in animator {}", EnumName(layer), _Animator->Owner().Name());
    return std::nullopt;
}

bool UnitAnimator::HasLayer(UnitAnimationLayer layer) const {
    // Both the animator and the array must have the layer: with a single animator layer, LowerBody
    // is 1 and fails. A negative value becomes huge in the cast and fails too.
    return static_cast<size_t>(layer) < std::min<size_t>(_Animator->LayerCount(), _layers.size());
}

// The last target counts as well as the present weight. If a fade to 0 has begun but the weight
// still reads 1, a request for 1 differs from the old target and starts a new fade. On a first
// request there is no target yet, and the present weight stands in for it.
void UnitAnimator::BlendLayer(int layer, float weight) {
    constexpr float SECONDS = 1;
    Animator& animator = *_Animator;
    const float from = animator.GetLayerWeight(layer);
    // Nearly every request leaves the weight as it is, and need not start a fade.
    if (std::exchange(_layers[layer].TargetWeight, weight).value_or(from) == weight && from == weight) return;
    animator.FadeLayerWeight(layer, weight, SECONDS, Ease::OutCubic);
}

}  // namespace Entities
