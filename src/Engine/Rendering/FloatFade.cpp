#include "Engine/Rendering/FloatFade.h"

namespace Engine {

float FloatFade::At(float elapsed) const {
    if (elapsed >= Duration) return To;
    return From + (To - From) * EvaluateEase(Curve, elapsed / Duration);
}

}  // namespace Engine
