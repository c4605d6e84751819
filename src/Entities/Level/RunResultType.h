#pragma once

namespace Entities {

/// How a run ended.
enum class RunResultType { Loss, Win, Surrender };

/// How a wave ended.
enum class WaveResultType { Undefined, AllUnitsSpawned, Finished, Failure, Surrender };

/// The encounters that a run's result texts name.
enum class ContentType { Boss, MagicButton, Drone };

}  // namespace Entities
