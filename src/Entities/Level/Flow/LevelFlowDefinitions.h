#pragma once

#include "Entities/Level/Flow/WavePreset.h"

namespace Entities {

class EnemyDefinition;
class WorldUnitRecord;

using UnitRecords = std::vector<Ref<WorldUnitRecord>>;

/// What a level sends at the player, wave by wave.
class ALevelFlowDefinition : public virtual Object {
    REFLECTED(ALevelFlowDefinition);

public:
    /// The unit that a stage's records give for a kind of enemy; null when they do not name that kind.
    static Ref<EnemyDefinition> FindUnit(const UnitRecords& unitRecords, const Ref<EnemyID>& enemyType);

    /// Logs, and gives null, for an index that has no wave.
    virtual Ref<WavePreset> GetWavePreset(int waveIndex) const = 0;
    /// Each once, in the order of first appearance.
    virtual std::vector<Ref<EnemyID>> GetContainingEnemyTypes() const = 0;
    virtual int GetTotalXp(const UnitRecords& unitRecords) const = 0;
    /// Every wave that it may send, each once.
    virtual std::vector<Ref<WavePreset>> Waves() const = 0;
    /// False for a flow that would end before it began, which the content checker reports.
    virtual bool HasWaves() const = 0;

    /// Seconds between two releases of a group.
    float DefaultSpawnTick() const { return _DefaultSpawnTick; }
    /// Each group's tick differs by up to this much.
    float RandomTickDeviation() const { return _RandomTickDeviation; }

private:
    float _DefaultSpawnTick = 2;
    float _RandomTickDeviation = 0;
};

/// A flow that ends.
class ClassicLevelFlowDefinition final : public ALevelFlowDefinition {
    REFLECTED(ClassicLevelFlowDefinition);

public:
    int WaveCount() const { return static_cast<int>(_WavePresets.size()); }
    Ref<WavePreset> GetWavePreset(int waveIndex) const override;
    std::vector<Ref<EnemyID>> GetContainingEnemyTypes() const override;
    int GetTotalXp(const UnitRecords& unitRecords) const override;
    std::vector<Ref<WavePreset>> Waves() const override { return _WavePresets; }
    bool HasWaves() const override { return WaveCount() > 0; }

private:
    std::vector<Ref<WavePreset>> _WavePresets;
};

/// A flow whose last waves repeat for as long as the base stands.
class EndlessLevelFlowDefinition final : public ALevelFlowDefinition {
    REFLECTED(EndlessLevelFlowDefinition);

public:
    Ref<WavePreset> GetWavePreset(int waveIndex) const override;
    std::vector<Ref<EnemyID>> GetContainingEnemyTypes() const override;
    int GetTotalXp(const UnitRecords&) const override { return std::numeric_limits<int>::max(); }
    std::vector<Ref<WavePreset>> Waves() const override;
    bool HasWaves() const override { return !_PredefinedWavePresets.empty() || !_RepeatingWavePresets.empty(); }

private:
    std::vector<Ref<WavePreset>> _PredefinedWavePresets;
    std::vector<Ref<WavePreset>> _RepeatingWavePresets;
};

}  // namespace Entities
