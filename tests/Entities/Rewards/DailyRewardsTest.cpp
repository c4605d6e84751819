/*
 * Plays the seven-day pass through its window and through direct calls on the manager, and checks
 * what each day costs, pays and remembers. The main fixture boots in its constructor, so the boot
 * day is the first day of the week and counts as played. Days then pass by skipping the clock,
 * either with the game away, which leaves missed days behind, or under an open window. Buttons,
 * views and logged events number the days from 1 while the manager's calls number them from 0, so
 * Day2/Buy is checked with IsBasicRewardClaimed(1). A second fixture boots later, because its
 * content has to put a lock on the pass first.
 */
#include "App/Playtest/AutoPlayer.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Clock.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Rewards/Daily/DailyRewardItemDisplay.h"
#include "Entities/Rewards/Daily/DailyRewardsManager.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/TestLever.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/ClaimResultContext.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/UniversalOffers/OfferManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;

// In seconds, the unit that SkipTime takes, so ComeBackAfter(3) moves the clock by 259200. A
// negative multiple sets it back.
constexpr double DAY = 24 * 60 * 60;

class DailyRewardsTest : public RewardTest {
public:
    DailyRewardsTest() { Boot(); }

    // Looked up on every call, so that no test holds a reference to the manager across a restart.
    static DailyRewardsManager& Pass() { return *AGame::Service<DailyRewardsManager>(); }
    // Reads the notification holder itself rather than a view, so it answers with any window open
    // or none. It is static because the locked fixture below asks it too.
    static bool HasBadge() {
        return Assets::Load<GlobalNotificationHolder>("Badges/DailyRewards")->OwnNotificationEnabled();
    }

    // The clock moves while the game is in the background, so the days in between are missed and
    // not played. After the boot on day 1, ComeBackAfter(3) makes day 4 today and leaves days 2
    // and 3 unplayed; ComeBackAfter(0) is a plain restart on the same day. It needs a window that
    // opens unasked, so a test that cannot count on that has to restart by hand.
    void ComeBackAfter(int days) {
        Play().Background();
        Play().SkipTime(days * DAY);
        Play().Restart();
        // The window opens by itself.
        Play().WaitFor("DailyRewards");
        Play().WaitFor("Close");
    }
    // For tests that stay on the boot day, where no restart brings the window up.
    void OpenWindow() {
        Press("Daily");
        Play().WaitFor("Close");
    }
};

TEST_F(DailyRewardsTest, ADayPlayedIsFreeAMissedOneHasAPriceAndNonePaysTwice) {
    // Taken before the first claim, so the later checks compare net changes: what days 1 and 2 pay
    // together, less the gem price of day 2.
    const int coins = Balance("Coins"), gems = Balance("Gems"), rerolls = Balance("Rerolls");
    ComeBackAfter(3);
    // Day 4 is today and free, day 3 was missed and has a price. Day 5 is still to come and must
    // offer neither button.
    EXPECT_TRUE(Shows("Day3/Buy") && Shows("Day4/Claim"));
    EXPECT_FALSE(Shows("Day5/Claim") || Shows("Day5/Buy"));
    for (const char* button : {"Day1/Claim", "Day2/Buy"}) {
        Press(button);
        Press("Collect");
    }
    // The pocket's displayed number runs up to the balance over time, so it is read only after a
    // wait. The stored balance is compared separately below.
    Play().Wait(3);
    EXPECT_EQ(Pocket("Coins")->DisplayValue(), coins + 150);

    // Restarting on the same day shows that the claims were saved: the manager has to refuse both
    // the free day and the bought one, and the balances must not move again.
    ComeBackAfter(0);
    EXPECT_FALSE(Pass().TryClaimRewards(0) || Pass().TryClaimRewards(1));
    EXPECT_EQ(Balance("Coins"), coins + 150);
    EXPECT_EQ(Balance("Gems"), gems - 10);
    EXPECT_EQ(Balance("Rerolls"), rerolls + 2);
    // Day 4 is still free to claim and keeps the badge lit. Once index 3 is claimed only the
    // missed day 3 is left, and a day that costs gems must not light it.
    EXPECT_TRUE(HasBadge());
    Pass().TryClaimRewards(3);
    EXPECT_FALSE(HasBadge()) << "a missed day does not count";
}

