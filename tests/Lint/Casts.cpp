// What the casts' check refuses, each such line marked, and what it lets through.
#include <cmath>
#include <cstdint>

#include "Casts.h"
#include "Engine/Math/Math.h"

namespace {

enum class Lane : uint8_t { Left, Right };

template <class Number>
int Whole(Number value) {
    return static_cast<int>(value);  // refused
}

}  // namespace

int Refused(float f, double d) {
    const int cut = static_cast<int>(f);                       // refused
    const int64_t down = static_cast<int64_t>(std::floor(d));  // refused
    const auto channel = static_cast<uint8_t>(f * 255.0f);     // refused
    const auto lane = static_cast<Lane>(f);                    // refused
    const auto ticks = static_cast<unsigned long>(d * 1000);   // refused
    const int old = (int)f;                                    // refused
    const int functional = int(d);                             // refused
    using Byte = uint8_t;
    const Byte aliased = Byte(f);  // refused
    return cut + static_cast<int>(down) + channel + static_cast<int>(lane) + static_cast<int>(ticks) + Whole(f) + old +
           functional + aliased;
}

int Accepted(float f, double d, int64_t big, Lane lane) {
    const auto widened = static_cast<double>(f) + static_cast<float>(d) + static_cast<float>(big);
    const bool any = static_cast<bool>(f) || bool(d) || (bool)f;
    const double back = double(big) + (float)d;
    const int narrowed = static_cast<int>(big) + static_cast<int>(lane) + Whole(3);
    return Engine::Math::RoundToInt(widened) + Engine::Math::FloorToInt(d) + Engine::Math::TruncateTo<uint8_t>(f) +
           Engine::Math::ConvertTo<int>(d) + narrowed + any + Engine::Math::RoundToInt(back);
}
