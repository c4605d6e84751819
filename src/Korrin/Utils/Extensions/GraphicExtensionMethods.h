#pragma once

#include "Engine/Rendering/Sprite.h"
#include "Engine/UI/Image.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// Helpers for any graphic.
inline namespace ExtensionMethods {
namespace GraphicExtensionMethods {

inline void SetAlpha(Graphic& graphic, float alpha) {
    graphic.SetAlpha(alpha);
}

}  // namespace GraphicExtensionMethods
}  // namespace ExtensionMethods

/// Helpers for images.
inline namespace ExtensionMethods {
namespace ImageExtensionMethods {

/// Without a sprite the image is switched off.
inline void SetSprite(Image& image, Ref<Sprite> sprite) {
    image.SetEnabled(static_cast<bool>(sprite));
    image.SetSprite(std::move(sprite));
}

}  // namespace ImageExtensionMethods
}  // namespace ExtensionMethods

}  // namespace Korrin
