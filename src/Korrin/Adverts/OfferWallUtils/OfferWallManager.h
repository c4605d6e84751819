#pragma once

#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/CurrencySystem/CurrencyDefinition.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"

namespace Korrin::inline Adverts {
class IAds;
}  // namespace Korrin::inline Adverts

namespace Korrin {

class CustomWalletRewardClaimer;
class Wallet;
class WindowDefinition;

/// Turns the offer wall's running totals into rewards, each paid once. A wall reports what the player has earned
/// there in all; a custom wallet mirrors what has been paid, and the reward is the difference.
///
/// Claim in this order: TryGetRewardDifference, pay the reward, reset its claimed state, ConfirmRewardsAsClaimed with
/// the same wallet id. Between the first and the last step the mirror is untouched, so a report of the same totals
/// finds the same reward again.
class IOfferWallManager : public virtual IService {
public:
    /// Null for a wall currency that content does not name.
    virtual Ref<ABaseCurrencyDefinition> TranslateId(const std::string& currencyID) const = 0;
    /// True only when every update yields a reward; `reward` may hold the others when it is false. An empty
    /// `customWalletID` is the service's own mirror.
    virtual bool TryGetRewardDifference(const OfferWallCurrencyUpdates* updates, Ref<IRewardInstance>& reward,
                                        const std::string& customWalletID = {}) = 0;
    virtual bool ConfirmRewardsAsClaimed(const Ref<IRewardInstance>& reward,
                                         const std::string& customWalletID = {}) = 0;
};

/// A wall currency, and the game's currency that it pays in.
struct CurrencyIDToDefinition {
    REFLECTED_STRUCT(CurrencyIDToDefinition);

    CurrencyIDToDefinition() = default;
    CurrencyIDToDefinition(std::string id, Ref<ABaseCurrencyDefinition> definition)
        : _ID(std::move(id)), _CurrencyDefinition(std::move(definition)) {}

    const std::string& ID() const { return _ID; }
    const Ref<ABaseCurrencyDefinition>& CurrencyDefinition() const { return _CurrencyDefinition; }

private:
    std::string _ID;
    Ref<ABaseCurrencyDefinition> _CurrencyDefinition;
};

/// The reward service without its claim flow, which each game writes in OnRewardReceived.
class AOfferWallManager : public AServiceManager<IOfferWallManager>, public IOfferWallManager, public IDependencyOwner {
    REFLECTED(AOfferWallManager);

public:
    static constexpr const char* DEFAULT_WALLET_ID = "OfferWallW";

    /// The ads service, whose offer wall sends the reports.
    TypeSet GetDependencies() const override;

    Ref<ABaseCurrencyDefinition> TranslateId(const std::string& currencyID) const override;
    bool TryGetRewardDifference(const OfferWallCurrencyUpdates* updates, Ref<IRewardInstance>& reward,
                                const std::string& customWalletID = {}) override;
    bool ConfirmRewardsAsClaimed(const Ref<IRewardInstance>& reward, const std::string& customWalletID = {}) override;

    const std::string& CustomWalletID() const { return _CustomWalletID; }
    /// While it is on, every report of the wall that owes something reaches OnRewardReceived.
    bool AllowAsyncCreditUpdates() const { return _AllowAsyncCreditUpdates; }
    void SetAllowAsyncCreditUpdates(bool allow);

protected:
    void OnFirstFrame() override;
    virtual void OnRewardReceived(const Ref<IRewardInstance>& reward, const std::string& customWalletID) = 0;

private:
    const std::string& WalletIDOr(const std::string& customWalletID) const;
    Ref<ACurrencyRewardInstance> TryGetDifferenceAsRewardInstance(const OfferWallCurrencyUpdate& update,
                                                                  Wallet& wallet) const;
    void PrefillNewMirror(Wallet& wallet, const OfferWallCurrencyUpdates& updates) const;
    void RegisterCreditUpdateCallback();
    void RegisterCreditUpdateCallback(Weak<IAds> ads);
    void UnregisterCreditUpdateCallback();
    void OnOfferWallCurrencyChange(const OfferWallCurrencyUpdates& updates, const std::string& customWalletID);

    std::vector<CurrencyIDToDefinition> _TranslationEntries;
    std::string _CustomWalletID = DEFAULT_WALLET_ID;
    bool _AllowAsyncCreditUpdates = false;
    Ref<CustomWalletRewardClaimer> _CustomWalletRewardClaimer;
    bool _waitingForAds = false;
};

/// The framework's own claim flow: silently into the global wallet, then a window or the currencies' flight.
class OfferWallManager : public AOfferWallManager {
    REFLECTED(OfferWallManager);

public:
    virtual bool TryClaimReward(const Ref<IRewardInstance>& reward, const std::string& customWalletID);
    /// The global claimer's silent one, which pays into the player's own wallet; null without that service.
    virtual MultiRewardClaimer* TryGetTargetWalletRewardClaimer() const;

protected:
    void OnRewardReceived(const Ref<IRewardInstance>& reward, const std::string& customWalletID) override;

private:
    Ref<WindowDefinition> _ClaimRewardWindow;
};

/// Rewards by what a report says changed, with no mirror.
namespace OfferWallCurrencyExtensions {

Ref<ACurrencyRewardInstance> TryGetCurrencyRewardInstance(const OfferWallCurrencyUpdate& update,
                                                          const IOfferWallManager& manager);
bool TryGetReward(const OfferWallCurrencyUpdates* updates, Ref<IRewardInstance>& reward);

}  // namespace OfferWallCurrencyExtensions

}  // namespace Korrin
