#include "Korrin/Utils/Extensions/TweenExtensionMethods.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Random.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TextField.h"

namespace Korrin {

namespace {

/// Where a flight is heading.
class Destination {
public:
    Destination(SceneObject& target, TweenExtensionMethods::TargetModifier modifier)
        : _target(&target), _modifier(std::move(modifier)) {
        Point();
    }

    Vector3 Point() {
        if (_target) _lastSeen = _modifier ? _modifier(*_target) : _target->Position();
        return _lastSeen;
    }

private:
    Weak<SceneObject> _target;
    TweenExtensionMethods::TargetModifier _modifier;
    Vector3 _lastSeen;
};

/// `normalOf` takes the way from the start to the destination.
template <class Normal>
Tween& FlyArc(SceneObject& object, Destination destination, Normal normalOf, float amplitude, float duration,
              bool rotate) {
    const Vector3 start = object.Position();
    return Tweens::Progress(&object, duration, [=, &object](float progress) mutable {
        const Vector3 way = destination.Point() - start;
        const float height = 1 - (2 * progress - 1) * (2 * progress - 1);
        const Vector3 from = object.Position();
        const Vector3 to = start + way * Math::Clamp01(progress) + normalOf(way) * amplitude * height;
        object.SetPosition(to);
        if (rotate && !Approximately(from, to)) object.SetRotation(LookRotation(to - from));
    });
}

/// Turns a series of offsets into the steps between them, for `shift`.
template <class Shift>
auto InSteps(Shift shift) {
    return [shift, applied = Vector3()](Vector3 offset) mutable { shift(offset - std::exchange(applied, offset)); };
}

/// The letters of a text, each with the tags before it; the last also with those after it.
std::vector<std::string> Letters(std::string_view text, bool richText) {
    std::vector<std::string> letters;
    std::string tags;
    while (!text.empty()) {
        const size_t tagEnd = richText && text.front() == '<' ? text.find('>') : text.npos;
        const std::string_view piece = tagEnd != text.npos ? text.substr(0, tagEnd + 1) : Strings::Left(text, 1);
        text.remove_prefix(piece.size());
        tags += piece;
        if (tagEnd == text.npos) letters.push_back(std::exchange(tags, {}));
    }
    if (!tags.empty()) (letters.empty() ? letters.emplace_back() : letters.back()) += tags;
    return letters;
}

std::string ScrambleAlphabet(ScrambleMode mode, std::string_view custom) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const std::string digits = "0123456789";
    switch (mode) {
        case ScrambleMode::All: return upper + Strings::ToLower(upper) + digits;
        case ScrambleMode::Uppercase: return upper;
        case ScrambleMode::Lowercase: return Strings::ToLower(upper);
        case ScrambleMode::Numerals: return digits;
        case ScrambleMode::Custom: return std::string(custom);
        default: return {};
    }
}

Tween& TweenSizeDelta(RectTransform& rect, Axis axis, float end, float duration, bool snapping) {
    const auto set = [=, &rect](float value) {
        Vector2 size = rect.SizeDelta();
        size[axis] = snapping ? Math::Round(value) : value;
        rect.SetSizeDelta(size);
    };
    return Tweens::To(&rect, [=, &rect] { return rect.SizeDelta()[axis]; }, set, end, duration);
}

void SetTakesInput(CanvasGroup& group, bool takesInput) {
    group.SetInteractable(takesInput);
    group.SetBlocksRaycasts(takesInput);
}

Tween& Fade(CanvasGroup& group, bool visible, float duration, Ease ease) {
    return Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, visible ? 1 : 0, duration)
        .SetEase(ease);
}

}  // namespace

