#pragma once

namespace Entities {

/// How hard a stage is played.
enum class StageDiffMode { Normal, Hard };

}  // namespace Entities
