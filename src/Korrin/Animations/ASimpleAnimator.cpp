/*
 * Plays one clip at a time and polls the player to call back at the clip's exit time. Clips are
 * registered under their asset name and played by it, so registration has to come first.
 * AnnounceClip reports a stop when another clip takes over, not when a clip runs out.
 */
#include "Korrin/Animations/ASimpleAnimator.h"

#include <algorithm>

#include "Engine/Animation/AnimationClip.h"
#include "Engine/Animation/ClipPlayer.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"

namespace Korrin {
inline namespace Animations {

REFLECT(AnimationClipDefinition, Object) {
    FIELD(_Clip).Required();
    FIELD(_Speed);
    FIELD(_NormalizedExitTime).Min(0).Max(1);
}

REFLECT(ABaseSimpleAnimator, Component) {
    FIELD(_AnimationComponent).Required();
}

const std::string& AnimationClipDefinition::Name() const {
    return _Clip->AssetName();
}

void ABaseSimpleAnimator::RegisterAnimation(const AnimationClipDefinition& clip) {
    _AnimationComponent->AddClip(clip.Clip(), clip.Name());
    _AnimationComponent->SetClipSpeed(clip.Name(), clip.Speed());
}

void ABaseSimpleAnimator::Play(AnimationClipDefinition& clip, float crossFadeDuration, bool loop,
                               const Action<>& onFinished) {
    // Restarting first ends the earlier wait, which would otherwise compare against the exit time
    // of the new _current.
    const CancellationToken token = _awaitClipFinishRoutine.Restart(RoutineToken());
    if (_current) AnnounceClip(false);
    _current = &clip;
    _AnimationComponent->Wrap = loop ? WrapMode::Loop : WrapMode::Once;
    if (crossFadeDuration <= 0) _AnimationComponent->Stop();
    _AnimationComponent->CrossFade(clip.Name(), std::max(crossFadeDuration, 0.0f));
    AnnounceClip(true);
    if (onFinished) AwaitClipFinish(onFinished, token);
}

Task<> ABaseSimpleAnimator::AwaitClipFinish(Action<> onFinished, CancellationToken token) {
    co_await Frames(2, token);
    // An exit time of 0.8 calls back at 80% of the clip; a player that stops earlier also ends the
    // wait.
    while (_AnimationComponent->IsPlaying() && _AnimationComponent->NormalizedTime() < _current->NormalizedExitTime()) {
        co_await NextFrame(token);
    }
    onFinished();
}

}  // namespace Animations
}  // namespace Korrin
