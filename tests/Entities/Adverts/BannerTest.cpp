#include "App/StandIns/LocalMediation.h"
#include "Entities/GameTest.h"
#include "Korrin/Adverts/AAdsManager.h"

namespace Entities {
namespace {

using App::LocalMediation;
using Korrin::MediationFormat;

class BannerTest : public GameTest {
public:
    static LocalMediation& Network() { return *LocalMediation::Current(); }
    static AAdsManager& Ads() { return *AGame::TryGetServiceAndCast<IAds, AAdsManager>(); }
    static std::string Shown() { return Network().Describe().Find("banner")->AsString(); }
};

TEST_F(BannerTest, TheBannerStandsAtTheBottomOfTheMenuUntilItIsDestroyedAndComesBackWhenAskedAgain) {
    Boot();
    EXPECT_EQ(Shown(), "bottom");
    EXPECT_TRUE(Ads().IsBannerSetToVisible());
    Play().Tap("Towers");
    Play().Wait(1);
    EXPECT_EQ(Shown(), "bottom") << "the tabs stand above it";

    Ads().DestroyBanner();
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Ads().IsBannerSetToVisible());

    Ads().PreloadBanner(BannerPosition::Top, BannerSize::Normal);
    Ads().ShowBannerIfReady(BannerPosition::Top, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "top");
    Ads().HideBanner(BannerPosition::All);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "none");
}

TEST_F(BannerTest, ABannerThatCannotLoadLeavesTheScreenAsItWas) {
    Launch();
    Network().FailWith(MediationFormat::Banner, LocalMediation::Failure::NoFill);
    WaitForMenu();
    Play().Wait(0.5);
    EXPECT_EQ(Shown(), "none");
    EXPECT_FALSE(Ads().IsBannerReady(BannerPosition::Bottom, BannerSize::Normal));
    EXPECT_TRUE(Ads().IsBannerSetToVisible()) << "it is still wanted, and comes up once one loads";

    Network().FailWith(MediationFormat::Banner, LocalMediation::Failure::None);
    Ads().PreloadBanner(BannerPosition::Bottom, BannerSize::Normal);
    Play().Wait(0.2);
    EXPECT_EQ(Shown(), "bottom");
}

}  // namespace
}  // namespace Entities
