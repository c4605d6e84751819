#pragma once

#include "Engine/UI/Image.h"

namespace Engine {

/// An image that the shader draws, sharp at any size: a rounded rectangle for windows, buttons, bars and discs.
/// A straight fill shortens it, so that a bar keeps its round ends.
class Panel : public Image {
    REFLECTED(Panel);

public:
    void SetRadius(float radius) { Change(_Radius, radius); }
    void SetOutline(float width) { Change(_Outline, width); }
    Color OutlineColor() const { return _OutlineColor; }
    void SetOutlineColor(Color color) { Change(_OutlineColor, color); }

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    float _Radius = 16;  ///< Anything from half the shorter side up makes a pill or a disc.
    float _Outline = 0;  ///< Inside the rectangle.
    Color _OutlineColor = Color::BLACK;
    bool _Hollow = false;               ///< Only the outline is drawn.
    float _Lip = 0;                     ///< The height of the darker edge under the face.
    float _Highlight = 0;               ///< 0..1: the strength of the gloss on the upper part.
    float _Softness = 0;                ///< Blurs the edge over this distance, for shadows and halos.
    float _Gradient = 0;                ///< 0..1: how much darker the bottom is than the top.
    std::optional<Color> _BottomColor;  ///< In place of the gradient.
};

/// A soft ellipse of light.
class GlowImage : public Image {
    REFLECTED(GlowImage);

public:
    GlowImage() { _RaycastTarget = false; }

protected:
    void PopulateMesh(UIMesh& mesh) override;

private:
    float _Falloff = 2;     ///< Higher keeps the light nearer the middle.
    float _Additive = 0.5;  ///< 0 covers what is behind, 1 only brightens it.
};

}  // namespace Engine