inline namespace ExtensionMethods {
namespace TweenExtensionMethods {

Tween& TweenBlendablePunchPosition(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    const auto shift = [&object](Vector3 step) { object.SetPosition(object.Position() + step); };
    return Tweens::Punch(&object, punch, duration, {vibrato, elasticity}, InSteps(shift));
}

Tween& TweenBlendablePunchLocalPosition(SceneObject& object, Vector3 punch, float duration, int vibrato,
                                        float elasticity) {
    return Tweens::PunchPosition(object, punch, duration, {vibrato, elasticity});
}

Tween& TweenBlendablePunchScale(SceneObject& object, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Tweens::PunchScale(object, punch, duration, {vibrato, elasticity});
}

Tween& TweenBlendableShakeLocalPosition(SceneObject& object, float duration, Vector3 strength, int vibrato,
                                        float randomness, bool fadeOut) {
    const auto shift = [=, &object](Vector3 step) {
        object.SetLocalPosition(object.LocalPosition() + strength * step.x);
    };
    return Tweens::Shake(&object, Vectors::RIGHT, duration, {vibrato, randomness, fadeOut}, InSteps(shift));
}

Tween& TweenMove(SceneObject& object, SceneObject& target, float duration, TargetModifier modifier) {
    Destination destination(target, std::move(modifier));
    return Tweens::Progress(&object, duration, [&object, destination, last = 0.0f](float progress) mutable {
        const float shareOfRest = last < 1 ? Math::Clamp01((progress - last) / (1 - last)) : 1;
        object.SetPosition(Tweens::Blend(object.Position(), destination.Point(), shareOfRest));
        last = progress;
    });
}

Tween& TweenMoveParabola(SceneObject& object, SceneObject& target, Vector3 forward, float amplitude, float duration,
                         bool rotate, TargetModifier modifier) {
    const auto normalOf = [forward](Vector3 way) { return Normalized(Cross(way, forward)); };
    return FlyArc(object, {target, std::move(modifier)}, normalOf, amplitude, duration, rotate);
}

Tween& TweenMoveParabolaWithNormal(SceneObject& object, SceneObject& target, Vector3 normal, float amplitude,
                                   float duration, bool rotate, TargetModifier modifier) {
    return FlyArc(
        object, {target, std::move(modifier)}, [normal](Vector3) { return normal; }, amplitude, duration, rotate);
}

float ParabolaEase(float time, float duration) {
    const float rising = 2 * time / duration;
    const float falling = 2 * (time - 0.5f) / duration;
    return time < 0.5f ? -(rising * (rising - 2)) : 1 - falling * falling;
}

Tween& TweenText(TextField& field, std::string_view end, float duration, bool richText, ScrambleMode scramble,
                 std::string_view scrambleCharacters) {
    const auto from = std::make_shared<std::vector<std::string>>();
    const std::vector<std::string> to = Letters(end, richText);
    const std::vector<std::string> noise = Letters(ScrambleAlphabet(scramble, scrambleCharacters), false);
    const auto type = [=, &field](float progress) {
        const size_t reached = Tweens::Blend<size_t>(0, std::max(from->size(), to.size()), Math::Clamp01(progress));
        std::string text;
        for (size_t i = 0; i < std::min(reached, to.size()); ++i) text += to[i];
        for (size_t i = reached; i < (noise.empty() ? from->size() : to.size()); ++i) {
            text += noise.empty() ? (*from)[i] : noise[Random::Cosmetic().Index(noise.size())];
        }
        field.SetText(text);
    };
    return Tweens::Progress(&field, duration, type, [=, &field] { *from = Letters(field.GetText(), richText); });
}

Tween& TweenSizeDeltaX(RectTransform& rect, float end, float duration, bool snapping) {
    return TweenSizeDelta(rect, HORIZONTAL, end, duration, snapping);
}

Tween& TweenSizeDeltaY(RectTransform& rect, float end, float duration, bool snapping) {
    return TweenSizeDelta(rect, VERTICAL, end, duration, snapping);
}

}  // namespace TweenExtensionMethods
}  // namespace ExtensionMethods

inline namespace ExtensionMethods {
namespace CanvasGroupExtensions {

void SetVisible(CanvasGroup& group, bool visible) {
    Tweens::Kill(&group);
    SetTakesInput(group, visible);
    group.SetAlpha(visible ? 1 : 0);
}

void SetVisible(CanvasGroup& group, bool visible, float alphaFadeDuration, Ease alphaFadeEase) {
    Tweens::Kill(&group);
    SetTakesInput(group, visible);
    Fade(group, visible, alphaFadeDuration, alphaFadeEase);
}

Tween& TweenVisible(CanvasGroup& group, bool visible, float alphaFadeDuration, Ease alphaFadeEase) {
    return Fade(group, visible, alphaFadeDuration, alphaFadeEase).OnStart(&group, [=, &group] {
        SetTakesInput(group, visible);
    });
}

}  // namespace CanvasGroupExtensions
}  // namespace ExtensionMethods

}  // namespace Korrin
