#pragma once

#include "Engine/Tweens/Ease.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {

class AScreenChangeController;
class ScreenManager;

/// May supply the controller that runs a change of screen.
class IScreenChangeControllerProvider : public virtual Object {
public:
    /// Null leaves it to the usual one.
    virtual Ref<AScreenChangeController> GetCustomController(ScreenManager& screenManager) = 0;
};

/// Covers or animates one change of screen: OnOldScreenClosing, EnableTransitionOverlay, OnNewScreenLoaded, Animate,
/// and after the change Cleanup.
class IScreenTransition : public virtual IScreenChangeControllerProvider {
public:
    virtual Task<> OnOldScreenClosing(Ref<IScreenDetail> screenDetail) = 0;
    virtual Task<> OnNewScreenLoaded(Ref<IScreenDetail> screenDetail) = 0;
    /// False when the animation shows the old screen itself.
    virtual bool DisposeOldScreenBeforeAnimation() const = 0;
    /// Called once the old screen has been told, before the new one loads.
    virtual void EnableTransitionOverlay() = 0;
    virtual Task<> Animate(bool deactivateOnComplete) = 0;
    /// Also after a change that stopped half way.
    virtual void Cleanup() = 0;
};

/// An authored transition. Each change gets a copy of its own, so it may keep state.
class AScreenTransition : public Asset, public IScreenTransition {
    REFLECTED(AScreenTransition);

public:
    void EnableTransitionOverlay() override {}
    Ref<AScreenChangeController> GetCustomController(ScreenManager& screenManager) override;
    /// An override calls this one.
    void Cleanup() override { _playing.Cancel(); }
    float DeltaTime() const;

    bool UseUnscaledDeltaTime = true;  ///< A battle is often left while its clock stands still.

protected:
    /// Gives `apply` the eased progress once a frame, until the progress has passed 1 (the ease holds it at 1).
    Task<> Play(float duration, Ease ease, std::function<void(float)> apply);

private:
    CancellationSource _playing;
};

}  // namespace Korrin
