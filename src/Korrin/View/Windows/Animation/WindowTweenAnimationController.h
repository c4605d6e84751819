#pragma once

#include "Korrin/Tweens/TweenAnimationField.h"
#include "Korrin/View/Windows/Animation/AWindowAnimationController.h"

namespace Korrin {

/// A window's opening or closing: an authored sequence with a preset beside it, at a speed of its own and on unscaled
/// time, so that windows move while a battle is paused. Its steps act on the window unless they name another object.
/// Authored as the preset's key, as the list of steps, or as `{Preset, Sequence, TimeScale}`.
class WindowTweenAnimationField final : public ATweenAnimationPlayer, public ITweenTargetProvider {
public:
    REFLECTED_STRUCT(WindowTweenAnimationField);

    /// The sequence of `_Sequence`, with the preset's inserted at its start.
    SequenceTween& CreateSequence() override;
    /// The object of the steps that name none.
    void SetTarget(SceneObject* target) { _target = target; }

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

private:
    Ref<TweenAnimationPreset> _Preset;
    TweenSequence _Sequence;
    float _TimeScale = 1;  ///< Playback speed: 2 plays twice as fast, whatever the game's time scale.

    Weak<SceneObject> _target;
};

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
