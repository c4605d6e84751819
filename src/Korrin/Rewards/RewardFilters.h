#pragma once

#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

class ABaseCurrencyDefinition;

class IRewardFilter : public virtual Object {
public:
    virtual bool Evaluate(const IRewardInstance& reward) const = 0;
};

/// A source of rewards that leaves out what a filter refuses.
class IFilteredRewardGenerator : public virtual Object {
public:
    virtual Ref<IRewardInstance> TryCreateRewardWithException(const IRewardFilter& filter) = 0;
};

/// Passes what all, or any, of its filters pass.
class MultiRewardFilter final : public IRewardFilter {
    REFLECTED(MultiRewardFilter);

public:
    enum class Operation { And, Or };

    bool Evaluate(const IRewardInstance& reward) const override;

private:
    Operation operation = Operation::And;
    std::vector<Ref<IRewardFilter>> filters;
};

/// A filter as an asset. Any field that takes a filter can name one by its key.
class RewardFilterDefinition : public Asset, public IRewardFilter {
    REFLECTED(RewardFilterDefinition);

public:
    bool Evaluate(const IRewardInstance& reward) const override {
        return filter ? filter->Evaluate(reward) : defaultValue;
    }

private:
    Ref<IRewardFilter> filter;
    bool defaultValue = false;
};

/// Passes what a filter asset passes, where a field holds a filter in place rather than naming an asset.
class RewardFilterDefinitionHolder final : public IRewardFilter {
    REFLECTED(RewardFilterDefinitionHolder);

public:
    bool Evaluate(const IRewardInstance& reward) const override { return definition->Evaluate(reward); }

private:
    Ref<RewardFilterDefinition> definition;
};

enum class ListFilterType { Blacklist, Whitelist };

/// Passes currency rewards by their currency, and no other rewards.
class CurrencyRewardFilter final : public IRewardFilter {
    REFLECTED(CurrencyRewardFilter);

public:
    bool Evaluate(const IRewardInstance& reward) const override;

private:
    ListFilterType filterType = ListFilterType::Blacklist;
    std::vector<Ref<ABaseCurrencyDefinition>> currencyDefinitions;
};

}  // namespace Korrin