TEST_F(DailyRewardsTest, ADayViewClaimsItsFreeDayWhenAsked) {
    ComeBackAfter(1);
    int claimed = 0;
    for (DailyRewardItemDisplay* day : Scene::FindComponents<DailyRewardItemDisplay>()) {
        // Days in other states are passed over, and the count after the loop makes sure that the
        // loop did not simply skip them all.
        if (day->ResolveButtonState() != DailyRewardItemDisplay::STATE_CLAIMABLE) continue;
        day->ClaimRewards();
        day->UpdateVisuals();
        EXPECT_EQ(day->ResolveButtonState(), DailyRewardItemDisplay::STATE_CLAIMED);
        ++claimed;
    }
    EXPECT_EQ(claimed, 2) << "the first day and today were played; both are free";
}

TEST_F(DailyRewardsTest, AnOpenWindowFollowsMidnightAndTheWeekStartsOver) {
    // Unlocked on the manager directly, without a purchase, so that the end of the test can show
    // the unlock ending with its week.
    Pass().UnlockPremiumRewards();
    const int gems = Balance("Gems");
    OpenWindow();
    Press("Day1/Claim");
    Press("Collect");
    EXPECT_EQ(Balance("Gems"), gems + 20);

    // No restart here: the window that is already open has to notice the new day and offer it.
    Play().SkipTime(DAY);
    Play().WaitFor("Day2/Claim", 2);
    // One day and six more make seven, which is the first day of the next week. Day 1 can be
    // claimed again although it was claimed before, day 2 goes back to the future, and the premium
    // track is locked again.
    Play().SkipTime(6 * DAY);
    Play().WaitFor("Day1/Claim", 2);
    EXPECT_FALSE(Shows("Day2/Claim") || Pass().PremiumUnlocked());
}

TEST_F(DailyRewardsTest, SettingTheClockBackDoesNotStartANewWeek) {
    // A claim made now serves as the marker: a new week would wipe it.
    Pass().TryClaimRewards(0);
    Play().Background();
    // Seven days back is the same weekday one week earlier, so the week computed from the clock
    // has another start than the one the claim was made in. The claim has to survive that
    // difference.
    Play().SkipTime(-7 * DAY);
    Play().Restart();
    Play().WaitFor("MainMenu");
    EXPECT_TRUE(Pass().IsBasicRewardClaimed(0));
}

// One track of one day is claimed at most once, and only its own: the premium one does not wait for the unlock here,
// which is TryClaimRewards' business.
TEST_F(DailyRewardsTest, OneTrackIsClaimedOnceWithWhatItGaveAndTheClaimsContext) {
    const int coins = Balance("Coins");
    // Both are filled by the call. The same two are handed to the refused claim below while they
    // still hold the first result, so that call has to clear them and not just leave them alone.
    Ref<IRewardInstance> reward;
    Ref<ClaimResultContext> context;
    ASSERT_TRUE(Pass().TryClaimBasicReward(0, reward, context));
    EXPECT_TRUE(reward && context);
    EXPECT_GT(Balance("Coins"), coins);
    EXPECT_TRUE(Pass().IsBasicRewardClaimed(0));
    EXPECT_FALSE(Pass().IsPremiumRewardClaimed(0));
    EXPECT_FALSE(Pass().TryClaimBasicReward(0, reward, context));
    EXPECT_FALSE(reward || context) << "nothing is generated for a claimed track";

    ASSERT_TRUE(Pass().TryClaimPremiumReward(0, reward, context));
    EXPECT_TRUE(Pass().IsPremiumRewardClaimed(0));
    // With both tracks of the day taken one by one, the claim for the whole day finds nothing left
    // to give.
    EXPECT_FALSE(Pass().TryClaimRewards(0));
    Restart();
    EXPECT_TRUE(Pass().IsBasicRewardClaimed(0) && Pass().IsPremiumRewardClaimed(0));
    EXPECT_EQ(DailyRewardsManager::GetMidnightTimerID(), "MidnightLocal");
    // Only the weekdays are compared, since two readings of the clock need not be equal to the
    // second.
    EXPECT_EQ(DailyRewardsManager::GetCurrentDateTime().GetDayOfWeek(), Clock::Now().GetDayOfWeek());
}

