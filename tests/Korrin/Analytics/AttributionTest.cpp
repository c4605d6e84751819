/*
 * Checks how start-up, purchases, deep links and paid ads turn into calls on the attribution
 * service. The fixture installs fakes for attribution and consent, and the ad cases add a fake
 * mediation service. The attribution fake turns calls into lines of text, which are compared in
 * order, so both the wording and the sequence count. Conversions reach attribution through the
 * analytics service and need frames to run, while the tracking components call the service during
 * the report itself. Lines pile up in one shared list, so a case that should see only its own
 * calls clears it first.
 */
#include "Engine/Storage/Preferences.h"
#include "Korrin/Analytics/Attribution.h"
#include "Korrin/Analytics/AttributionDeepLinks.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"
#include "Korrin/Analytics/InstallTracker.h"
#include "Korrin/Analytics/MediationAdTracking.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/Consent/IConsentSdk.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Purchasing/PurchaseTracking.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes each call as a line.
class RecordingAttribution final : public IAttributionSdk {
public:
    void SetLimitDataSharing(bool limit) override { Lines.push_back(fmt::format("limit {}", limit)); }
    void OptInTracking() override { Lines.push_back("opt-in"); }
    void StopAllTracking() override { Lines.push_back("stop"); }
    void ResumeAllTracking() override { Lines.push_back("resume"); }
    void SetCustomUserId(const std::string& id) override { Lines.push_back("user " + id); }
    // Records the call and makes IsInitialized answer true from here on. Clearing Lines does not
    // reset that state.
    void Initialize() override {
        Lines.push_back("initialize");
        Started = true;
    }
    bool IsInitialized() const override { return Started; }
    void Event(const std::string& name, const Json& attributes) override {
        // Null attributes add nothing after the name, so a bare event reads "event bare" without a
        // trailing space or a "null".
        Lines.push_back("event " + name + (attributes.IsNull() ? "" : " " + attributes.Dump()));
    }
    // Writes the same form as Event does with attributes, so a line alone does not show which of
    // the two was called.
    void EventWithArguments(const std::string& name, const Json& arguments) override {
        Lines.push_back("event " + name + " " + arguments.Dump());
    }
    void InAppPurchase(const std::string& id, const Json& attributes, bool restored) override {
        Lines.push_back(fmt::format("purchase {} {} restored={}", id, attributes.Dump(), restored));
    }
    void CustomRevenue(const std::string& name, const std::string& currency, double amount) override {
        // The amount is written in fmt's shortest exact form, so 4.99 gives "4.99" with no padding
        // zeros.
        Lines.push_back(fmt::format("revenue {} {} {}", name, currency, amount));
    }
    void AdRevenue(const AttributionAdRevenue& revenue) override {
        Lines.push_back(fmt::format("ad {} {}", revenue.AdType, revenue.Revenue));
    }

    bool Started = false;
    std::vector<std::string> Lines;
};

// Every request calls back before it returns, with an empty optional, so no frames are needed for
// consent to settle. Status and Privacy are open fields, which a case changes before it starts the
// manager.
class FixedConsent final : public IConsentSdk {
public:
    void RequestConsentInfoUpdate(ConsentFormCallback completed) override { completed(std::nullopt); }
    bool CanRequestAds() const override { return true; }
    ConsentStatus GetConsentStatus() const override { return Status; }
    PrivacyOptionsRequirementStatus GetPrivacyOptionsRequirementStatus() const override { return Privacy; }
    void LoadAndShowConsentFormIfRequired(ConsentFormCallback completed) override { completed(std::nullopt); }
    void ShowPrivacyOptionsForm(ConsentFormCallback completed) override { completed(std::nullopt); }

    // With these defaults the manager starts with "limit false" and "initialize" and nothing
    // between them, which the cases that leave consent alone rely on.
    ConsentStatus Status = ConsentStatus::NotRequired;
    PrivacyOptionsRequirementStatus Privacy = PrivacyOptionsRequirementStatus::NotRequired;
};

