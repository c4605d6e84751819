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
    /// With its ease and delay; null for a target that it is not valid for.
    virtual Tween* TryGetTween(Object* target) const = 0;
    /// A scene object stands for its first component of the target type.
    virtual bool IsValidFor(Object* target) const = 0;
    virtual bool IsValidFor(const Type& type) const = 0;

    void ApplyTo(SequenceTween& sequence, SceneObject* target) const override;

protected:
    SceneObject* ChooseTarget(SceneObject* fallback) const;
    Object* Resolve(Object* target) const;
    /// Gives a new tween the action's ease, unless it takes no time, and its delay and loops.
    Tween& Finish(Tween& tween) const;

    float _Duration = 1;

private:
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
    Tween* TryGetTween(Object* target) const override {
        Object* resolved = this->Resolve(target);
        return resolved ? &this->Finish(GetTween(*Cast<T>(resolved))) : nullptr;
    }
    bool IsValidFor(Object* target) const override { return this->Resolve(target) != nullptr; }
    bool IsValidFor(const Type& type) const override { return type.IsA(TargetType()); }
    /// The bare tween of the target's property, without the action's ease and delay.
    virtual Tween& GetTween(T& target) const = 0;
};

}  // namespace Korrin
