#pragma once

#include "Korrin/Adverts/Mediation/IMediationSdk.h"
#include "Korrin/Analytics/Attribution.h"
#include "Korrin/Loader/ILoadable.h"

namespace Korrin {

/// The six parameters of an ad's analytics events.
AnalyticsParameters MediationAdParameters(const MediationAdRecord& ad);
/// What the attribution service takes of a paid ad.
AttributionAdRevenue MediationAdRevenue(const MediationAdRecord& ad);

/// Base of the components that listen to the mediation's reports. Each takes all of its listeners away when it goes.
class AMediationAdTracker : public Component {
    REFLECTED(AMediationAdTracker);

protected:
    struct Formats {
        std::vector<MediationFormat> Revenue;
        std::vector<MediationFormat> Clicks;
        std::vector<MediationFormat> Views;
    };
    void Subscribe(const Formats& formats);
    void OnDestroy() override;

    virtual void OnRevenuePaid(const MediationAdRecord& ad) {}
    virtual void OnClicked(const MediationAdRecord& ad) {}
    virtual void OnDisplayed(const MediationAdRecord& ad) {}

private:
    Weak<IMediationSdk> _sdk;
};

/// Every paid impression, click and view as a conversion event, which also reaches the attribution service.
class MediationAdsTracking final : public AMediationAdTracker, public ILoadable {
    REFLECTED(MediationAdsTracking);

public:
    Task<> Load(ProgressCallback progress) override;

private:
    void OnRevenuePaid(const MediationAdRecord& ad) override { Log("ad_impression", ad); }
    void OnClicked(const MediationAdRecord& ad) override { Log("ad_click", ad); }
    void OnDisplayed(const MediationAdRecord& ad) override { Log("ad_view", ad); }
    static void Log(std::string_view name, const MediationAdRecord& ad);

    bool _TrackAdViews = true;
    bool _TrackAdClicks = true;
};

/// Impressions and clicks as plain analytics events.
class MediationInstallTrackerAdTracking final : public AMediationAdTracker, public ILoadable {
    REFLECTED(MediationInstallTrackerAdTracking);

public:
    Task<> Load(ProgressCallback progress) override;

private:
    void OnRevenuePaid(const MediationAdRecord& ad) override;
    void OnClicked(const MediationAdRecord& ad) override;
};

/// Ad revenue, and if asked clicks and views, straight to the attribution service.
class AttributionAdTrackingForMediation final : public AMediationAdTracker {
    REFLECTED(AttributionAdTrackingForMediation);

public:
    static constexpr std::string_view EVENT_PREFIX = "lk";

private:
    void OnFirstFrame() override;
    void OnRevenuePaid(const MediationAdRecord& ad) override;
    void OnClicked(const MediationAdRecord& ad) override { SendAdEvent("_ad_click", ad); }
    void OnDisplayed(const MediationAdRecord& ad) override { SendAdEvent("_ad_view", ad); }
    static void SendAdEvent(std::string_view suffix, const MediationAdRecord& ad);

    bool _TrackAdViews = false;
    bool _TrackAdClicks = false;
};

/// The place of the second ad service's tracking. That service reports no paid impressions that this build follows,
/// so registering and unregistering do nothing.
class DirectSdkAdTracking final : public Component {
    REFLECTED(DirectSdkAdTracking);

public:
    void RegisterCallbacks() {}
    void UnregisterCallbacks() {}
};

}  // namespace Korrin
