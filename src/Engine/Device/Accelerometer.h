#pragma once

#include "Engine/Math/Vector.h"

namespace Engine {

/// The device's sense of motion. A desktop has none, so whoever drives the application feeds it.
namespace Accelerometer {

/// Whether it has ever been fed.
bool IsPresent();
/// In g, gravity included.
Vector3 Acceleration();
void Feed(Vector3 acceleration);

}  // namespace Accelerometer

}  // namespace Engine
