#pragma once

#include <map>

#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Adverts/OfferWallNetwork/IOfferWallSdk.h"
#include "Korrin/Data/Variables/Variables.h"

namespace Korrin {

class IPurchasingManager;
class StoreProduct;

/// The offer wall's network: it connects with the player's id and consent, may tell the wall of store purchases, and
/// then starts the wall's format on its object.
class OfferWallNetworkAdverts final : public AAdverts {
    REFLECTED(OfferWallNetworkAdverts);

public:
    const std::string& AndroidAppKey() const { return _AndroidAppKey; }
    const std::string& IOSAppKey() const { return _IOSAppKey; }
    std::string CustomUserID() const { return _CustomUserID ? _CustomUserID->Value() : ""; }
    bool IsInitialized() const { return _isInitialized; }

    void Initialize();
    void SetUserID(const std::string& userID);
    void SetConsent(bool consent);
    void SetConsent(bool consent, bool isSubjectToGDPR);
    void TrackPurchase(const std::string& isoCurrencyCode, double price);
    // The forms of the wall's failure reports that carry less; the wall as installed sends the full ones.
    void HandleConnectFailedWithoutDetails();
    void HandleSetUserIDFailureMessage(const std::string& message);
    // The wall's connection reports, and the purchases it is told of.
    void HandleConnectSuccess();
    void HandleConnectFailed(int code, const std::string& message);
    void HandleConnectWarning(int code, const std::string& message);
    void HandleSetUserIDFailure(int code, const std::string& message);
    void HandleSetUserIDSuccess() {}
    void RegisterIAPListener(Weak<IPurchasingManager> purchasingManager);
    void OnProductPurchaseCompleted(const Ref<StoreProduct>& product);

    Signal<> OnInitialized;

private:
    static IOfferWallSdk& Sdk() { return *IOfferWallSdk::Installed(); }

    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

    void ApplyConsent();

    std::string _AndroidAppKey;
    std::string _IOSAppKey;
    bool _TrackIAPs = true;
    bool _InitializeOnStart = false;
    Ref<AVariable<std::string>> _CustomUserID;
    bool _isInitialized = false;
    bool _initializeCalled = false;
};

/// Tells the network of the player's consent as early as it can, and connects it unless something else has.
class OfferWallNetworkInitializeWithConsent final : public Component, public IDependencyOwner {
    REFLECTED(OfferWallNetworkInitializeWithConsent);

public:
    /// The consent service, whose stored answer it hands on.
    TypeSet GetDependencies() const override;

private:
    void OnWake() override;
    void OnFirstFrame() override;
};

/// The wall, shown through its main page or, when that has content, the message that leads to it. Balances come back
/// as the whole total of each wall currency, with the wallet that mirrors them.
class OfferWallNetworkAds final : public Component, public IOfferWallAds {
    REFLECTED(OfferWallNetworkAds);

public:
    std::optional<std::string> CurrentPlacementID() const override { return _currentPlacementID; }
    bool IsVisible() const override { return _isVisible; }
    bool IsLoaded(std::string_view adUnitId = {}) const override;
    bool ShowIfReady(const std::string& placementID) override;
    Ref<Promise<OfferWallCurrencyUpdates>> GetCurrencyUpdate() override;
    bool IsCurrencyUpdateRequested() const { return static_cast<bool>(_currencyUpdatePromise); }
    const std::string& CustomWalletID() const { return _CustomWalletID; }

    /// The network calls it once it has connected; later calls do nothing.
    void Initialize();
    void Load(std::string_view adTag = {});
    bool IsMessageVariantLoaded() const;
    bool IsMessageVariantReady() const;
    bool ShowMessageVariantIfReady(const std::optional<std::string>& placementID);

    /// The "credits" and "totalCredits" of a report made of texts; a value that is no whole number counts as 0.
    static OfferWallCurrencyUpdates ProcessCurrencies(const std::map<std::string, std::string>& values);
    static std::string PrintCurrencyUpdates(const OfferWallCurrencyUpdates& updates);
    /// Follows the placements' reports and the balance answers, or stops.
    void RegisterEvents();
    void UnregisterEvents();

private:
    static IOfferWallSdk& Sdk() { return *IOfferWallSdk::Installed(); }

    void OnDestroy() override;
    void SetIsVisible(bool visible);
    void OnContentReady(IOfferWallPlacement& placement);
    void OnContentShown(IOfferWallPlacement&) { SetIsVisible(true); }
    void OnContentDismissed(IOfferWallPlacement& placement);
    void OnRequestSucceeded(IOfferWallPlacement&) {}
    void OnRequestFailed(IOfferWallPlacement& placement, const std::string& error);
    void OnBalanceAnswered(const std::string& currency, int32_t balance);
    void OnBalanceFailed(const std::string& error);
    /// The wall's own note of an earning; balances are asked for instead, so that nothing is paid twice.
    void OnCurrencyEarned(const std::string&, int32_t) {}
    bool ShowPlacement(IOfferWallPlacement* placement, const std::optional<std::string>& placementID);

    std::string _PlacementID = "Offerwall";
    std::string _MessagePlacementID = "OfferwallMessage";
    /// The same wallet as the reward service's, so that every path pays against one mirror.
    std::string _CustomWalletID = "OfferWallW";
    bool _CheckRewardsOnClose = true;
    bool _isVisible = false;
    bool _initialized = false;
    Ref<IOfferWallPlacement> _placement;
    Ref<IOfferWallPlacement> _messagePlacement;
    std::optional<std::string> _currentPlacementID;
    Ref<Promise<OfferWallCurrencyUpdates>> _currencyUpdatePromise;
};

}  // namespace Korrin
