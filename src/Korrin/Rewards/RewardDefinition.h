#pragma once

#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

enum class RandomMode {
    WithoutRandom,
    PercentChance,
    ZeroToOneChance,
    WeightedChance,  ///< Never passes alone: its probability is a weight in a multi definition's pick.
};

/// How an amount between Min and Max is drawn. The numbers say how much of the bell lies inside the range.
enum class RandomAmountMode {
    One,
    Linear,
    Normal_60,
    Normal_80,
    Normal_90,
    Normal_95,
    Normal_98,
    Normal_99,
    Normal_998,
    Normal_999
};

/// Authored data that can create a reward, perhaps by chance.
class IRewardDefinition : public virtual Object {
public:
    /// Never null: nothing is an empty reward.
    virtual Ref<IRewardInstance> CreateReward(bool noConditionalCheck = false) = 0;
    /// Null when the roll fails or there is nothing to create.
    virtual Ref<IRewardInstance> TryCreateReward() = 0;
};

using RewardDefinitionList = std::vector<Ref<IRewardDefinition>>;

class ARewardDefinition : public virtual IRewardDefinition {
public:
    Ref<IRewardInstance> CreateReward(bool noConditionalCheck = false) override;
    Ref<IRewardInstance> TryCreateReward() override { return ShouldPass() ? GetRewardInstance() : nullptr; }
    /// The chance roll.
    virtual bool ShouldPass() const { return true; }
    /// The reward of one creation, without the chance roll. May be null.
    virtual Ref<IRewardInstance> GetRewardInstance() = 0;
};

/// A definition that may pass or fail a roll of chance; a weighted one waits for a multi definition's pick.
class IRandomRewardDefinition : public virtual IRewardDefinition {
public:
    virtual Korrin::RandomMode RandomMode() const = 0;
    virtual void SetRandomMode(Korrin::RandomMode mode) = 0;
    /// Out of 100, out of 1, or a weight, as the mode says.
    virtual float Probability() const = 0;
    virtual void SetProbability(float probability) = 0;
};

/// A definition with a chance roll.
class ARandomRewardDefinition : public ARewardDefinition, public virtual IRandomRewardDefinition {
    REFLECTED(ARandomRewardDefinition);

public:
    Korrin::RandomMode RandomMode() const override { return _randomMode; }
    void SetRandomMode(Korrin::RandomMode mode) override { _randomMode = mode; }
    float Probability() const override { return _probability; }
    void SetProbability(float probability) override { _probability = probability; }
    bool ShouldPass() const override;

private:
    Korrin::RandomMode _randomMode = Korrin::RandomMode::WithoutRandom;
    float _probability = 1;
};

/// A definition that draws an amount.
class ABaseRandomAmountRewardDefinition : public ARandomRewardDefinition {
    REFLECTED(ABaseRandomAmountRewardDefinition);

public:
    ABaseRandomAmountRewardDefinition() = default;
    ABaseRandomAmountRewardDefinition(int min, int max) : Min(min), Max(max) {}
    ABaseRandomAmountRewardDefinition(int min, int max, Korrin::RandomMode randomMode, float probability);

    virtual int GetAmount() const;

    Korrin::RandomAmountMode RandomAmountMode = Korrin::RandomAmountMode::One;
    int Min = 1;
    int Max = 1;  ///< Included.
};

/// A definition that creates its reward as many times as it draws.
class ARandomAmountRewardDefinition : public ABaseRandomAmountRewardDefinition {
public:
    /// As many units as the amount draw gives: null for none, the unit itself for one.
    Ref<IRewardInstance> GetRewardInstance() override;
    /// One unit. May be null.
    virtual Ref<IRewardInstance> GetSingleRewardInstance() = 0;
};

/// Gives every entry that passes its own roll, and then one of the weighted entries.
class MultiRewardDefinition : public ARandomAmountRewardDefinition {
    REFLECTED(MultiRewardDefinition);

public:
    explicit MultiRewardDefinition(RewardDefinitionList definitions = {}) : RewardDefinitions(std::move(definitions)) {}
    /// Shares the entries of a multi definition, or holds any other as its only one; none gives no entries.
    explicit MultiRewardDefinition(const Ref<IRewardDefinition>& definition);

    /// The entries themselves are shared.
    Ref<MultiRewardDefinition> GetCopy() const;
    void CopyValuesTo(MultiRewardDefinition& target) const;

    Ref<IRewardInstance> GetSingleRewardInstance() override;
    virtual Ref<MultiRewardInstance> GetNewMultiRewardInstance() const { return New<MultiRewardInstance>(); }

    RewardDefinitionList RewardDefinitions;
};

/// The n-th unit that it creates has the n-th guarantee in place of its first reward. The count is not saved.
class MultiRewardDefinitionWithGuarantee final : public MultiRewardDefinition {
    REFLECTED(MultiRewardDefinitionWithGuarantee);

public:
    MultiRewardDefinitionWithGuarantee() = default;
    MultiRewardDefinitionWithGuarantee(const MultiRewardDefinition& base, RewardDefinitionList guarantees);

    Ref<IRewardInstance> GetSingleRewardInstance() override;

    RewardDefinitionList GuaranteedRewards;

private:
    size_t _guaranteeClaimedCounter = 0;
    size_t _currentGuaranteeIndex = 0;
};

}  // namespace Korrin
