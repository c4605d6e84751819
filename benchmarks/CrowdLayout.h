#pragma once

#include <cmath>

#include "Engine/Math/Math.h"
#include "Engine/Math/Vector.h"

/// The crowd that both benchmarks move. Each enemy walks down a lane of its own, so the density does not change with
/// their number, and is shot at four times a second by shots that take a second to arrive.
namespace CrowdLayout {

inline constexpr float FRAME = 1.0f / 60;
inline constexpr int WARM_UP_FRAMES = 120;
inline constexpr int MEASURED_FRAMES = 600;
inline constexpr int FRAMES_BETWEEN_SHOTS = 15;

inline constexpr float LANE_WIDTH = 2;
inline constexpr float LANE_LENGTH = 9;
inline constexpr float WALKING_SPEED = 1.6f;
inline constexpr float SHOT_SPEED = 4.6f;
inline constexpr float HIT_DISTANCE = 0.8f;
/// From an enemy to where the shots at it start.
inline const Engine::Vector3 SHOT_OFFSET{0, 0.6f, -(SHOT_SPEED + WALKING_SPEED + HIT_DISTANCE)};

inline int Columns(int count) {
    return Engine::Math::CeilToInt(std::sqrt(count * LANE_LENGTH / LANE_WIDTH));
}

/// Far enough back that nobody reaches the arena's bounds while the benchmark lasts.
inline Engine::Vector3 Start(int index, int count) {
    const int columns = Columns(count);
    return {LANE_WIDTH * (index % columns), 0, 80 + LANE_LENGTH * (index / columns)};
}

}  // namespace CrowdLayout
