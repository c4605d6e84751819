#pragma once

#include <limits>

#include "Korrin/Prelude.h"

namespace Korrin::inline Utils::inline Helpers::inline Random {

/// A source of random numbers. Int ranges exclude `max`; whether float ranges include it depends on the source.
class IRandom : public virtual Object {
public:
    /// From 0 to 1.
    virtual float Next() { return NextFloat(); }
    virtual bool NextBool() { return NextInt(0, 2) == 1; }
    virtual int NextInt() { return NextInt(0, std::numeric_limits<int>::max()); }
    virtual int NextInt(int max) { return NextInt(0, max); }
    virtual int NextInt(int min, int max) = 0;
    virtual float NextFloat() = 0;
    virtual float NextFloat(float max) { return NextFloat(0, max); }
    virtual float NextFloat(float min, float max) { return (max - min) * NextFloat() + min; }
};

}  // namespace Korrin::inline Utils::inline Helpers::inline Random
