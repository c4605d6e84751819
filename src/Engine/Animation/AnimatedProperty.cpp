/*
 * Keeps the table of properties that a clip can drive, and finds a row in it by name. A row's
 * TargetOn picks the object or component to act on, and its Get and Set carry the value as four
 * numbers, whatever its kind. They cast that target without a check, so it must come from the
 * TargetOn of the same row and must not be null. Rows with a FromRest take their keys relative to
 * the rest value; in the others a key is the value itself.
 */
#include "Engine/Animation/AnimatedProperty.h"

#include "Engine/Rendering/Renderer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

namespace {

using Kind = AnimatedProperty::Kind;
using Argument = const std::string&;

Object* Itself(SceneObject& object) {
    return &object;
}

/// The first of these components that the object has.
template <class... Components>
Object* FirstOf(SceneObject& object) {
    // The fold stops at the first component that is found, so the order of the template arguments
    // is the order of preference. With none of them the result stays null.
    Object* found = nullptr;
    (void)(... || (found = object.GetComponent<Components>()));
    return found;
}

SceneObject& AsObject(Object& target) {
    return static_cast<SceneObject&>(target);
}

Vector4 Added(const Vector4& rest, const Vector4& key) {
    return rest + key;
}

Vector4 Multiplied(const Vector4& rest, const Vector4& key) {
    return rest * key;
}

// A rectangle is moved from its anchors, so that a clip holds on a screen of any size.
Object* Mover(SceneObject& object) {
    Object* rect = FirstOf<RectTransform>(object);
    return rect ? rect : &object;
}

Vector4 GetPosition(Object& target, Argument) {
    // The exact type tells which of its two results Mover gave: the object itself, or its
    // rectangle, whose z is read as 0.
    if (typeid(target) == typeid(SceneObject)) return {AsObject(target).LocalPosition(), 0};
    return {Cast<RectTransform>(&target)->AnchoredPosition(), 0, 0};
}

void SetPosition(Object& target, Argument, const Vector4& value) {
    if (typeid(target) == typeid(SceneObject)) return AsObject(target).SetLocalPosition(value);
    Cast<RectTransform>(&target)->SetAnchoredPosition(value);
}

Color ColorOf(Object& target) {
    if (const auto* graphic = Cast<Graphic>(&target)) return graphic->GetColor();
    // A group has no colour but its alpha, so it reads as white with that alpha, and Paint writes
    // back nothing but the alpha. The "alpha" row depends on this pair: it reads the whole colour,
    // changes the alpha and paints the result, which keeps the red, green and blue of a graphic or
    // renderer.
    if (const auto* group = Cast<CanvasGroup>(&target)) return Color::WHITE.WithAlpha(group->Alpha());
    return Cast<Renderer>(&target)->Tint;
}

void Paint(Object& target, Color color) {
    if (auto* graphic = Cast<Graphic>(&target)) return graphic->SetColor(color);
    if (auto* group = Cast<CanvasGroup>(&target)) return group->SetAlpha(color.a);
    Cast<Renderer>(&target)->Tint = color;
}

Vector4 GetColor(Object& target, Argument) {
    const Color color = ColorOf(target);
    return {color.r, color.g, color.b, color.a};
}

// A rest position of 2 with a key of 3 gives 5, while a rest scale of 2 with a key of 1.5 gives 3,
// so a scale key of 1 leaves the object as it was.
const AnimatedProperty PROPERTIES[] = {
    {"position", Kind::Vector, &Mover, &GetPosition, &SetPosition, &Added},
    {"rotation", Kind::Vector, &Itself,
     [](Object& target, Argument) { return Vector4(ToEuler(AsObject(target).LocalRotation()), 0); },
     [](Object& target, Argument, const Vector4& value) { AsObject(target).SetLocalRotation(FromEuler(value)); },
     &Added},
    {"scale", Kind::Vector, &Itself, [](Object& target, Argument) { return Vector4(AsObject(target).LocalScale(), 0); },
     [](Object& target, Argument, const Vector4& value) { AsObject(target).SetLocalScale(value); }, &Multiplied},
    {"active", Kind::Flag, &Itself,
     [](Object& target, Argument) { return Vector4(AsObject(target).ActiveSelf() ? 1.0f : 0.0f); },
     [](Object& target, Argument, const Vector4& value) { AsObject(target).SetActive(value.x > 0.5f); }},
    {"color", Kind::Color, &FirstOf<Graphic, Renderer>, &GetColor,
     [](Object& target, Argument, const Vector4& value) { Paint(target, {value.r, value.g, value.b, value.a}); }},
    {"alpha", Kind::Number, &FirstOf<CanvasGroup, Graphic, Renderer>,
     [](Object& target, Argument) { return Vector4(ColorOf(target).a); },
     [](Object& target, Argument, const Vector4& value) { Paint(target, ColorOf(target).WithAlpha(value.x)); }},
    {"material", Kind::Number, &FirstOf<Renderer>,
     [](Object& target, Argument name) { return Vector4(Cast<Renderer>(&target)->GetFloat(name)); },
     [](Object& target, Argument name, const Vector4& value) { Cast<Renderer>(&target)->SetFloat(name, value.x); }},
};

}  // namespace

const AnimatedProperty* AnimatedProperty::Find(std::string_view name) {
    // The name must match exactly. The row lives as long as the program, so a track can keep the
    // pointer.
    const auto* found = std::ranges::find(PROPERTIES, name, &AnimatedProperty::Name);
    return found != std::end(PROPERTIES) ? found : nullptr;
}

}  // namespace Engine
