#pragma once

#include "Engine/Reflection/Clone.h"
#include "Engine/Tweens/SequenceTween.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// One step of an authored animation; TweenActions.cpp has the kinds. It begins when all before it have ended.
class ATweenSegment : public virtual Object {
    REFLECTED(ATweenSegment);

public:
    /// `target`, which may be null, is the object that a step acts on unless it names another.
    virtual void ApplyTo(SequenceTween& sequence, SceneObject* target) const = 0;
    /// Shows the step's start value, if it has one.
    virtual void ShowStart(SceneObject* target) const {}

protected:
    void Place(SequenceTween& sequence, Tween& tween) const;

private:
    bool _Join = false;        ///< Begins together with the step before.
    std::optional<float> _At;  ///< Begins at this second.
};

namespace TweenSegmentExtensions {

/// A copy of the step with every authored field, to change apart from the original.
template <std::derived_from<ATweenSegment> TSegment>
Ref<TSegment> GetCopy(const TSegment& segment) {
    return Clone(segment);
}

}  // namespace TweenSegmentExtensions

/// An authored animation. Content writes the list of its steps, or `{Segments, Loops, LoopType}`.
class TweenSequence {
public:
    REFLECTED_STRUCT(TweenSequence);

    bool IsEmpty() const { return _Segments.empty(); }
    /// The start values are shown at once. The sequence plays by itself, on game time, and dies with `target`.
    SequenceTween& CreateSequence(SceneObject* target = nullptr) const;

private:
    std::vector<Ref<ATweenSegment>> _Segments;
    int _Loops = 1;  ///< -1: for ever, which only an outermost sequence can do.
    LoopType _LoopType = LoopType::Restart;
};

/// The base of assets that hold animations.
class ATweenPreset : public Asset {
    REFLECTED(ATweenPreset);
};

/// An animation that many objects share.
class TweenAnimationPreset final : public ATweenPreset {
    REFLECTED(TweenAnimationPreset);

public:
    SequenceTween& CreateSequence(SceneObject* target = nullptr) const { return _Sequence.CreateSequence(target); }

private:
    TweenSequence _Sequence;
};

/// A sequence, or a preset, as one step of another.
class AdditiveTweenSequence final : public ATweenSegment {
    REFLECTED(AdditiveTweenSequence);

public:
    void ApplyTo(SequenceTween& sequence, SceneObject* target) const override;

private:
    Weak<SceneObject> _Target;
    Ref<TweenAnimationPreset> _Preset;
    TweenSequence _Sequence;
};

}  // namespace Korrin
