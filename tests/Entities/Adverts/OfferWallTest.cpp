#include "App/Playtest/GameState.h"
#include "App/StandIns/LocalOfferWall.h"
#include "Entities/Adverts/OfferWall.h"
#include "Entities/Rewards/RewardTest.h"

namespace Entities {
namespace {

using App::GameState::Shows;
using testing::Contains;
using testing::HasSubstr;

/// The game on its menu, whose view lets the offer wall's rewards follow the wall.
class OfferWallTest : public RewardTest {
public:
    OfferWallTest() {
        Boot();
        Play().WaitFor("MainMenu");
        Play().Wait(1);
    }

    static Adverts::OfferWallManager& Wall() {
        return *Cast<Adverts::OfferWallManager>(AGame::Service<IOfferWallManager>().Get());
    }
    static App::LocalOfferWall& Network() { return *App::LocalOfferWall::Current(); }
    /// Long enough for the wall's server to answer and the claim window to appear.
    void Settle() { Play().Wait(2); }
};

TEST_F(OfferWallTest, ARewardOfNothingChangesNoWalletAndOpensNoWindow) {
    const int gems = Balance("Gems");
    // Both amounts are zero, so the claim must stop at a warning.
    Wall().ClaimReward(All({Money("Gems", 0), Money("Coins", 0)}), "credits");
    Settle();
    EXPECT_EQ(Balance("Gems"), gems);
    EXPECT_FALSE(Shows("OfferWallClaim"));
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("[OfferWall] Obtained currencies equal to zero!")));
}

TEST_F(OfferWallTest, CreditUpdatesAreAskedForWhenTheViewAppearsAndNotAgainWhileItStays) {
    ASSERT_TRUE(Wall().AllowAsyncCreditUpdates()) << "the menu is on the screen";
    // The menu has already made the wall active, so it is switched off first; turning it on later
    // then counts as a change and triggers a request.
    Wall().SetActive(false);
    EXPECT_FALSE(Wall().AllowAsyncCreditUpdates());
    const int gems = Balance("Gems");
    Network().Earn(30);
    Settle();
    EXPECT_EQ(Balance("Gems"), gems) << "nobody asked";

    Wall().SetActive(true);
    Play().WaitFor("OfferWallClaim");
    EXPECT_EQ(Balance("Gems"), gems + 30) << "asked for at once, and in the wallet before the window shows it";
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("[OfferWall] Claimed 30")));
    Press("Collect");
    EXPECT_TRUE(Play().RunUntil([] { return !Shows("OfferWallClaim"); }, 5));
    EXPECT_EQ(Balance("Gems"), gems + 30) << "the window only shows what was paid";

    // These 10 stay on the server: the wall is active already, so the balance stays at 30 more
    // than at the start and not 40.
    Network().Earn(10);
    Wall().SetActive(true);
    Settle();
    EXPECT_EQ(Balance("Gems"), gems + 30) << "already following the wall: no second request";
}

}  // namespace
}  // namespace Entities
