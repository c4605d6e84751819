#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Reflection/Reflected.h"

namespace Engine {

/// Drawing's section of the settings.
class GraphicsSettings final : public Object {
    REFLECTED(GraphicsSettings);

public:
    int Samples = 4;                               ///< Of multisampling; 0 turns it off.
    Color Backdrop = Color::FromBytes(9, 10, 22);  ///< Where no camera draws, and beside the column of a wide window.
};

}  // namespace Engine
