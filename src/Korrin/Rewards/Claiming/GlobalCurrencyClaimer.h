#pragma once

#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Rewards/Claiming/WalletRewardClaimers.h"

namespace Korrin {

/// Claims rewards that hold nothing but currency into the global wallet, with no windows and no sound.
class IGlobalCurrencyClaimer : public virtual IService {
public:
    virtual GlobalWalletRewardClaimer& GetGlobalWalletRewardClaimer() const = 0;
    virtual GlobalWalletRewardClaimer& GlobalWalletSilentRewardClaimer() const = 0;
    virtual MultiRewardClaimer& RewardClaimer() const = 0;
    virtual MultiRewardClaimer& SilentRewardClaimer() const = 0;

    virtual bool CanBeFullyClaimed(IRewardInstance& reward) const = 0;
    virtual bool TryClaim(IRewardInstance& reward) = 0;
    /// The caller plays or applies the `updates`, which it also gets for the part of a reward that could be claimed.
    virtual bool TryClaimSilently(IRewardInstance& reward, bool claimAllCondition, DisplayUpdates& updates) = 0;
};

class GlobalCurrencyClaimer final : public ALoadableServiceManager<IGlobalCurrencyClaimer>,
                                    public IGlobalCurrencyClaimer {
    REFLECTED(GlobalCurrencyClaimer);

public:
    /// Loading calls it with claimers of its own.
    void Initialize(Ref<GlobalWalletRewardClaimer> rewardClaimer, Ref<GlobalWalletRewardClaimer> silentRewardClaimer);

    GlobalWalletRewardClaimer& GetGlobalWalletRewardClaimer() const override { return *_walletClaimer; }
    GlobalWalletRewardClaimer& GlobalWalletSilentRewardClaimer() const override { return *_silentWalletClaimer; }
    MultiRewardClaimer& RewardClaimer() const override { return *_rewardClaimer; }
    MultiRewardClaimer& SilentRewardClaimer() const override { return *_silentRewardClaimer; }

    bool CanBeFullyClaimed(IRewardInstance& reward) const override { return _rewardClaimer->IsFullyClaimable(reward); }
    bool TryClaim(IRewardInstance& reward) override;
    bool TryClaimSilently(IRewardInstance& reward, bool claimAllCondition, DisplayUpdates& updates) override;

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    bool HasCurrencyManager() const;

    Ref<GlobalWalletRewardClaimer> _walletClaimer;
    Ref<GlobalWalletRewardClaimer> _silentWalletClaimer;
    Ref<MultiRewardClaimer> _rewardClaimer;
    Ref<MultiRewardClaimer> _silentRewardClaimer;
};

}  // namespace Korrin
