/*
 * Draws each shape as a single quad whose vertices carry the measurements that the shader needs,
 * so a change of radius or falloff alters vertex data and not the number of triangles. Radial
 * fills are cut from the finished quad.
 */
#include "Engine/UI/Panel.h"

#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(Panel, Image) {
    FIELD(_Radius);
    FIELD(_Outline);
    FIELD(_OutlineColor);
    FIELD(_Hollow);
    FIELD(_Lip);
    FIELD(_Highlight);
    FIELD(_Softness);
    FIELD(_Gradient);
    FIELD(_BottomColor);
}

REFLECT(GlowImage, Image) {
    FIELD(_Falloff);
    FIELD(_Additive);
}

void Panel::PopulateMesh(UIMesh& mesh) {
    const Rect rect = FilledPart(GetRect());
    if (rect.IsEmpty()) return;

    const Color top = GetColor();
    // A gradient of 0.25 leaves three quarters of the top colour's brightness; the alpha is kept.
    const Color bottom = _BottomColor.value_or((top * (1 - _Gradient)).WithAlpha(top.a));
    const Vector2 half = rect.Size() / 2.0f;
    // A 200 by 100 rectangle with a softness of 8 reaches 105 by 55 from its centre.
    const Vector2 reach = half + (_Softness / 2 + 1);  // With room for the smoothed edge.
    const UIVertex pattern{{},
                           top,
                           {},
                           {half, _Radius, _Outline},
                           {_Lip, _Highlight, _Softness, _Hollow ? 1 : 0},
                           {_OutlineColor.r, _OutlineColor.g, _OutlineColor.b, _OutlineColor.a}};
    mesh.Use(UIShading::Panel);
    mesh.AddQuad(Rect::FromMinMax(rect.Center() - reach, rect.Center() + reach), Rect::FromMinMax(-reach, reach),
                 pattern);
    // Uv is the distance from the centre, so a negative y means a bottom corner.
    for (UIVertex& vertex : mesh.Vertices) {
        if (vertex.Uv.y < 0) vertex.Tint = bottom;
    }
    if (FillsRadially()) CutToFill(mesh, rect);
}

void GlowImage::PopulateMesh(UIMesh& mesh) {
    UIVertex pattern;
    pattern.Tint = GetColor();
    pattern.Channel1 = {_Falloff, _Additive, 0, 0};
    mesh.Use(UIShading::Glow);
    mesh.AddQuad(GetRect(), {-1, -1, 2, 2}, pattern);
    CutToFill(mesh, GetRect());
}

}  // namespace Engine
