// The steps that animations are made of. Only content names them, so they need no header.

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Tweens/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/Tweens/ATweenObjectAction.h"

namespace Korrin {

/// Takes one property to `To`: from `From` if that is given, else from wherever it stands when the step begins.
template <class Target, class Value>
class ATweenValueAction : public ATweenObjectAction<Target> {
    REFLECTED_TEMPLATE(ATweenValueAction, ATweenObjectAction<>) {
        FIELD(_From);
        FIELD(_To);
    }

    void ShowStart(SceneObject* fallback) const override {
        Target* target = Cast<Target>(this->Resolve(this->ChooseTarget(fallback)));
        if (target && _From) Set(*target, *_From);
    }

protected:
    virtual Value Get(Target& target) const = 0;
    virtual void Set(Target& target, Value value) const = 0;

    Tween& GetTween(Target& target) const override {
        const Ref<ATweenValueAction> self = const_cast<ATweenValueAction*>(this);
        return Tweens::To(
            &target, [self, &target] { return self->_From ? *self->_From : self->Get(target); },
            [self, &target](Value value) { self->Set(target, value); }, _To, this->Duration());
    }

    std::optional<Value> _From;
    Value _To{};
};

/// A step for the property of `target` that those two expressions read and write, with its default `To`.
#define VALUE_ACTION(Name, Target, Value, defaultTo, get, set)   \
    class Name final : public ATweenValueAction<Target, Value> { \
        REFLECTED(Name);                                         \
        Value Get(Target& target) const override {               \
            return get;                                          \
        }                                                        \
        void Set(Target& target, Value value) const override {   \
            set;                                                 \
        }                                                        \
                                                                 \
    public:                                                      \
        Name() {                                                 \
            _To = defaultTo;                                     \
        }                                                        \
    };                                                           \
    REFLECT(Name, ATweenValueAction) {}                          \
    static_assert(true)

namespace {

Color ColorOf(SceneObject& object) {
    if (const auto* graphic = object.GetComponent<Graphic>()) return graphic->GetColor();
    const auto* renderer = object.GetComponent<Renderer>();
    return renderer ? renderer->Tint : Color::WHITE;
}

void Paint(SceneObject& object, Color color) {
    if (auto* graphic = object.GetComponent<Graphic>()) return graphic->SetColor(color);
    if (auto* renderer = object.GetComponent<Renderer>()) renderer->Tint = color;
}

/// The group that fades the object with all below it; null for a lone graphic or a renderer, which fades by its colour.
CanvasGroup* FadeGroupOf(SceneObject& object) {
    if (auto* group = object.GetComponent<CanvasGroup>()) return group;
    const bool loneGraphic = object.ChildCount() == 0 && object.GetComponent<Graphic>();
    return loneGraphic || object.GetComponent<Renderer>() ? nullptr : &object.AddComponent<CanvasGroup>();
}

float AlphaOf(SceneObject& object) {
    const CanvasGroup* group = FadeGroupOf(object);
    return group ? group->Alpha() : ColorOf(object).a;
}

void Fade(SceneObject& object, float alpha) {
    CanvasGroup* group = FadeGroupOf(object);
    group ? group->SetAlpha(alpha) : Paint(object, ColorOf(object).WithAlpha(alpha));
}

/// Each within half a turn of zero, so that a slight tilt is not undone the long way round.
Vector3 AnglesOf(SceneObject& object) {
    const Vector3 angles = ToEuler(object.LocalRotation());
    return angles - 360.0f * glm::round(angles / 360.0f);
}

}  // namespace

VALUE_ACTION(TweenScale, SceneObject, Vector3, Vector3(1), target.LocalScale(), target.SetLocalScale(value));
VALUE_ACTION(TweenMove, SceneObject, Vector3, Vector3(0), target.LocalPosition(), target.SetLocalPosition(value));
VALUE_ACTION(TweenRotate, SceneObject, Vector3, Vector3(0), AnglesOf(target),
             target.SetLocalRotation(FromEuler(value)));
VALUE_ACTION(TweenFade, SceneObject, float, 1, AlphaOf(target), Fade(target, value));
VALUE_ACTION(TweenColor, SceneObject, Color, Color::WHITE, ColorOf(target), Paint(target, value));
VALUE_ACTION(TweenAnchoredMove, RectTransform, Vector2, Vector2(0), target.AnchoredPosition(),
             target.SetAnchoredPosition(value));
VALUE_ACTION(TweenSize, RectTransform, Vector2, Vector2(0), target.SizeDelta(), target.SetSizeDelta(value));
VALUE_ACTION(TweenFill, Image, float, 1, target.FillAmount(), target.SetFillAmount(value));

/// Moves an object between two offsets from where it stands. Cut short, it takes its offset away again.
class TweenOffset final : public ATweenObjectAction<SceneObject> {
    REFLECTED(TweenOffset);

