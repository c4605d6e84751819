#pragma once

#include "Entities/Level/Units/Brains/BrainController.h"
#include "Entities/Prelude.h"

namespace Entities {

class ASpawnPointController;
class ColliderEventPropagator;
class EnemyDefinition;

/// Sidesteps projectiles, and never off the screen.
class DodgeBrainModule final : public AExecutableBrainModule {
    REFLECTED(DodgeBrainModule);

public:
    static constexpr const char* DODGE_LEFT_ANIMATION = "Dodge_L";
    static constexpr const char* DODGE_RIGHT_ANIMATION = "Dodge_R";
    static constexpr float DISTANCE_THRESHOLD = 0.1f;
    static constexpr float VIEWPORT_DODGE_THRESHOLD = 0.3f;

    bool CanDodge() const { return true; }
    Task<> Execute(CancellationToken token) override;

private:
    bool IsAboutToBeHit() const;
    bool ChoosesLeft() const;
    Task<> Dodge(CancellationToken token);

    float _DodgeCooldown = 0;
    float _DodgeSpeed = 0;
    float _DodgeDistance = 0;
    Weak<ColliderEventPropagator> _Detector;

    double _lastDodgeTime = -1000;
    bool _isDodging = false;
};

/// A group of enemies that a brain brings. The delays are in seconds.
struct SpawnPreset {
    REFLECTED_STRUCT(SpawnPreset);

    Ref<EnemyDefinition> _Definition;
    int _Count = 0;
    float _PresetDelay = 0;
    float _DelayBetweenSpawns = 0;
};

/// Brings each of its groups once, when its time has come.
class SpawnerBrainModule final : public AExecutableBrainModule {
    REFLECTED(SpawnerBrainModule);

    void OnModuleEnabled() override;
    Task<> Execute(CancellationToken token) override;
    Task<> Spawn(SpawnPreset preset, CancellationToken token);

    std::vector<SpawnPreset> _SpawnPresets;
    Weak<ASpawnPointController> _LocalSpawnPointController;

    double _elapsed = 0;  ///< Seconds since it was enabled; a float sum of frames falls short of a whole second.
    size_t _currentPresetIndex = 0;
};

/// Brings a group where its enemy died.
class DeathSplitBrainModule final : public ABrainModule {
    REFLECTED(DeathSplitBrainModule);

    void OnModuleEnabled() override;
    void OnDied() { Split(); }
    Task<> Split();

    SpawnPreset _SpawnPreset;
    float _SpawnRadius = 0;
};

}  // namespace Entities
