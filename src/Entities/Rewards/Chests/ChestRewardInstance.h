/*
 * Holds a chest definition and a count as one reward, without opening anything; opening is left to
 * the claimer.
 */
#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Entities {

class ChestDefinition;

/// Some unopened chests of one kind.
class ChestRewardInstance final : public ARewardInstance, public IHasAmount {
    REFLECTED(ChestRewardInstance);

public:
    // Stores the amount as given: 0 stays 0 in the field, and Amount() reports it as 1. SetAmount,
    // by contrast, stores 1.
    explicit ChestRewardInstance(Ref<ChestDefinition> chest = nullptr, int amount = 1)
        : _ChestDefinition(std::move(chest)), _Amount(amount) {}

    const Ref<ChestDefinition>& GetChestDefinition() const { return _ChestDefinition; }
    /// At least 1.
    int Amount() const override { return std::max(_Amount, 1); }
    void SetAmount(int amount) { _Amount = std::max(amount, 1); }

    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    Ref<ChestDefinition> _ChestDefinition;
    int _Amount;
};

}  // namespace Entities
