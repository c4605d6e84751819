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
    Operation _Operation = Operation::And;
    std::vector<Ref<IRewardFilter>> _Filters;
};

/// A filter as an asset. Any field that takes a filter can name one by its key.
class RewardFilterDefinition : public Asset, public IRewardFilter {
    REFLECTED(RewardFilterDefinition);

public:
    bool Evaluate(const IRewardInstance& reward) const override {
        return _Filter ? _Filter->Evaluate(reward) : _DefaultValue;
    }

private:
    Ref<IRewardFilter> _Filter;
    bool _DefaultValue = false;
};

/// Passes what a filter asset passes, where a field holds a filter in place rather than naming an asset.
class RewardFilterDefinitionHolder final : public IRewardFilter {
    REFLECTED(RewardFilterDefinitionHolder);

public:
    bool Evaluate(const IRewardInstance& reward) const override { return _Definition->Evaluate(reward); }

private:
    Ref<RewardFilterDefinition> _Definition;
};

enum class ListFilterType { Blacklist, Whitelist };

/// Passes currency rewards by their currency, and no other rewards.
class CurrencyRewardFilter final : public IRewardFilter {
    REFLECTED(CurrencyRewardFilter);

public:
    bool Evaluate(const IRewardInstance& reward) const override;

private:
    ListFilterType _FilterType = ListFilterType::Blacklist;
    std::vector<Ref<ABaseCurrencyDefinition>> _CurrencyDefinitions;
};

}  // namespace Korrin
