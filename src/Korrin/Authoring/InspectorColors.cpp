/*
 * Turns an index into a hue by reading one clamped wave at three phases, a third of the wheel
 * apart.
 */
#include "Korrin/Authoring/InspectorColors.h"

#include <cmath>

#include "Engine/Math/Math.h"

namespace Korrin {

Color InspectorColors::GetRainbowColor(int index, int count) {
    // Catches a count of zero too, before the division below.
    if (index < 0 || index >= count) return Red;
    constexpr float SATURATION = 0.95f;
    const float sixths = 6.0f * static_cast<float>(index) / static_cast<float>(count);
    const auto channel = [sixths](float phase) {
        const float place = std::fmod(phase + sixths, 6.0f);
        return 1 - SATURATION * Math::Clamp01(std::min(place, 4 - place));
    };
    return {channel(5), channel(3), channel(1)};
}

}  // namespace Korrin
