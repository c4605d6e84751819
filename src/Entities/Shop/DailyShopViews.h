#pragma once

#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Korrin {
class AMultiStateBehaviour;
class AToggleableBehaviour;
class CurrencyDisplay;
class SimpleTimerView;
class VideoButton;
}  // namespace Korrin

namespace Entities {

class DailyShopManager;

/// The daily deals, one in each view, and the time left until new ones. Showing them marks them seen.
class DailyShopDisplay final : public AViewBehaviour {
    REFLECTED(DailyShopDisplay);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void BindOffers();

    Weak<SimpleTimerView> _TimerDisplay;
    std::vector<Weak<OfferDisplay<>>> _OfferDisplays;

    Weak<DailyShopManager> _shop;
};

/// Which way the next fresh set of daily deals is paid for. The names are the states of the view.
enum class RefreshAvailableState { Advert = 0, Currency = 1 };

/// Draws fresh daily deals: first for an advert, then for the next price in turn, until none are left this cycle.
class DailyShopRefreshController final : public AViewBehaviour {
    REFLECTED(DailyShopRefreshController);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void RefreshView();
    void OnRefreshForCurrency();
    void OnAdvertWatched();

    Weak<CurrencyDisplay> _CurrencyPriceDisplay;
    Weak<Button> _RefreshForCurrencyPrice;
    Weak<VideoButton> _AdSkipButton;
    Weak<AMultiStateBehaviour> _StateSwitcher;
    Weak<AToggleableBehaviour> _RefreshAvailable;
    Weak<Text> _RefreshRemainingText;
    Weak<Text> _TotalRefreshAvailableText;

    Weak<DailyShopManager> _shop;
};

}  // namespace Entities
