#pragma once

#include <limits>

#include "Entities/Prelude.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"

namespace Entities {

/// A record of a tiered bundle: its index, read as Cards, is the first tier that it covers.
struct RangeIndexBundleRecord : ARangeIndexBundleRecord {
    REFLECTED_STRUCT(RangeIndexBundleRecord);

    RangeIndexBundleRecord() = default;
    explicit RangeIndexBundleRecord(Ref<ARewardPreset> preset) : ARangeIndexBundleRecord(std::move(preset)) {}
    RangeIndexBundleRecord(int index, Ref<ARewardPreset> preset) : ARangeIndexBundleRecord(index, std::move(preset)) {}

    int Cards() const { return Index(); }
    void SetCards(int cards) { SetIndex(cards); }
};

/// Pays the record that covers the context's tier.
class TieredBundleDefinition : public ARangeIndexBundleDefinition<RangeIndexBundleRecord> {
    REFLECTED(TieredBundleDefinition);

public:
    // The range that it is meant for; tiers outside it are served all the same.
    int MinIndex() const override { return _MinIndex; }
    int MaxIndex() const override { return _MaxIndex; }

    using ARangeIndexBundleDefinition::TryGenerateReward;
    /// Always simplified. The record is given no context.
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;
    bool IsContextUsable(const GeneratorContext& context, std::string& targetContextName) const override;
    using ARewardGenerator::IsContextUsable;

private:
    int _MinIndex = 0;
    int _MaxIndex = std::numeric_limits<int>::max();
};

/// The same with a variable for the tier, and so without a context.
class TieredBundleDefinitionWithVariable final : public TieredBundleDefinition {
    REFLECTED(TieredBundleDefinitionWithVariable);

public:
    const RangeIndexBundleRecord* TryGetCurrentRecord() const { return TryGetRecord(Tier()); }
    std::optional<int> TryGetCurrentRecordIndex() const { return TryGetRecordIndex(Tier()); }

    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    int Tier() const { return _TierControlVariable->GetValue(); }

    Ref<AVariable<int>> _TierControlVariable;
};

/// An older kind of tiered bundle that kept its range in its own fields. It is only read: it cannot generate.
class TieredBundle final : public ARangeIndexBundleDefinition<RangeIndexBundleRecord> {
    REFLECTED(TieredBundle);

public:
    int MinIndex() const override { return _minIndex; }
    int MaxIndex() const override { return _maxIndex; }

    /// Throws: nothing may generate from it.
    Ref<IRewardInstance> TryGenerateReward(bool simplify, const GeneratorContext& context) override;

private:
    int _minIndex = 0;
    int _maxIndex = 0;
};

/// The common base that tiered bundle generators once shared. It has nothing of its own.
class ATieredBundleGenerator {};

}  // namespace Entities
