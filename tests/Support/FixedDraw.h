#pragma once

#include "Korrin/Utils/Random/IRandom.h"

namespace Korrin {

/// A random source that always gives the same draw, and the lowest whole number of any range.
class FixedDraw final : public IRandom {
public:
    explicit FixedDraw(float draw) : _draw(draw) {}
    int NextInt(int min, int) override { return min; }
    float NextFloat() override { return _draw; }

private:
    float _draw;
};

}  // namespace Korrin
