/*
 * Holds what tween steps share whatever they animate: target, delay, duration, ease and loops.
 * ApplyTo chooses the target, has the derived class build its tween, and places that in the
 * sequence; without a usable target the step adds nothing.
 */
#include "Korrin/Tweens/ATweenObjectAction.h"

#include "Engine/Assets/AssetStore.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"

namespace Korrin {

REFLECT(ATweenObjectAction<>, ATweenSegment) {
    FIELD(_Target);
    FIELD(_Reference);
    FIELD(_Delay);
    FIELD(_Duration);
    FIELD(_Ease);
    FIELD(_Loops);
    FIELD(_LoopType);
}

bool ATweenObjectAction<>::IsDurationZero() const {
    return Math::Approximately(_Duration, 0);
}

Tween& ATweenObjectAction<>::Finish(Tween& tween) const {
    if (!IsDurationZero()) _Ease.SetEase(tween);
    return tween.SetDelay(_Delay).SetLoops(_Loops, _LoopType);
}

void ATweenObjectAction<>::ApplyTo(SequenceTween& sequence, SceneObject* target) const {
    if (Tween* tween = TryGetTween(ChooseTarget(target))) Place(sequence, *tween);
}

SceneObject* ATweenObjectAction<>::ChooseTarget(SceneObject* fallback) const {
    // A step whose own target has been destroyed must not turn on another.
    if (_Target.Identity() != ObjectId{}) return _Target.Get();
    // A reference that is set but empty gives null, not the fallback, so the step is left out.
    return _Reference ? _Reference->TempValue.Get() : fallback;
}

Object* ATweenObjectAction<>::Resolve(Object* target) const {
    // Finds the part of the object that has the target type, so a scene object can be given where
    // a component is needed.
    return target ? AssetStore::PartOf(*target, TargetType()) : nullptr;
}

}  // namespace Korrin
