#pragma once

#include "Engine/Rendering/Sprite.h"

/// Packs sprites onto shared pages as they are first drawn.
namespace Engine::SpriteAtlas {

/// A big picture gets a texture of its own.
SpriteRegion Add(const Bitmap& picture);

}  // namespace Engine::SpriteAtlas
