#pragma once

#include <string>

#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector.h"

namespace Engine {

class Sprite;

/// Values that one renderer has in place of its material's. "_Color" stands for the material's tint.
struct MaterialPropertyBlock {
    OrderedMap<std::string, float> Floats;
    OrderedMap<std::string, Vector4> Vectors;
    OrderedMap<std::string, Ref<Sprite>> Textures;
};

}  // namespace Engine
