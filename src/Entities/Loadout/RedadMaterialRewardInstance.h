/*
 * Carries a number of upgrade materials for one tower as a reward that can be compared, copied and
 * reported to analytics, and declares the claimer that pays it out. Tower and number live together
 * in one RedadMaterialAmount, from which the accessors read, so Amount() and Value() cannot
 * disagree. The claimer is bound to this reward type by its template argument and receives the
 * reward by reference.
 */
#pragma once

#include "Entities/Loadout/RedadUpgradePricingDefinition.h"
#include "Entities/Prelude.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

/// Upgrade materials for one tower.
class RedadMaterialRewardInstance final : public ARewardInstance, public IRewardComparable, public IHasAmount {
    REFLECTED(RedadMaterialRewardInstance);

public:
    explicit RedadMaterialRewardInstance(RedadMaterialAmount amount = {}) : _Amount(std::move(amount)) {}
    RedadMaterialRewardInstance(Ref<ARedadDefinition<>> redad, int value) : _Amount{std::move(redad), value} {}

    /// The pair; Amount() is its number of materials.
    const RedadMaterialAmount& GetAmount() const { return _Amount; }
    const Ref<ARedadDefinition<>>& Redad() const { return _Amount.Redad(); }
    int Value() const { return _Amount.Value(); }
    // The pair has no setters, so a new one is built around the same tower and replaces the old.
    // Zero and negative values are stored as given.
    void SetValue(int value) { _Amount = RedadMaterialAmount(_Amount.Redad(), value); }

    int Amount() const override { return Value(); }
    bool RewardEquals(const IRewardComparable& other) const override;
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    RedadMaterialAmount _Amount;
};

/// Adds materials to their tower's stock.
class RedadMaterialRewardClaimer final : public ARewardClaimer<RedadMaterialRewardInstance> {
    REFLECTED(RedadMaterialRewardClaimer);

public:
    /// It holds nothing to let go of.
    void Dispose() override {}

private:
    bool Claim(RedadMaterialRewardInstance& reward, ClaimResultContext& context) override;
};

}  // namespace Entities
