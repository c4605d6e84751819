/*
 * Keeps the last acceleration that was fed in; until the first feed it holds nothing, and reads
 * give the zero vector.
 */
#include "Engine/Device/Accelerometer.h"

#include <optional>

#include "Engine/Core/EngineLocal.h"

namespace Engine {

namespace {
EngineLocal<std::optional<Vector3>> reading;
}

bool Accelerometer::IsPresent() {
    return reading->has_value();
}

Vector3 Accelerometer::Acceleration() {
    return reading->value_or(Vectors::ZERO);
}

void Accelerometer::Feed(Vector3 acceleration) {
    *reading = acceleration;
}

}  // namespace Engine
