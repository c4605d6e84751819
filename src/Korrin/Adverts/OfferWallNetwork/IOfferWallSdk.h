#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Signals/Signal.h"
#include "Korrin/Prelude.h"

namespace Korrin {

/// One page of the wall: the wall itself, or the message that points the player to it.
class IOfferWallPlacement : public virtual Object {
public:
    virtual const std::string& Name() const = 0;
    virtual void RequestContent() = 0;
    virtual bool IsContentReady() const = 0;
    virtual void ShowContent() = 0;
};

/// The outside service that lists offers, counts what the player earned there in a currency of its own, and keeps that
/// balance per user on its server. Its reports come on the main thread, and never inside the request.
class IOfferWallSdk : public virtual Object {
public:
    /// The application puts one here before it launches.
    static Ref<IOfferWallSdk>& Installed();

    /// An empty user id connects without options.
    virtual void Connect(const std::string& appKey, const std::string& userId) = 0;
    virtual bool IsConnected() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetAdvertisingIdOptOut(bool optOut) = 0;
    /// Each unset value is unknown.
    virtual void SetPrivacy(std::optional<bool> userConsent, std::optional<bool> subjectToGdpr,
                            std::optional<bool> belowConsentAge) = 0;
    virtual void ReportPurchase(const std::string& isoCurrencyCode, double price) = 0;
    /// Answered by BalanceAnswered or BalanceFailed.
    virtual void RequestBalance() = 0;
    virtual Ref<IOfferWallPlacement> CreatePlacement(const std::string& name) = 0;

    Signal<> ConnectSucceeded;
    Signal<int, const std::string&> ConnectFailed;
    Signal<int, const std::string&> ConnectWarning;
    Signal<> UserIdSet;
    Signal<int, const std::string&> UserIdFailed;

    /// The currency's name and the whole balance.
    Signal<const std::string&, int32_t> BalanceAnswered;
    Signal<const std::string&> BalanceFailed;
    Signal<const std::string&, int32_t> CurrencyEarned;

    Signal<IOfferWallPlacement&> RequestSucceeded;
    Signal<IOfferWallPlacement&, const std::string&> RequestFailed;
    Signal<IOfferWallPlacement&> ContentReady;
    Signal<IOfferWallPlacement&> ContentShown;
    Signal<IOfferWallPlacement&> ContentDismissed;
};

}  // namespace Korrin
