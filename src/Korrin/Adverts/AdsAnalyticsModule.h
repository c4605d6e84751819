#pragma once

#include "Engine/Time/DateTime.h"
#include "Korrin/Adverts/AdFormats.h"
#include "Korrin/Analytics/AAnalyticsModule.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Korrin::inline Adverts {

/// Lets each location report a missing video once in fifteen seconds.
class VideoAdNotAvailableTrackingCooldownHelper {
public:
    bool ShouldReport(const std::string& locationId);

private:
    struct CooldownEntry {
        std::string LocationId;
        DateTime Time;
    };

    std::vector<CooldownEntry> _entries;
};

/// Reports watched and missing ads. It reads the two counters; counting is up to the game's ads manager.
class AdsAnalyticsModule final : public AAnalyticsModule {
    REFLECTED(AdsAnalyticsModule);

public:
    static constexpr const char* EVENT_VIDEO_AD_WATCH = "video_ad_watched";
    static constexpr const char* EVENT_VIDEO_AD_FALLBACK = "isFallback";
    static constexpr const char* EVENT_VIDEO_AD_NOT_AVAILABLE = "video_ad_not_available";
    static constexpr const char* USER_PROP_REW_ADS_WATCHED = "ad_rew_watched";
    static constexpr const char* USER_PROP_INTER_ADS_WATCHED = "ad_inter_watched";

    /// The counts of watched videos that are conversions.
    std::vector<int> AdsWatchedEligibleValues{3, 5, 10, 20, 30};

    /// Listens to the ads service once it is registered.
    void RegisterListeners() override;

private:
    // As the ads service's signals carry them.
    void OnVideoWatched(std::string locationID, Ref<IAdInfo> adInfo);
    void OnVideoNotAvailable(std::string locationID, Ref<IAdInfo> adInfo);
    void OnInterstitialVisibleChange(bool visible, Ref<IAdInfo> adInfo);

    Ref<PersistentIntVariable> _RewardedAdsWatched;
    Ref<PersistentIntVariable> _InterstitialAdsWatched;
    VideoAdNotAvailableTrackingCooldownHelper _videoAdNotAvailableTrackingCooldownHelper;
};

}  // namespace Korrin::inline Adverts
