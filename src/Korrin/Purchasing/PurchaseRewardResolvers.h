#pragma once

#include <string>
#include <string_view>

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Purchasing/IIAPLogger.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

class IAPOfferDefinition;
class WindowDefinition;

/// Grants what one product buys, at the moment the store delivers it.
class APurchaseRewardResolver : public EnhancedDataAsset {
    REFLECTED(APurchaseRewardResolver);

public:
    virtual void OnPurchaseInitiated(const std::string& productID) {}
    /// Whether the reward was granted. A false answer leaves the purchase pending, to be tried again.
    virtual bool OnPurchaseComplete(const Ref<StoreProduct>& product) { return false; }
    virtual void OnPurchaseFailed(const Ref<StoreProduct>& product) {}

    /// Through the purchasing service's loggers; dropped while there is no service.
    void Log(LogType type, std::string_view message, LogOption option = LogOption::None) const;
    void Log(std::string_view message) const { Log(LogType::Log, message); }
    void LogWarning(std::string_view message) const { Log(LogType::Warning, message); }
    void LogError(std::string_view message) const { Log(LogType::Error, message); }
};

/// Grants the reward of the basic real-money offer whose id is the product's.
class ABundleRewardResolver : public APurchaseRewardResolver {
    REFLECTED(ABundleRewardResolver);

public:
    bool OnPurchaseComplete(const Ref<StoreProduct>& product) override;
    virtual bool ApplyReward(IAPOfferDefinition& offer, const Ref<StoreProduct>& product) = 0;
};

/// A bundle of currencies, claimed into the global wallet and, by default, shown in the claim window.
class GlobalCurrencyRewardResolver final : public ABundleRewardResolver {
    REFLECTED(GlobalCurrencyRewardResolver);

public:
    bool ApplyReward(IAPOfferDefinition& offer, const Ref<StoreProduct>& product) override;

private:
    bool OpenClaimWindow = true;
    Ref<WindowDefinition> ClaimWindowDefinition;
};

/// Grants no reward instance but applies an effect of its own, such as a membership.
class RewardlessPurchaseResolver : public APurchaseRewardResolver {
    REFLECTED(RewardlessPurchaseResolver);

public:
    bool OnPurchaseComplete(const Ref<StoreProduct>& product) override { return ApplyReward(product); }
    virtual bool ApplyReward(const Ref<StoreProduct>& product) = 0;
};

}  // namespace Korrin
