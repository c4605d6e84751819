#pragma once

#include "Engine/Reflection/Type.h"
#include "Korrin/Tweens/EaseBundle.h"
#include "Korrin/Tweens/TweenReferences.h"
#include "Korrin/Tweens/TweenSequence.h"

namespace Korrin {

/// A step that changes one object: its `Target`, else that of its `Reference`, else that of its animation.
template <class T = void>
class ATweenObjectAction;

template <>
class ATweenObjectAction<void> : public ATweenSegment {
    REFLECTED(ATweenObjectAction);

public:
    float Delay() const { return _Delay; }
    float Duration() const { return _Duration; }
    const EaseBundle& GetEase() const { return _Ease; }
    bool IsDurationZero() const;

    virtual const Type& TargetType() const = 0;
    /// A scene object stands for its first component of the target type.
    bool IsValidFor(Object* target) const { return Resolve(target) != nullptr; }
    bool IsValidFor(const Type& type) const { return type.IsA(TargetType()); }
    /// With its ease and delay; null for a target that it is not valid for.
    Tween* TryGetTween(Object* target) const;

    void AddTo(SequenceTween& sequence, SceneObject* target) const override;

protected:
    SceneObject* ChooseTarget(SceneObject* fallback) const;
    Object* Resolve(Object* target) const;

    float _Duration = 1;

private:
    virtual Tween& TweenResolved(Object& target) const = 0;

    Weak<SceneObject> _Target;
    Ref<TweenObjectReference> _Reference;
    float _Delay = 0;
    EaseBundle _Ease;
    int _Loops = 1;
    LoopType _LoopType = LoopType::Restart;
};

/// A step for a T.
template <class T>
class ATweenObjectAction : public ATweenObjectAction<> {
public:
    const Type& TargetType() const override { return TypeOf<T>(); }
    /// The bare tween of the target's property, without the action's ease and delay.
    virtual Tween& GetTween(T& target) const = 0;

private:
    Tween& TweenResolved(Object& target) const override { return GetTween(*Cast<T>(&target)); }
};

}  // namespace Korrin
