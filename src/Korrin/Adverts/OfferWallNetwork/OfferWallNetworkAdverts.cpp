/*
 * Connects an offer wall SDK, passes it consent, user id and purchases, and runs the wall as an ad
 * format. The network listens from OnWake, connects on the first frame or through its companion
 * component, and does its one-time setup when the first success arrives. That setup initializes
 * the format, which creates its two placements and requests their content. From then on the SDK's
 * signals drive the format: they change its loaded and visible state, and balance answers settle
 * the promise handed out by GetCurrencyUpdate. Teardown detaches from the SDK only while one is
 * still installed.
 */
#include "Korrin/Adverts/OfferWallNetwork/OfferWallNetworkAdverts.h"

#include <stdexcept>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Purchasing/IPurchasingManager.h"

namespace Korrin {

namespace {

// The answers that the consent step settled before the networks started.
bool PersonalizedAdsConsentReceived() {
    return ConsentManager::PersonalizedAdsConsentReceived();
}

bool IsSubjectToGDPR() {
    return ConsentManager::IsSubjectToGDPR();
}

}  // namespace

REFLECT(OfferWallNetworkAdverts, AAdverts) {
    FIELD(_AndroidAppKey);
    FIELD(_IOSAppKey);
    FIELD(_TrackIAPs);
    FIELD(_InitializeOnStart).Alias("InitializeOnStart");
    FIELD(_CustomUserID);
}

REFLECT(OfferWallNetworkInitializeWithConsent, Component) {}

REFLECT(OfferWallNetworkAds, Component) {
    FIELD(_PlacementID);
    FIELD(_MessagePlacementID);
    FIELD(_CustomWalletID);
    FIELD(_CheckRewardsOnClose);
}

Ref<IOfferWallSdk>& IOfferWallSdk::Installed() {
    // The slot itself is returned by reference, so the caller can assign to it.
    static EngineLocal<Ref<IOfferWallSdk>> sdk;
    return *sdk;
}

// The network.

void OfferWallNetworkAdverts::OnWake() {
    AAdverts::OnWake();
    // The listeners must be in place before OnFirstFrame connects, or the outcome of the connect
    // could be missed.
    Sdk().ConnectSucceeded.AddListener(this, &OfferWallNetworkAdverts::HandleConnectSuccess);
    Sdk().ConnectFailed.AddListener(this, &OfferWallNetworkAdverts::HandleConnectFailed);
    Sdk().ConnectWarning.AddListener(this, &OfferWallNetworkAdverts::HandleConnectWarning);
    Sdk().UserIdFailed.AddListener(this, &OfferWallNetworkAdverts::HandleSetUserIDFailure);
    Sdk().UserIdSet.AddListener(this, &OfferWallNetworkAdverts::HandleSetUserIDSuccess);
}

void OfferWallNetworkAdverts::OnDestroy() {
    AAdverts::OnDestroy();
    // The SDK may already be gone at teardown; then there is nothing left to detach from.
    if (!IOfferWallSdk::Installed()) return;
    Sdk().ConnectSucceeded.RemoveListener(this, &OfferWallNetworkAdverts::HandleConnectSuccess);
    Sdk().ConnectFailed.RemoveListener(this, &OfferWallNetworkAdverts::HandleConnectFailed);
    Sdk().ConnectWarning.RemoveListener(this, &OfferWallNetworkAdverts::HandleConnectWarning);
    Sdk().UserIdFailed.RemoveListener(this, &OfferWallNetworkAdverts::HandleSetUserIDFailure);
    Sdk().UserIdSet.RemoveListener(this, &OfferWallNetworkAdverts::HandleSetUserIDSuccess);
}

void OfferWallNetworkAdverts::OnFirstFrame() {
    if (_InitializeOnStart) Initialize();
    // Covers a wall that was connected before this component started listening, whose success
    // signal would otherwise never be acted on.
    if (Sdk().IsConnected()) HandleConnectSuccess();
}

void OfferWallNetworkAdverts::Initialize() {
    // Remembers that the user id went out with Connect, so HandleConnectSuccess does not send it a
    // second time.
    _initializeCalled = true;
    Sdk().Connect(_AndroidAppKey, CustomUserID());
}

void OfferWallNetworkAdverts::HandleConnectSuccess() {
    // The companion and the network may both connect, and a start can find the wall connected before its own success
    // arrives. Listening twice would report purchases twice and pay each balance twice.
    if (_isInitialized) return ApplyConsent();
    // When something else made the connection, Initialize never ran here and the SDK has not had
    // the id from this component. An empty id is not sent.
    if (const std::string userID = CustomUserID(); !_initializeCalled && !userID.empty()) Sdk().SetUserId(userID);
    ApplyConsent();
    // Purchases are reported only with both the setting and consent. This is decided once, at the
    // first success, and a later consent change does not revisit it.
    if (_TrackIAPs && PersonalizedAdsConsentReceived())
        AGame::OnServiceWeak<IPurchasingManager>({this, &OfferWallNetworkAdverts::RegisterIAPListener});
    // The cast yields null when the slot is empty or holds another kind of offer wall. The format
    // must wait for the connection, since its Initialize requests content at once.
    if (auto* format = Cast<OfferWallNetworkAds>(_offerWall.Ads.Get())) format->Initialize();
    // Set before the dispatch, so a listener that leads back into HandleConnectSuccess only
    // reapplies consent instead of repeating the setup.
    _isInitialized = true;
    OnInitialized.Dispatch();
}

void OfferWallNetworkAdverts::ApplyConsent() {
    SetConsent(PersonalizedAdsConsentReceived(), IsSubjectToGDPR());
}

void OfferWallNetworkAdverts::SetConsent(bool consent, bool isSubjectToGDPR) {
    // The last argument tells the SDK that the player is not below the age of consent.
    Sdk().SetPrivacy(consent, isSubjectToGDPR, false);
}

void OfferWallNetworkAdverts::SetConsent(bool consent) {
    // The SDK takes an opt-out, so the answer is inverted: consent false becomes opt-out true. The
    // overload with the GDPR answer leaves this setting alone, while this one leaves the GDPR and
    // age answers unknown.
    Sdk().SetAdvertisingIdOptOut(!consent);
    Sdk().SetPrivacy(consent, std::nullopt, std::nullopt);
}

void OfferWallNetworkAdverts::SetUserID(const std::string& userID) {
    if (!userID.empty()) Sdk().SetUserId(userID);
}

void OfferWallNetworkAdverts::RegisterIAPListener(Weak<IPurchasingManager> purchasingManager) {
    // The service is held weakly and may be gone by the time this is called.
    if (purchasingManager)
        purchasingManager->OnPurchaseClaimedEvent.AddListener(this,
                                                              &OfferWallNetworkAdverts::OnProductPurchaseCompleted);
}

void OfferWallNetworkAdverts::OnProductPurchaseCompleted(const Ref<StoreProduct>& product) {
    if (product) TrackPurchase(product->Metadata.IsoCurrencyCode, product->Metadata.LocalizedPrice);
}

void OfferWallNetworkAdverts::TrackPurchase(const std::string& isoCurrencyCode, double price) {
    Sdk().ReportPurchase(isoCurrencyCode, price);
}

void OfferWallNetworkAdverts::HandleConnectFailed(int code, const std::string& message) {
    Debug::LogErrorFormat(this, "[OfferWallNetworkAdverts] Initialize failed ({}): {}", code, message);
}

void OfferWallNetworkAdverts::HandleConnectWarning(int code, const std::string& message) {
    Debug::LogWarningFormat(this, "[OfferWallNetworkAdverts] Initialize warning ({}): {}", code, message);
}

void OfferWallNetworkAdverts::HandleSetUserIDFailure(int code, const std::string& message) {
    Debug::LogWarningFormat(this, "[OfferWallNetworkAdverts] Unable to set UserID ({}): {}", code, message);
}

void OfferWallNetworkAdverts::HandleConnectFailedWithoutDetails() {
    Debug::LogWarning("[OfferWallNetworkAdverts] Initialize failed", this);
}

void OfferWallNetworkAdverts::HandleSetUserIDFailureMessage(const std::string& message) {
    Debug::LogWarning("[OfferWallNetworkAdverts] Unable to set UserID: " + message, this);
}

TypeSet OfferWallNetworkInitializeWithConsent::GetDependencies() const {
    TypeSet dependencies;
    // OnWake reads the consent answers, so the consent manager is declared as something this
    // component depends on.
    dependencies.Add<ConsentManager>();
    return dependencies;
}

void OfferWallNetworkInitializeWithConsent::OnWake() {
    // Done on waking, ahead of the connect in OnFirstFrame, so the SDK has the privacy answers
    // before this component connects it.
    if (auto* network = GetComponent<OfferWallNetworkAdverts>())
        network->SetConsent(PersonalizedAdsConsentReceived(), IsSubjectToGDPR());
}

void OfferWallNetworkInitializeWithConsent::OnFirstFrame() {
    // Connects the network even when its own _InitializeOnStart is off.
    if (auto* network = GetComponent<OfferWallNetworkAdverts>(); network && !network->IsInitialized())
        network->Initialize();
}

// The format.

void OfferWallNetworkAds::Initialize() {
    // A second run would add every listener again and replace the placements.
    if (_initialized) return;
    // Listening starts before Load, so no answer to the first requests is lost.
    RegisterEvents();
    _placement = Sdk().CreatePlacement(_PlacementID);
    _messagePlacement = Sdk().CreatePlacement(_MessagePlacementID);
    Load();
    // IsLoaded and IsMessageVariantLoaded stay false until this is set. The SDK never reports
    // inside a request, so no answer to Load can arrive before it.
    _initialized = true;
}

void OfferWallNetworkAds::OnDestroy() {
    OnLoadedChangeSignal.RemoveAllListeners();
    OnVisibleChangeSignal.RemoveAllListeners();
    OnOfferWallCurrencyChangeSignal.RemoveAllListeners();
    // The listeners exist only after Initialize, and Sdk() must not be used once the SDK has been
    // removed.
    if (_initialized && IOfferWallSdk::Installed()) UnregisterEvents();
    _initialized = false;
    Component::OnDestroy();
}

// Keep this list matched with UnregisterEvents; a listener added only here would stay attached to
// the SDK after the component is destroyed.
void OfferWallNetworkAds::RegisterEvents() {
    IOfferWallSdk& sdk = Sdk();
    sdk.ContentReady.AddListener(this, &OfferWallNetworkAds::OnContentReady);
    sdk.ContentShown.AddListener(this, &OfferWallNetworkAds::OnContentShown);
    sdk.ContentDismissed.AddListener(this, &OfferWallNetworkAds::OnContentDismissed);
    sdk.RequestSucceeded.AddListener(this, &OfferWallNetworkAds::OnRequestSucceeded);
    sdk.RequestFailed.AddListener(this, &OfferWallNetworkAds::OnRequestFailed);
    sdk.BalanceAnswered.AddListener(this, &OfferWallNetworkAds::OnBalanceAnswered);
    sdk.BalanceFailed.AddListener(this, &OfferWallNetworkAds::OnBalanceFailed);
    sdk.CurrencyEarned.AddListener(this, &OfferWallNetworkAds::OnCurrencyEarned);
}

void OfferWallNetworkAds::UnregisterEvents() {
    IOfferWallSdk& sdk = Sdk();
    sdk.ContentReady.RemoveListener(this, &OfferWallNetworkAds::OnContentReady);
    sdk.ContentShown.RemoveListener(this, &OfferWallNetworkAds::OnContentShown);
    sdk.ContentDismissed.RemoveListener(this, &OfferWallNetworkAds::OnContentDismissed);
    sdk.RequestSucceeded.RemoveListener(this, &OfferWallNetworkAds::OnRequestSucceeded);
    sdk.RequestFailed.RemoveListener(this, &OfferWallNetworkAds::OnRequestFailed);
    sdk.BalanceAnswered.RemoveListener(this, &OfferWallNetworkAds::OnBalanceAnswered);
    sdk.BalanceFailed.RemoveListener(this, &OfferWallNetworkAds::OnBalanceFailed);
    sdk.CurrencyEarned.RemoveListener(this, &OfferWallNetworkAds::OnCurrencyEarned);
}

void OfferWallNetworkAds::Load(std::string_view) {
    // The name passed in is ignored and both pages are requested. Before Initialize neither
    // placement exists, so the call does nothing.
    if (_placement) _placement->RequestContent();
    if (_messagePlacement) _messagePlacement->RequestContent();
}

bool OfferWallNetworkAds::IsLoaded(std::string_view) const {
    return _initialized && _placement && _placement->IsContentReady();
}

bool OfferWallNetworkAds::IsMessageVariantLoaded() const {
    return _initialized && IsMessageVariantReady();
}

bool OfferWallNetworkAds::IsMessageVariantReady() const {
    return _messagePlacement && _messagePlacement->IsContentReady();
}

bool OfferWallNetworkAds::ShowPlacement(IOfferWallPlacement* placement, const std::optional<std::string>& placementID) {
    // Only one page may be up at a time, so a show is refused while the wall or its message is
    // visible.
    if (!placement || _isVisible) return false;
    _currentPlacementID = placementID;
    placement->ShowContent();
    // Means that the show was requested; the SDK reports separately when the page is actually up.
    return true;
}

bool OfferWallNetworkAds::ShowIfReady(const std::string& placementID) {
    // The message goes first when it is ready, since it leads the player to the wall. The wall
    // itself is shown directly only when no message is loaded.
    if (IsMessageVariantLoaded()) return ShowPlacement(_messagePlacement.Get(), placementID);
    if (IsLoaded()) return ShowPlacement(_placement.Get(), placementID);
    return false;
}

bool OfferWallNetworkAds::ShowMessageVariantIfReady(const std::optional<std::string>& placementID) {
    return IsMessageVariantLoaded() && ShowPlacement(_messagePlacement.Get(), placementID);
}

void OfferWallNetworkAds::SetIsVisible(bool visible) {
    // The flag changes before the signal, so listeners see the new state. The signal goes out even
    // when the value is the same as before.
    _isVisible = visible;
    OnVisibleChangeSignal.Dispatch(visible);
}

void OfferWallNetworkAds::OnContentReady(IOfferWallPlacement& placement) {
    // Pages are told apart by name, so the message becoming ready raises no signal. The current
    // state is sent instead of a plain true, because OnContentDismissed also calls this, when the
    // content may be used up.
    if (_placement && placement.Name() == _placement->Name()) OnLoadedChangeSignal.Dispatch(IsLoaded());
}

void OfferWallNetworkAds::OnContentDismissed(IOfferWallPlacement& placement) {
    // The order matters: the page is marked as closed and the loaded state sent out before new
    // content is requested, so listeners first learn what the dismissal left behind.
    _currentPlacementID.reset();
    SetIsVisible(false);
    OnContentReady(placement);
    Load();
    if (!_CheckRewardsOnClose) return;
    // Asks through the ads service instead of calling GetCurrencyUpdate directly. Without the
    // service there is no check after this close.
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>()) ads->GetOfferWallCurrencyUpdate();
}

