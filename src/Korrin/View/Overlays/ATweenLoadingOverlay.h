#pragma once

#include "Korrin/Core/Services/AService.h"
#include "Korrin/Tweens/TweenAnimationField.h"

namespace Korrin {

/// A cover for the screen that fades in and out.
class ILoadingOverlay : public virtual Object {
public:
    /// Whether it is shown, or on its way to being so.
    virtual bool CurrentState() const = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsFading() const = 0;
    /// Also ends when another fade replaces the running one.
    virtual Task<> WaitForEndOfFade() = 0;
    /// `force` plays the animation even if the state is that already.
    virtual Task<> SetStateAsync(bool newState, bool immediate = false, bool force = false) = 0;
    virtual void SetState(bool newState, bool immediate = false, bool force = false) = 0;
};

/// A loading overlay that is a service: ATweenLoadingOverlay<TSelf> is registered as TSelf, ATweenLoadingOverlay<> is
/// any of them. It starts hidden.
template <class TSelf = void>
class ATweenLoadingOverlay;

template <>
class ATweenLoadingOverlay<void> : public ABaseServiceManager<>, public ILoadingOverlay {
    REFLECTED(ATweenLoadingOverlay);

public:
    bool CurrentState() const override { return _currentState; }
    void SetCurrentState(bool state) { SetState(state); }
    /// The same state; setting it skips the fade.
    bool CurrentStateImmediate() const { return _currentState; }
    void SetCurrentStateImmediate(bool state) { SetState(state, true); }
    bool IsVisible() const override { return _currentState || IsFading(); }
    bool IsFading() const override { return _ShowAnimation.IsPlaying() || _HideAnimation.IsPlaying(); }
    Task<> WaitForEndOfFade() override;
    Task<> SetStateAsync(bool newState, bool immediate = false, bool force = false) override;
    void SetState(bool newState, bool immediate = false, bool force = false) override;

protected:
    ATweenLoadingOverlay() = default;

    bool ApplyDestroyProtectionOnWake() const override { return true; }
    void OnWake() override;

private:
    TweenAnimationField _ShowAnimation;
    TweenAnimationField _HideAnimation;
    Weak<Tween> _currentFade;
    bool _currentState = false;
};

template <class TSelf>
class ATweenLoadingOverlay : public ATweenLoadingOverlay<> {
protected:
    ATweenLoadingOverlay() = default;

    ServiceKey RegistrationKey() const override { return ServiceKey::Of<TSelf>(); }
};

}  // namespace Korrin
