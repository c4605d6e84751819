/*
 * Answers which wave comes at an index, which enemy types a level holds and how much experience it
 * can pay, for flows that end and flows that repeat. Waves name only a type of enemy; the stage's
 * unit records turn that type into a unit, whose reward is then counted.
 */
#include "Entities/Level/Flow/LevelFlowDefinitions.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/WorldProgress/WorldUnitRecord.h"

namespace Entities {
namespace {
constexpr double MIN_SPAWN_TICK = 0.05;
}

REFLECT(ALevelFlowDefinition, Object) {
    // A tick shorter than a frame would only bunch its releases into one.
    FIELD(_DefaultSpawnTick).Json("SpawnTickTime").Min(MIN_SPAWN_TICK);
    FIELD(_RandomTickDeviation).Json("RandomTickDeviation").Min(0);
}

REFLECT(ClassicLevelFlowDefinition, ALevelFlowDefinition) {
    FIELD(_WavePresets).Json("WavePresets").NonEmpty();
}

REFLECT(EndlessLevelFlowDefinition, ALevelFlowDefinition) {
    FIELD(_PredefinedWavePresets).Json("predefinedWavePresets");
    FIELD(_RepeatingWavePresets).Json("repeatingWavePresets");
}

namespace {

// Shared by both flows, so that an index without a wave is logged and answered with null in a
// single return.
Ref<WavePreset> NoSuchWave(int waveIndex) {
    Log::Error("Wave index {} is out of range.", waveIndex);
    return nullptr;
}

// It appends to the caller's list and skips types already in it, so several wave lists can be
// gathered without repeats. Empty wave slots and groups without a type are passed over.
void CollectEnemyTypes(const std::vector<Ref<WavePreset>>& waves, std::vector<Ref<EnemyID>>& types) {
    for (const Ref<WavePreset>& wave : waves) {
        if (!wave) continue;
        for (const EnemyDispersion& group : wave->Enemies()) {
            if (group.EnemyType() && std::ranges::count(types, group.EnemyType()) == 0)
                types.push_back(group.EnemyType());
        }
    }
}

}  // namespace

Ref<EnemyDefinition> ALevelFlowDefinition::FindUnit(const UnitRecords& unitRecords, const Ref<EnemyID>& enemyType) {
    for (const Ref<WorldUnitRecord>& record : unitRecords) {
        // The first record that names the type wins; later ones for the same type are not looked
        // at.
        if (record && record->GetEnemyID() == enemyType) return record->GetEnemyDefinition(0);
    }
    return nullptr;
}

Ref<WavePreset> ClassicLevelFlowDefinition::GetWavePreset(int waveIndex) const {
    return waveIndex >= 0 && waveIndex < WaveCount() ? _WavePresets[waveIndex] : NoSuchWave(waveIndex);
}

std::vector<Ref<EnemyID>> ClassicLevelFlowDefinition::GetContainingEnemyTypes() const {
    std::vector<Ref<EnemyID>> types;
    CollectEnemyTypes(_WavePresets, types);
    return types;
}

int ClassicLevelFlowDefinition::GetTotalXp(const UnitRecords& unitRecords) const {
    int64_t total = 0;
    for (const Ref<WavePreset>& wave : _WavePresets) {
        if (!wave) continue;
        for (const EnemyDispersion& group : wave->Enemies()) {
            const Ref<EnemyDefinition> unit = FindUnit(unitRecords, group.EnemyType());
            // A group of 10 units worth 5 each adds 50, and a type without a record adds nothing.
            // The product is taken in 64 bits, so that large groups do not overflow before the
            // total is clamped to int.
            if (unit) total += int64_t{group.Count()} * unit->XpReward().Value();
        }
    }
    return Math::SaturateToInt(total);
}

Ref<WavePreset> EndlessLevelFlowDefinition::GetWavePreset(int waveIndex) const {
    // This has to come before the cast: as a size_t, -1 would be a huge index and would land among
    // the repeating waves.
    if (waveIndex < 0) return NoSuchWave(waveIndex);
    const auto index = static_cast<size_t>(waveIndex);
    if (index < _PredefinedWavePresets.size()) return _PredefinedWavePresets[index];
    // Without this check the remainder below would divide by zero.
    if (_RepeatingWavePresets.empty()) return NoSuchWave(waveIndex);
    // With 3 predefined and 2 repeating waves, indices 3, 4 and 5 give repeating waves 0, 1 and 0.
    return _RepeatingWavePresets[(index - _PredefinedWavePresets.size()) % _RepeatingWavePresets.size()];
}

std::vector<Ref<WavePreset>> EndlessLevelFlowDefinition::Waves() const {
    std::vector<Ref<WavePreset>> waves = _PredefinedWavePresets;
    waves.insert(waves.end(), _RepeatingWavePresets.begin(), _RepeatingWavePresets.end());
    return waves;
}

std::vector<Ref<EnemyID>> EndlessLevelFlowDefinition::GetContainingEnemyTypes() const {
    std::vector<Ref<EnemyID>> types;
    // The predefined waves go first, which keeps the types in the order in which a run meets them.
    CollectEnemyTypes(_PredefinedWavePresets, types);
    CollectEnemyTypes(_RepeatingWavePresets, types);
    return types;
}

}  // namespace Entities
