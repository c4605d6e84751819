/*
 * Describes the style's fields to reflection and settles the default style on first use: a loaded
 * asset, or failing that a new style with the header's initial values, is kept in defaultStyle and
 * handed out from then on.
 */
#include "Engine/Text/TextStyle.h"

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Reflection/Reflect.h"

namespace Engine {

REFLECT(TextStyle, Asset) {
    FIELD(Face);
    FIELD(BoldFace);
    FIELD(Size);
    FIELD(FaceColor);
    FIELD(Outline);
    FIELD(OutlineColor);
    FIELD(Shadow);
    FIELD(LineHeight);
    FIELD(LetterSpacing);
}

namespace {
EngineLocal<Ref<TextStyle>> defaultStyle;
}

TextStyle& TextStyle::Default() {
    Ref<TextStyle>& style = *defaultStyle;
    if (!style) style = Assets::TryLoad<TextStyle>("TextStyles/Default");
    if (!style) style = New<TextStyle>();
    return *style;
}

}  // namespace Engine
