#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"

namespace Entities {

/// The damage of each kind of tower, summed.
class IRedadDamageAggregator : public virtual Object {
public:
    struct Share {
        Ref<ARedadDefinition<>> Redad;
        float Damage = 0;
    };

    /// In the order in which they first dealt damage.
    virtual const std::vector<Share>& DamageDealtPerRedad() const = 0;
    virtual float TotalDamageDealt() const = 0;
    virtual void AddRedadDamageDealt(ARedadDefinition<>& redad, float damage) = 0;
    /// 0 for a kind that dealt none.
    virtual float GetRedadDamageDealt(const ARedadDefinition<>& redad) const = 0;
};

/// Keeps the sums in a list, so that kinds of equal damage keep the order in which they first dealt it.
class ARedadDamageAggregator : public IRedadDamageAggregator {
public:
    const std::vector<Share>& DamageDealtPerRedad() const override { return _shares; }
    float TotalDamageDealt() const override;
    void AddRedadDamageDealt(ARedadDefinition<>& redad, float damage) override;
    float GetRedadDamageDealt(const ARedadDefinition<>& redad) const override;

private:
    std::vector<Share> _shares;
};

/// A tower, and the number of skills that have upgraded it.
struct RedadEntry {
    Ref<ARedadDefinition<>> Redad;
    int Level = 0;
};

/// What happened in one wave.
class WaveAgregativeStats final : public ARedadDamageAggregator {
public:
    void IncrementRerollCount() { ++RerollCount; }
    void AddMergedRedad(Ref<ARedadDefinition<>> redad, int level) { MergedTowers.push_back({std::move(redad), level}); }

    int RerollCount = 0;
    std::vector<RedadEntry> EquippedTowers;  ///< Those on the wall when it was completed.
    std::vector<RedadEntry> MergedTowers;
};

/// What happened in a run. Its damage is its own sum, which includes the wave that is under way.
class LevelAggregativeStats final : public ARedadDamageAggregator {
public:
    void AddWaveStats(Ref<WaveAgregativeStats> stats) { _waves.push_back(std::move(stats)); }
    /// Null before the first wave has been completed.
    Ref<WaveAgregativeStats> LastWaveStats() const { return _waves.empty() ? nullptr : _waves.back(); }
    int GetMergeCount() const;
    int GetRerollCount() const;

private:
    std::vector<Ref<WaveAgregativeStats>> _waves;
};

}  // namespace Entities
