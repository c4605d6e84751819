#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Utils/ToggleableField.h"

namespace Entities {

class EnemyID;
class EnemyWarningUIController;

/// The most enemies that one group may send. A battle is made to hold some 2,000 creatures at once.
inline constexpr int MAX_GROUP_SIZE = 2000;
/// The longest a wave, or a group's part of it, may last; a whole stage lasts three to five minutes.
inline constexpr double MAX_WAVE_SECONDS = 600;

/// A group of one kind of enemy, spread over a part of its wave.
struct EnemyDispersion {
    REFLECTED_STRUCT(EnemyDispersion);

    Ref<EnemyID> EnemyType;
    int Count = 0;
    Vector2 Range;             ///< The seconds into the wave of its first and its last release.
    bool SpawnInLine = false;  ///< Those released together stand side by side.
    bool LimitMaxSizeOfWave = false;
    float PreferableMaxSize = 0;  ///< With the limit, the share of the group that one release may hold.
};

/// One wave of a level.
class WavePreset final : public Object {
    REFLECTED(WavePreset);

public:
    /// The template of the warning that announces it, or null.
    Ref<EnemyWarningUIController> EnemyClassWarningController() const { return ShowEnemyClassWarning.EvaluateField(); }

    float Duration = 1;  ///< The least number of seconds until the next wave.
    std::vector<EnemyDispersion> Enemies;
    ToggleableReference<EnemyWarningUIController> ShowEnemyClassWarning;
};

}  // namespace Entities
