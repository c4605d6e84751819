/*
 * Registers the portal networks and their formats for reflection, and names what the web portals
 * depend on.
 */
#include "Korrin/Adverts/WebPortals/PortalAdverts.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Platform/WebGLManager.h"

namespace Korrin {

REFLECT(AWebPortalAdverts, AAdverts) {}
REFLECT(FirstPortalAdverts, AWebPortalAdverts) {}
REFLECT(FirstPortalBannerAds, Component) {}
REFLECT(FirstPortalInterstitialAds, Component) {}
REFLECT(FirstPortalRewardedVideoAds, Component) {}
REFLECT(FirstPortalBannerController, Component) {
    // The only setting registered here; the class default is the 728x90 leaderboard.
    FIELD(_BannerSize);
}
REFLECT(SecondPortalAdverts, AAdverts) {}
REFLECT(SecondPortalInterstitialAds, Component) {}
REFLECT(SecondPortalRewardedVideoAds, Component) {}
REFLECT(ThirdPortalAdverts, AWebPortalAdverts) {}
REFLECT(ThirdPortalInterstitialAds, Component) {}
REFLECT(ThirdPortalRewardedVideoAds, Component) {}
REFLECT(FourthPortalAdverts, AWebPortalAdverts) {}
REFLECT(FourthPortalInterstitialAds, Component) {}
REFLECT(FourthPortalRewardedVideoAds, Component) {}

// Shared by the first, third and fourth portals; the second derives from AAdverts directly and so
// does not inherit this dependency.
TypeSet AWebPortalAdverts::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<IWebGLInitializer>();
    return dependencies;
}

}  // namespace Korrin
