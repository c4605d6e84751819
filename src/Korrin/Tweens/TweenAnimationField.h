#pragma once

#include "Korrin/Tweens/TweenReferences.h"
#include "Korrin/Tweens/TweenSequence.h"

namespace Korrin {

/// Owns one running sequence, which it builds anew for each play.
class ATweenAnimationPlayer {
public:
    virtual ~ATweenAnimationPlayer() = default;

    /// Kills the running sequence first. The new one can be awaited, or given callbacks.
    Tween& Play();
    /// An endless animation has no end to stop at, and goes back to its start.
    void Kill(bool complete = false);
    void Complete();
    /// Shows the end without playing.
    void SetToEnd();
    /// Shows the start, and stays there.
    void Rewind();
    bool IsPlaying() const { return _sequence && _sequence->IsPlaying() && !_sequence->IsComplete(); }
    /// Of the running sequence, in seconds; 0 without one.
    float TotalDuration() const;

protected:
    virtual SequenceTween& CreateSequence() = 0;

private:
    Weak<Tween> _sequence;
};

/// An animation that is a field of a component.
class ATweenAnimationField : public ATweenAnimationPlayer, public ITweenReferencesHolder {
public:
    REFLECTED_STRUCT(ATweenAnimationField);

    const TweenReferences& GetReferencesDictionary() const override { return _References.GetReferencesDictionary(); }

protected:
    SequenceTween& CreateSequence() override;
    /// Makes the sequence; the subclass binds the references for the steps that fill roles.
    virtual SequenceTween& BuildSequence() = 0;
    const TweenObjectReferenceValueSet& References() const { return _References; }

private:
    TweenObjectReferenceValueSet _References;
    float _TimeScale = 1;
    bool _UnscaledTime = true;  ///< The interface moves on while a battle is paused; switch it off in the world.
};

/// An animation that is wholly authored: a preset's key, a list of steps, or `{Preset, Sequence, Target, ...}`.
/// Its steps act on the object of its component unless they, or it, name another.
class TweenAnimationField final : public ATweenAnimationField {
public:
    REFLECTED_STRUCT(TweenAnimationField);

    void ReadFrom(const Json& node, Reader& reader);
    Json WriteTo(Writer& writer) const;

protected:
    SequenceTween& BuildSequence() override;

private:
    Weak<SceneObject> _Target;
    Ref<TweenAnimationPreset> _Preset;
    TweenSequence _Sequence;  ///< Runs beside the preset.
};

/// The part of AParentedTweenAnimationField that does not depend on the parent's class.
class ABaseParentedTweenAnimationField : public ATweenAnimationField {
public:
    REFLECTED_STRUCT(ABaseParentedTweenAnimationField);

    /// The parent's tweens, then the authored additive sequences, with the roles filled for the latter only: a
    /// parent's tweens may build animations of other fields, which bind and clear roles of their own.
    void PopulateSequence(SequenceTween& sequence);

protected:
    /// Adds the tweens that depend on the parent.
    virtual void PopulateSequenceDynamic(SequenceTween& sequence) = 0;
    SequenceTween& BuildSequence() override;

    Weak<Component> _parent;

private:
    std::vector<Ref<AdditiveTweenSequence>> _AdditiveSequences;
};

/// An animation that code builds for a component, and to which content may add. A subclass is a struct:
/// `REFLECT_STRUCT(FlyAnimation, AParentedTweenAnimationField) { ... }`.
template <class TParent>
class AParentedTweenAnimationField : public ABaseParentedTweenAnimationField {
public:
    void Initialize(TParent& parent) { _parent = &parent; }
    TParent& Parent() const { return static_cast<TParent&>(*_parent); }
    void SetParent(TParent& parent) { Initialize(parent); }
};

}  // namespace Korrin
