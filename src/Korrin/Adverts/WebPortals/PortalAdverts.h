#pragma once

#include "Korrin/Adverts/AAdverts.h"

// The places of the web game portals' networks. On a phone none of them serves an ad: their formats carry at most
// settings and offer no format to the managers.

namespace Korrin {

/// A portal network that needs the web build's initialiser.
class AWebPortalAdverts : public AAdverts, public IDependencyOwner {
    REFLECTED(AWebPortalAdverts);

public:
    TypeSet GetDependencies() const override;
};

/// The standard sizes of a web banner.
enum class WebBannerSize {
    Leaderboard_728x90,
    Medium_300x250,
    Mobile_320x50,
    Main_Banner_468x60,
    Large_Mobile_320x100
};

class FirstPortalAdverts final : public AWebPortalAdverts {
    REFLECTED(FirstPortalAdverts);
};
class FirstPortalBannerAds final : public Component {
    REFLECTED(FirstPortalBannerAds);
};
class FirstPortalInterstitialAds final : public Component {
    REFLECTED(FirstPortalInterstitialAds);
};
class FirstPortalRewardedVideoAds final : public Component {
    REFLECTED(FirstPortalRewardedVideoAds);
};
class FirstPortalBannerController final : public Component {
    REFLECTED(FirstPortalBannerController);

public:
    WebBannerSize BannerSize() const { return _BannerSize; }

private:
    WebBannerSize _BannerSize = WebBannerSize::Leaderboard_728x90;
};

/// The one portal whose network needs nothing before it.
class SecondPortalAdverts final : public AAdverts {
    REFLECTED(SecondPortalAdverts);
};
class SecondPortalInterstitialAds final : public Component {
    REFLECTED(SecondPortalInterstitialAds);
};
class SecondPortalRewardedVideoAds final : public Component {
    REFLECTED(SecondPortalRewardedVideoAds);
};

class ThirdPortalAdverts final : public AWebPortalAdverts {
    REFLECTED(ThirdPortalAdverts);
};
class ThirdPortalInterstitialAds final : public Component {
    REFLECTED(ThirdPortalInterstitialAds);
};
class ThirdPortalRewardedVideoAds final : public Component {
    REFLECTED(ThirdPortalRewardedVideoAds);
};

class FourthPortalAdverts final : public AWebPortalAdverts {
    REFLECTED(FourthPortalAdverts);
};
class FourthPortalInterstitialAds final : public Component {
    REFLECTED(FourthPortalInterstitialAds);
};
class FourthPortalRewardedVideoAds final : public Component {
    REFLECTED(FourthPortalRewardedVideoAds);
};

}  // namespace Korrin
