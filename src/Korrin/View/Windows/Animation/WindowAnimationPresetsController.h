#pragma once

#include "Korrin/View/Windows/Animation/TweenAnimations.h"
#include "Korrin/View/Windows/Animation/WindowAnimationController.h"

namespace Korrin {

/// Animations, each with the object that it moves.
class BoundAnimations {
public:
    /// Passes over whatever is missing.
    void Add(const Weak<SceneObject>& target, const TweenAnimationList& animations);
    void SetToState(bool end) const;
    /// Starts them together, on unscaled time; backwards, from the end of the longest.
    Tween& Play(const Object& owner, bool backwards, float timeScale = 1) const;

private:
    std::vector<std::pair<ATweenAnimation*, SceneObject*>> _items;
};

/// Plays presets on a window's content, background and foreground. Prefer WindowTweenAnimationController.
class WindowAnimationPresetsController final : public AWindowAnimationController {
    REFLECTED(WindowAnimationPresetsController);

public:
    WindowAnimationState GetWindowAnimationState() const { return _state; }

    bool IsAnimating() const override { return Korrin::IsAnimating(_state); }
    void SetToOpenedState() override;
    void SetToClosedState() override;
    Task<bool> AnimateOpen() override;
    Task<bool> AnimateClose() override;
    void FinishAnimation() override;

    // Each target may be missing.
    Weak<SceneObject> Content;
    Weak<SceneObject> Background;
    Weak<SceneObject> Foreground;
    Ref<TweenWindowAnimationPreset> OpenAnimationPreset;
    bool FlipOpenAnimation = false;
    Ref<TweenWindowAnimationPreset> CloseAnimationPreset;  ///< Without one, the opening is played in reverse.
    bool FlipCloseAnimation = false;
    float TimeScale = 1;  ///< 2 takes twice as long.

private:
    void OnDestroy() override { FinishAnimation(); }
    bool Expect(const Ref<TweenWindowAnimationPreset>& preset) const;
    BoundAnimations Bind(const TweenWindowAnimationPreset& preset) const;
    Task<> Play(const TweenWindowAnimationPreset& preset, bool backwards);

    int _OpenAnimationFramesDelay = 0;

    WindowAnimationState _state = WindowAnimationState::Opened;
    Weak<Tween> _currentSequence;
    bool _backwards = false;
};

/// A segment that opens by playing animations on one object, and closes by playing them in reverse.
class AWindowTweenSegment : public AWindowAnimationSegment {
    REFLECTED(AWindowTweenSegment);

public:
    void SetToOpenedState() override { JumpTo(true); }
    void SetToClosedState() override { JumpTo(false); }
    Task<bool> AnimateOpen() override { return Animate(true); }
    Task<bool> AnimateClose() override { return Animate(false); }
    void FinishAnimation() override;

protected:
    virtual TweenAnimationList Animations() const = 0;
    virtual std::string_view AnimationsFieldName() const = 0;

private:
    /// Nothing without a target or without animations.
    std::optional<BoundAnimations> Bind() const;
    void JumpTo(bool open);
    Task<bool> Animate(bool open);

    Weak<SceneObject> _AnimationTarget;
    Weak<Tween> _currentSequence;
};

/// With one animation.
class WindowTweenSegment final : public AWindowTweenSegment {
    REFLECTED(WindowTweenSegment);

    TweenAnimationList Animations() const override {
        return TweenAnimationList(_TweenAnimation ? 1 : 0, _TweenAnimation);
    }
    std::string_view AnimationsFieldName() const override { return "TweenAnimation"; }

    Ref<ATweenAnimation> _TweenAnimation;
};

/// With several.
class WindowTweenSegments final : public AWindowTweenSegment {
    REFLECTED(WindowTweenSegments);

    TweenAnimationList Animations() const override { return _TweenAnimations; }
    std::string_view AnimationsFieldName() const override { return "TweenAnimations"; }

    TweenAnimationList _TweenAnimations;
};

}  // namespace Korrin
