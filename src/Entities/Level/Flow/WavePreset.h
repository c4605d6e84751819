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

    EnemyDispersion() = default;
    EnemyDispersion(Ref<EnemyID> enemyType, int count, Vector2 range, bool spawnInLine, bool limitMaxSizeOfWave,
                    float preferableMaxSize)
        : _EnemyType(std::move(enemyType)),
          _Count(count),
          _Range(range),
          _SpawnInLine(spawnInLine),
          _LimitMaxSizeOfWave(limitMaxSizeOfWave),
          _PreferableMaxSize(preferableMaxSize) {}

    const Ref<EnemyID>& EnemyType() const { return _EnemyType; }
    int Count() const { return _Count; }
    /// The seconds into the wave of its first and its last release.
    Vector2 Range() const { return _Range; }
    /// Those released together stand side by side.
    bool SpawnInLine() const { return _SpawnInLine; }
    bool LimitMaxSizeOfWave() const { return _LimitMaxSizeOfWave; }
    /// With the limit, the share of the group that one release may hold.
    float PreferableMaxSize() const { return _PreferableMaxSize; }

private:
    Ref<EnemyID> _EnemyType;
    int _Count = 0;
    Vector2 _Range;
    bool _SpawnInLine = false;
    bool _LimitMaxSizeOfWave = false;
    float _PreferableMaxSize = 0;
};

/// One wave of a level.
class WavePreset final : public Object {
    REFLECTED(WavePreset);

public:
    /// The template of the warning that announces it, or null.
    Ref<EnemyWarningUIController> EnemyClassWarningController() const { return _ShowEnemyClassWarning.EvaluateField(); }
    /// Switched on, with a template.
    bool ShowEnemyClassWarning() const { return EnemyClassWarningController() != nullptr; }
    /// The least number of seconds until the next wave.
    float Duration() const { return _Duration; }
    const std::vector<EnemyDispersion>& Enemies() const { return _Enemies; }

private:
    float _Duration = 1;
    std::vector<EnemyDispersion> _Enemies;
    ToggleableReference<EnemyWarningUIController> _ShowEnemyClassWarning;
};

}  // namespace Entities
