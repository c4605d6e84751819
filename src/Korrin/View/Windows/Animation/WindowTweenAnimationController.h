#pragma once

#include "Korrin/Tweens/TweenAnimationField.h"
#include "Korrin/View/Windows/Animation/AWindowAnimationController.h"

namespace Korrin {

/// The usual field: a preset, a sequence and a time scale, on unscaled time.
using WindowTweenAnimationField = TweenAnimationField;

/// Plays one authored animation to open the window and another to close it.
class WindowTweenAnimationController final : public AWindowAnimationController,
                                             public ITweenTargetProvider,
                                             public ITweenReferencesHolder {
    REFLECTED(WindowTweenAnimationController);

public:
    const TweenReferences& GetReferencesDictionary() const override { return _References.GetReferencesDictionary(); }

    bool IsAnimating() const override;
    void SetToOpenedState() override;
    void SetToClosedState() override;
    Task<bool> AnimateOpen() override;
    Task<bool> AnimateClose() override;
    void FinishAnimation() override;

private:
    Tween& Play(bool open);

    TweenObjectReferenceValueSet _References;
    WindowTweenAnimationField _OpenAnimation;
    WindowTweenAnimationField _CloseAnimation;
    int _OpenFramesDelay = 0;
};

}  // namespace Korrin
