#pragma once

#include <optional>

#include "Engine/UI/UIComponent.h"
#include "Engine/UI/UIMesh.h"

namespace Engine {

class Canvas;
class Material;

/// Something that a canvas draws and pointers can hit. By itself it is an invisible hit area.
/// Its mesh is built only when it is about to be drawn, so changing one that nobody sees costs next to nothing.
class Graphic : public UIComponent {
    REFLECTED(Graphic);

public:
    Color GetColor() const { return _Color ? *_Color : DefaultColor(); }
    void SetColor(Color color);
    void SetAlpha(float alpha) { SetColor(GetColor().WithAlpha(alpha)); }
    /// Multiplies the whole graphic without changing its colour or its mesh; for a widget's states.
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }

    bool RaycastTarget() const { return _RaycastTarget; }
    void SetRaycastTarget(bool target) { _RaycastTarget = target; }
    /// Where pointers hit it, in its own space.
    Rect HitRect() const;

    /// Null for the interface's own shader. A graphic with a material takes a draw call of its own.
    const Ref<Material>& GetMaterial() const { return _Material; }
    void SetMaterial(Ref<Material> material) { _Material = std::move(material); }

    /// The nearest canvas, or null.
    Canvas* GetCanvas() const;
    /// Only while drawing, if it shows a sprite or text.
    const UIMesh& GetMesh();
    void SetVerticesDirty() { _meshStale = true; }

protected:
    virtual void PopulateMesh(UIMesh& mesh) {}
    virtual Color DefaultColor() const { return Color::WHITE; }
    void OnRectChanged() override { SetVerticesDirty(); }

    /// Sets a field that the mesh depends on.
    template <class T>
    void Change(T& field, std::type_identity_t<T> value) {
        if (field == value) return;
        field = std::move(value);
        SetVerticesDirty();
    }

    bool _RaycastTarget = true;

private:
    void Describe(CanvasNode& node) override;

    std::optional<Color> _Color;
    Margins _HitPadding;  ///< Outwards, to give a small graphic room for a thumb.
    Ref<Material> _Material;

    Color _tint = Color::WHITE;
    UIMesh _mesh;
    bool _meshStale = true;
};

/// Rewrites the meshes of the graphics on its object whenever they are built.
class MeshEffect : public UIComponent {
    REFLECTED(MeshEffect);

public:
    virtual void ModifyMesh(UIMesh& mesh) = 0;

protected:
    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
    void SetVerticesDirty();
};

}  // namespace Engine