/// A mediation service whose reports the test makes.
class ReportingMediation final : public IMediationSdk {
public:
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void Initialize() override {}
    // Returns a reference into Formats, so the listeners that a tracker adds and the reports that
    // a case dispatches meet on the same object. The format's numeric value is the index and is
    // not checked.
    MediationCallbacks& Callbacks(MediationFormat format) override { return Formats[static_cast<int>(format)]; }
    bool IsReady(MediationFormat, const std::string&) const override { return false; }
    void Load(MediationFormat, const std::string&) override {}
    void Show(MediationFormat, const std::string&) override {}
    void CreateBanner(const std::string&, MediationBannerPosition) override {}
    void SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) override {}
    void SetBannerAutoRefresh(const std::string&, bool) override {}
    void SetBannerBackgroundColor(const std::string&, Color) override {}
    void UpdateBannerPosition(const std::string&, MediationBannerPosition) override {}
    void LoadBanner(const std::string&) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void DestroyBanner(const std::string&) override {}
    float GetAdaptiveBannerHeight(float) const override { return 50; }
    bool IsMuted() const override { return false; }
    void SetMuted(bool) override {}

    // One slot for each format value from 0 to 4. A format with a higher value would need a larger
    // array.
    MediationCallbacks Formats[5];
};

// The two fakes are default member initialisers, so they exist before the constructor body
// installs them. Preferences are emptied first, so that no stored value carries over from an
// earlier case.
class AttributionTest : public KorrinTest {
protected:
    AttributionTest() {
        Preferences::DeleteAll();
        IAttributionSdk::Installed() = Sdk;
        IConsentSdk::Installed() = Consent;
        // Without this the manager logs an error when it starts, which would upset the cases that
        // count errors.
        ConsentManager::SetPersonalizedAdsConsentDisplayed(true);
    }

    Ref<RecordingAttribution> Sdk = New<RecordingAttribution>();
    Ref<FixedConsent> Consent = New<FixedConsent>();
};

// Data sharing follows the consent, and is settled before the service starts.
TEST_F(AttributionTest, TheServiceStartsAsTheConsentAllows) {
    using enum ConsentStatus;
    using Privacy = PrivacyOptionsRequirementStatus;
    // One start of the manager: the privacy requirement, the consent status, the manager's own
    // switch, and the exact calls expected in order.
    struct Case {
        Privacy Gdpr;
        ConsentStatus Status;
        bool StopWithoutConsent;
        std::vector<std::string> Calls;
    };
    // Where the privacy options are not required, even an Unknown status leaves sharing open.
    // Where they are required, Obtained adds an opt-in and NotRequired does not. A status still
    // Required limits sharing, and then the switch decides: true gives "stop", false gives
    // "resume". In each row "initialize" comes last.
    for (const Case& each : std::vector<Case>{
             {Privacy::NotRequired, Unknown, true, {"limit false", "initialize"}},
             {Privacy::Required, Obtained, true, {"limit false", "opt-in", "initialize"}},
             {Privacy::Required, NotRequired, true, {"limit false", "initialize"}},
             {Privacy::Required, Required, true, {"limit true", "stop", "initialize"}},
             {Privacy::Required, Required, false, {"limit true", "resume", "initialize"}},
         }) {
        // Consent is set before the manager is added, because the manager has read it and made its
        // calls by the time AddService returns.
        Consent->Privacy = each.Gdpr;
        Consent->Status = each.Status;
        Sdk->Lines.clear();
        // The doubled braces are fmt's escape for single ones, so the text becomes
        // {StopTrackingWhenGdprWithoutConsent: true} or the same with false.
        auto& manager = AddService<AttributionManager>(
            fmt::format("{{StopTrackingWhenGdprWithoutConsent: {}}}", each.StopWithoutConsent));
        EXPECT_EQ(Sdk->Lines, each.Calls) << static_cast<int>(each.Status);
        // The old manager is destroyed and a frame passes before the next case adds another one.
        manager.Owner().Destroy();
        RunFrames();
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());

    // A player who was never asked is a fault of start-up, which is logged; the service starts all the same.
    ConsentManager::SetPersonalizedAdsConsentDisplayed(false);
    AddService<AttributionManager>();
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(Sdk->Started);
}

