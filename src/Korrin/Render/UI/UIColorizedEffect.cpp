/*
 * Passes shading numbers to a shader through the vertex channels of a UI mesh: ApplyMaterial
 * stores them, and ModifyMesh writes the same values to every vertex.
 */
#include "Korrin/Render/UI/UIColorizedEffect.h"

#include "Engine/Reflection/Reflect.h"

namespace Korrin::inline Render::inline UI::inline ColorizeShader {

REFLECT_STRUCT(UnitMaterial) {
    FIELD(Color);
    FIELD(Shininess).Min(0).Max(1);
    FIELD(Glossiness).Min(0).Max(1);
    FIELD(MidtoneBoost).Min(0).Max(1);
}

REFLECT(UIColorizedEffect, MeshEffect) {
    FIELD(Shininess);
    FIELD(Glossiness);
    FIELD(Divide);
}

void UIColorizedEffect::ApplyMaterial(const UnitMaterial& material) {
    Shininess = material.Shininess;
    Glossiness = material.Glossiness;
    // Stored inverted and turned back in ModifyMesh: a boost of 0.3 is kept as 0.7 and written as
    // 0.3.
    Divide = 1 - material.MidtoneBoost;
}

void UIColorizedEffect::ModifyMesh(UIMesh& mesh) {
    for (UIVertex& vertex : mesh.Vertices) {
        vertex.Channel2 = {Shininess, 1 - Glossiness, 0, 0};
        vertex.Channel3 = {0, 1 - Divide, 0, 0};
    }
}

}  // namespace Korrin::inline Render::inline UI::inline ColorizeShader
