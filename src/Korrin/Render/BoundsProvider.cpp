/*
 * Holds a box in its object's own space and derives the world box from it. Changes of space move
 * the eight corners and wrap them again, so the result stays aligned to the axes and can be larger
 * than the box it came from. Both setters bring the local and world boxes up to date before they
 * dispatch the signal. Measuring gathers the enabled renderers, joins their world boxes and ends
 * in the local setter.
 */
#include "Korrin/Render/BoundsProvider.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Korrin/Data/Geometry.h"

namespace Korrin::inline Render {

REFLECT(BoundsProvider, Component) {
    FIELD(_Center);
    FIELD(_Size);
}

namespace {

Bounds Hull(const Bounds& box, auto move) {
    // Starts from a moved corner, since a box started at the origin would pull the origin into the
    // hull.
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

namespace {

// Goes depth first, an object's own renderers before its children's; an inactive child leaves out
// all that is below it.
void CollectRenderers(const SceneObject& object, std::vector<const Renderer*>& found) {
    // A switched-off renderer shows nothing, so it must not widen a box either.
    for (const Renderer* renderer : object.GetComponents<Renderer>()) {
        if (renderer->Enabled()) found.push_back(renderer);
    }
    for (const Ref<SceneObject>& child : object.Children()) {
        if (child->ActiveSelf()) CollectRenderers(*child, found);
    }
}

}  // namespace

std::vector<const Renderer*> BoundsProvider::ActiveRenderers(const SceneObject& root) {
    std::vector<const Renderer*> found;
    CollectRenderers(root, found);
    return found;
}

namespace {

std::optional<Bounds> Union(const std::vector<const Renderer*>& renderers, auto counts) {
    std::optional<Bounds> whole;
    for (size_t index = 0; index < renderers.size(); ++index) {
        const std::optional<Bounds> box =
            counts(*renderers[index], index) ? renderers[index]->WorldBounds() : std::nullopt;
        if (!whole)
            whole = box;
        else if (box)
            whole->Encapsulate(*box);
    }
    return whole;
}

}  // namespace

std::optional<Bounds> BoundsProvider::MeasureMeshesAndSprites(const SceneObject& root) {
    return Union(ActiveRenderers(root), [](const Renderer& renderer, size_t) {
        return Cast<MeshRenderer>(&renderer) || Cast<SpriteRenderer>(&renderer);
    });
}

Bounds BoundsProvider::GetBounds() {
    if (!_globalBounds) _globalBounds = RecalculateGlobalBounds();
    return *_globalBounds;
}

void BoundsProvider::SetBounds(const Bounds& bounds) {
    const Bounds local = GlobalToLocalBounds(bounds);
    _Center = local.center;
    _Size = local.Size();
    // The given box is kept as it is, because deriving it back would grow it: on an object turned
    // 45 degrees about z, a 1 by 1 square gets a local hull of about 1.41 by 1.41, whose world
    // hull is 2 by 2.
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
    // Each renderer counts with its box where it draws, sprites too: a sprite's own box leaves out where its object
    // stands, so a sprite on a child would be measured at the root.
    const std::optional<Bounds> measured = Union(ActiveRenderers(object), [](const Renderer& renderer, size_t index) {
        // The index is the place in the whole list: of a particle system, a mesh and a trail, in
        // that order, the first two count.
        return index == 0 || !(Cast<ParticleSystem>(&renderer) || Cast<TrailRenderer>(&renderer));
    });
    // The parent comes back first, so that the placement is applied under the parent it was taken
    // under.
    object.SetParent(parent);
    object.SetSiblingIndex(siblingIndex);
    placement.ApplyTo(object);
    // Set only now, because the world box is computed from the object's restored transform.
    if (measured) SetLocalBounds(*measured);
}

}  // namespace Korrin::inline Render
