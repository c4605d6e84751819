/*
 * Base of what a canvas draws. Changes only mark the mesh stale; the next GetMesh rebuilds it,
 * first letting the graphic fill it and then letting the enabled effects on the same object
 * rewrite it.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasWalk.h"

namespace Engine {

REFLECT(Graphic, UIComponent) {
    FIELD(_Color);
    FIELD(_RaycastTarget);
    FIELD(_HitPadding);
    FIELD(_Material);
}

REFLECT(MeshEffect, UIComponent) {}

void Graphic::SetColor(Color color) {
    Change(_Color, color);
}

Rect Graphic::HitRect() const {
    const Rect rect = GetRect();
    return Rect::FromMinMax(rect.Min() - _HitPadding.Low(), rect.Max() + _HitPadding.High());
}

Canvas* Graphic::GetCanvas() const {
    return GetComponentInParent<Canvas>(Inactive::Include);
}

const UIMesh& Graphic::GetMesh() {
    // The flag is cleared before the build, so a change made during it marks the mesh stale again
    // and is not lost.
    if (!std::exchange(_meshStale, false)) return _mesh;
    _mesh.Clear();
    PopulateMesh(_mesh);
    for (MeshEffect* effect : Owner().GetComponents<MeshEffect>()) {
        if (effect->Enabled()) effect->ModifyMesh(_mesh);
    }
    return _mesh;
}

void Graphic::Describe(CanvasNode& node) {
    node.Items.emplace_back().Shown = this;
}

void MeshEffect::SetVerticesDirty() {
    for (Graphic* graphic : Owner().GetComponents<Graphic>()) graphic->SetVerticesDirty();
}

}  // namespace Engine
