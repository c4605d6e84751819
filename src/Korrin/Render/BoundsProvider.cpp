#include "Korrin/Render/BoundsProvider.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Renderer.h"
#include "Korrin/Data/Geometry.h"

namespace Korrin {

REFLECT(BoundsProvider, Component) {
    FIELD(_Center);
    FIELD(_Size);
}

namespace {

Bounds Hull(const Bounds& box, auto move) {
    Bounds hull{move(box.Min())};
    for (const Vector3& corner : BoundsProvider::GetCorners(box)) hull.Encapsulate(move(corner));
    return hull;
}

}  // namespace

std::array<Vector3, 8> BoundsProvider::GetCorners(const Bounds& bounds) {
    const Vector3 a = bounds.Min(), b = bounds.Max();
    return {
        {a, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z}, {a.x, a.y, b.z}, {b.x, a.y, b.z}, b, {a.x, b.y, b.z}}};
}

std::optional<Bounds> BoundsProvider::MeasureRenderers(const SceneObject& root) {
    std::optional<Bounds> whole;
    const auto include = [&](const std::optional<Bounds>& box) {
        if (!whole)
            whole = box;
        else if (box)
            whole->Encapsulate(*box);
    };
    // A switched-off renderer shows nothing, so it must not widen the box either.
    for (const Renderer* renderer : root.GetComponents<Renderer>()) {
        if (renderer->Enabled()) include(renderer->WorldBounds());
    }
    for (const Ref<SceneObject>& child : root.Children()) {
        if (child->ActiveSelf()) include(MeasureRenderers(*child));
    }
    return whole;
}

Bounds BoundsProvider::GetBounds() {
    if (!_globalBounds) _globalBounds = RecalculateGlobalBounds();
    return *_globalBounds;
}

void BoundsProvider::SetBounds(const Bounds& bounds) {
    const Bounds local = GlobalToLocalBounds(bounds);
    _Center = local.center;
    _Size = local.Size();
    _globalBounds = bounds;
    BoundsChangedSignal.Dispatch();
}

void BoundsProvider::SetLocalBounds(const Bounds& bounds) {
    _Center = bounds.center;
    _Size = bounds.Size();
    _globalBounds = RecalculateGlobalBounds();
    BoundsChangedSignal.Dispatch();
}

Bounds BoundsProvider::RecalculateGlobalBounds() const {
    return Hull(LocalBounds(), [this](Vector3 point) { return Owner().TransformPoint(point); });
}

Bounds BoundsProvider::GlobalToLocalBounds(const Bounds& globalBounds) const {
    return Hull(globalBounds, [this](Vector3 point) { return Owner().InverseTransformPoint(point); });
}

void BoundsProvider::AutoDetectBounds() {
    // Renderers know their boxes in the world, so for a moment the object's own space is made the world's.
    SceneObject& object = Owner();
    const TransformSnapshot placement = TransformSnapshot::FromTransform(object);
    SceneObject* parent = object.Parent();
    const int siblingIndex = object.SiblingIndex();
    object.SetParent(nullptr);
    TransformSnapshot().ApplyTo(object);
    const std::optional<Bounds> measured = MeasureRenderers(object);
    object.SetParent(parent);
    object.SetSiblingIndex(siblingIndex);
    placement.ApplyTo(object);
    if (measured) SetLocalBounds(*measured);
}

}  // namespace Korrin
