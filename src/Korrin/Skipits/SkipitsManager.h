#pragma once

#include <optional>

#include "Engine/Signals/Promise.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/CurrencySystem/CurrencyAmount.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Skipits/SkipitsBubble.h"

namespace Korrin::inline Adverts {
class IAds;
}  // namespace Korrin::inline Adverts

namespace Korrin {

class CurrencyPocket;
class ICurrencyManager;
class InfoBubbleManager;
class SkipitsConfig;
struct CurrencyChange;

/// How a rewarded video may be paid for at the moment. The names are the states of the views that show it.
enum class VideoWithSkipType { Video, Skip, VideoOrSkip, Disabled };

/// Overrides of the manager's authored switches for one question.
struct SkipitsChoiceOptions {
    std::optional<bool> ForceDisableCurrencySkip;
    std::optional<bool> ShowInsufficientSkipCurrency;
};

/// Skip-its are tickets that pay for a rewarded video in its place. This service says which way of paying is offered,
/// spends the tickets, and asks the player with a bubble when both ways are open. It registers when it wakes, and
/// takes the services that it uses as each of them registers.
class SkipitsManager final : public AServiceManager<SkipitsManager>, public IDependencyOwner {
    REFLECTED(SkipitsManager);

public:
    using Result = SkipitsBubbleController::Result;

    /// The remote switch; false without a configuration.
    bool SkipitsEnabled() const;
    Weak<SkipitsConfig> Config() const;
    const Ref<CurrencyDefinitionInt>& Currency() const { return _Currency; }
    /// 0 without a pocket.
    int AvailableAmount() const;

    /// At least one skip-it.
    bool HasEnoughCurrency() const { return HasEnoughCurrency(1); }
    bool HasEnoughCurrency(int amount) const { return AvailableAmount() >= amount; }
    bool HasEnoughCurrency(const CurrencyAmount& amount) const;

    /// For one skip-it.
    VideoWithSkipType CurrentSkipAvailable(const SkipitsChoiceOptions& options = {}) const {
        return CurrentSkipAvailable(1, options);
    }
    VideoWithSkipType CurrentSkipAvailable(int amount, const SkipitsChoiceOptions& options = {}) const;
    VideoWithSkipType CurrentSkipAvailable(const CurrencyAmount& amount,
                                           const SkipitsChoiceOptions& options = {}) const;

    /// False, and nothing is said, for an amount below 1 or one that the player does not have.
    bool TryToSpendSkipit(int amount);

    /// Asks above the target. Without a target, or when no bubble could be shown, the answer is Nothing at once.
    Ref<Promise<Result>> ShowInfoBubbleWithSkipOption(SceneObject* target);

    /// The way of paying that is offered may have changed.
    Signal<> OnSkipStateChangedChanged;
    /// Skip-its were spent in place of a video.
    Signal<> OnAdSkipped;

    /// The info bubble, currency and advertising services, in that order.
    TypeSet GetDependencies() const override;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnCurrencyManager(const Weak<ICurrencyManager>& currencies);
    void OnInfoBubbleManager(const Weak<InfoBubbleManager>& bubbles) { _infoBubbleManager = bubbles; }
    void OnAds(const Weak<IAds>& ads);
    void OnCurrencyChanged(CurrencyPocket& pocket, CurrencyChange change);
    void OnForceRemoveAdsChanged(bool forced) { OnSkipStateChangedChanged.Dispatch(); }

    Ref<CurrencyDefinitionInt> _Currency;
    Ref<SkipitsBubbleController> _InfoBubbleTemplate;
    bool _ShowInsufficientSkipCurrency = true;
    bool _ForceDisableCurrencySkip = false;

    Weak<ICurrencyManager> _currencyManager;
    Weak<InfoBubbleManager> _infoBubbleManager;
    Weak<IAds> _ads;
    /// The skip-it currency's pocket in the global wallet.
    Weak<CurrencyPocket> _pocket;
};

}  // namespace Korrin
