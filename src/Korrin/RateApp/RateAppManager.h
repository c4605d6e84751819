#pragma once

#include <functional>
#include <optional>

#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/Data/UTimeSpan.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

class AExternalLink;
class TimerHandler;
class WindowDefinition;
class WindowDetail;

inline namespace RateApp {

/// When to ask for a rating, and which ratings go on to the store. Remote data may replace what has a JSON name.
class RateAppConfig final : public Asset {
    REFLECTED(RateAppConfig);

public:
    int FilteredMinRating() const { return _FilteredMinRating; }
    TimeSpan PopupCooldown() const { return _PopupCooldown; }
    const Ref<ICondition>& ShowCondition() const { return _ShowCondition; }
    bool ShowRatingWhenRatingWasFilteredOut() const { return _ShowRatingWhenRatingWasFilteredOut; }

private:
    int _FilteredMinRating = 5;  ///< The lowest rating that is sent on to the store.
    UTimeSpan _PopupCooldown = TimeSpan::FromMinutes(30);
    Ref<ICondition> _ShowCondition;
    bool _ShowRatingWhenRatingWasFilteredOut = false;  ///< After a rating below the minimum, keep asking.
};

/// The rating window was put before the player.
struct EventRateAppShown {};

/// The rating flow completed; without a rating when the player was asked and gave none.
struct EventRateAppResult {
    std::optional<int> Rating;
};

/// What the rating window closes with.
struct RateAppWindowResult {
    std::optional<int> Rating;
    bool HasRated() const { return Rating.has_value(); }
};

/// Asks the player, now and then, to rate the game.
class IRateAppManager : public virtual IService {
public:
    virtual int NumTimesRateAppShown() const = 0;
    virtual bool UserRatedApp() const = 0;
    virtual bool UserSentToRateOnStore() const = 0;
    virtual const Ref<WindowDefinition>& RateAppWindow() const = 0;
    virtual bool TryShowRateAppWindow() = 0;
    /// With the window that opened; none when it did not.
    virtual bool TryShowRateAppWindow(Ref<WindowDetail>& windowDetail) = 0;
    /// True once the window has begun to close; false at once when it is not ready.
    virtual Task<bool> TryShowRateAppWindowAsync() = 0;
    virtual bool IsReadyToShow() const = 0;
    virtual void OpenManualRating() = 0;
    /// The window has been shown: counts it.
    virtual void PrepareRateFlow() = 0;
    virtual void CompleteRateFlow(std::optional<int> rating, std::function<void()> continueCallback = {}) = 0;
};

/// The rating flow, gated by a saved cooldown, by whether the player has rated and by a condition.
class RateAppManager : public AServiceManager<IRateAppManager>, public IRateAppManager, public IDependencyOwner {
    REFLECTED(RateAppManager);

public:
    static constexpr const char* ANALYTICS_EVENT_RATE_SHOWN = "rate_app_shown";
    static constexpr const char* ANALYTICS_EVENT_RATE_RESULT = "rate_app_result";
    static constexpr const char* COOLDOWN_TIMER_ID = "RateCooldown";

    int NumTimesRateAppShown() const override;
    bool UserRatedApp() const override;
    bool UserSentToRateOnStore() const override;
    const Ref<WindowDefinition>& RateAppWindow() const override { return _RateAppWindowDefinition; }
    bool TryShowRateAppWindow() override {
        Ref<WindowDetail> window;
        return TryShowRateAppWindow(window);
    }
    bool TryShowRateAppWindow(Ref<WindowDetail>& windowDetail) override;
    Task<bool> TryShowRateAppWindowAsync() override;
    bool IsReadyToShow() const override;
    void OpenManualRating() override { OpenStoreListing(); }
    void PrepareRateFlow() override;
    void CompleteRateFlow(std::optional<int> rating, std::function<void()> continueCallback = {}) override;

    bool IsRatingEligibleToSubmit(int rating) const;
    void SendUserToReviewApp(const std::function<void()>& continueCallback = {});
    static std::string GetStoreListingURL();
    virtual void ResetState();
    /// The cooldown is a timer of the timer service.
    TypeSet GetDependencies() const override;
    /// Each writes its variable.
    void SetNumTimesRateAppShown(int count);
    void SetUserRatedApp(bool rated);
    void SetUserSentToRateOnStore(bool sent);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OpenStoreListing();

    Ref<WindowDefinition> _RateAppWindowDefinition;
    Ref<AExternalLink> _ManualStoreLink;  ///< Replaces the store's address.
    Ref<TimerHandler> _CooldownTimer;
    Ref<RateAppConfig> _RateAppConfig;
    Ref<AVariable<int>> _NumTimesRateAppShownVariable;
    Ref<AVariable<bool>> _UserRatedAppVariable;
    Ref<AVariable<bool>> _UserSentToRateOnStoreVariable;
};

/// Holds once the player has rated.
class HasRatedAppCondition final : public ABoolCondition {
    REFLECTED(HasRatedAppCondition);

public:
    bool GetValue() const override;
};

/// Holds while the rating window would open if it were asked for now: not rated, its pause over, its own condition met.
class RateAppReadyCondition final : public ABoolCondition {
    REFLECTED(RateAppReadyCondition);

public:
    bool GetValue() const override;
};

/// Compares how often the rating window was shown.
class NumTimesRateAppShownCondition final : public AIntCondition {
    REFLECTED(NumTimesRateAppShownCondition);

public:
    std::optional<int> TryGetValue() const override;
};

/// Reports the rating window and its results.
class RateAppAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(RateAppAnalyticsModule);

public:
    static constexpr const char* EVENT_RATE_SHOWN = "rate_app_shown";
    static constexpr const char* EVENT_RATE_RESULT = "rate_app_result";
    static constexpr const char* PARAM_RATE_RESULT = "result";

protected:
    void RegisterListeners() override;

private:
    void OnShown(const EventRateAppShown&);
    void OnResult(const EventRateAppResult& result);
};

}  // namespace RateApp
}  // namespace Korrin