// Unlocked in the middle of the week, the premium track pays every day of it: free where the day was played or its
// basic reward was bought, for a price where it was missed.
TEST_F(DailyRewardsTest, APremiumBoughtMidweekIsFreeOnADayWhoseBasicRewardWasBought) {
    ComeBackAfter(3);
    Press("Day2/Buy");
    Press("Collect");
    // Finds a view by the name of its scene object, numbered from 1. It searches again on each
    // call and throws when there is no such day, so a wrong number ends the test instead of
    // dereferencing null.
    const auto day = [](int number) -> DailyRewardItemDisplay& {
        for (DailyRewardItemDisplay* each : Scene::FindComponents<DailyRewardItemDisplay>()) {
            if (each->Owner().Name() == fmt::format("Day{}", number)) return *each;
        }
        throw std::out_of_range("no view of that day");
    };
    using View = DailyRewardItemDisplay;
    EXPECT_EQ(day(2).ResolveButtonState(), View::STATE_CLAIMED);
    EXPECT_EQ(day(2).ResolvePremiumRewardState(), View::STATE_UNAVAILABLE) << "while the premium track is locked";

    Pass().UnlockPremiumRewards();
    // The unlock changes what the existing views answer, with no reopening. Day 2 shows the rule
    // best: it was missed, but its basic reward was paid for, so its premium reward costs nothing
    // more, while day 3 was missed and not bought and asks for a price.
    EXPECT_EQ(day(1).ResolvePremiumRewardState(), View::STATE_CLAIMABLE) << "played";
    EXPECT_EQ(day(2).ResolvePremiumRewardState(), View::STATE_CLAIMABLE) << "its basic reward bought";
    // The button read STATE_CLAIMED before the unlock. With a premium reward outstanding it goes
    // back to claimable, although the basic one is gone.
    EXPECT_EQ(day(2).ResolveButtonState(), View::STATE_CLAIMABLE);
    EXPECT_EQ(day(3).ResolvePremiumRewardState(), View::STATE_CLAIMABLE_FOR_HC) << "missed";
    EXPECT_EQ(day(5).ResolveButtonState(), View::STATE_UNAVAILABLE);

    const int gems = Balance("Gems");
    Press("Day2/Claim");
    Press("Collect");
    EXPECT_TRUE(Pass().IsPremiumRewardClaimed(1));
    // At least as many, not equally many, which leaves room for a reward that itself holds gems.
    EXPECT_GE(Balance("Gems"), gems) << "no price is taken";
    EXPECT_THAT(LoggedEvent(Play(), "first_offer_claim"), testing::HasSubstr(R"("is_premium":1,"day_number":2)"));
    EXPECT_EQ(day(2).ResolveButtonState(), View::STATE_CLAIMED);
}

// A week begins on the weekday on which the pass was first met, and its days are counted from there.
TEST(DailyPassWeekTest, DaysAreCountedFromTheFirstWeekday) {
    // The first argument is the day asked about, the second the day on which weeks begin. The
    // distance is counted forward and wraps: from Wednesday, Sunday is four days on, and Tuesday
    // is six days on rather than one day back.
    EXPECT_EQ(DailyRewardsManager::NthDayInWeek(DayOfWeek::Wednesday, DayOfWeek::Wednesday), 0);
    EXPECT_EQ(DailyRewardsManager::NthDayInWeek(DayOfWeek::Tuesday, DayOfWeek::Wednesday), 6);
    EXPECT_EQ(DailyRewardsManager::NthDayInWeek(DayOfWeek::Sunday, DayOfWeek::Wednesday), 4);
    // Friday the 11th of January 2030, in the afternoon: its week began at midnight on Wednesday the 9th.
    EXPECT_EQ(DailyRewardsManager::GetStartOfWeek(DateTime(2030, 1, 11, 15, 30, 0), DayOfWeek::Wednesday),
              DateTime(2030, 1, 9));
    // Midnight of the first weekday already belongs to the week that it begins, and is not counted
    // to the one before.
    EXPECT_EQ(DailyRewardsManager::GetStartOfWeek(DateTime(2030, 1, 9), DayOfWeek::Wednesday), DateTime(2030, 1, 9));
}

