/*
 * Drives the rating window through its buttons and checks when its reward is paid, with a virtual
 * clock and a claimer that accepts or refuses on demand. ShowAndTap passes the cooldown, opens the
 * window, dispatches the taps and waits for the window to close; the test then reads the manager's
 * flags and the claimer's counts. Both build up from one call to the next within a test, so the
 * order of the calls matters. The condition test boots the game instead and moves the highest
 * completed stage to see when the offer appears.
 */
#include "Entities/RateApp/RateAppWithReward.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/Button.h"
#include "Entities/GameTest.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Korrin/Rewards/Claiming/IGlobalRewardClaimer.h"
#include "Korrin/Timer/LocalTimerManager.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Entities {
namespace {

/// Pays or refuses every claim, as told, and counts them.
class CountingClaimer final : public AService<IGlobalRewardClaimer>, public IGlobalRewardClaimer {
    REFLECTED(CountingClaimer);

public:
    bool CanBeFullyClaimed(IRewardInstance&) const override { return Accept; }
    bool TryClaim(IRewardInstance&, const Ref<IClaimMetaData>&, bool) override {
        ++Tries;
        // Tries counts refused claims as well, so Tries minus Paid is the number of refusals.
        Paid += Accept ? 1 : 0;
        return Accept;
    }
    SilentClaim TryClaimSilently(IRewardInstance&, bool) override { return {}; }
    void PerformVisualClaim(ClaimResultContext&, const VisualSourcePosition&) override {}
    void OpenClaimWindow(Ref<IClaimWindowContext>) override {}

    bool Accept = true;
    int Tries = 0;
    int Paid = 0;
};

REFLECT(CountingClaimer, ABaseService<>) {}

class RateAppWithRewardTest : public WindowTest {
protected:
    RateAppWithRewardTest() {
        // Virtual time lets a test step over the popup cooldown at once instead of waiting for it.
        Clock::UseVirtual(DateTime(2031, 3, 10, 12, 0, 0));
        Define("Rate",
               "!BaseWindowController {}, !WindowRateAppWithReward {ConfirmButton: '#Rate', DeclineButtons: "
               "['#Later'], Stars: ['#S1']}",
               "PreloadSetting: LoadAndStore",
               "{name: Rate, components: [!Graphic {}, !Button {}]}, {name: Later, components: [!Graphic {}, "
               "!Button {}]}, {name: S1, components: [!Graphic {}, !Button {}, !RateStarController {Button: '#'}]}");
        AddContent("Gems", "!CurrencyDefinitionInt {}");
        AddContent("Rating/Reward",
                   "!BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Gems, Amount: 25}]}");
        AddContent("Rating/Config", "!RateAppConfig {PopupCooldown: 60}");
        for (const char* name : {"Rated", "Sent", "Claimed"})
            AddContent(std::string("Rating/") + name, "!BoolVariable {}");
        AddContent("Rating/Shown", "!IntVariable {}");
        Start();
        AddService<LocalTimerManager>();
        // The test keeps plain pointers to the claimer and the manager; the services themselves
        // stay with the fixture.
        claimer = &AddService<CountingClaimer>();
        rating = &AddService<RateAppWithRewardManager>(
            "{RateAppWindowDefinition: Rate, RateAppConfig: Rating/Config, NumTimesRateAppShownVariable: Rating/Shown, "
            "UserRatedAppVariable: Rating/Rated, UserSentToRateOnStoreVariable: Rating/Sent, "
            "ClaimedRateRewardVariable: "
            "Rating/Claimed, RewardForFirstRating: Rating/Reward}");
    }

    /// Shows the window after the cooldown and taps its buttons, the last of which closes it.
    void ShowAndTap(std::initializer_list<const char*> buttons) {
        // The authored cooldown is 60 seconds, so 61 puts every call just past it.
        Clock::Skip(TimeSpan::FromSeconds(61));
        RunFrames(12);
        Ref<WindowDetail> window;
        // A failed ASSERT leaves only this helper, not the test that called it, and needs a
        // function that returns void.
        ASSERT_TRUE(rating->TryShowRateAppWindow(window));
        Await(window->WaitForOpened());
        for (const char* button : buttons)
            window->RootObject()->Find(button)->GetComponent<Button>()->ClickedSignal.Dispatch();
        Await(window->WaitForClosed());
    }

    CountingClaimer* claimer = nullptr;
    RateAppWithRewardManager* rating = nullptr;
};

TEST_F(RateAppWithRewardTest, TheRewardIsPaidOnceAndARefusedClaimWaitsForTheNextTime) {
    claimer->Accept = false;
    // "Later" is a decline button, so even a decline tries to claim the reward.
    ShowAndTap({"Later"});
    EXPECT_EQ(claimer->Tries, 1);
    EXPECT_FALSE(rating->ClaimedRateReward()) << "nothing was paid";
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("could not be claimed")));

    claimer->Accept = true;
    ShowAndTap({"Later"});  // A decline pays too.
    EXPECT_EQ(claimer->Paid, 1);
    EXPECT_TRUE(rating->ClaimedRateReward());

    // The star is chosen before the rating is confirmed; the last tap, on "Rate", closes the
    // window.
    ShowAndTap({"S1", "Rate"});
    EXPECT_TRUE(rating->UserRatedApp());
    // The two tries are the refused one and the paid one; the third showing added none.
    EXPECT_EQ(claimer->Tries, 2) << "a claimed reward is not offered again";
    EXPECT_EQ(rating->NumTimesRateAppShown(), 3);

    rating->ResetState();
    EXPECT_FALSE(rating->ClaimedRateReward());
    EXPECT_EQ(rating->NumTimesRateAppShown(), 0);
}

using RateAppConditionTest = GameTest;

// The menu first offers the rating once the authored stage is behind the player; after that, only after a win.
TEST_F(RateAppConditionTest, TheRatingIsOfferedFirstAfterTheAuthoredStageAndThenOnlyAfterAWin) {
    Boot();
    WorldManager& world = *AGame::Service<WorldManager>();
    const auto offered = New<ShowRateAppWindowCondition>();
    const auto shown = New<RateAppShown>();
    // Stage 1 is not far enough and stage 2 is, which pins the authored threshold from both sides.
    world.SetHighestStageIndexCompleted(1);
    EXPECT_FALSE(offered->GetValue());
    world.SetHighestStageIndexCompleted(2);
    EXPECT_TRUE(offered->GetValue());
    EXPECT_FALSE(shown->GetValue());

    // Preparing the flow is enough to count as shown; no window has to be opened or tapped.
    AGame::Service<IRateAppManager>()->PrepareRateFlow();
    EXPECT_TRUE(shown->GetValue());
    // The next check means something only if the last level was not won, as a win would allow the
    // offer again.
    ASSERT_NE(AGame::Service<LevelManager>()->PreviousLevelResult(), RunResultType::Win);
    EXPECT_FALSE(offered->GetValue()) << "shown once, and no level won since";
}

}  // namespace
}  // namespace Entities
