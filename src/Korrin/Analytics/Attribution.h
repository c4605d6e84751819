#pragma once

#include <optional>
#include <string>

#include "Engine/Json/Json.h"
#include "Korrin/Analytics/IAnalytics.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/DeepLinking/DeepLinkData.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Purchasing/StoreProduct.h"

namespace Korrin {

class IAPChargesDefinition;
class ILocallyInitiatedPurchases;
template <class T>
class AVariable;

/// A link that the attribution service has resolved: one that opened the game, or, deferred, one that led to its
/// install.
struct AttributionLink {
    std::string Link;
    std::string Passthrough;
    bool Deferred = false;
    DeepLinkData Parameters;
};

/// One paid ad impression, as the attribution service takes it.
struct AttributionAdRevenue {
    std::string MediationPlatform;
    std::string Currency = "USD";
    double Revenue = 0;
    std::string AdType;
    std::string PlacementId;
    std::string Precision;
    std::string AdUnitId;
    std::string NetworkName;
    std::string AdPlacementName;
};

/// The outside service that attributes installs and revenue to campaigns. The application installs one before it
/// launches; without it nothing is reported.
class IAttributionSdk : public virtual Object {
public:
    static Ref<IAttributionSdk>& Installed();

    virtual void SetLimitDataSharing(bool limit) = 0;
    virtual void OptInTracking() = 0;
    virtual void StopAllTracking() = 0;
    virtual void ResumeAllTracking() = 0;
    virtual void SetCustomUserId(const std::string& userId) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    /// `attributes` is an object of names and values, or null for a bare event.
    virtual void Event(const std::string& name, const Json& attributes) = 0;
    virtual void EventWithArguments(const std::string& name, const Json& arguments) = 0;
    virtual void InAppPurchase(const std::string& productId, const Json& attributes, bool restored) = 0;
    virtual void CustomRevenue(const std::string& eventName, const std::string& currencyCode, double amount) = 0;
    virtual void AdRevenue(const AttributionAdRevenue& revenue) = 0;

    /// Each link that the service resolves, on the main thread.
    Signal<const AttributionLink&> LinkResolved;
};

/// A purchase as the attribution reports read it.
struct AttributionProduct {
    std::string Id;                           ///< Empty when the product has no definition.
    std::optional<ProductMetadata> Metadata;  ///< None when the store gave none.
    bool HasReceipt = false;
    std::string Receipt;  ///< A JSON object of texts; empty when there is none.

    /// Metadata only where the store has told a currency; the store of this build gives no receipt text, so the
    /// receipt carries the transaction.
    static AttributionProduct From(const StoreProduct& product);
};

/// The attribution service's own purchase event, and what it carries.
namespace AttributionPurchaseReports {

constexpr std::string_view PURCHASE_EVENT = "__iap__";

struct Switches {
    bool AddNetRevenueAttribute = false;
    bool AddGrossRevenueAttribute = true;
};

/// Adds "net_r" and "gross_r" as the switches say, and gives the net revenue: 0 without metadata; the price without
/// charges, to the cent, halves to even; the price when there are none.
double CalculateAndAddRevenueAttributes(Json& attributes, const AttributionProduct& product,
                                        const IAPChargesDefinition* charges, const Switches& switches);
/// The attributes, with what the receipt tells added. Throws JsonException for a receipt that is not an object of
/// texts.
Json BuildAndroidPurchaseAttributes(const AttributionProduct& product, double revenue, const Json& attributes);
/// "\\n" and longer runs of backslashes before an n go.
std::string CleanReceipt(std::string_view receipt);
/// Sends the purchase: as "__iap__" with its attributes when it has a receipt, else as a custom revenue.
void CustomizedInAppPurchase(IAttributionSdk& sdk, const AttributionProduct& product, double netRevenue,
                             const Json& attributes, bool restored);

}  // namespace AttributionPurchaseReports

/// Starts the attribution service as the player's consent allows, and forwards every conversion event to it.
class AttributionManager final : public AService<AttributionManager>, public ILoadable, public IDependencyOwner {
    REFLECTED(AttributionManager);

public:
    static constexpr std::string_view TAG = "[Attribution]";

    Task<> Load(ProgressCallback progress) override;
    TypeSet GetDependencies() const override;

    std::string CustomUserID() const;

    /// To the service once it has started; dropped with a warning before.
    static void SendEvent(const std::string& eventId);
    static void SendEvent(const Json& attributes, const std::string& eventId);
    static void SendEvent(const std::string& eventId, const Json& arguments);
    static bool Initialized();

private:
    void OnDestroy() override;
    void OnAnalytics(const Weak<IAnalytics>& analytics);
    void HandleAnalyticsEvent(const std::string& eventId, const AnalyticsParameters& parameters);
    static void StartSdk(IAttributionSdk& sdk, bool stopTrackingWithoutConsent, const std::string& customUserId);

    Ref<AVariable<std::string>> _CustomUserID;
    bool _LogConversionEvents = true;
    bool _StopTrackingWhenGdprWithoutConsent = false;

    Weak<IAnalytics> _listening;
};

/// Reports each claimed purchase to the attribution service, with its revenue and receipt.
class AttributionPurchaseTracker final : public Component {
    REFLECTED(AttributionPurchaseTracker);

public:
    /// What was or would be sent for a claim; also for tests.
    void Report(const AttributionProduct& product, bool restored) const;

private:
    void OnWake() override;
    void OnDestroy() override;
    void OnPurchases(const Weak<ILocallyInitiatedPurchases>& purchases);
    void OnClaimed(const Ref<StoreProduct>& product);
    void OnRestored(const Ref<StoreProduct>& product);

    bool _TrackRestoredPurchase = true;
    Ref<IAPChargesDefinition> _IAPCharges;
    bool _ReplaceOriginalRevenueWithNetRevenue = true;
    bool _AddNetRevenueAttribute = false;
    bool _AddGrossRevenueAttribute = true;

    Weak<ILocallyInitiatedPurchases> _subscribed;
};

namespace AttributionPurchasingUtils {

/// The service's standard purchase report, with {"sandbox": false}, as not restored.
void ValidateAndSendInAppPurchase(const AttributionProduct& product);

}  // namespace AttributionPurchasingUtils

}  // namespace Korrin
