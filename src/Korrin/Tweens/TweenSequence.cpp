/*
 * Turns authored steps into a running sequence: each step first adds its tweens in order, then the
 * start values are shown in reverse. A whole sequence or preset can itself be one step of another.
 */
#include "Korrin/Tweens/TweenSequence.h"

#include <ranges>
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tweens/Tweens.h"

namespace Korrin {

REFLECT(ATweenSegment, Object) {
    FIELD(_Join);
    FIELD(_At);
}

REFLECT_STRUCT(TweenSequence) {
    type.Shorthand("Segments");
    FIELD(_Segments);
    FIELD(_Loops);
    FIELD(_LoopType);
}

REFLECT(ATweenPreset, Asset) {}

REFLECT(TweenAnimationPreset, ATweenPreset) {
    FIELD(_Sequence);
}

REFLECT(AdditiveTweenSequence, ATweenSegment) {
    type.Shorthand("Preset");
    FIELD(_Target);
    FIELD(_Preset);
    FIELD(_Sequence);
}

void ATweenSegment::Place(SequenceTween& sequence, Tween& tween) const {
    // A set time wins over _Join: with _At 0.5 and _Join true, the step begins at half a second,
    // not with the step before.
    if (_At) {
        sequence.Insert(*_At, tween);
    } else {
        _Join ? sequence.Join(tween) : sequence.Append(tween);
    }
}

SequenceTween& TweenSequence::CreateSequence(SceneObject* target) const {
    SequenceTween& sequence = Tweens::Sequence(target);
    for (const Ref<ATweenSegment>& segment : _Segments) {
        if (segment) segment->ApplyTo(sequence, target);
    }
    // Backwards, so that where several steps change one value the first has the last word.
    for (const Ref<ATweenSegment>& segment : _Segments | std::views::reverse) {
        if (segment) segment->ShowStart(target);
    }
    sequence.SetLoops(_Loops, _LoopType);
    return sequence;
}

void AdditiveTweenSequence::ApplyTo(SequenceTween& sequence, SceneObject* target) const {
    if (_Target) target = _Target.Get();
    // A preset wins over the steps written here, which are then ignored.
    Place(sequence, _Preset ? _Preset->CreateSequence(target) : _Sequence.CreateSequence(target));
}

}  // namespace Korrin