TEST_F(DailyRewardsTest, APaidClaimThatFailsIsRefunded) {
    ComeBackAfter(2);
    const int gems = Balance("Gems");
    // With no claimers left the reward cannot be granted, so the purchase breaks down at the
    // claim. The gems have to come back, and the day must stay unclaimed so that it can be bought
    // again.
    Claimer().MultiRewardSilentClaimer->RewardClaimers.clear();
    Press("Day2/Buy");
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_EQ(Balance("Gems"), gems);
    EXPECT_FALSE(Pass().IsBasicRewardClaimed(1));
}

TEST_F(DailyRewardsTest, TheAutomaticPlayerTakesWhatIsFreeBeforeARun) {
    App::AutoPlayer::PlayRuns(Play(), 1);
    // The automatic player is asked for one run and nothing else, so both this claim and the spent
    // free spin of the wheel are its own doing.
    EXPECT_TRUE(Pass().IsBasicRewardClaimed(0));
    Press("Wheel");
    Play().WaitFor("PaidSpin");
    EXPECT_FALSE(Shows("FreeSpin"));
}

TEST_F(DailyRewardsTest, AChestExplainsWhatItHolds) {
    OpenWindow();
    // Day 7 is six days off at this point, so the explanation has to work on a prize that cannot
    // be claimed yet.
    Press("Day7/Prize/Face");
    Play().WaitForText("Golden Chest", 1);
    Play().WaitForText("250", 1);
}

TEST_F(DailyRewardsTest, ThePassIsSavedUnderItsNamesAndReadBack) {
    const auto pass = New<DailyRewardsSO>();
    pass->SetPassUid("week-1");
    pass->SetBasicRewardClaimed(2, true);
    pass->SetPremiumRewardsUnlocked(true);
    pass->SetUnlocked(true);
    // The names in the text are checked as well as the values read back. A renamed member would
    // still survive writing and reading by the same code, but saves written under the old name
    // would no longer be understood.
    const std::string text = JsonDataStorageUtils::Serialize(pass);
    for (const char* member : {R"("passUid":"week-1")", R"("basicClaimed":[false,false,true,false,false,false,false])",
                               R"("premiumUnlocked":true)", R"("unlocked":true)"})
        EXPECT_THAT(text, testing::HasSubstr(member));
    const auto read = JsonDataStorageUtils::Deserialize<Ref<DailyRewardsSO>>(text);
    EXPECT_EQ(
        std::tuple(read->PassUid(), read->GetBasicRewardClaimed(2), read->PremiumRewardsUnlocked(), read->Unlocked()),
        std::tuple(std::string("week-1"), true, true, true));
}

TEST_F(DailyRewardsTest, AClaimIsReported) {
    OpenWindow();
    Press("Day1/Claim");
    // Index 0 is reported as day 1, and as a basic claim because the premium track is locked.
    EXPECT_THAT(LoggedEvent(Play(), "first_offer_claim"), testing::HasSubstr(R"("is_premium":0,"day_number":1)"));
}

