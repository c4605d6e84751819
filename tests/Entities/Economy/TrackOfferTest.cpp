/*
 * Checks offer tracks: one purchase opens a row of chests, the first due on the day of purchase
 * and one more after each midnight. Purchases go through the offer service, claims through
 * TrackOfferManager, and the purchase date and claimed days are kept in the track's saved
 * FirstPurchaseOfferData. The fixture adds two small tracks before booting, Daily with three
 * chests and Empty with none. Tests move the clock with SkipTime, then run frames where badges or
 * windows have to catch up. Restarts on the same saves show what persists, and the later tests
 * drive the menu button, the window and the popup.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Clock.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/Tracks/TrackOfferManager.h"
#include "Entities/Economy/Tracks/TrackOfferViews.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/SpecialOffers/SpecialOfferViews.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Rewards/Claiming/RewardClaimer.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

/// Holds a track's popup where content can reach it, as a queue would.
class TrackPopupHolder final : public Asset {
    // Together with the REFLECT block below, this lets the content create the holder by its type
    // name, as the Popups entry does.
    REFLECTED(TrackPopupHolder);

public:
    Ref<TryOpenTrackOfferTask> Daily;
    Ref<TryOpenTrackOfferTask> Empty;
};

// The field names registered here are the keys used under Popups, so renaming one means changing
// the content as well.
REFLECT(TrackPopupHolder, Asset) {
    FIELD(Daily);
    FIELD(Empty);
}

namespace {

using App::GameState::Shows;
using testing::ElementsAre;
using testing::HasSubstr;

// One day in seconds, 86400, the unit that SkipTime takes.
constexpr double DAY = 24 * 60 * 60;

// Two tracks of their own, bought for nothing: three chests, and none at all.
constexpr const char* TRACKS = R"(assets:
  Pack: !OfferDefinitionProvider
    OneTimePurchase: true
    PricingData: {PricingType: Free}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}]}
  Daily: !TrackOfferRewardsDefinition
    PurchaseRewards: [Chests/Stars/Wooden, Chests/Stars/Silver, Chests/Stars/Golden]
    PurchaseOffer: Tests/Tracks/Pack
    RedadSpecialOfferController: Shop/Tracks/Content
    FirstPurchaseVariable: Tests/Tracks/DailyData
  DailyData: !FirstPurchaseOfferVariable {SaveID: testTrack, DataContainerDefinition: Saves/Offers/File}
  EmptyPack: !OfferDefinitionProvider
    OneTimePurchase: true
    PricingData: {PricingType: Free}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}]}
  Empty: !TrackOfferRewardsDefinition
    PurchaseOffer: Tests/Tracks/EmptyPack
    RedadSpecialOfferController: Shop/Tracks/Content
    FirstPurchaseVariable: Tests/Tracks/EmptyData
  EmptyData: !FirstPurchaseOfferVariable {SaveID: testEmptyTrack, DataContainerDefinition: Saves/Offers/File}
  Badge: !GlobalNotificationHolder {}
  Popups: !TrackPopupHolder
    Daily: {WindowDefinition: Shop/Tracks/StarterWindow, TrackOfferRewardsDefinition: Tests/Tracks/Daily}
    Empty: {WindowDefinition: Shop/Tracks/StarterWindow, TrackOfferRewardsDefinition: Tests/Tracks/Empty}
)";

// Registers both tracks with the manager. Only Daily is given a notification holder, so the badge
// checks speak of that track alone, and Empty shows that a track works without one.
constexpr const char* SERVICE = R"(components:
  - !TrackOfferManager
    TrackOfferContext:
      - {PurchaseClaimAvailableNotificationHolder: Tests/Tracks/Badge, PurchaseRewardsDefinition: Tests/Tracks/Daily}
      - {PurchaseRewardsDefinition: Tests/Tracks/Empty}
  - !FirstOfferAnalyticsModule {}
)";

class TrackOfferTest : public RewardTest {
public:
    // The content goes in before Boot, which loads it. ElementsAre with a single matcher demands
    // exactly one error, and taking it here keeps it out of the tests' own error checks.
    TrackOfferTest() {
        AddContent("Tests/Tracks", TRACKS);
        AddContent("Services/OfferTracks", SERVICE);
        Boot();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'Tests/Tracks/Empty' has no chests"))) << "said once, at load";
    }

    static TrackOfferManager& Tracks() { return *AGame::Service<TrackOfferManager>(); }
    static Ref<TrackOfferRewardsDefinition> Track(const std::string& name) {
        return Assets::Load<TrackOfferRewardsDefinition>("Tests/Tracks/" + name);
    }
    // Fetched anew at each use, not kept in a variable, because a restart must not find handles to
    // the old game's objects.
    static FirstPurchaseOfferData& Data(const std::string& name = "Daily") { return Track(name)->Data(); }
    static bool HasBadge() {
        return Assets::Load<GlobalNotificationHolder>("Tests/Tracks/Badge")->OwnNotificationEnabled();
    }

    /// Buys the track's pack through the offer service, as a display would.
    void Buy(const std::string& name = "Daily") {
        // The packs are free, so the purchase needs no currency or video. The callback is left
        // empty; tests look at the track's data instead.
        const Ref<IBaseOffer> offer = Track(name)->PurchaseOffer()->GetCurrentBaseOffer();
        const auto& offers = *AGame::Service<OfferManager>();
        offers.TryGetPurchaseHandler(offer.Get())->TryPurchaseOffer(offer, New<PurchaseContext>("test"), {});
        Play().RunFrames(2);
    }
    // Days are counted from 0 here, whereas the window's objects are named from Day1.
    bool Claim(int day) { return Tracks().ClaimDay(day, *Track("Daily")); }
    /// Runs the track's popup; true when it opened the window, which is then closed.
    bool PopUp(const std::string& name) {
        const auto& popups = *Assets::Load<TrackPopupHolder>("Tests/Tracks/Popups");
        const Task<> run = (name == "Daily" ? popups.Daily : popups.Empty)->Execute({});
        // A task that is already done opened nothing. Otherwise it stays pending while the window
        // is up, so the window is closed with Back before the task is awaited; awaiting first
        // would wait on a window that nobody closes.
        if (run.IsDone()) return false;
        Play().WaitFor("StarterWindow");
        Play().Wait(1);
        Play().Back();
        Await(run);
        return true;
    }
    /// Starts again on the same saves, and takes the load's word on the empty track.
    void StartAgain() {
        Play().Restart();
        Play().WaitFor("MainMenu");
        Play().Wait(1);
        TakeErrors();
    }
    /// A chest opens in its own window.
    void Collect() {
        Play().Wait(1);
        Press("Continue");
        Press("SkipAll");
        Press("Collect");
        Play().RunUntil([] { return !Shows("Collect"); }, 5);
    }
};

// The rows run in order on one game and build on each other: the purchase in the second row and
// the five days skipped in the sixth still hold for the rows after them.
TEST_F(TrackOfferTest, ADayIsPaidOnlyWhenBoughtDueUnclaimedInRangeAndTakenWhole) {
    const Ref<MultiRewardClaimer> claimers = Claimer().MultiRewardSilentClaimer;
    // A copy of the list, because a later row empties the original to make the claimer refuse and
    // the last row puts it back.
    const std::vector<Ref<IRewardClaimer>> all = claimers->RewardClaimers;
    struct Case {
        const char* What;
        std::function<void()> Before;
        int Day;
        bool Paid;
        std::vector<int> Claimed;
    };
    // Five days after the purchase, days 1 and 2 are both due, so day 3 can be refused only for
    // lying past the three chests, 0 to 2. The refused day 1 must stay out of the claimed list, so
    // that the next row can still take it.
    const Case cases[] = {
        {"a day before the purchase", [] {}, 0, false, {}},
        {"the first day, just bought", [&] { Buy(); }, 0, true, {0}},
        {"the same day again", [] {}, 0, false, {0}},
        {"tomorrow's day today", [] {}, 1, false, {0}},
        {"a day before the first", [] {}, -1, false, {0}},
        {"a day after the last", [&] { Play().SkipTime(5 * DAY); }, 3, false, {0}},
        {"a due day that the claimer refuses", [&] { claimers->RewardClaimers = {}; }, 1, false, {0}},
        {"the same day once the claimer takes it", [&] { claimers->RewardClaimers = all; }, 1, true, {0, 1}},
    };
    for (const Case& c : cases) {
        c.Before();
        // Rerolls serve as proof of payment because each of the three chests contains at least
        // one. The check asks for an increase, not an amount, as the chests differ.
        const int rerolls = Balance("Rerolls");
        EXPECT_EQ(Claim(c.Day), c.Paid) << c.What;
        EXPECT_EQ(Balance("Rerolls") > rerolls, c.Paid) << c.What;
        EXPECT_EQ(Data().ClaimedDays(), c.Claimed) << c.What;
        TakeErrors();  // A refused claim says why.
    }
    EXPECT_TRUE(Tracks().CanClaim(*Track("Daily"))) << "the refused day was not lost, and the last one waits";
}

TEST_F(TrackOfferTest, APurchaseStartsTheTrackTodayAndEachMidnightBringsADayToCatchUpOn) {
    // Bought a minute before midnight: the first day at once, the second a minute later.
    Play().SkipTime((Clock::Today().AddDays(1).AddMinutes(-1) - Clock::Now()).TotalSeconds());
    // Nothing is due before the purchase, whatever the clock says.
    EXPECT_FALSE(Tracks().CanClaim(*Track("Daily")) || HasBadge());
    Buy();
    EXPECT_TRUE(Data().IsPurchased());
    // The purchase is stored as a date without a time. That is why a pack bought at 23:59 brings
    // its second day one minute later and not 24 hours later.
    EXPECT_EQ(Data().PurchaseDate(), Clock::Today());
    EXPECT_TRUE(HasBadge());
    EXPECT_TRUE(Tracks().ClaimFirstAvailable(*Track("Daily")));
    EXPECT_FALSE(HasBadge());
    EXPECT_FALSE(Tracks().ClaimFirstAvailable(*Track("Daily"))) << "one day per call, and only due days";

    // Two minutes lead from 23:59 to 00:01 of the next day. The frames let the badge notice the
    // change of date.
    Play().SkipTime(2 * 60);
    Play().RunFrames(20);
    EXPECT_TRUE(HasBadge()) << "the new day is announced a minute after midnight";

    // Two days missed: the earliest comes first, and the report says how late it is.
    Play().SkipTime(2 * DAY);
    Play().RunFrames(20);
    EXPECT_TRUE(Tracks().ClaimFirstAvailable(*Track("Daily")));
    EXPECT_EQ(Data().ClaimedDays(), (std::vector<int>{0, 1}));
    // Three midnights have passed since the purchase, so day_number is 3, while the chest claimed
    // is the one at index 1. Both count from 0, and their difference of 2 is the delay.
    EXPECT_THAT(LoggedEvent(Play(), "first_offer_claim"), HasSubstr(R"("offer_index":1,"day_number":3)"));
    EXPECT_TRUE(Tracks().ClaimFirstAvailable(*Track("Daily")));
    EXPECT_FALSE(Tracks().CanClaim(*Track("Daily")) || HasBadge()) << "every day of the track is claimed";

    // Purchase and claims must come back from the saves, not from memory.
    StartAgain();
    EXPECT_TRUE(Data().IsPurchased());
    EXPECT_EQ(Data().ClaimedDays(), (std::vector<int>{0, 1, 2}));
}

TEST_F(TrackOfferTest, APurchaseFoundAtStartOrACountClearedLaterMovesTheTrack) {
    // Records the purchase on the offer without going through a handler, so the running track does
    // not notice. The three days skipped next separate this date from that of the restart.
    Track("Daily")->PurchaseOffer()->RegisterOfferPurchased();
    EXPECT_FALSE(Data().IsPurchased());
    Play().SkipTime(3 * DAY);
    StartAgain();
    EXPECT_TRUE(Data().IsPurchased());
    EXPECT_EQ(Data().PurchaseDate(), Clock::Today()) << "its days count from the start that found it";
    EXPECT_THAT(Tracks().OfferToDisplayOnLoad(), ElementsAre(Track("Empty"))) << "only what is still for sale";

    // The clock now stands two days before the purchase date, so the number of days elapsed is
    // negative and even the first chest is withheld.
    Play().SkipTime(-2 * DAY);
    EXPECT_FALSE(Tracks().CanClaim(*Track("Daily"))) << "a clock set back before the purchase makes nothing due";

    // A purchase count cleared by the offer service takes the track back at the next purchase of anything.
    Play().SkipTime(4 * DAY);
    Track("Daily")->PurchaseOffer()->ResetPurchasedCount();
    // Resetting the count does not update the track by itself. Buying the other track's pack makes
    // the manager compare its tracks with their offers again, and Daily is found unbought.
    Buy("Empty");
    EXPECT_FALSE(Data().IsPurchased());
    EXPECT_EQ(Data().PurchaseDate(), Clock::Today());
}

TEST_F(TrackOfferTest, TheMenuButtonCountsTheClaimsOfItsOwnVariable) {
    // The button is deliberately given the variable of one track and the definition of the other.
    // With a matching pair the test could not tell which of them decides the visibility.
    Assets::AddText("Tests/Tracks/Button", R"(components:
  - !ToggleActiveObjects {}
  - !FirstPurchaseOfferButtonController
    FirstPurchaseVariable: Tests/Tracks/EmptyData
    TrackOfferRewardsDefinition: Tests/Tracks/Daily
    IsVisibleToggle: "#"
    OpenWindowButton: "#"
    OfferWindow: Shop/Tracks/StarterWindow
  - !Button {})");
    const SceneObject& button = Instantiate(*Assets::Load<SceneObject>("Tests/Tracks/Button"));
    const auto& controller = *button.GetComponent<FirstPurchaseOfferButtonController>();
    // Three claimed days equal Daily's three chests. Stored in Daily's data they change nothing;
    // stored in Empty's, which the button reads, they hide it.
    Data("Daily").SetClaimedDays({0, 1, 2});
    EXPECT_TRUE(controller.IsVisible()) << "the days claimed of the track's own variable do not count";
    Data("Empty").SetClaimedDays({0, 1, 2});
    EXPECT_FALSE(controller.IsVisible());
}

TEST_F(TrackOfferTest, ATrackWithoutChestsShowsNoDaysAndPaysNothing) {
    Buy("Empty");
    EXPECT_TRUE(Data("Empty").IsPurchased());
    EXPECT_FALSE(Tracks().CanClaim(*Track("Empty")));
    // The track is bought, so the lack of chests is the reason left for refusing both kinds of
    // claim.
    EXPECT_FALSE(Tracks().ClaimDay(0, *Track("Empty")) || Tracks().ClaimFirstAvailable(*Track("Empty")));
    EXPECT_TRUE(Data("Empty").ClaimedDays().empty());

    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Shop/Tracks/StarterWindow"),
                                                      Track("Empty")->WindowContext());
    Play().WaitFor("StarterWindow");
    Play().Wait(1);
    // The window closes itself once the last chest is taken. With no chests, zero claimed out of
    // zero must not count as finished.
    EXPECT_FALSE(Shows("Day1") || Shows("ClaimNext"));
    EXPECT_TRUE(Shows("StarterWindow")) << "a track that can never be finished leaves its window open";
}

TEST_F(TrackOfferTest, TheWindowClaimsDueDaysOneByOneAndClosesWhenAllAreTaken) {
    Buy();
    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Shop/Tracks/StarterWindow"),
                                                      Track("Daily")->WindowContext());
    // Opened on the day of purchase, so the first chest can be claimed and the second cannot.
    Play().WaitFor("Day1/Claim");
    EXPECT_FALSE(Shows("Day2/Claim"));
    Press("Day1/Claim");
    Collect();
    EXPECT_THAT(App::GameState::VisibleTexts(), testing::Contains("Next chest in")) << "the countdown to the next day";
    EXPECT_FALSE(Shows("Day1/Claim") || Shows("ClaimNext"));

    // Two more days make the second and third chests due together. ClaimNext must take index 1,
    // the second, and leave Day3 to its own button.
    Play().SkipTime(2 * DAY);
    Play().RunFrames(20);
    EXPECT_TRUE(Shows("Day2/Claim") && Shows("Day3/Claim") && Shows("ClaimNext"));
    Press("ClaimNext");
    Collect();
    EXPECT_EQ(Data().ClaimedDays(), (std::vector<int>{0, 1})) << "the earliest due day first";
    Press("Day3/Claim");
    Collect();
    EXPECT_TRUE(Play().RunUntil([] { return !Shows("StarterWindow"); }, 10)) << "nothing is left to claim";
}

TEST_F(TrackOfferTest, EachDayShowsWhatItsChestCanGiveAndADayShownAgainOnlyItsNewChest) {
    AGame::Service<WindowManager>()->OpenWindowOnRoot(Assets::Load<WindowDefinition>("Shop/Tracks/StarterWindow"),
                                                      Track("Daily")->WindowContext());
    Play().WaitFor("StarterWindow");
    Play().Wait(1);
    const std::vector<FirstPurchaseRewardController*> days = Scene::FindComponents<FirstPurchaseRewardController>();
    ASSERT_EQ(days.size(), 3u) << "one for each chest of the track";
    // Gathers the texts below the day's Prize object in the order of the hierarchy. ElementsAre
    // then checks their order and number too, so a leftover entry would be noticed.
    const auto shown = [](const FirstPurchaseRewardController& day) {
        std::vector<std::string> texts;
        for (const Text* text : day.Owner().Find("Prize")->GetComponentsInChildren<Text>())
            texts.push_back(text->GetText());
        return texts;
    };
    // Coins, energy, rerolls, tower materials, glowstones and blueprints: the records of each chest's contents.
    EXPECT_THAT(shown(*days[0]), ElementsAre("100", "5", "1", "6", "×1", "3")) << "the wooden chest";
    EXPECT_THAT(shown(*days[2]), ElementsAre("250", "20", "2", "16", "×2", "10")) << "the golden chest";

    // Shows another chest on a day that is already filled. Six texts must come back, not twelve:
    // the wooden chest's entries have to go before the silver ones appear.
    days[0]->SetReward(Track("Daily")->Chest(1), 0);
    EXPECT_THAT(shown(*days[0]), ElementsAre("150", "10", "1", "10", "×2", "6")) << "the silver chest alone";
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(TrackOfferTest, ThePopupOpensOnceForATrackBoughtBeforeItAndOnceAStartForOneStillForSale) {
    // Bought before any popup has run, so the first popup below cannot be explained by the pack
    // being for sale.
    Buy();
    EXPECT_TRUE(PopUp("Daily")) << "its first time, though the track is bought";
    EXPECT_TRUE(Data().FirstPopUpDisplayed());
    EXPECT_TRUE(PopUp("Empty"));
    // Empty is still unbought and is refused too, so the limit per start holds apart from the
    // purchase.
    EXPECT_FALSE(PopUp("Daily") || PopUp("Empty")) << "once in a start";

    StartAgain();
    // After a restart the limit per start is lifted, which leaves the purchase and the saved first
    // display to keep Daily's popup shut.
    EXPECT_FALSE(PopUp("Daily")) << "bought";
    EXPECT_TRUE(PopUp("Empty")) << "still for sale";
    Buy("Empty");
    StartAgain();
    EXPECT_FALSE(PopUp("Empty"));
}

TEST_F(TrackOfferTest, AWindowOpenedWithDataOfAnotherKindSaysSoAndShowsNoDays) {
    // The content controller comes from a valid context, so that the data is the only thing wrong
    // with the one built below: it carries the pack's offer provider in place of the track's
    // definition.
    const Ref<ASpecialOfferController> content =
        Cast<OfferWindowContext>(Track("Daily")->WindowContext())->SpecialOfferController;
    AGame::Service<WindowManager>()->OpenWindowOnRoot(
        Assets::Load<WindowDefinition>("Shop/Tracks/StarterWindow"),
        New<OfferWindowContext>(content, Track("Daily")->PurchaseOffer()));
    Play().WaitFor("StarterWindow");
    Play().Wait(1);
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Window was opened with wrong data in context, data is "
                                                          "OfferDefinitionProvider, should have been of type: "
                                                          "TrackOfferRewardsDefinition")));
    // The window never took up a track, yet closing it still runs its cleanup, which must cope
    // with having none.
    Play().Back();
    Play().Wait(1);
    EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "closing has nothing to let go of";
}

}  // namespace
}  // namespace Entities
