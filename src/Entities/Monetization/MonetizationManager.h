#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Engine/Time/Clock.h"
#include "Entities/Prelude.h"
#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Conditions/ConditionBases.h"
#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"
#include "Korrin/Utils/Helpers/DateTimeHelper.h"

namespace Korrin {
class BaseTimerController;
class ICondition;
class IRequirement;
template <class T>
class AVariable;
}  // namespace Korrin

namespace Entities {

struct AdsRemovedEvent;

/// Whether adverts may be shown at all, and how far apart. Remote data may replace it.
class MonetizationConfigData final : public EnhancedDataAsset {
    REFLECTED(MonetizationConfigData);

public:
    float CooldownBetweenInterstitials() const { return _CooldownBetweenInterstitials; }
    float InterstitialsCooldownAfterRewardedAd() const { return _InterstitialsCooldownAfterRewardedAd; }
    const Ref<ICondition>& CanShowBanner() const { return _CanShowBanner; }
    const Ref<ICondition>& CanShowInterstitial() const { return _CanShowInterstitial; }
    const Ref<ICondition>& CanShowRewardedAd() const { return _CanShowRewardedAd; }
    int SkipItFreePackageAfterGames() const { return _SkipItFreePackageAfterGames; }

private:
    float _CooldownBetweenInterstitials = 0;          ///< Seconds.
    float _InterstitialsCooldownAfterRewardedAd = 0;  ///< Seconds.
    Ref<ICondition> _CanShowBanner;                   ///< None: allowed.
    Ref<ICondition> _CanShowInterstitial;
    Ref<ICondition> _CanShowRewardedAd;
    int _SkipItFreePackageAfterGames = 6;  ///< Not authored: only remote data sets it.

    void SetSkipItFreePackageAfterGames(int games) { _SkipItFreePackageAfterGames = games; }
};

/// The rules of one advert placement.
class AdPlacementsConfigDataEntry final : public Object {
    REFLECTED(AdPlacementsConfigDataEntry);

public:
    const std::string& PlacementID() const { return _PlacementID; }
    const Ref<IRequirement>& UnlockRequirement() const { return _UnlockRequirement; }
    const Ref<IRequirement>& ShowRequirement() const { return _ShowRequirement; }
    float ChanceToShow() const { return _ChanceToShow; }
    int MaxUseStreak() const { return _MaxUseStreak; }
    int UsageCooldownInSeconds() const { return _UsageCooldownInSeconds; }
    int UsageCooldownInMatches() const { return _UsageCooldownInMatches; }

private:
    std::string _PlacementID;
    Ref<IRequirement> _UnlockRequirement;  ///< None: unlocked.
    Ref<IRequirement> _ShowRequirement;    ///< None: allowed.
    float _ChanceToShow = -1;              ///< Below 0: always.
    int _MaxUseStreak = 0;                 ///< 0 or less: no limit.
    int _UsageCooldownInSeconds = 0;
    int _UsageCooldownInMatches = 0;
};

class AdPlacementsConfigData final : public EnhancedDataAsset {
    REFLECTED(AdPlacementsConfigData);

public:
    /// The first entry of that id, or null.
    AdPlacementsConfigDataEntry* Find(const std::string& placementID) const;
    void PlayModeStarted() override;
    void PlayModeEnded() override;
    const std::vector<Ref<AdPlacementsConfigDataEntry>>& Entries() const { return _Entries; }

private:
    std::vector<Ref<AdPlacementsConfigDataEntry>> _Entries;
};

/// What one placement has used.
class AdPlacementsUseData final : public Object {
    REFLECTED(AdPlacementsUseData);

    // The save object keeps them: each change of a record marks it dirty.
    friend class MonetizationSO;

    int64_t _cooldownStartEpoch = 0;  ///< Local seconds since 1970.
    int _currentCooldownLenght = 0;   ///< Seconds.
    int _cooldownStartRunCount = 0;
    int _currentRunCooldownEndRunCount = 0;
    int _currentUseStreak = 0;
    int _currentMaxUseStreak = 0;  ///< -1 after all streaks were reset.
};

/// The placements' use, saved.
class MonetizationSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(MonetizationSO);

public:
    /// Always true: a placement without a record gets a zeroed one, so every query creates what it asks about.
    bool TryGetAdPlacementData(const std::string& placementID, AdPlacementsUseData*& useData);
    bool IsCooldownActive(const std::string& placementID, int64_t now = LocalNow());
    bool IsMaxStreakPlacementUseReached(const std::string& placementID);
    void IncrementPlacementUse(const std::string& placementID, int maxUseStreak, int cooldownInSeconds,
                               int cooldownStartRuns, int cooldownRuns, int64_t now = LocalNow());
    void StartCooldown(const std::string& placementID, int cooldownInSeconds, int cooldownStartRuns, int cooldownRuns,
                       int64_t now = LocalNow());
    void ResetUseStreak(const std::string& placementID, int maxUseStreak);
    void ResetAllUseStreak();
    int LastRemoveAdsOfferedRunCount() const { return _lastRemoveAdsOfferedRunCount; }
    void SetLastRemoveAdsOfferedRunCount(int count);

private:
    static int64_t LocalNow() { return DateTimeHelper::ToEpochTimeInSeconds(Clock::Now()); }

