/*
 * Checks that adverts components for networks left out of this build offer no ad format, and that
 * components which need another service first declare it as a dependency. Objects are spawned from
 * short component lists or created directly, then asked for their formats, dependencies or state.
 * No test here shows or loads an ad.
 */
#include "Korrin/Adverts/DisabledMediation/DisabledMediationAdverts.h"
#include "Korrin/Adverts/Mediation/MediationAdverts.h"
#include "Korrin/Adverts/OfferWallNetwork/OfferWallNetworkAdverts.h"
#include "Korrin/Adverts/WebPortals/PortalAdverts.h"
#include "Korrin/Consent/ConsentManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/Platform/WebGLManager.h"

namespace Korrin {
namespace {

class InertAdvertsTest : public KorrinTest {};

TEST_F(InertAdvertsTest, TheNetworksThatThisBuildLeavesOutOfferNoFormat) {
    // Each string is the component list of one object. The format components sit right beside the
    // adverts component, so an empty answer cannot be blamed on their absence.
    for (const char* network : {
             "[!FirstPortalAdverts {}, !FirstPortalBannerAds {}, !FirstPortalInterstitialAds {}, "
             "!FirstPortalRewardedVideoAds {}, !FirstPortalBannerController {BannerSize: Mobile_320x50}]",
             "[!SecondPortalAdverts {}, !SecondPortalInterstitialAds {}, !SecondPortalRewardedVideoAds {}]",
             "[!DisabledMediationAdverts {}, !DisabledMediationBannerAds {}, !DisabledMediationInterstitialAds {}, "
             "!DisabledMediationRewardedVideoAds {}, !DisabledMediationOfferWallAds {}]",
         }) {
        // Looked up by the base type, so the same line finds whichever network the list holds.
        const AAdverts& adverts = *Spawn(std::string("components: ") + network).GetComponent<AAdverts>();
        EXPECT_FALSE(adverts.Banner() || adverts.Interstitial() || adverts.RewardedVideo() || adverts.OfferWall() ||
                     adverts.Popup() || adverts.AppOpen() || adverts.RewardedInterstitial())
            << network;
    }
    const auto& portal = *Spawn("components: [!ThirdPortalAdverts {}]").GetComponent<ThirdPortalAdverts>();
    EXPECT_TRUE(portal.GetDependencies().Contains(TypeOf<IWebGLInitializer>()));
}

// The networks' consent starters read the consent service's stored answer, so they tell the loader that it comes first.
TEST_F(InertAdvertsTest, TheConsentStartersOfTheNetworksNeedTheConsentService) {
    // Created on their own, without a scene object: the dependencies can be read before anything
    // is initialized.
    const Ref<IDependencyOwner> starters[] = {New<MediationInitializeWithConsent>(),
                                              New<OfferWallNetworkInitializeWithConsent>()};
    for (const Ref<IDependencyOwner>& starter : starters)
        EXPECT_TRUE(starter->GetDependencies().Contains(TypeOf<ConsentManager>()));
}

TEST_F(InertAdvertsTest, TheLeftOutMediationOnlySaysSo) {
    const auto& network = *Spawn("components: [!DisabledMediationAdverts {}]").GetComponent<DisabledMediationAdverts>();
    network.SetConsent(true);
    // Exactly one warning must have been left, so giving consent speaks up once and, as the next
    // check shows, still initializes nothing.
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("define ENABLE_SECOND_MEDIATION_ADS")));
    EXPECT_FALSE(network.IsInitialized());
}

}  // namespace
}  // namespace Korrin
