#pragma once

#include <algorithm>
#include <cmath>

/// How something that is dragged past its end gives: less and less, and never by more than `reach`.
namespace Engine::RubberBand {

inline constexpr float GIVE = 0.55f;

inline float Stretch(float pull, float reach) {
    return pull == 0 ? 0 : pull * GIVE * reach / (reach + std::abs(pull) * GIVE);
}

/// The pull that causes that stretch, for a finger that catches the content on its way back.
inline float Pull(float stretch, float reach) {
    return stretch == 0 ? 0 : stretch * reach / (GIVE * std::max(reach - std::abs(stretch), 0.01f));
}

}  // namespace Engine::RubberBand
