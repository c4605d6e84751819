#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Engine/Signals/Signal.h"
#include "Korrin/Prelude.h"

namespace Korrin {

enum class DirectAdFormat { Interstitial, Rewarded };

/// What the service says of the ad that it served.
struct DirectAdResponseInfo {
    std::string ResponseId;
    std::string MediationAdapterClassName;
    std::string AdSourceInstanceId;
    std::string AdSourceName;
    std::string AdSourceId;
};

/// What an ad earned.
struct DirectAdValue {
    std::string Precision;
    int64_t Value = 0;
    std::string CurrencyCode;
};

/// What the service tells once it has started: each of its adapters, and whether it is ready.
struct DirectAdInitializationStatus {
    std::map<std::string, bool> AdapterReady;
};

struct DirectAdError {
    int Code = 0;
    std::string Message;
    std::string Cause;
};

/// One ad that the service has loaded. Its events come on the main thread.
class IDirectAd : public virtual Object {
public:
    virtual bool CanShowAd() const = 0;
    /// A rewarded ad calls `rewardEarned` once the player has earned the reward.
    virtual void Show(std::function<void()> rewardEarned) = 0;
    virtual DirectAdResponseInfo ResponseInfo() const = 0;
    virtual void Destroy() = 0;

    Signal<const DirectAdValue&> Paid;
    Signal<> ImpressionRecorded;
    Signal<> Clicked;
    Signal<> FullScreenContentOpened;
    Signal<> FullScreenContentClosed;
    Signal<const DirectAdError&> FullScreenContentFailed;
};

/// A second ad service, which serves interstitials and rewarded videos per ad unit without mediation.
class IDirectAdsSdk : public virtual Object {
public:
    using Extras = std::map<std::string, std::string>;
    using InitializeCallback = std::function<void(const DirectAdInitializationStatus&)>;
    using LoadCallback = std::function<void(Ref<IDirectAd>, std::optional<DirectAdError>)>;

    /// The application puts one here before it launches.
    static Ref<IDirectAdsSdk>& Installed();

    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void Initialize(InitializeCallback completed) = 0;
    virtual void OpenAdInspector(std::function<void(std::optional<DirectAdError>)> closed) = 0;
    virtual void LoadAd(DirectAdFormat format, const std::string& unit, const Extras& extras,
                        LoadCallback completed) = 0;
};

}  // namespace Korrin
