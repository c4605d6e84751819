#pragma once

namespace Entities {

/// How hard a stage is played.
enum class StageDiffMode { Normal, Hard };

inline constexpr StageDiffMode STAGE_DIFF_MODES[] = {StageDiffMode::Normal, StageDiffMode::Hard};

}  // namespace Entities
