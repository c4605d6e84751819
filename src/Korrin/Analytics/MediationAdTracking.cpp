/*
 * Turns the mediation SDK's reports of paid, clicked and displayed ads into analytics events,
 * conversion events or attribution calls. A tracker picks its formats and calls Subscribe, which
 * attaches the base's virtual handlers to the callbacks of those formats; the overrides then build
 * their payload from the ad record with MediationAdParameters or MediationAdRevenue. Two trackers
 * subscribe when they are loaded, the third on its first frame. The base remembers the SDK it
 * subscribed to, and OnDestroy takes the listeners off that same one.
 */
#include "Korrin/Analytics/MediationAdTracking.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/Core/AGame.h"

namespace Korrin {

REFLECT(AMediationAdTracker, Component) {}
REFLECT(MediationAdsTracking, AMediationAdTracker) {
    FIELD(_TrackAdViews);
    FIELD(_TrackAdClicks);
}
REFLECT(MediationInstallTrackerAdTracking, AMediationAdTracker) {}
REFLECT(AttributionAdTrackingForMediation, AMediationAdTracker) {
    FIELD(_TrackAdViews);
    FIELD(_TrackAdClicks);
}
REFLECT(DirectSdkAdTracking, Component) {}

namespace {

constexpr std::string_view ANALYTICS_PLATFORM = "lanternkeep_mediation";
constexpr std::string_view ATTRIBUTION_PLATFORM = "LanternkeepMediation";

constexpr MediationFormat FULL_SCREEN[] = {MediationFormat::Interstitial, MediationFormat::Rewarded};
constexpr MediationFormat ALL[] = {MediationFormat::Interstitial, MediationFormat::Rewarded, MediationFormat::Banner};
/// Attribution also takes the revenue of medium rectangles, which the analytics reports leave out.
constexpr MediationFormat WITH_RECTANGLES[] = {MediationFormat::Interstitial, MediationFormat::Rewarded,
                                               MediationFormat::Banner, MediationFormat::MediumRectangle};

// An unwanted kind of report becomes an empty list, so Subscribe's loop for it adds no listener:
// with _TrackAdClicks false, Pick(ALL, false) is empty and OnClicked is not attached.
std::vector<MediationFormat> Pick(std::span<const MediationFormat> formats, bool wanted = true) {
    return wanted ? std::vector<MediationFormat>(formats.begin(), formats.end()) : std::vector<MediationFormat>();
}

Json Attributes(const AttributionAdRevenue& data) {
    Json attributes = Json::MakeObject();
    attributes.Set("mediation_platform", data.MediationPlatform);
    attributes.Set("currency", data.Currency);
    attributes.Set("revenue", data.Revenue);
    attributes.Set("ad_type", data.AdType);
    attributes.Set("placement_id", data.PlacementId);
    attributes.Set("precision", data.Precision);
    attributes.Set("ad_unit_id", data.AdUnitId);
    attributes.Set("network_name", data.NetworkName);
    attributes.Set("ad_placement_name", data.AdPlacementName);
    return attributes;
}

}  // namespace

// Clicks and views carry the same set as paid impressions, so "value" is the record's revenue
// there too, with the currency fixed at USD.
AnalyticsParameters MediationAdParameters(const MediationAdRecord& ad) {
    return {{"ad_platform", std::string(ANALYTICS_PLATFORM)},
            {"ad_source", ad.NetworkName},
            {"ad_unit_name", ad.AdUnitIdentifier},
            {"ad_format", ad.AdFormat},
            {"currency", std::string("USD")},
            {"value", ad.Revenue}};
}

// With an empty placement and the unit "abc" the placement id is "abc"; with both empty it is
// "none". Currency is not set here, so the struct's own default goes out.
AttributionAdRevenue MediationAdRevenue(const MediationAdRecord& ad) {
    // Where the game showed it comes first; without that the unit stands for it.
    const std::string& placement = !ad.Placement.empty() ? ad.Placement : ad.AdUnitIdentifier;
    return {.MediationPlatform = std::string(ATTRIBUTION_PLATFORM),
            .Revenue = ad.Revenue,
            .AdType = ad.AdFormat,
            .PlacementId = placement.empty() ? "none" : placement,
            .Precision = ad.RevenuePrecision,
            .AdUnitId = ad.AdUnitIdentifier,
            .NetworkName = ad.NetworkName,
            .AdPlacementName = ad.NetworkPlacement};
}

// The base.

void AMediationAdTracker::Subscribe(const Formats& formats) {
    const Ref<IMediationSdk>& sdk = IMediationSdk::Installed();
    // A second call stops here while the first SDK is alive, so no listener is added twice. With
    // no SDK installed nothing is attached and _sdk stays empty.
    if (!sdk || _sdk) return;
    _sdk = sdk;
    for (const MediationFormat format : formats.Revenue)
        sdk->Callbacks(format).RevenuePaid.AddListener(this, &AMediationAdTracker::OnRevenuePaid);
    for (const MediationFormat format : formats.Clicks)
        sdk->Callbacks(format).Clicked.AddListener(this, &AMediationAdTracker::OnClicked);
    for (const MediationFormat format : formats.Views)
        sdk->Callbacks(format).Displayed.AddListener(this, &AMediationAdTracker::OnDisplayed);
}

void AMediationAdTracker::OnDestroy() {
    // Empty when Subscribe found no SDK, or when that SDK has been freed and its callbacks with
    // it.
    if (!_sdk) return;
    // Walks the widest set of formats and all three signals, whatever was subscribed, so the
    // choices made in Subscribe need not be remembered. A format that a tracker starts to use must
    // be in this list as well, or its listener would outlive the component.
    for (const MediationFormat format : WITH_RECTANGLES) {
        MediationCallbacks& callbacks = _sdk->Callbacks(format);
        callbacks.RevenuePaid.RemoveListener(this, &AMediationAdTracker::OnRevenuePaid);
        callbacks.Clicked.RemoveListener(this, &AMediationAdTracker::OnClicked);
        callbacks.Displayed.RemoveListener(this, &AMediationAdTracker::OnDisplayed);
    }
}

// Conversions.

Task<> MediationAdsTracking::Load(ProgressCallback progress) {
    // Banners are left out of the views: with both flags on, revenue and clicks come from three
    // formats and views from two.
    Subscribe({Pick(ALL), Pick(ALL, _TrackAdClicks), Pick(FULL_SCREEN, _TrackAdViews)});
    co_await NextFrame();
}

void MediationAdsTracking::Log(std::string_view name, const MediationAdRecord& ad) {
    const Weak<IAnalytics> analytics = AGame::TryGetService<IAnalytics>();
    // The service is looked up for each report; one that comes while there is no analytics is
    // dropped, not queued.
    if (!analytics) return;
    analytics->LogConversionEvent(std::string(name)).Params(MediationAdParameters(ad));
}

// Plain events.

Task<> MediationInstallTrackerAdTracking::Load(ProgressCallback progress) {
    Subscribe({Pick(ALL), Pick(ALL), {}});
    co_await NextFrame();
}

void MediationInstallTrackerAdTracking::OnRevenuePaid(const MediationAdRecord& ad) {
    // The parameters are built before the hand-over and captured by value, because the ad is only
    // a reference that may be gone when the main thread runs this. The service is looked up there,
    // at the time of sending.
    AGame::CallOnMainThread([parameters = MediationAdParameters(ad)] {
        if (const Weak<IAnalytics> analytics = AGame::TryGetService<IAnalytics>())
            analytics->LogEvent("ad_impression").Params(parameters);
    });
}

void MediationInstallTrackerAdTracking::OnClicked(const MediationAdRecord& ad) {
    if (const Weak<IAnalytics> analytics = AGame::TryGetService<IAnalytics>())
        analytics->LogEvent("ad_click").Params(MediationAdParameters(ad));
}

// Straight to attribution.

void AttributionAdTrackingForMediation::OnFirstFrame() {
    // Both flags start as false, so unless the component's data turns them on only revenue is
    // followed, for four formats.
    Subscribe({Pick(WITH_RECTANGLES), Pick(ALL, _TrackAdClicks), Pick(FULL_SCREEN, _TrackAdViews)});
}

void AttributionAdTrackingForMediation::OnRevenuePaid(const MediationAdRecord& ad) {
    // Zero and negative revenue stop here with an error in the log: 0.002 is sent, 0 is not.
    if (ad.Revenue <= 0)
        return Log::Error("Failed to parse valid revenue value from ad info or revenue is not greater than 0");
    if (const Ref<IAttributionSdk>& sdk = IAttributionSdk::Installed()) sdk->AdRevenue(MediationAdRevenue(ad));
}

// The prefix and the suffix make the event's name: "lk" and "_ad_click" give "lk_ad_click". The
// attributes are those of a paid ad, but the revenue check in OnRevenuePaid does not apply to
// them.
void AttributionAdTrackingForMediation::SendAdEvent(std::string_view suffix, const MediationAdRecord& ad) {
    AttributionManager::SendEvent(Attributes(MediationAdRevenue(ad)), std::string(EVENT_PREFIX) + std::string(suffix));
}

}  // namespace Korrin
