#pragma once

#include "Korrin/Tweens/TweenAnimationField.h"

namespace Korrin {

/// A component that plays one animation.
class ITweenAnimationPlayer : public virtual Object {
public:
    /// Starts it, or starts it again.
    virtual Tween& Play() = 0;
    virtual void Kill(bool complete = false) = 0;
    virtual void Complete() = 0;
    virtual bool IsPlaying() const = 0;
};

/// Plays an authored animation: `!TweenAnimationController {Animation: Ui/Animations/Pop, PlayOnEnable: true}`.
class TweenAnimationController : public Component, public ITweenAnimationPlayer {
    REFLECTED(TweenAnimationController);

public:
    Tween& Play() override { return _Animation.Play(); }
    /// Ends when the animation does; cancelling kills it.
    Task<> PlayAsync(CancellationToken token = {}) { return Play().Ended(std::move(token)); }
    void Kill(bool complete = false) override { _Animation.Kill(complete); }
    void Complete() override { _Animation.Complete(); }
    void SetToEnd() { _Animation.SetToEnd(); }
    void Rewind() { _Animation.Rewind(); }
    bool IsPlaying() const override { return _Animation.IsPlaying(); }

protected:
    void OnEnable() override;
    /// Skips to the end, so that nothing is found half way when it is shown again.
    void OnDisable() override;

private:
    TweenAnimationField _Animation;
    bool _PlayOnEnable = false;
};

}  // namespace Korrin
