#pragma once

#include <array>

#include "Engine/Math/Color.h"

namespace Engine {

class TextLayout;
class TextStyle;
class UIMesh;

/// The colours of a text, and how much of it is shown.
struct TextPaint {
    Color Face;
    Color Outline;
    int GlyphCount = -1;                                                                   ///< Negative: all.
    std::array<Color, 4> Corners{Color::WHITE, Color::WHITE, Color::WHITE, Color::WHITE};  ///< As Text::CornerColors.
};

/// Only while drawing.
void BuildTextMesh(UIMesh& mesh, const TextLayout& layout, const TextStyle& style, const TextPaint& paint);

}  // namespace Engine
