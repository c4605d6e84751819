#pragma once

#include "Engine/Math/Math.h"

inline int Rows(float height) {
    return Engine::Math::CeilToInt(height / 3);
}