    Tween& GetTween(SceneObject& target) const override {
        const auto shift = [&target, applied = std::make_shared<Vector3>(0)](Vector3 offset) {
            target.SetLocalPosition(target.LocalPosition() + offset - std::exchange(*applied, offset));
        };
        shift(_From);
        Tween& tween = Tweens::Value(&target, _From, _To, Duration(), shift);
        return tween.OnKill(&target, [&tween, shift] {
            if (!tween.IsComplete()) shift(Vector3(0));
        });
    }

    Vector3 _From{0};
    Vector3 _To{0};
};

REFLECT(TweenOffset, ATweenObjectAction<>) {
    FIELD(_From);
    FIELD(_To);
}

/// A step that unsettles one part of an object's placement, and leaves it as it was.
class ATweenJolt : public ATweenObjectAction<SceneObject> {
    REFLECTED(ATweenJolt);

protected:
    // The first of these that is given counts.
    std::optional<Vector3> _Position;
    std::optional<Vector3> _Rotation;
    Vector3 _Scale{0};
    int _Vibrato = 10;
};

REFLECT(ATweenJolt, ATweenObjectAction<>) {
    FIELD(_Position);
    FIELD(_Rotation);
    FIELD(_Scale);
    FIELD(_Vibrato);
}

/// Leaps, and swings back.
class TweenPunch final : public ATweenJolt {
    REFLECTED(TweenPunch);

    Tween& GetTween(SceneObject& target) const override {
        const Tweens::PunchOptions options{_Vibrato, _Elasticity};
        if (_Position) return Tweens::PunchPosition(target, *_Position, Duration(), options);
        if (_Rotation) return Tweens::PunchRotation(target, *_Rotation, Duration(), options);
        return Tweens::PunchScale(target, _Scale, Duration(), options);
    }

    float _Elasticity = 1;
};

REFLECT(TweenPunch, ATweenJolt) {
    FIELD(_Elasticity);
}

/// Jitters at random.
class TweenShake final : public ATweenJolt {
    REFLECTED(TweenShake);

    Tween& GetTween(SceneObject& target) const override {
        const Tweens::ShakeOptions options{.Vibrato = _Vibrato};
        if (_Position) return Tweens::ShakePosition(target, *_Position, Duration(), options);
        if (_Rotation) return Tweens::ShakeRotation(target, *_Rotation, Duration(), options);
        return Tweens::ShakeScale(target, _Scale, Duration(), options);
    }
};

REFLECT(TweenShake, ATweenJolt) {}

/// Activates or deactivates an object. Rewinding undoes it.
class TweenSetActive final : public ATweenObjectAction<SceneObject> {
    REFLECTED(TweenSetActive);

public:
    TweenSetActive() { _Duration = 0; }

private:
    Tween& GetTween(SceneObject& target) const override {
        const auto before = std::make_shared<bool>();
        return Tweens::Progress(
            &target, Duration(),
            [&target, before, active = _Active](float progress) { target.SetActive(progress < 1 ? *before : active); },
            [&target, before] { *before = target.ActiveSelf(); });
    }

    bool _Active = true;
};

REFLECT(TweenSetActive, ATweenObjectAction<>) {
    type.Shorthand("Active");
    FIELD(_Active);
}

/// Starts a particle system, and does not wait for it.
class TweenPlayParticles final : public ATweenObjectAction<ParticleSystem> {
    REFLECTED(TweenPlayParticles);

public:
    TweenPlayParticles() { _Duration = 0; }

private:
    Tween& GetTween(ParticleSystem& target) const override {
        return Tweens::Progress(&target, Duration(), [](float) {}).OnComplete(&target, [&target] { target.Play(); });
    }
};

REFLECT(TweenPlayParticles, ATweenObjectAction<>) {
    type.Shorthand("Target");
}

/// A pause: `!TweenInterval 0.5`.
class TweenInterval final : public ATweenSegment {
    REFLECTED(TweenInterval);

    void ApplyTo(SequenceTween& sequence, SceneObject*) const override {
        Place(sequence, Tweens::Sequence().AppendInterval(_Duration));
    }

    float _Duration = 1;
};

REFLECT(TweenInterval, ATweenSegment) {
    type.Shorthand("Duration");
    FIELD(_Duration);
}

}  // namespace Korrin
