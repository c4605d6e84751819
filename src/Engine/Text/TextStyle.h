#pragma once

#include "Engine/Assets/Asset.h"
#include "Engine/Math/Color.h"
#include "Engine/Text/Font.h"

namespace Engine {

/// How a kind of text looks. Lengths other than the size are fractions of the size.
class TextStyle final : public Asset {
    REFLECTED(TextStyle);

public:
    /// What a text without a style uses: the content's TextStyles/Default if there is one.
    static TextStyle& Default();

    Ref<Font> Face;      ///< Null: the default font.
    Ref<Font> BoldFace;  ///< Null: bold is the face, thickened.
    float Size = 24;
    Color FaceColor = Color::WHITE;
    float Outline = 0;  ///< Up to 0.18.
    Color OutlineColor = Color::BLACK;
    float Shadow = 0;  ///< How far the outline reaches further down.
    float LineHeight = 1.2f;
    float LetterSpacing = 0;
};

}  // namespace Engine
