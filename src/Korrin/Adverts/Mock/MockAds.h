#pragma once

#include "Engine/Math/Color.h"
#include "Korrin/Adverts/AAdverts.h"
#include "Korrin/Data/Ranges.h"
#include "Korrin/Utils/Extensions/RectTransformExtensions.h"

// The network for development. It serves nothing: its formats only carry settings.

namespace Engine {
class ContentCheck;
}

namespace Korrin {

/// The seconds that a simulated load may take, from 0 to this.
constexpr float MOCK_MAX_VIRTUAL_LOAD_SECONDS = 30;

/// Takes itself out when it wakes.
class MockAdverts final : public AAdverts {
    REFLECTED(MockAdverts);

    void OnWake() override { DestroyComponent(); }
};

/// Settings of a simulated app-open ad.
class MockAppOpenAds final : public Component {
    REFLECTED(MockAppOpenAds);

    void CheckLoadTime(ContentCheck& check) const;

    bool _AutoLoad = true;
    bool _TryLoadOnFailedShowRequest = true;
    MinMaxPair _VirtualLoadTime{1, 5};
};

/// Settings of a simulated format that preloads.
class AMockPreloadingAds : public Component {
    REFLECTED(AMockPreloadingAds);

protected:
    explicit AMockPreloadingAds(MinMaxPair loadTime) : _VirtualLoadTime(loadTime) {}

private:
    void CheckLoadTime(ContentCheck& check) const;

    bool _AutoPreload = true;
    int _AutoPreloadDelay = 5;
    bool _ReloadAfterShown = true;
    MinMaxPair _VirtualLoadTime;
};

/// Settings of a simulated interstitial.
class MockInterstitialAds final : public AMockPreloadingAds {
    REFLECTED(MockInterstitialAds);

public:
    MockInterstitialAds() : AMockPreloadingAds({2, 10}) {}
};

/// Settings of a simulated rewarded interstitial.
class MockRewardedInterstitialAds final : public AMockPreloadingAds {
    REFLECTED(MockRewardedInterstitialAds);

public:
    MockRewardedInterstitialAds() : AMockPreloadingAds({1, 3}) {}
};

/// Settings of a simulated rewarded video.
class MockRewardedVideoAds final : public AMockPreloadingAds {
    REFLECTED(MockRewardedVideoAds);

public:
    MockRewardedVideoAds() : AMockPreloadingAds({1, 3}) {}
};

/// Settings of a simulated banner, and whether it is meant to be up.
class MockBannerAds final : public AMockPreloadingAds {
    REFLECTED(MockBannerAds);

public:
    MockBannerAds() : AMockPreloadingAds({2, 10}) {}

    bool IsSetToVisible() const { return _isSetToVisible; }
    void SetIsSetToVisible(bool visible);

    Signal<bool> OnSetToVisibleChangeSignal;

private:
    bool _AutoOpenOnPreloadFinish = true;
    bool _isSetToVisible = false;
};

/// An ad that earns nothing.
class MockAdsInfo final : public IAdInfo {
public:
    MockAdsInfo(std::string adUnitIdentifier, std::string adFormat)
        : _adUnitIdentifier(std::move(adUnitIdentifier)), _adFormat(std::move(adFormat)) {}

    static Ref<MockAdsInfo> CreateRewardedVideoInfo(std::string adUnitIdentifier);
    static Ref<MockAdsInfo> CreateRewardedInterstitialInfo(std::string adUnitIdentifier);
    static Ref<MockAdsInfo> CreateInterstitialInfo(std::string adUnitIdentifier);

    std::string AdUnitIdentifier() const override { return _adUnitIdentifier; }
    std::string AdFormat() const override { return _adFormat; }
    std::string NetworkName() const override { return "MockAds"; }
    double Revenue() const override { return 0; }
    std::string RevenuePrecision() const override { return "N/A"; }
    using IAdInfo::PrintInfo;
    std::string PrintInfo(std::string_view divider) const override;

private:
    std::string _adUnitIdentifier;
    std::string _adFormat;
};

/// Coloured overlays that take every touch on them, until their root is destroyed.
namespace MockUtils {
SceneObject& ShowBlockingOverlay(Color color);
SceneObject& ShowBlockingOverlay(Color color, AnchorPresets anchor, PivotPresets pivot, Vector2 size);
}  // namespace MockUtils

}  // namespace Korrin
