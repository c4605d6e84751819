#pragma once

#include <string>
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Signals/Delegate.h"
#include "Engine/Tasks/Task.h"
#include "Korrin/Prelude.h"

namespace Engine {
class AnimationClip;
class ClipPlayer;
}  // namespace Engine

namespace Korrin {
inline namespace Animations {

/// A clip, and how it is played.
class AnimationClipDefinition : public Object {
    REFLECTED(AnimationClipDefinition);

public:
    /// The clip's own.
    const std::string& Name() const;
    const Ref<AnimationClip>& Clip() const { return _Clip; }
    float Speed() const { return _Speed; }
    /// 0..1: when it counts as finished.
    float NormalizedExitTime() const { return _NormalizedExitTime; }

private:
    Ref<AnimationClip> _Clip;
    float _Speed = 1;
    float _NormalizedExitTime = 1;
};

/// The part of ASimpleAnimator that does not depend on the class of its clips.
class ABaseSimpleAnimator : public Component {
    REFLECTED(ABaseSimpleAnimator);

public:
    ClipPlayer& AnimationComponent() const { return *_AnimationComponent; }
    void RegisterAnimation(const AnimationClipDefinition& clip);

protected:
    void Play(AnimationClipDefinition& clip, float crossFadeDuration, bool loop, const Action<>& onFinished);
    virtual void AnnounceClip(bool started) = 0;

    Ref<AnimationClipDefinition> _current;

private:
    Task<> AwaitClipFinish(Action<> onFinished, CancellationToken token);

    Weak<ClipPlayer> _AnimationComponent;

    CancellationSource _awaitClipFinishRoutine;
};

/// Plays registered clips, and calls back when one has finished. A new clip drops the callback of the one before.
template <class TClip = AnimationClipDefinition>
class ASimpleAnimator : public ABaseSimpleAnimator {
public:
    TClip* CurrentAnimation() const { return static_cast<TClip*>(_current.Get()); }
    void RegisterAnimations(const std::vector<Ref<TClip>>& clips) {
        for (const Ref<TClip>& clip : clips) RegisterAnimation(*clip);
    }
    void PlayAnimation(TClip& clip, const Action<>& onFinished = {}) { Play(clip, 0, false, onFinished); }
    void PlayAnimation(TClip& clip, float crossFadeDuration, const Action<>& onFinished = {}) {
        Play(clip, crossFadeDuration, false, onFinished);
    }
    void PlayAnimationLooped(TClip& clip, float crossFadeDuration = 0) { Play(clip, crossFadeDuration, true, {}); }

protected:
    virtual void OnAnimClipStartedPlaying(TClip& clip) {}
    virtual void OnAnimClipStopPlaying(TClip& clip) {}

private:
    void AnnounceClip(bool started) final {
        started ? OnAnimClipStartedPlaying(*CurrentAnimation()) : OnAnimClipStopPlaying(*CurrentAnimation());
    }
};

}  // namespace Animations
}  // namespace Korrin
