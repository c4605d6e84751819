#pragma once

#include "Korrin/Prelude.h"

namespace Korrin {

/// One part of a reward, as analytics report it.
struct AnalyticsRewardData {
    std::string AnalyticsId;
    int Amount = 0;
};

/// A reward that has been created, and can be claimed once.
class IRewardInstance : public virtual Object {
public:
    virtual bool IsClaimed() const = 0;
    virtual void SetClaimed(bool claimed) = 0;
    virtual Ref<IRewardInstance> GetCopy(bool deepCopy = false) const = 0;
    /// The copy as a T; null when it is not one.
    template <class T>
    Ref<T> GetCopy(bool deepCopy = false) const {
        return Cast<T>(GetCopy(deepCopy));
    }
    virtual void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const {}
};

using RewardList = std::vector<Ref<IRewardInstance>>;

/// A reward that is made of others.
class IMultiRewardInstance : public virtual IRewardInstance {
public:
    virtual RewardList& Rewards() = 0;
};

/// A reward that wraps another.
class IRewardInstanceHolder : public virtual IRewardInstance {
public:
    virtual Ref<IRewardInstance> RewardInstance() const = 0;
};

class IHasAmount : public virtual Object {
public:
    virtual int Amount() const = 0;
};

/// A reward that compares by what it gives.
class IRewardComparable : public virtual Object {
public:
    virtual bool RewardEquals(const IRewardComparable& other) const = 0;
};

/// Gives nothing.
class IEmptyRewardInstance : public virtual IRewardInstance {};

/// Is not to be shown.
class IHiddenRewardInstance : public virtual IRewardInstance {};

class ARewardInstance : public virtual IRewardInstance {
    REFLECTED(ARewardInstance);

public:
    bool IsClaimed() const override { return _isClaimed; }
    void SetClaimed(bool claimed) override { _isClaimed = claimed; }

private:
    bool _isClaimed = false;
};

class MultiRewardInstance : public ARewardInstance, public IMultiRewardInstance {
    REFLECTED(MultiRewardInstance);

public:
    explicit MultiRewardInstance(RewardList rewards = {}) : _rewards(std::move(rewards)) {}
    /// Takes the elements of a multi reward, or holds any other reward as its only one.
    explicit MultiRewardInstance(const Ref<IRewardInstance>& reward);

    RewardList& Rewards() override { return _rewards; }
    MultiRewardInstance& AddReward(Ref<IRewardInstance> reward);
    /// Looks at the direct elements only.
    bool IsEmpty() const;

    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    /// Copies of the direct elements.
    RewardList GetFlattenCopy(bool deepCopy = false) const { return GetRewardsCopy(_rewards, deepCopy); }
    static RewardList GetRewardsCopy(const RewardList& source, bool deepCopy = false);
    /// Appends the copies to `destination` and gives it back.
    static RewardList& GetRewardsCopy(const RewardList& source, bool deepCopy, RewardList& destination);
    void PopulateAnalyticsRewardData(std::vector<AnalyticsRewardData>& data) const override;

private:
    RewardList _rewards;
};

/// What stands for "nothing": it is never shown, and every claim of it succeeds.
class EmptyRewardInstance final : public ARewardInstance,
                                  public IEmptyRewardInstance,
                                  public IHiddenRewardInstance,
                                  public IRewardComparable {
    REFLECTED(EmptyRewardInstance);

public:
    Ref<IRewardInstance> GetCopy(bool deepCopy = false) const override;
    bool RewardEquals(const IRewardComparable& other) const override {
        return Cast<EmptyRewardInstance>(&other) != nullptr;
    }
};

/// A generated reward, kept in a save.
class ClaimedRewardContainer final : public Object {
    REFLECTED(ClaimedRewardContainer);

public:
    explicit ClaimedRewardContainer(Ref<IRewardInstance> reward = nullptr) : GeneratedReward(std::move(reward)) {}

    Ref<IRewardInstance> GeneratedReward;
};

/// The reward, or an empty one in place of none.
Ref<IRewardInstance> OrEmpty(Ref<IRewardInstance> reward);

/// The only reward of the list itself; otherwise a multi reward of them all, or of none.
Ref<IRewardInstance> SingleOrMulti(RewardList rewards);

}  // namespace Korrin
