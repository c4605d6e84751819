#pragma once

#include "Engine/UI/Graphic.h"
#include "Korrin/Prelude.h"

namespace Korrin::inline Render::inline UI::inline ColorizeShader {

/// How a colorized picture is shaded. The numbers run from 0 to 1.
struct UnitMaterial {
    REFLECTED_STRUCT(UnitMaterial);

    UnitMaterial() = default;
    UnitMaterial(Engine::Color color, float shininess, float glossiness, float midtoneBoost)
        : Color(color), Shininess(shininess), Glossiness(glossiness), MidtoneBoost(midtoneBoost) {}

    Engine::Color Color = Engine::Color::WHITE;
    float Shininess = 0;
    float Glossiness = 0;
    float MidtoneBoost = 0;
};

/// Hands its values to the colorized shader through an image's vertices, so that all such images share one material.
class UIColorizedEffect final : public MeshEffect {
    REFLECTED(UIColorizedEffect);

public:
    /// Shows when the graphic is next rebuilt.
    void ApplyMaterial(const UnitMaterial& material);
    void ModifyMesh(UIMesh& mesh) override;

    float Shininess = 0;
    float Glossiness = 0;
    float Divide = 1;
};

}  // namespace Korrin::inline Render::inline UI::inline ColorizeShader
