/*
 * Reports conversion events and purchases to the installed attribution SDK. AttributionManager
 * sets up the SDK from the player's consent answers and turns conversion events of IAnalytics into
 * JSON attributes. AttributionPurchaseTracker works beside it: claimed and restored purchases
 * become an AttributionProduct, gain revenue attributes and go out through Report. Both subscribe
 * once their service turns up and undo this in OnDestroy. Both look the SDK up at the moment of
 * use, so without one their reports are dropped.
 */
#include "Korrin/Analytics/Attribution.h"

#include <regex>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/Purchasing/PurchaseTracking.h"

namespace Korrin {

REFLECT(AttributionManager, ABaseService<>) {
    FIELD(_CustomUserID);
    FIELD(_LogConversionEvents);
    FIELD(_StopTrackingWhenGdprWithoutConsent);
}

REFLECT(AttributionPurchaseTracker, Component) {
    FIELD(_TrackRestoredPurchase);
    FIELD(_IAPCharges);
    FIELD(_ReplaceOriginalRevenueWithNetRevenue);
    FIELD(_AddNetRevenueAttribute);
    FIELD(_AddGrossRevenueAttribute);
}

Ref<IAttributionSdk>& IAttributionSdk::Installed() {
    static EngineLocal<Ref<IAttributionSdk>> sdk;
    return *sdk;
}

AttributionProduct AttributionProduct::From(const StoreProduct& product) {
    AttributionProduct record{.Id = product.ID, .HasReceipt = product.HasReceipt};
    // Metadata stays unset without a currency code, and the revenue steps below then count the
    // price as 0.
    if (!product.Metadata.IsoCurrencyCode.empty()) record.Metadata = product.Metadata;
    if (product.HasReceipt) {
        Json receipt = Json::MakeObject();
        receipt.Set("TransactionID", product.TransactionID);
        record.Receipt = receipt.Dump();
    }
    return record;
}

// Purchase reports.

namespace AttributionPurchaseReports {

namespace {

// Without charges the price passes unrounded; with them, a result of 3.493 becomes 3.49.
double NetRevenue(const AttributionProduct& product, const IAPChargesDefinition* charges) {
    if (!product.Metadata) return 0;
    const double price = product.Metadata->LocalizedPrice;
    if (!charges) return price;
    return Math::Round(charges->GetPriceWithoutCharges(price, product.Metadata->IsoCurrencyCode), 2);
}

}  // namespace

// The net revenue is returned even when neither attribute is switched on, since the caller may
// report it as the revenue itself.
double CalculateAndAddRevenueAttributes(Json& attributes, const AttributionProduct& product,
                                        const IAPChargesDefinition* charges, const Switches& switches) {
    const double netRevenue = NetRevenue(product, charges);
    if (switches.AddNetRevenueAttribute) attributes.Set("net_r", netRevenue);
    if (switches.AddGrossRevenueAttribute)
        attributes.Set("gross_r", product.Metadata ? product.Metadata->LocalizedPrice : 0.0);
    return netRevenue;
}

std::string CleanReceipt(std::string_view receipt) {
    // Matches one or more backslashes followed by an n, so a line break is removed however often
    // it was escaped: AB\nCD and AB\\nCD, with the backslashes as real characters, both give ABCD.
    // An actual line feed stays.
    static const std::regex escapedNewLines(R"(\\+n)");
    return std::regex_replace(std::string(receipt), escapedNewLines, "");
}

Json BuildAndroidPurchaseAttributes(const AttributionProduct& product, double revenue, const Json& attributes) {
    if (product.Receipt.empty()) return attributes;
    Json result = attributes;
    const Json receipt = Json::Parse(product.Receipt);
    if (!receipt.IsObject()) throw JsonException("The receipt is not a JSON object");
    // One member that is not a text, such as a number or a nested object, rejects the whole
    // receipt; Report catches the exception, and the purchase is not sent.
    for (const auto& member : receipt.Members()) {
        if (!member.Value.IsString()) throw JsonException("The receipt's '{}' is not a text", member.Name);
    }
    if (const Json* signature = receipt.Find("signature")) result.Set("receipt_signature", signature->AsString());
    if (!product.Id.empty()) result.Set("pk", product.Id);
    result.Set("receipt", CleanReceipt(product.Receipt));
    result.Set("is_revenue_event", true);
    result.Set("r", revenue);
    if (product.Metadata) result.Set("pcc", product.Metadata->IsoCurrencyCode);
    return result;
}

void CustomizedInAppPurchase(IAttributionSdk& sdk, const AttributionProduct& product, double netRevenue,
                             const Json& attributes, bool restored) {
    // A restored purchase counts as 0, though net_r and gross_r, where switched on, keep the full
    // figures: at 4.99 without charges, r is 0 and net_r is 4.99.
    const double revenue = restored ? 0 : netRevenue;
    if (product.HasReceipt) {
        sdk.Event(std::string(PURCHASE_EVENT), BuildAndroidPurchaseAttributes(product, revenue, attributes));
    } else {
        sdk.CustomRevenue(std::string(PURCHASE_EVENT), product.Metadata ? product.Metadata->IsoCurrencyCode : "",
                          revenue);
    }
}

}  // namespace AttributionPurchaseReports

// The manager.

namespace {

IAttributionSdk* Sdk() {
    return IAttributionSdk::Installed().Get();
}

Json ToJson(const AnalyticsParameter::ValueType& value) {
    return std::visit(
        [](const auto& each) -> Json {
            using T = std::decay_t<decltype(each)>;
            // ToDictionary has already unfolded any group within this one, so the object is one
            // level deep.
            if constexpr (std::is_same_v<T, AnalyticsParameters>) {
                Json nested = Json::MakeObject();
                for (const auto& [name, inner] : AnalyticsParameterExtensions::ToDictionary(each))
                    nested.Set(name, ToJson(inner));
                return nested;
            } else if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else {
                return Json(each);
            }
        },
        value);
}

}  // namespace

TypeSet AttributionManager::GetDependencies() const {
    TypeSet types;
    types.Add<ConsentManager>();
    return types;
}

std::string AttributionManager::CustomUserID() const {
    return _CustomUserID ? _CustomUserID->Value() : std::string();
}

Task<> AttributionManager::Load(ProgressCallback progress) {
    // Conversion events that arrive before the SDK is initialised are not kept for later;
    // SendEvent drops them with a warning.
    if (_LogConversionEvents) AGame::OnServiceWeak<IAnalytics>({this, &AttributionManager::OnAnalytics});
    if (IAttributionSdk* sdk = Sdk()) StartSdk(*sdk, _StopTrackingWhenGdprWithoutConsent, CustomUserID());
    co_return;
}

// The consent settings and the user id are passed on before Initialize, so that the SDK has them
// when it starts. Initialize is called even after StopAllTracking.
void AttributionManager::StartSdk(IAttributionSdk& sdk, bool stopTrackingWithoutConsent,
                                  const std::string& customUserId) {
    // A player who said no has answered; only a question never asked is a fault.
    if (!ConsentManager::PersonalizedAdsConsentDisplayed() && !ConsentManager::PersonalizedAdsConsentReceived())
        Log::Error("{} Consent was not yet received in ConsentManager!", TAG);
    // Sharing is unrestricted if GDPR does not apply, if consent is not needed or if it was given,
    // but only given consent opts the player in. If GDPR applies and the player refused, sharing
    // is limited, and the flag decides between stopping and resuming tracking.
    if (!ConsentManager::GDPRConsentRequired() || ConsentManager::CMPConsentNotRequired() ||
        ConsentManager::CMPConsentObtained()) {
        sdk.SetLimitDataSharing(false);
        if (ConsentManager::CMPConsentObtained()) sdk.OptInTracking();
    } else {
        sdk.SetLimitDataSharing(true);
        if (stopTrackingWithoutConsent) {
            sdk.StopAllTracking();
        } else {
            sdk.ResumeAllTracking();
        }
    }
    if (!customUserId.empty()) sdk.SetCustomUserId(customUserId);
    sdk.Initialize();
}

void AttributionManager::OnAnalytics(const Weak<IAnalytics>& analytics) {
    if (!analytics) return;
    // Kept so that OnDestroy can take the listener off the same service.
    _listening = analytics;
    analytics->OnConversionEvent.AddListener(this, &AttributionManager::HandleAnalyticsEvent);
}

void AttributionManager::HandleAnalyticsEvent(const std::string& eventId, const AnalyticsParameters& parameters) {
    if (parameters.empty()) return SendEvent(eventId);
    Json attributes = Json::MakeObject();
    // Groups are unfolded here, so the attributes are flat: stage=4 and a group holding mode=hard
    // give stage and mode side by side. If a name occurs twice, the later value is sent.
    for (const auto& [name, value] : AnalyticsParameterExtensions::ToDictionary(parameters))
        attributes.Set(name, ToJson(value));
    SendEvent(attributes, eventId);
}

void AttributionManager::OnDestroy() {
    AService::OnDestroy();
    // Both steps are needed: the request may still be pending if analytics never turned up, and
    // there is a listener to remove only if they did.
    AGame::CancelOnServiceWeak<IAnalytics>({this, &AttributionManager::OnAnalytics});
    if (_listening) _listening->OnConversionEvent.RemoveListener(this, &AttributionManager::HandleAnalyticsEvent);
}

bool AttributionManager::Initialized() {
    return Sdk() && Sdk()->IsInitialized();
}

void AttributionManager::SendEvent(const std::string& eventId) {
    SendEvent(Json(), eventId);
}

// The order of the arguments picks the SDK call: attributes first leads to Event, the event id
// first to EventWithArguments. Swapping them still compiles, but makes the other call.
void AttributionManager::SendEvent(const Json& attributes, const std::string& eventId) {
    if (!Initialized()) return Log::Warning("{} SDK is not initialized! Ignoring event {}", TAG, eventId);
    Sdk()->Event(eventId, attributes);
}

void AttributionManager::SendEvent(const std::string& eventId, const Json& arguments) {
    if (!Initialized()) return Log::Warning("{} SDK is not initialized! Ignoring event {}", TAG, eventId);
    Sdk()->EventWithArguments(eventId, arguments);
}

// Purchases.

void AttributionPurchaseTracker::OnWake() {
    AGame::OnServiceWeak<ILocallyInitiatedPurchases>({this, &AttributionPurchaseTracker::OnPurchases});
}

void AttributionPurchaseTracker::OnPurchases(const Weak<ILocallyInitiatedPurchases>& purchases) {
    if (!purchases) return;
    _subscribed = purchases;
    purchases->OnLocallyInitializedPurchaseClaimed.AddListener(this, &AttributionPurchaseTracker::OnClaimed);
    purchases->OnRestorePurchaseClaimed.AddListener(this, &AttributionPurchaseTracker::OnRestored);
}

void AttributionPurchaseTracker::OnDestroy() {
    AGame::CancelOnServiceWeak<ILocallyInitiatedPurchases>({this, &AttributionPurchaseTracker::OnPurchases});
    if (!_subscribed) return;
    _subscribed->OnLocallyInitializedPurchaseClaimed.RemoveListener(this, &AttributionPurchaseTracker::OnClaimed);
    _subscribed->OnRestorePurchaseClaimed.RemoveListener(this, &AttributionPurchaseTracker::OnRestored);
}

void AttributionPurchaseTracker::OnClaimed(const Ref<StoreProduct>& product) {
    if (product) Report(AttributionProduct::From(*product), false);
}

void AttributionPurchaseTracker::OnRestored(const Ref<StoreProduct>& product) {
    if (product && _TrackRestoredPurchase) Report(AttributionProduct::From(*product), true);
}

void AttributionPurchaseTracker::Report(const AttributionProduct& product, bool restored) const {
    IAttributionSdk* sdk = Sdk();
    if (!sdk) return;
    namespace Reports = AttributionPurchaseReports;
    Json attributes = Json::MakeObject();
    attributes.Set("sandbox", false);
    const double net = Reports::CalculateAndAddRevenueAttributes(attributes, product, _IAPCharges.Get(),
                                                                 {_AddNetRevenueAttribute, _AddGrossRevenueAttribute});
    try {
        // Either the net figure becomes the revenue of a report built here, or the SDK gets the
        // product id and attributes, where net shows only as net_r. With no _IAPCharges, net is
        // the full price.
        if (_ReplaceOriginalRevenueWithNetRevenue) {
            Reports::CustomizedInAppPurchase(*sdk, product, net, attributes, restored);
        } else {
            sdk->InAppPurchase(product.Id, attributes, restored);
        }
    } catch (const JsonException& error) {
        // The claim has happened; only its report is lost.
        Log::Error("{} The receipt of {} could not be read: {}", AttributionManager::TAG, product.Id, error.what());
    }
}

// Reports a purchase directly, past the tracker: its settings play no part, no revenue attributes
// are added, and the purchase is never marked as restored. Without an installed SDK it does
// nothing.
void AttributionPurchasingUtils::ValidateAndSendInAppPurchase(const AttributionProduct& product) {
    IAttributionSdk* sdk = Sdk();
    if (!sdk) return;
    Json attributes = Json::MakeObject();
    attributes.Set("sandbox", false);
    sdk->InAppPurchase(product.Id, attributes, false);
}

}  // namespace Korrin
