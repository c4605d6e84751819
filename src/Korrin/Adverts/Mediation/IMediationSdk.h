#pragma once

#include <string>

#include "Engine/Math/Color.h"
#include "Engine/Signals/Signal.h"
#include "Korrin/Prelude.h"

namespace Korrin {

enum class MediationFormat { Rewarded, Interstitial, AppOpen, Banner, MediumRectangle };
/// Where the service draws a banner over the game.
enum class MediationBannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
enum class MediationErrorCode { Unspecified, NoFill, NoNetwork, AdDisplayFailed };

/// What the mediation service says of one ad.
struct MediationAdRecord {
    std::string AdUnitIdentifier;
    std::string AdFormat;
    std::string NetworkName;
    std::string Placement;  ///< The game's name for where the ad was shown; empty when it named none.
    std::string NetworkPlacement;
    std::string CreativeIdentifier;
    double Revenue = 0;
    std::string RevenuePrecision;
    std::string DspName;
};

/// Why an ad did not load or show.
struct MediationError {
    MediationErrorCode Code = MediationErrorCode::Unspecified;
    std::string Message;
};

/// The reports of one format, whatever the unit. They come on the main thread, and never inside the request.
struct MediationCallbacks {
    Signal<const MediationAdRecord&> Loaded;
    Signal<const MediationError&> LoadFailed;
    Signal<const MediationAdRecord&> Displayed;
    Signal<const MediationError&, const MediationAdRecord&> DisplayFailed;
    Signal<const MediationAdRecord&> Clicked;
    Signal<const MediationAdRecord&> Hidden;
    Signal<const MediationAdRecord&> RewardReceived;
    Signal<const MediationAdRecord&> RevenuePaid;
    // Banners only.
    Signal<const MediationAdRecord&> Expanded;
    Signal<const MediationAdRecord&> Collapsed;
};

/// The outside service that chooses among ad networks and shows their ads.
class IMediationSdk : public virtual Object {
public:
    /// The application puts one here before it launches.
    static Ref<IMediationSdk>& Installed();

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual void Initialize() = 0;

    virtual MediationCallbacks& Callbacks(MediationFormat format) = 0;
    virtual bool IsReady(MediationFormat format, const std::string& unit) const = 0;
    virtual void Load(MediationFormat format, const std::string& unit) = 0;
    virtual void Show(MediationFormat format, const std::string& unit) = 0;

    // A banner is drawn by the service itself, over the game, and shows on its own once loaded unless it is hidden.
    virtual void CreateBanner(const std::string& unit, MediationBannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
    virtual void SetBannerAutoRefresh(const std::string& unit, bool enabled) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void UpdateBannerPosition(const std::string& unit, MediationBannerPosition position) = 0;
    virtual void LoadBanner(const std::string& unit) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
    /// In the service's units; a width of -1 is the whole screen.
    virtual float GetAdaptiveBannerHeight(float width) const = 0;

    virtual bool IsMuted() const = 0;
    virtual void SetMuted(bool muted) = 0;

    // A service that has no such screens ignores these.
    virtual void ShowConsentFlowForExistingUser() {}
    virtual void SetCreativeDebuggerEnabled(bool enabled) {}
    virtual void ShowMediationDebugger() {}
    virtual void ShowCreativeDebugger() {}

    /// Once the service has started, on the main thread, and never inside the request.
    Signal<> InitializedSignal;
};

}  // namespace Korrin
