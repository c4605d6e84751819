#pragma once

#include "Entities/Economy/GameOfferInstance.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"
#include "Korrin/Timer/ITimerListener.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"

namespace Korrin {
class GlobalNotificationHolder;
class ICondition;
class OfferRollTableDefinition;
class TimerHandler;
}  // namespace Korrin

namespace Entities {

/// One deal of the daily shop: a roll table, and another that replaces it while a condition holds.
struct DailyDealsOfferTrack {
    REFLECTED_STRUCT(DailyDealsOfferTrack);

    /// The table to draw from now.
    const Ref<OfferRollTableDefinition>& GetTrack() const;
    bool HasSwapCondition() const { return static_cast<bool>(_SwapCondition); }

    Ref<OfferRollTableDefinition> _OfferRollTable;
    Ref<ICondition> _SwapCondition;
    Ref<OfferRollTableDefinition> _ConditionalTrack;
};

/// How long the daily deals last, what they are drawn from, and what fresh ones cost within a cycle: first adverts,
/// then each currency price in turn.
class DailyShopConfig final : public Asset {
    REFLECTED(DailyShopConfig);

public:
    UTimeSpan _RefreshTime = TimeSpan::FromDays(1);
    std::vector<DailyDealsOfferTrack> _Tracks;
    int _RefreshForAdvertCount = 1;
    std::vector<CurrencyAmount> _RefreshForVirtualCurrencyPrices;
};

/// The deals of the current cycle, whether the player has seen them, and the refreshes used.
class DailyShopData final : public APersistentVariableSaveObjectDirty {
    REFLECTED(DailyShopData);

public:
    std::vector<Ref<Economy::GameOfferInstance>>& CurrentOffers() { return _currentOffers; }
    void SetCurrentOffers(std::vector<Ref<Economy::GameOfferInstance>> offers);
    bool HasSeenNewOffers() const { return _hasSeenNewOffers; }
    void SetHasSeenNewOffers(bool seen);
    int RefreshCount() const { return _refreshCount; }
    void SetRefreshCount(int count);

private:
    std::vector<Ref<Economy::GameOfferInstance>> _currentOffers;
    bool _hasSeenNewOffers = false;
    int _refreshCount = 0;
};

class DailyShopVariable final : public APersistentVariableDirty<DailyShopData> {
    REFLECTED(DailyShopVariable);
};

/// A few deals drawn anew each cycle, kept across restarts, which the player may draw again for an advert or gems.
class DailyShopManager final : public ALoadableServiceManager<DailyShopManager> {
    REFLECTED(DailyShopManager);

public:
    static constexpr const char* EXPIRATION_TIMER_ID = "DailyShopExpiration";
    /// The timer that ends the cycle, which views count down.
    static std::string ExpirationTimerID() { return EXPIRATION_TIMER_ID; }

    std::vector<Ref<Economy::GameOfferInstance>> CurrentOffers() const;
    /// Nothing without a save variable.
    void SetCurrentOffers(std::vector<Ref<Economy::GameOfferInstance>> offers);
    int MaxRefreshAvailable() const;
    int RefreshRemaining() const;
    bool IsRefreshForAdAvailable() const;
    bool IsRefreshForVirtualCurrencyAvailable() const;
    /// The price of the next refresh for currency; empty when none is available.
    std::optional<CurrencyAmount> TryGetRefreshForVirtualCurrencyPrice() const;
    /// After the refresh view's advert was watched.
    void RefreshForAd();
    void RefreshForVirtualCurrency();
    /// Draws new deals; with `restartTimer` a new cycle starts.
    void RefreshOffers(bool restartTimer);
    /// A new cycle: every fresh deal costs the first price again.
    void ResetRefreshCount();
    void MarkOffersSeen();
    /// The badge shows one while the deals drawn last are unseen.
    void RefreshNewOffersNotification();

    /// Null without a save variable.
    DailyShopData* Data() const;

    /// After every new draw.
    Signal<> OffersRefreshed;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;

private:
    bool HasCycle() const { return TimeSpan(_Config->_RefreshTime).Ticks() > 0; }
    void OnTimerState(TimerState state);
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    /// Saved deals whose offer no longer exists are dropped: there is nothing left to sell.
    void DropUnresolvedOffers();

    Ref<DailyShopConfig> _Config;
    Ref<GlobalNotificationHolder> _NewOffersNotificationHolder;
    Ref<DailyShopVariable> _SaveData;
    Ref<TimerHandler> _expirationTimer;
    bool _loggedNoCycle = false;
};

}  // namespace Entities
