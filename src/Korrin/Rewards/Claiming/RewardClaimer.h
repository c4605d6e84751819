#pragma once

#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/Rewards/RewardInstance.h"

namespace Korrin {

/// Turns rewards of some kind into their effect.
class IRewardClaimer : public virtual Object {
public:
    virtual bool IsFullyClaimable(IRewardInstance& reward) const = 0;
    /// On success it marks the reward claimed, and adds to `context` whatever is left to be shown.
    virtual bool TryClaim(IRewardInstance& reward, ClaimResultContext& context) = 0;
    /// Its owner calls this once, before any claim.
    virtual void Initialize() {}
};

/// A claimer of one class of reward (ARewardClaimer<TRewardInstance>; ARewardClaimer<> is any claimer that its owner
/// also disposes of).
template <class TRewardInstance = void>
class ARewardClaimer;

template <>
class ARewardClaimer<void> : public virtual IRewardClaimer {
public:
    using IRewardClaimer::TryClaim;

    /// Its owner calls this when it goes; the claimer lets go of what it holds.
    virtual void Dispose() = 0;

    /// A claim whose result nobody plays.
    bool TryClaim(IRewardInstance& reward) { return TryClaim(reward, *New<ClaimResultContext>()); }
};

/// It refuses other rewards and claimed ones, and marks what Claim accepts.
template <class TRewardInstance>
class ARewardClaimer : public ARewardClaimer<> {
public:
    using ARewardClaimer<>::TryClaim;

    bool IsFullyClaimable(IRewardInstance& reward) const final {
        TRewardInstance* typed = nullptr;
        return TryCastToTargetInstance(reward, typed) && CanClaim(*typed);
    }
    bool TryClaim(IRewardInstance& reward, ClaimResultContext& context) final {
        TRewardInstance* typed = nullptr;
        if (!TryCastToTargetInstance(reward, typed) || reward.IsClaimed() || !Claim(*typed, context)) return false;
        reward.SetClaimed(true);
        return true;
    }

    /// The reward as this claimer's kind; false, with `typed` null, for any other.
    static bool TryCastToTargetInstance(IRewardInstance& reward, TRewardInstance*& typed) {
        typed = Cast<TRewardInstance>(&reward);
        return typed != nullptr;
    }

protected:
    virtual bool CanClaim(const TRewardInstance& reward) const { return true; }
    virtual bool Claim(TRewardInstance& reward, ClaimResultContext& context) = 0;
};

/// Claims a reward of any shape: it asks its claimers in order, and opens a multi reward or holder that none takes
/// whole. What has been claimed is passed over, so a partly claimed reward can be claimed again.
class MultiRewardClaimer final : public ARewardClaimer<> {
public:
    using ARewardClaimer<>::TryClaim;

    explicit MultiRewardClaimer(std::vector<Ref<IRewardClaimer>> claimers = {}) : RewardClaimers(std::move(claimers)) {}
    explicit MultiRewardClaimer(Ref<IRewardClaimer> claimer) : RewardClaimers{std::move(claimer)} {}

    bool IsFullyClaimable(IRewardInstance& reward) const override;
    bool TryClaim(IRewardInstance& reward, ClaimResultContext& context) override;
    /// Lets go of the list; the claimers in it belong to whoever filled it.
    void Dispose() override { RewardClaimers.clear(); }

    std::vector<Ref<IRewardClaimer>> RewardClaimers;  ///< Whoever fills it initialises them.
};

}  // namespace Korrin
