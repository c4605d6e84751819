#pragma once

#include "Engine/Tweens/Ease.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// How a sound fades.
class ITransitionParameters : public virtual Object {
public:
    /// In seconds.
    virtual float Duration() const = 0;
    virtual Ease InEase() const = 0;
    virtual Ease OutEase() const = 0;
};

/// A transition written in place.
class TransitionParameters final : public ITransitionParameters {
    REFLECTED(TransitionParameters);

public:
    explicit TransitionParameters(float duration = 0, Ease ease = Ease::Unset)
        : TransitionParameters(duration, ease, ease) {}
    TransitionParameters(float duration, Ease inEase, Ease outEase)
        : _Duration(duration), _InEase(inEase), _OutEase(outEase) {}

    float Duration() const override { return _Duration; }
    Ease InEase() const override { return _InEase; }
    Ease OutEase() const override { return _OutEase; }

private:
    float _Duration;
    Ease _InEase;
    Ease _OutEase;
};

/// A transition that many share.
class TransitionParametersPreset final : public Asset, public ITransitionParameters {
    REFLECTED(TransitionParametersPreset);

public:
    float Duration() const override { return _Parameters->Duration(); }
    Ease InEase() const override { return _Parameters->InEase(); }
    Ease OutEase() const override { return _Parameters->OutEase(); }

private:
    Ref<TransitionParameters> _Parameters = New<TransitionParameters>();
};

/// How to play, stop, pause or resume.
struct PlaybackOptions {
    REFLECTED_STRUCT(PlaybackOptions);

    static Ref<ITransitionParameters> DefaultTransitionParams() { return New<TransitionParameters>(); }
    /// A fade that takes no time.
    static PlaybackOptions Default() { return {DefaultTransitionParams()}; }

    Ref<ITransitionParameters> TransitionParams{};  ///< Null: no fade.
    bool ForcePlayFromBeginning = false;            ///< A song passes over its random start points.
    bool IgnoreTimescale = false;  ///< An effect fades on unscaled time, and sounds while the listener is paused.
};

}  // namespace Korrin
