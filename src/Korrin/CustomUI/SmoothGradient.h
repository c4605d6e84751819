#pragma once

#include "Engine/UI/Image.h"
#include "Korrin/Prelude.h"

namespace Korrin {
inline namespace CustomUI {
inline namespace Gradients {

/// An image that is multiplied by a colour from each of its corners.
class SmoothGradient final : public Image {
    REFLECTED(SmoothGradient);

public:
    /// Writes the colours into a sprite that has one for each corner, and leaves any other alone.
    static void UpdateVertexSpriteColor(Sprite& sprite, Color topLeft, Color topRight, Color bottomLeft,
                                        Color bottomRight);
    void UpdateVertexSpriteColor(Sprite& sprite) const;

    Color TopLeftColor = Color::CLEAR;
    Color TopRightColor = Color::CLEAR;
    Color BottomLeftColor = Color::BLACK;
    Color BottomRightColor = Color::BLACK;

private:
    void PopulateMesh(UIMesh& mesh) override;
};

}  // namespace Gradients
}  // namespace CustomUI
}  // namespace Korrin
