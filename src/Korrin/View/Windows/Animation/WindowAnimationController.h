#pragma once

#include "Korrin/View/Windows/Animation/AWindowAnimationController.h"

namespace Engine {
class Animator;
}

namespace Korrin {

/// One of the parts of a window that animate side by side.
class IWindowAnimationSegment : public virtual Object {
public:
    virtual bool IsAnimating() const = 0;
    virtual WindowAnimationState AnimationState() const = 0;
    virtual void SetToOpenedState() = 0;
    virtual void SetToClosedState() = 0;
    virtual Task<bool> AnimateOpen() = 0;
    virtual Task<bool> AnimateClose() = 0;
    virtual void FinishAnimation() = 0;
};

/// A segment that is a component. It starts out opened.
class AWindowAnimationSegment : public Component, public IWindowAnimationSegment {
    REFLECTED(AWindowAnimationSegment);

public:
    bool IsAnimating() const override { return Korrin::IsAnimating(_state); }
    WindowAnimationState AnimationState() const override { return _state; }

    // What each kind of segment does for itself.
    void SetToClosedState() override = 0;
    void SetToOpenedState() override = 0;
    Task<bool> AnimateOpen() override = 0;
    Task<bool> AnimateClose() override = 0;
    void FinishAnimation() override = 0;

protected:
    virtual void OnOpenAnimationFinished() { _state = WindowAnimationState::Opened; }
    virtual void OnCloseAnimationFinished() { _state = WindowAnimationState::Closed; }

    WindowAnimationState GetWindowAnimationState() const { return _state; }
    void SetWindowAnimationState(WindowAnimationState state) { _state = state; }

private:
    WindowAnimationState _state = WindowAnimationState::Opened;
};

/// Plays all its segments together.
class WindowAnimationController final : public AWindowAnimationController {
    REFLECTED(WindowAnimationController);

public:
    WindowAnimationState GetWindowAnimationState() const { return _state; }
    bool IsOpened() const { return _state == WindowAnimationState::Opened; }

    bool IsAnimating() const override { return Korrin::IsAnimating(_state); }
    void SetToOpenedState() override;
    void SetToClosedState() override;
    Task<bool> AnimateOpen() override;
    Task<bool> AnimateClose() override;
    void FinishAnimation() override;

private:
    std::vector<AWindowAnimationSegment*> Segments() const;
    Task<> PlaySegments(bool open);

    int _OpenAnimationFramesDelay = 2;
    std::vector<Weak<AWindowAnimationSegment>> _AnimationSegments;
    WindowAnimationState _state = WindowAnimationState::Opened;
};

/// A segment that an animator plays. Its controller has the states OpenIdle and ClosedIdle and the two parameters, and
/// its clips end with the events OnOpenAnimationFinished and OnCloseAnimationFinished.
class WindowAnimationBridge final : public AWindowAnimationSegment {
    REFLECTED(WindowAnimationBridge);

public:
    void SetToOpenedState() override { JumpTo(true); }
    void SetToClosedState() override { JumpTo(false); }
    Task<bool> AnimateOpen() override { return Animate(true); }
    Task<bool> AnimateClose() override { return Animate(false); }
    void FinishAnimation() override;

    /// May be null: the segment then reports each animation's end at once.
    Animator* GetAnimator() const { return _Animator.Get(); }
    void SetAnimator(Animator* animator);

    bool SkipAnimation = false;
    std::string AnimatorOpenParam = "isOpen";
    std::string AnimatorSkipParameter = "skipAnim";

private:
    void JumpTo(bool open);
    Task<bool> Animate(bool open);
    void OnClipEvent(const std::string& name);
    void Report(bool open) { open ? OnOpenAnimationFinished() : OnCloseAnimationFinished(); }
    void EndWait();

    Weak<Animator> _Animator;
    std::optional<CompletionSource<>> _end;
};

}  // namespace Korrin
