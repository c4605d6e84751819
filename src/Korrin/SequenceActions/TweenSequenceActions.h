#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Tweens/Ease.h"
#include "Korrin/SequenceActions/ASequenceAction.h"

namespace Engine {
class Graphic;
class Tween;
}  // namespace Engine

namespace Korrin {

/// Stands for a tween, which runs on the engine's clock at the action's time scale. It completes when the tween does,
/// or when it finds the tween gone.
class ATweenSequenceAction : public ASequenceAction {
public:
    void Play() override;
    void Pause() override;
    void Complete(bool withCallbacks = true) override;
    void Kill(bool complete = false) override;

protected:
    /// Pauses the tween until the action plays.
    void InitTween(Tween& tween);
    /// The last chance to call InitTween before playing or completing.
    virtual void PrepareTween() {}
    virtual void HandleTweenCompleted() {}
    void DisposeActionOnReset() override;
    /// The tween's completion callback, and the end of an action whose tween has gone.
    virtual void HandleTweenCompletedInternal();
    /// Played with no tween to play, which its end or a kill took: it completes, and tells of a call on one that has
    /// been disposed of.
    virtual void PlayWithoutTween();
    bool HasTween() const { return _tween.Get() != nullptr; }
    void ForgetTween() { _tween = nullptr; }
    void Advance(float deltaTime) override;

private:
    void OnTimeScaleChanged() override;

    Weak<Tween> _tween;
};

/// Plays the tween that it is given.
class TweenSequenceAction : public ATweenSequenceAction {
public:
    TweenSequenceAction() = default;
    explicit TweenSequenceAction(Tween& tween, float delay = 0);

    using ATweenSequenceAction::InitTween;
    using ATweenSequenceAction::Reset;
    /// While it plays, the time is its tween's, and a delay that it was played before is left as it stands.
    void Update(float parentDeltaTime) override;
    /// For another run, with another tween.
    bool Reset(Tween& tween, float delay = 0, bool completeActiveTween = false, bool withCallbacks = false);
};

/// Makes its tween only when its turn has come.
class CustomTweenSequenceAction : public ATweenSequenceAction {
public:
    /// One that has completed is left as it is, and stays active.
    void Kill(bool complete = false) override {
        if (!IsCompleted()) ATweenSequenceAction::Kill(complete);
    }
    /// Of its last update, in its own time, for the tween it makes; also of one that only waited.
    float DeltaTime() const { return _deltaTime; }
    void Update(float parentDeltaTime) override {
        _deltaTime = GetLocalDeltaTime(parentDeltaTime);
        ATweenSequenceAction::Update(parentDeltaTime);
    }

protected:
    /// With null, the action completes at once.
    virtual Tween* TryGetAnimation() = 0;
    virtual void HandleActionCompleted() = 0;

private:
    void PrepareTween() override;
    /// Without the base's Play: there is nothing to play.
    void PlayWithoutTween() final { HandleActionCompletedInternal(); }
    void HandleTweenCompletedInternal() final { HandleActionCompletedInternal(); }
    /// Its tween's end, or at once when there is no tween to make.
    void HandleActionCompletedInternal();

    float _deltaTime = 0;
};

/// Takes a value from where it stands on playing to a target, in the sequence's own time. Completing jumps there.
class ABlendSequenceAction : public ASequenceAction {
public:
    void Play() override;
    bool Reset(float delay = 0, bool completeActiveTween = false, bool withCallbacks = false) override;

protected:
    explicit ABlendSequenceAction(float duration) : _duration(duration) {}

    virtual void ReadStart() = 0;
    virtual void Show(float progress) = 0;
    virtual void ShowEnd() = 0;

private:
    void Advance(float deltaTime) override;
    void SetAsComplete() override;

    float _duration;
    float _progress = 0;
};

/// Eases a number, which never overshoots.
class FloatTweenSequenceAction final : public ABlendSequenceAction {
public:
    FloatTweenSequenceAction(Action<float> setter, Delegate<float()> getter, float targetValue, float duration,
                             Ease ease = Ease::Linear);

    float TargetValue;

private:
    void ReadStart() override { _startingValue = _getter(); }
    void Show(float progress) override;
    void ShowEnd() override { _setter(TargetValue); }

    Action<float> _setter;
    Delegate<float()> _getter;
    Ease _ease;
    float _startingValue = 0;
};

/// Blends a graphic's colour.
class GraphicColorSequenceAction final : public ABlendSequenceAction {
public:
    GraphicColorSequenceAction(Graphic& graphic, Color targetColor, float duration, bool disableOnComplete = false);

private:
    void ReadStart() override;
    void Show(float progress) override;
    void ShowEnd() override;

    Weak<Graphic> _graphic;
    Color _targetColor;
    bool _disableOnComplete;
    Color _startingColor;
};

}  // namespace Korrin
