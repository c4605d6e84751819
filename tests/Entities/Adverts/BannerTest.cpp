#include "App/StandIns/LocalMediation.h"
#include "Entities/Adverts/AdsManager.h"
#include "Entities/GameTest.h"
#include "Korrin/Adverts/AAdsManager.h"
#include "Korrin/Adverts/Views/Banners.h"

namespace Entities {
namespace {

using App::LocalMediation;
using Korrin::MediationFormat;

class BannerTest : public GameTest {
public:
    static LocalMediation& Network() { return *LocalMediation::Current(); }
    static AAdsManager& Ads() { return *AGame::TryGetServiceAndCast<IAds, AAdsManager>(); }
    static std::string Shown() { return Network().Describe().Find("banner")->AsString(); }
    static bool Reserved() { return AdvertsGlobalData::Instance()->ReserveSpaceForBanner(); }
};

TEST_F(BannerTest, TheBannerStandsAtTheBottomOfTheMenuUntilItIsDestroyedAndComesBackWhenAskedAgain) {
    Boot();
    EXPECT_EQ(Shown(), "bottom");
    EXPECT_TRUE(Ads().IsBannerSetToVisible());
    EXPECT_TRUE(Reserved()) << "the screens keep its strip free";
    Play().Tap("Towers");
    Play().Wait(1);
    EXPECT_EQ(Shown(), "bottom") << "the tabs stand above it";

    Ads().DestroyBanner();
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Ads().IsBannerSetToVisible());
    EXPECT_FALSE(Reserved());

    Ads().PreloadBanner(BannerPosition::Top, BannerSize::Normal);
    Ads().ShowBannerIfReady(BannerPosition::Top, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "top");
    EXPECT_TRUE(Reserved());
    Ads().HideBanner(BannerPosition::All);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
}

TEST_F(BannerTest, RemoveAdsTakesTheBannerAndItsStripAway) {
    Boot();
    ASSERT_TRUE(Reserved());
    const auto ads = [] { return AGame::TryGetServiceAndCast<IAds, AdsManager>(); };
    ads()->SetForceRemoveAds(true);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
    EXPECT_FALSE(ads()->ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal));

    ads()->SetForceRemoveAds(false);
    ads()->ShowBannerIfReady(BannerPosition::Bottom, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "bottom");
    EXPECT_TRUE(Reserved());

    ads()->SetHasRemoveAds(true);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
    Restart();
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved());
}

TEST_F(BannerTest, ABannerThatCannotLoadLeavesTheScreenAsItWas) {
    Launch();
    Network().FailWith(MediationFormat::Banner, LocalMediation::Failure::NoFill);
    WaitForMenu();
    Play().Wait(0.5);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Reserved()) << "no strip is kept for a banner that is not there";
    EXPECT_FALSE(Ads().IsBannerReady(BannerPosition::Bottom, BannerSize::Normal));
    EXPECT_TRUE(Ads().IsBannerSetToVisible()) << "it is still wanted, and comes up once one loads";

    Network().FailWith(MediationFormat::Banner, LocalMediation::Failure::None);
    Ads().PreloadBanner(BannerPosition::Bottom, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "bottom");
    EXPECT_TRUE(Reserved());
}

}  // namespace
}  // namespace Entities
