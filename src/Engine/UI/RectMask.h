#pragma once

#include "Engine/UI/UIComponent.h"

namespace Engine {

/// Hides whatever of its descendants lies outside its rectangle, from eyes and pointers. It stays upright in its
/// canvas.
class RectMask final : public UIComponent {
    REFLECTED(RectMask);

private:
    void Describe(CanvasNode& node) override;

    Margins _Padding;
    float _Radius = 0;  ///< Of the corners.
};

}  // namespace Engine