void OfferWallNetworkAds::OnRequestFailed(IOfferWallPlacement&, const std::string& error) {
    // The id logged is the one given to ShowPlacement, not the name of the page that failed, and
    // reads null when no show is in progress.
    Debug::LogWarningFormat(this, "[OfferWallNetworkAds] Offer wall '{}' Placement request failed! Error: {}",
                            _currentPlacementID.value_or("null"), error);
}

Ref<Promise<OfferWallCurrencyUpdates>> OfferWallNetworkAds::GetCurrencyUpdate() {
    // Callers that ask before an answer has come share one promise, though each call sends its own
    // balance request.
    if (!_currencyUpdatePromise) _currencyUpdatePromise = New<Promise<OfferWallCurrencyUpdates>>();
    const Ref<Promise<OfferWallCurrencyUpdates>> pending = _currencyUpdatePromise;
    Sdk().RequestBalance();
    return pending;
}

void OfferWallNetworkAds::OnBalanceAnswered(const std::string& currency, int32_t balance) {
    // The SDK reports the whole balance and no difference, so both fields carry it: a balance of
    // 120 gives a change of 120 and a total of 120.
    const OfferWallCurrencyUpdates updates{{.CurrencyID = currency, .Change = balance, .Total = balance}};
    OnOfferWallCurrencyChangeSignal.Dispatch(updates, _CustomWalletID);
    // The member is emptied before the promise is settled, so a listener that asks again from
    // inside the dispatch gets a new promise and not the finished one. The signal above goes out
    // even if nobody was waiting.
    if (const Ref<Promise<OfferWallCurrencyUpdates>> pending = std::exchange(_currencyUpdatePromise, nullptr))
        pending->Dispatch(updates);
}