// The window has to be open, as it is what reacts to the dispatched purchases.
TEST_F(DailyRewardsTest, TheWindowUnlocksTheWeekForAPurchaseOfItsOwnOfferThatDidNotFail) {
    OpenWindow();
    const auto offerOf = [](const std::string& key) {
        return Assets::Load<OfferDefinitionProvider>(key)->GetCurrentBaseOffer();
    };
    const Ref<IBaseOffer> premium = offerOf("Rewards/Daily/PremiumOffer");
    struct Case {
        Ref<IBaseOffer> Offer;
        PurchaseState State;
        bool Unlocks;
    };
    // The order matters: nothing locks the pass again between the cases, so the one that unlocks
    // it has to come last. A pending purchase of the right offer is enough; a successful purchase
    // of another offer is not.
    const Case cases[] = {
        {offerOf("Shop/Deals/CoinPouch"), PurchaseState::Success, false},
        {premium, PurchaseState::Failed, false},
        {premium, PurchaseState::Undefined, false},
        {premium, PurchaseState::Pending, true},
    };
    for (const Case& c : cases) {
        const auto context = New<PurchaseContext>("daily_pass");
        // A failure is set with its reason through its own call. For Undefined the context stays
        // as it was made, which is the state under test.
        if (c.State == PurchaseState::Failed) {
            context->SetFailed(OfferPurchaseFailureReason::Unknown);
        } else if (c.State != PurchaseState::Undefined) {
            context->SetState(c.State);
        }
        AGame::Service<OfferManager>()->OfferPurchased.Dispatch(c.Offer, context);
        EXPECT_EQ(Pass().PremiumUnlocked(), c.Unlocks) << c.Offer->OfferID() << " " << static_cast<int>(c.State);
    }
    Play().Wait(0.5);
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains("Premium unlocked")) << "the window says so at once";
}

// Derives from RewardTest and not from DailyRewardsTest, whose constructor would boot the game
// before this content is in place. The manager is declared here with a requirement that a
// TestLever decides, and each test calls Boot itself.
class LockedDailyRewardsTest : public RewardTest {
public:
    LockedDailyRewardsTest() {
        AddContent("Test/Daily", R"(assets:
  Unlock: !SharedRequirementDefinition {Requirement: !TestLever {}}
)");
        AddContent("Services/DailyRewards", R"(components:
  - !DailyRewardsManager
    SaveData: Saves/Progress/DailyRewards
    RewardTrack: Rewards/Daily/Track
    UnlockRequirement: !SharedRequirement {RequirementDefinition: Test/Daily/Unlock}
    AnyDailyRewardClaimableNotification: Badges/DailyRewards
  - !DailyPassAnalyticsModule {}
)");
    }
    // Goes through the same shared definition that the manager's UnlockRequirement names, so
    // setting this lever changes the pass's own condition.
    static TestLever& Lever() {
        return *Cast<TestLever>(Assets::Load<SharedRequirementDefinition>("Test/Daily/Unlock")->Requirement());
    }
    static bool AnyLogin() {
        const auto pass = AGame::Service<DailyRewardsManager>();
        return std::ranges::any_of(std::views::iota(0, DAYS_IN_PASS),
                                   [&](int day) { return pass->HasPlayerLoggedIn(day); });
    }
};

// Until its requirement holds the pass records nothing and shows no badge; once unlocked it stays so, whatever the
// requirement says after.
TEST_F(LockedDailyRewardsTest, ThePassWaitsForItsUnlockOnceAndForAll) {
    Boot();
    EXPECT_FALSE(AnyLogin());
    EXPECT_FALSE(DailyRewardsTest::HasBadge());

    // There is no restart between the lever and the checks, so the pass has to react to the change
    // itself: it begins its week, records today's login and lights the badge.
    Lever().Set(true);
    const auto pass = AGame::Service<DailyRewardsManager>();
    EXPECT_EQ(pass->Today(), 0) << "the week begins on the day of the unlock";
    EXPECT_TRUE(pass->HasPlayerLoggedIn(0));
    EXPECT_TRUE(DailyRewardsTest::HasBadge());

    Play().Background();
    Play().SkipTime(DAY);
    Play().Restart();
    Play().WaitFor("MainMenu");
    // A guard for the line after it: the lever is off again after the restart, so a login recorded
    // on the second day can only come from an unlock that was saved.
    ASSERT_FALSE(Lever().Evaluate());
    EXPECT_TRUE(AGame::Service<DailyRewardsManager>()->HasPlayerLoggedIn(1));
}

}  // namespace
}  // namespace Entities