TEST_F(AttributionTest, ConversionEventsAreForwardedWithTheirParametersOnceTheServiceRuns) {
    Sdk->Started = false;
    // With no service installed, SendEvent drops the event and leaves one warning. It is static,
    // so it can be called before any manager exists. The service goes back in before the manager
    // is added, since the manager needs it to start.
    IAttributionSdk::Installed() = nullptr;
    AttributionManager::SendEvent("early");
    EXPECT_EQ(TakeWarnings().size(), 1u) << "dropped before the service runs";
    IAttributionSdk::Installed() = Sdk;

    AddService<AttributionManager>();
    LoadTemplate(
        R"(components: [!BaseAnalyticsManager {Implementation: !MockAnalyticsImplementation "#"}, !MockAnalyticsImplementation {}])");
    // Param is called after LogConversionEvent has returned, so this event can only be told later,
    // once it is complete. The direct dispatch of "bare" is heard at once, which is why "event
    // bare" comes before "event level_won" although it was raised last. "plain" is not a
    // conversion and gives no line at all.
    AGame::Service<IAnalytics>()->LogConversionEvent("level_won").Param("stage", 4);
    AGame::Service<IAnalytics>()->LogEvent("plain");
    AGame::Service<IAnalytics>()->OnConversionEvent.Dispatch("bare", {});
    RunFrames(2);
    // The analytics service tells its events once they are filled, at the end of the frame.
    EXPECT_THAT(Sdk->Lines, ElementsAre("limit false", "initialize", "event bare",
                                        testing::StartsWith(R"(event level_won {"stage":4,)")))
        << "a conversion without parameters goes as a bare event";
}

// Fields is the tracker's body in the template text, where "{}" keeps its defaults. Sent is the
// whole line expected, down to the order of the JSON members.
struct PurchaseCase {
    std::string Name;
    AttributionProduct Product;
    bool Restored = false;
    std::string Fields = "{}";
    std::string Sent;
};

// Sets only the currency and the price; the other metadata keeps its defaults.
ProductMetadata Price(double price) {
    return {.IsoCurrencyCode = "USD", .LocalizedPrice = price};
}

// The own purchase event carries the net revenue after the stores' cut; restores report none.
TEST_F(AttributionTest, PurchasesAreReportedWithTheirRevenueAndReceipt) {
    const std::string receipt = R"({"TransactionID":"t1"})";
    // With charges set, 4.99 less 30 percent is 3.493, sent as "r":3.49; without them "r" is the
    // full price, as 1.0 in the signed case. A restore sends 0.0 but keeps gross_r at 4.99.
    // Missing metadata gives zeros and no "pcc", and an empty product id gives no "pk". Once
    // parsed, the signed payload holds a backslash and n after a, and two backslashes and n after
    // b; both are taken out, leaving "abc". Without a receipt only a plain revenue line goes out.
    for (
        const PurchaseCase& each : std::vector<PurchaseCase>{
            {"a claimed purchase, 4.99 less 30 percent",
             {"gems_100", Price(4.99), true, receipt},
             false,
             "{IAPCharges: !IAPChargesDefinition {}}",
             R"(event __iap__ {"sandbox":false,"gross_r":4.99,"pk":"gems_100","receipt":"{\"TransactionID\":\"t1\"}","is_revenue_event":true,"r":3.49,"pcc":"USD"})"},
            {"a restore",
             {"gems_100", Price(4.99), true, receipt},
             true,
             "{}",
             R"(event __iap__ {"sandbox":false,"gross_r":4.99,"pk":"gems_100","receipt":"{\"TransactionID\":\"t1\"}","is_revenue_event":true,"r":0.0,"pcc":"USD"})"},
            {"a receipt without metadata",
             {"gems_100", std::nullopt, true, receipt},
             false,
             "{AddNetRevenueAttribute: true}",
             R"(event __iap__ {"sandbox":false,"net_r":0.0,"gross_r":0.0,"pk":"gems_100","receipt":"{\"TransactionID\":\"t1\"}","is_revenue_event":true,"r":0.0})"},
            {"a signed receipt with escaped line breaks",
             {"", Price(1), true, R"({"signature":"sig","Payload":"a\\nb\\\\nc"})"},
             false,
             "{AddGrossRevenueAttribute: false}",
             R"(event __iap__ {"sandbox":false,"receipt_signature":"sig","receipt":"{\"signature\":\"sig\",\"Payload\":\"abc\"}","is_revenue_event":true,"r":1.0,"pcc":"USD"})"},
            {"no receipt", {"gems_100", Price(4.99), false, ""}, false, "{}", "revenue __iap__ USD 4.99"},
            {"the store's own report",
             {"gems_100", Price(4.99), true, receipt},
             true,
             "{ReplaceOriginalRevenueWithNetRevenue: false}",
             R"(purchase gems_100 {"sandbox":false,"gross_r":4.99} restored=true)"},
        }) {
        Sdk->Lines.clear();
        // Each case spawns its own tracker, so the settings of one do not reach the next. No
        // AttributionManager is added, so the report is the only source of lines.
        auto* tracker = Spawn("components: [!AttributionPurchaseTracker " + each.Fields + "]")
                            .GetComponent<AttributionPurchaseTracker>();
        tracker->Report(each.Product, each.Restored);
        EXPECT_THAT(Sdk->Lines, ElementsAre(each.Sent)) << each.Name;
    }

    // A receipt that is not an object of texts loses its report, and only that.
    Sdk->Lines.clear();
    // This receipt is valid JSON, but n holds a number instead of a text.
    Spawn("components: [!AttributionPurchaseTracker {}]")
        .GetComponent<AttributionPurchaseTracker>()
        ->Report({"gems_100", Price(1), true, R"({"n":1})"}, false);
    EXPECT_THAT(Sdk->Lines, IsEmpty());
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AttributionTest, ResolvedLinksPassOnTheirParametersAlone) {
    const auto adapter = New<AttributionDeepLinkAdapter>();
    std::vector<DeepLinkData> received;
    // Collects by value, so the contents can be checked after the adapter has been terminated.
    adapter->DeepLinkReceived.AddListener(Self(), [&](const DeepLinkData& data) { received.push_back(data); });
    adapter->Initialize();
    // Link, Passthrough and Deferred are filled on purpose: the size of 1 checked below shows that
    // none of them is added to the parameters.
    Sdk->LinkResolved.Dispatch(
        {.Link = "https://x/?act=Shop", .Passthrough = "p", .Deferred = true, .Parameters = {{"act", "Shop"}}});
    // After Terminate the adapter no longer passes links on, so "Late" must not arrive.
    adapter->Terminate();
    Sdk->LinkResolved.Dispatch({.Parameters = {{"act", "Late"}}});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].at("act"), "Shop");
    EXPECT_EQ(received[0].size(), 1u);

    // The install tracker keeps a link that came while nobody listened for the first listener alone.
    InstallTrackerDeepLinkingComponent::Deliver({{"act", "Early"}});
    std::vector<std::string> heard;
    const int first = InstallTrackerDeepLinkingComponent::AddLinkActivated(
        [&](const DeepLinkData& d) { heard.push_back("1 " + d.at("act")); });
    const int second = InstallTrackerDeepLinkingComponent::AddLinkActivated(
        [&](const DeepLinkData& d) { heard.push_back("2 " + d.at("act")); });
    InstallTrackerDeepLinkingComponent::Deliver({{"act", "Next"}});
    // The listeners hold a reference to the local list and are registered through static
    // functions, so they are removed before the list goes out of scope.
    InstallTrackerDeepLinkingComponent::RemoveLinkActivated(first);
    InstallTrackerDeepLinkingComponent::RemoveLinkActivated(second);
    EXPECT_THAT(heard, ElementsAre("1 Early", "1 Next", "2 Next"));
}