void OfferWallNetworkAds::OnBalanceFailed(const std::string& error) {
    // A failure reaches only those who hold the promise; the currency signal stays silent.
    if (const Ref<Promise<OfferWallCurrencyUpdates>> pending = std::exchange(_currencyUpdatePromise, nullptr))
        pending->ReportFail(std::make_exception_ptr(std::runtime_error(error)));
}

// Reads one update from key and value text. With credits 50 and totalCredits 200 the result is a
// change of 50 and a total of 200. Other keys are ignored, and a missing key leaves its field at
// the default.
OfferWallCurrencyUpdates OfferWallNetworkAds::ProcessCurrencies(const std::map<std::string, std::string>& values) {
    OfferWallCurrencyUpdate update{.CurrencyID = "credits"};
    const auto parse = [](const std::string& key, const std::string& text) -> int64_t {
        // Text that cannot be parsed counts as 0 with a warning, so one bad value does not lose
        // the other.
        if (const std::optional<int64_t> value = Strings::ParseInt64(text)) return *value;
        Debug::LogWarningFormat("[OfferWallNetworkAds] '{}' of '{}' is not a whole number; counting 0", key, text);
        return 0;
    };
    for (const auto& [key, text] : values) {
        if (key == "credits") update.Change = parse(key, text);
        if (key == "totalCredits") update.Total = parse(key, text);
    }
    return {update};
}

std::string OfferWallNetworkAds::PrintCurrencyUpdates(const OfferWallCurrencyUpdates& updates) {
    std::vector<std::string> parts;
    for (const OfferWallCurrencyUpdate& update : updates)
        parts.push_back(fmt::format("{}-Change:{} Total:{}", update.CurrencyID, update.Change, update.Total));
    // One update of 50 with a total of 200 prints as [credits-Change:50 Total:200], and an empty
    // list as [].
    return "[" + Strings::Join(parts, ",") + "]";
}

}  // namespace Korrin