    OrderedMap<std::string, Ref<AdPlacementsUseData>> _adPlacementsData;
    int _lastRemoveAdsOfferedRunCount = 0;
};

class MonetizationDataVariable final : public APersistentVariableDirty<MonetizationSO> {
    REFLECTED(MonetizationDataVariable);
};

/// Decides whether a banner, an interstitial or an advert placement may be shown now, asks the ads service to show
/// them, and keeps interstitials apart. It shows nothing by itself.
class MonetizationManager final : public ALoadableServiceManager<MonetizationManager> {
    REFLECTED(MonetizationManager);

public:
    /// Local seconds since 1970, as the cooldowns count.
    static int64_t NowEpoch();

    bool CanShowAdPlacement(const std::string& placementID);
    void RecordAdPlacementUse(const std::string& placementID);
    bool CanShowInterstitial(bool ignoreCooldowns) const;
    bool ShowInterstitialIfPossible(const std::string& placementID, const Action<>& onInterstitialClosedOrFailed = {});
    bool CanShowBanner() const;
    bool ShowBannerIfPossible(BannerPosition position);
    bool CanShowAds() const;
    bool CanShowRewardedAd() const;
    int SkipItFreePackageAtGames() const;
    bool IsAnyAdVisiblyOpen() const;
    int GamesPlayed() const;
    MonetizationSO& Data() const;

    AdPlacementsConfigDataEntry* TryGetConfigEntryForAdPlacement(const std::string& placementID) const;
    bool IsAdPlacementUnderCooldown(const std::string& placementID);
    bool MaxUseStreakForAdPlacementReached(const std::string& placementID);
    bool CheckRandomShowChance(const std::string& placementID) const;
    void RegisterAdPlacementRequirementsListener(const std::string& placementID, const Action<>& callback);
    void UnregisterAdPlacementRequirementsListener(const std::string& placementID, const Action<>& callback);

    void ForceStartInterestCooldown(float seconds);
    void CancelInterestCooldown();
    void CancelRemoveAdsPopupCooldown();
    void RecordCurrentMatchStartEpoch() { _epochCurrentMatchStart = NowEpoch(); }
    int64_t GetSecondsFromStartOfCurrentMatch() const { return SecondsSince(_epochCurrentMatchStart); }
    int64_t GetSecondsFromSessionStart() const { return SecondsSince(_epochSessionStart); }

    Signal<std::string> AdPlacementUseStreakResetted;

protected:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnDestroy() override;

private:
    static int64_t SecondsSince(int64_t start) { return start < 1 ? 0 : NowEpoch() - start; }
    static bool IsRunning(const Ref<BaseTimerController>& timer);

    bool PassesBannerTest();
    void UpdateBannerVisibility();
    void OnAdsRemoved(const AdsRemovedEvent&) { UpdateBannerVisibility(); }
    void OnGamesPlayedChanged(IVariable<>&) { UpdateBannerVisibility(); }
    void OnInterstitialVisibleChange(bool visible, const Ref<IAdInfo>& adInfo);
    void OnInterstitialFailedToDisplay(const Ref<IAdInfo>&) { _onInterstitialClosedOrFailed.Dispatch(); }
    void OnRewardedVideoCompleted(const std::string& placementID, const Ref<IAdInfo>& adInfo);

    Ref<MonetizationConfigData> _MonetizationRemoteConfigData;
    Ref<AVariable<int>> _GamesPlayedVariable;
    std::string _BannerPlacementID;
    Ref<AdPlacementsConfigData> _AdPlacementsRemoteConfig;
    Weak<BaseTimerController> _RemoveAdsPopupCooldownTimer;
    Weak<BaseTimerController> _InterstitialsCooldownTimer;
    Weak<BaseTimerController> _InterstitialsCooldownAfterRewardedAdTimer;
    Ref<MonetizationDataVariable> _Data;

    Signal<> _onInterstitialClosedOrFailed;
    int64_t _epochSessionStart = 0;
    int64_t _epochCurrentMatchStart = 0;
};

/// The number of sessions that the player has started on this device.
class NumberOfSessionsCondition final : public ALongCondition {
    REFLECTED(NumberOfSessionsCondition);

public:
    std::optional<int64_t> TryGetValue() const override;
};

class SecondsFromMatchStartCondition final : public ALongCondition {
    REFLECTED(SecondsFromMatchStartCondition);

public:
    std::optional<int64_t> TryGetValue() const override;
};

class SecondsFromSessionStartCondition final : public ALongCondition {
    REFLECTED(SecondsFromSessionStartCondition);

public:
    std::optional<int64_t> TryGetValue() const override;
};

/// The local time stamp, in seconds, less the seconds that the player has spent in the game; unreadable without the
/// engagement tracker.
class TotalPlaytimeStartCondition final : public ALongCondition {
    REFLECTED(TotalPlaytimeStartCondition);

public:
    std::optional<int64_t> TryGetValue() const override;
};

}  // namespace Entities