// Paid impressions and clicks become conversions, which attribution hears too, and plain events; attribution's own
// tracking takes only revenue above 0.
TEST_F(AttributionTest, MediationReportsBecomeAnalyticsAndAttributionReports) {
    const auto mediation = New<ReportingMediation>();
    // Installed before the tracking components are loaded, since those listen to the callbacks of
    // the installed service.
    IMediationSdk::Installed() = mediation;
    AddService<AttributionManager>();
    LoadTemplate(
        R"(components: [!BaseAnalyticsManager {Implementation: !MockAnalyticsImplementation "#"}, !MockAnalyticsImplementation {}])");
    std::vector<std::string> analytics;
    // Listens to conversions only, so a plain event would not show up in this list.
    AGame::Service<IAnalytics>()->OnConversionEvent.AddListener(
        Self(),
        [&](const std::string& name, const AnalyticsParameters&) { analytics.push_back("conversion " + name); });
    LoadTemplate(
        "components: [!MediationAdsTracking {}, !MediationInstallTrackerAdTracking {}, "
        "!AttributionAdTrackingForMediation {TrackAdClicks: true}]");
    // Lets the components start, then drops the manager's start-up lines so that the counts below
    // cover the ad reports alone.
    RunFrames(2);
    Sdk->Lines.clear();

    // The unit is empty and no placement is given, so the click must fall back to "none".
    const MediationAdRecord banner{
        .AdUnitIdentifier = "", .AdFormat = "BANNER", .NetworkName = "net", .Revenue = 0.0012};
    mediation->Callbacks(MediationFormat::Banner).RevenuePaid.Dispatch(banner);
    mediation->Callbacks(MediationFormat::Banner).Clicked.Dispatch(banner);
    RunFrames(2);
    EXPECT_THAT(analytics, ElementsAre("conversion ad_impression", "conversion ad_click"));
    // The first two lines are the direct tracking, written while the reports are dispatched. The
    // other two are the conversions, which the manager forwards when the analytics service tells
    // them during the frames. The size is asserted because the lines are then read by index.
    ASSERT_EQ(Sdk->Lines.size(), 4u) << testing::PrintToString(Sdk->Lines);
    EXPECT_EQ(Sdk->Lines[0], "ad BANNER 0.0012");
    EXPECT_THAT(Sdk->Lines[1], testing::AllOf(testing::StartsWith("event lk_ad_click"),
                                              testing::HasSubstr(R"("placement_id":"none")")));
    EXPECT_THAT(Sdk->Lines[2],
                testing::AllOf(testing::StartsWith("event ad_impression"), testing::HasSubstr(R"("currency":"USD")"),
                               testing::HasSubstr(R"("value":0.0012)")));
    EXPECT_THAT(Sdk->Lines[3], testing::StartsWith("event ad_click"));

    Sdk->Lines.clear();
    // Revenue is left unset. The direct report is refused with one error, while the impression
    // still goes out as a conversion.
    mediation->Callbacks(MediationFormat::Rewarded).RevenuePaid.Dispatch(MediationAdRecord{.AdFormat = "REWARDED"});
    RunFrames(2);
    EXPECT_EQ(TakeErrors().size(), 1u) << "no revenue to report";
    EXPECT_THAT(Sdk->Lines, ElementsAre(testing::StartsWith("event ad_impression")));

    // A medium rectangle's revenue goes to attribution alone.
    Sdk->Lines.clear();
    analytics.clear();
    mediation->Callbacks(MediationFormat::MediumRectangle)
        .RevenuePaid.Dispatch(MediationAdRecord{.AdFormat = "MREC", .Revenue = 0.5});
    // The frames give a conversion time to arrive, so the empty list below shows that none was
    // raised.
    RunFrames(2);
    EXPECT_THAT(Sdk->Lines, ElementsAre("ad MREC 0.5"));
    EXPECT_THAT(analytics, ElementsAre());
}

// The placement id is where the game showed the ad, else its unit, else "none".
TEST_F(AttributionTest, TheAttributionPlacementIsTheAdsPlacementFirst) {
    const auto mediation = New<ReportingMediation>();
    IMediationSdk::Installed() = mediation;
    AddService<AttributionManager>();
    // Neither analytics nor the other trackers are loaded, so one click gives exactly one line,
    // and it is there without running a frame.
    LoadTemplate("components: [!AttributionAdTrackingForMediation {TrackAdClicks: true}]");
    RunFrames(2);
    // The first record has both a placement and a unit and must give "revive"; the second has only
    // a unit; the third has neither.
    const std::pair<MediationAdRecord, const char*> cases[] = {
        {{.AdUnitIdentifier = "unit", .Placement = "revive"}, R"("placement_id":"revive")"},
        {{.AdUnitIdentifier = "unit"}, R"("placement_id":"unit")"},
        {{}, R"("placement_id":"none")"},
    };
    for (const auto& [ad, expected] : cases) {
        Sdk->Lines.clear();
        mediation->Callbacks(MediationFormat::Rewarded).Clicked.Dispatch(ad);
        EXPECT_THAT(Sdk->Lines, ElementsAre(testing::HasSubstr(expected))) << expected;
    }
}

}  // namespace
}  // namespace Korrin
