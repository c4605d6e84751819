/*
 * Drives a booted game through the daily shop: drawing deals, paying for refreshes by advert or
 * gems, ending cycles by time or by hand, and reloading saved deals. One fixture boots the game's
 * own content, and the other writes the deals as asset text just before launch, so that a test
 * decides which offers exist, how long a cycle lasts and what each track draws. The tests share a
 * pattern: boot, hook a counter to OffersRefreshed, act through the manager or by moving time,
 * then compare the count, the offers and the logged messages. As the counter is hooked after the
 * boot, draws made during launch are not in it.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/UI/Button.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Shop/DailyShop.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/RemoteData/DataParsers.h"
#include "Korrin/RemoteData/RemoteDataBundle.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Entities {
namespace {

// Boots in its constructor, so each test body starts with a running game and its own content. A
// test that must add content before launch can't use this fixture.
class DailyShopTest : public RewardTest {
public:
    DailyShopTest() { Boot(); }

    // Looks the service up at each call instead of keeping a reference, so the same expression
    // still works after Restart.
    static DailyShopManager& Shop() { return *AGame::Service<DailyShopManager>(); }
};

/// A daily shop whose deals come from a content of the test's own, which may change between starts.
class DailyShopContentTest : public RewardTest {
public:
    /// Three tracks that each draw `offer`, the only offer there is besides `other`, if that is given.
    static std::string Deals(const std::string& offer, const std::string& other, const std::string& cycle) {
        // The text is indentation-sensitive: offers, Table and Config sit two spaces deep as
        // siblings under assets, and the fields of Config four.
        std::string text = "assets:\n";
        for (const std::string& name : {offer, other}) {
            // An empty name stands for no second offer; without the skip, an asset with no name
            // would be written.
            if (name.empty()) continue;
            text +=
                "  " + name +
                ": !OfferDefinitionProvider\n    PricingData: {PricingType: Free}\n"
                "    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, "
                "Amount: 10}]}\n";
        }
        // Only `offer` gets a record. `other` is defined as an asset but can't be drawn from this
        // table, which lets a test have an offer that exists and yet is not on sale.
        text += "  Table: !OfferRollTableDefinition {Records: [{Offer: Shop/Deals/" + offer + ", Frequency: 1}]}\n";
        text += "  Config: !DailyShopConfig\n    RefreshTime: \"" + cycle + "\"\n";
        // Tracks is written last on purpose: a caller can append further Config fields to the
        // returned text, or cut it at the Tracks line and write tracks of its own.
        text +=
            "    Tracks: [{OfferRollTable: Shop/Deals/Table}, {OfferRollTable: Shop/Deals/Table}, "
            "{OfferRollTable: Shop/Deals/Table}]\n";
        return text;
    }

    /// Deals drawn from `first`, in cycles of that length; from the second start on from `later` alone.
    void Open(const std::string& first, const std::string& later, const std::string& cycle = "1.00:00:00") {
        // The callback runs at every launch, including the one within Restart, and so rewrites the
        // content each time. With first "Gone" and later "Kept", start 1 defines both and draws
        // "Gone", while start 2 defines only "Kept". When both names are equal the second is
        // passed as empty, since otherwise the same asset would be written twice.
        Boot({.BeforeLaunch = [this, first, later, cycle] {
            Assets::AddText("Shop/Deals", ++_starts == 1 ? Deals(first, first == later ? "" : later, cycle)
                                                         : Deals(later, "", cycle));
        }});
    }
    static DailyShopManager& Shop() { return *AGame::Service<DailyShopManager>(); }
    // Keeps the order of the current offers and any repeats, so three tracks drawing the same
    // offer give three equal ids.
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& offer : Shop().CurrentOffers()) ids.push_back(offer->OfferID());
        return ids;
    }

private:
    // Raised before it is compared, so the first launch sees 1.
    int _starts = 0;
};

TEST_F(DailyShopTest, TheDealsChangeWithTheDayThenForAnAdvertThenForGemsAndThenNoMore) {
    int draws = 0;
    // Counts three draws by the end: the advert, the refresh for 20 gems and the one for 40. The
    // refusal in between must not add one.
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    const auto first = Shop().CurrentOffers();
    ASSERT_EQ(first.size(), 2u) << "one deal per track";
    EXPECT_TRUE(Shop().IsRefreshForAdAvailable());
    EXPECT_FALSE(Shop().TryGetRefreshForVirtualCurrencyPrice());

    // Uses up the only advert refresh of the day, after which the gem price appears; before it
    // there was none to read.
    Shop().RefreshForAd();
    EXPECT_NE(Shop().CurrentOffers(), first) << "new instances";
    EXPECT_FALSE(Shop().IsRefreshForAdAvailable());
    ASSERT_TRUE(Shop().TryGetRefreshForVirtualCurrencyPrice());
    EXPECT_EQ(Shop().TryGetRefreshForVirtualCurrencyPrice()->Value(), 20);

    // The balance is read and not assumed, but the steps below need it to cover 20 gems and to
    // leave fewer than 40 after that.
    const int gems = Balance("Gems");
    Shop().RefreshForVirtualCurrency();
    EXPECT_EQ(Balance("Gems"), gems - 20);
    EXPECT_EQ(Shop().TryGetRefreshForVirtualCurrencyPrice()->Value(), 40) << "each refresh costs the next price";
    Shop().RefreshForVirtualCurrency();
    EXPECT_EQ(Balance("Gems"), gems - 20) << "too dear: nothing is taken";
    EXPECT_THAT(TakeWarnings(), testing::Contains("[DailyShopManager] Not enough currency to refresh offers!"));
    // Adding 100 covers the price of 40 that was refused just before, so the same call now goes
    // through and uses the last refresh.
    AGame::Service<ICurrencyManager>()->AddCurrency(CurrencyAmount(Currency("Gems"), 100));
    Shop().RefreshForVirtualCurrency();
    EXPECT_EQ(Shop().RefreshRemaining(), 0);
    EXPECT_EQ(draws, 3);

    const auto lastOfTheDay = Shop().CurrentOffers();
    // Saves and launches again within the same day, so the count of used refreshes has to come
    // from the save.
    Restart();
    EXPECT_EQ(Shop().CurrentOffers().size(), 2u);
    EXPECT_EQ(Shop().RefreshRemaining(), 0) << "the refreshes used stay used until the day ends";

    // A full day in seconds, 86400, carries the clock past the end of the cycle; the frames after
    // it let the game notice.
    Play().SkipTime(24 * 60 * 60);
    Play().RunFrames(20);
    EXPECT_EQ(Shop().RefreshRemaining(), 3) << "a new day gives every refresh back";
    EXPECT_TRUE(Shop().IsRefreshForAdAvailable());
}

// The advert refresh asks only that a refresh remains; the view offers the advert only within its allowance.
TEST_F(DailyShopTest, AnAdvertRefreshPastItsAllowanceStillRefreshesWhileAnyRemain) {
    // Spends the advert allowance, before the counter is hooked, so the draw counted below belongs
    // to the second call alone.
    Shop().RefreshForAd();
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    Shop().RefreshForAd();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(Shop().Data()->RefreshCount(), 2);
    while (Shop().RefreshRemaining() > 0) Shop().RefreshForAd();
    // Empties the log, so the exact match below sees only the warning of the call that finds no
    // refresh left.
    TakeWarnings();
    Shop().RefreshForAd();
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("[DailyShopManager] No refresh for ad available!"));
    EXPECT_EQ(Shop().RefreshRemaining(), 0);
}

TEST_F(DailyShopTest, ANewCycleStartedByHandEndsTheRunningOneAsAnyCycleEnds) {
    // Leaves one used refresh behind, without which a count of 0 later would prove nothing.
    Shop().RefreshForAd();
    ASSERT_EQ(Shop().Data()->RefreshCount(), 1);
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    Shop().RefreshOffers(true);
    EXPECT_EQ(Shop().Data()->RefreshCount(), 0) << "the running cycle's end gives its refreshes back";
    EXPECT_EQ(draws, 2) << "the cycle's end draws, and so does the new cycle";
    // The new cycle must have its timer running again; otherwise these deals would never expire.
    EXPECT_THAT(AGame::Service<ITimerManager>()->GetAllActiveTimerIDs(), testing::Contains(Shop().ExpirationTimerID()));
    // A timer left at its end would fire within these frames and raise the count to 3.
    Play().RunFrames(5);
    EXPECT_EQ(draws, 2) << "the new cycle runs";
}

TEST_F(DailyShopContentTest, SavedDealsWhoseOfferIsGoneAreDroppedAndAnEmptySetIsDrawnAgain) {
    // The first launch defines both offers but draws "Gone" alone; the second defines only "Kept",
    // so the saved deals point at an offer that no longer loads.
    Open("Gone", "Kept");
    EXPECT_THAT(Ids(), testing::ElementsAre("Gone", "Gone", "Gone"));
    Restart();
    EXPECT_THAT(Ids(), testing::ElementsAre("Kept", "Kept", "Kept")) << "within the same cycle, since none was left";
    // The save's reader says so as it reads the first; the shop drops all three in one line of its own.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("'Gone' not found")));
}

// An authored cycle shorter than a minute is a mistake of the content, reported, and taken as a minute: the deals are
// not drawn again every frame.
TEST_F(DailyShopContentTest, AnAuthoredCycleBelowAMinuteIsReportedAndTakenAsAMinute) {
    // A length of zero would be over as soon as it began, which makes it the sharpest case for the
    // lower limit.
    Open("Kept", "Kept", "00:00:00");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("RefreshTime must be from 60")));
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    // Thirty frames take far less than a minute of game time, so a draw here would mean that the
    // zero length was used.
    Play().RunFrames(30);
    EXPECT_EQ(draws, 0);
    // Skipping exactly 60 seconds ends the minute that replaced the authored length, and gives one
    // draw, not one for each frame.
    Play().SkipTime(60);
    Play().RunFrames(5);
    EXPECT_EQ(draws, 1);
}

TEST_F(DailyShopContentTest, AShorterSetLeavesTheViewsBeyondItWithoutAnOfferAndShowingClearsTheBadge) {
    // Four views for three deals: the fourth has nothing to show, which is the case under test.
    // The views are named by child, so their order under the root is also the index used below.
    AddContent("Tests/Deals", R"(
layer: UI
components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}, !ParentViewBehaviour {},
             !DailyShopDisplay {OfferDisplays: ["#A", "#B", "#C", "#D"]}]
children:
  - {name: A, use: Shop/Cards/DealCard}
  - {name: B, use: Shop/Cards/DealCard}
  - {name: C, use: Shop/Cards/DealCard}
  - {name: D, use: Shop/Cards/DealCard}
)");
    Open("Kept", "Kept");
    // The badge is a shared asset, so the count read here is the one that the shop itself raises
    // and the display clears.
    auto& badge = *Assets::Load<GlobalNotificationHolder>("Badges/DailyDeals");
    EXPECT_GT(badge.OwnNotificationsCount(), 0) << "new deals, not seen yet";
    SceneObject& shelf = Instantiate(*Assets::Load<SceneObject>("Tests/Deals"));
    const auto view = [&](int index) { return shelf.Child(index).GetComponent<OfferDisplay<>>(); };
    // An earlier set sold something in the fourth view.
    view(3)->SetInstance(Shop().CurrentOffers().at(0));
    // The shelf is instantiated by hand and not opened as a window, so the test has to send the
    // show call itself.
    shelf.GetComponent<ParentViewBehaviour>()->OnShowView(nullptr);
    Play().RunFrames(2);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(view(index)->BaseOffer(), Shop().CurrentOffers().at(index));
    EXPECT_FALSE(view(3)->BaseOffer()) << "beyond the three deals";
    EXPECT_FALSE(view(3)->PurchaseButton()->Interactable());
    EXPECT_EQ(badge.OwnNotificationsCount(), 0);

    // No frame runs between this refresh and the check, so the view must have been updated from
    // within the refresh.
    Shop().RefreshForAd();
    EXPECT_EQ(view(0)->BaseOffer(), Shop().CurrentOffers().at(0)) << "a new draw is shown at once";
    shelf.Destroy();
}

// A live document cannot set a cycle so short that the deals are drawn again every frame; the authored one stays.
TEST_F(DailyShopContentTest, ALiveCycleTooShortIsRefusedAndTheAuthoredOneStays) {
    Open("Kept", "Kept");
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    TakeWarnings();
    // One millisecond is shorter than a frame: had it been accepted, each frame would end a cycle.
    const auto bundle = New<RemoteDataBundle>(OrderedMap<std::string, std::string>{
        {"daily_shop", R"({"DailyDealsRefreshTime": {"TimeSpan": "00:00:00.001"}})"}});
    DataParserDefinitionsProvider::ImportDataBundle(nullptr, bundle.Get());
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre(testing::HasSubstr("Refused")));
    // Starts a new cycle, the moment at which a changed length would take effect. Without it the
    // running cycle would go on with the length it began with, and the frames below would show
    // nothing.
    Shop().RefreshOffers(true);
    // Holds the count after the asked refresh, so the check doesn't depend on how many draws that
    // refresh makes.
    const int asked = draws;
    Play().RunFrames(30);
    EXPECT_EQ(draws, asked) << "the draw asked for, and none after it";
}

TEST_F(DailyShopContentTest, WithoutAdvertsOrPricesNothingCanBeRefreshed) {
    // Boots directly instead of through Open, because Config needs one more field. The line is
    // appended at four spaces and so joins Config, whose Tracks end the text.
    Boot({.BeforeLaunch = [] {
        Assets::AddText("Shop/Deals", Deals("Kept", "", "1.00:00:00") + "    RefreshForAdvertCount: 0\n");
    }});
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    EXPECT_EQ(Shop().MaxRefreshAvailable(), 0);
    EXPECT_EQ(Shop().RefreshRemaining(), 0);
    EXPECT_FALSE(Shop().IsRefreshForAdAvailable());
    EXPECT_FALSE(Shop().IsRefreshForVirtualCurrencyAvailable());
    EXPECT_FALSE(Shop().TryGetRefreshForVirtualCurrencyPrice());
    // Clears the log so that the two warnings below can be matched exactly, one for each refused
    // call and in their order.
    TakeWarnings();
    Shop().RefreshForAd();
    Shop().RefreshForVirtualCurrency();
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("[DailyShopManager] No refresh for ad available!",
                                                     "[DailyShopManager] No refresh for virtual currency available!"));
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(Shop().Data()->RefreshCount(), 0);
}

// A track draws from its other table while its swap condition holds, and from its own otherwise or without one.
TEST_F(DailyShopContentTest, ATrackWhoseSwapConditionHoldsDrawsFromItsOtherTable) {
    // The three tracks share both tables and differ only in the condition: one holds, one is
    // turned round by IsFalse, and one is absent. "Swapped" is defined by Deals but is not in
    // Table, so it can only come from Swap.
    Boot({.BeforeLaunch = [] {
        std::string text = Deals("Usual", "Swapped", "1.00:00:00");
        // Cuts the ready-made tracks off, leaving Config open at the end for the ones written
        // here. Swap then follows at two spaces, back at the level of the assets.
        text = text.substr(0, text.find("    Tracks:"));
        text +=
            "    Tracks:\n"
            "      - {OfferRollTable: Shop/Deals/Table, SwapCondition: !ConstantBooleanCondition {}, "
            "ConditionalTrack: Shop/Deals/Swap}\n"
            "      - {OfferRollTable: Shop/Deals/Table, SwapCondition: !ConstantBooleanCondition {ActivationRule: "
            "IsFalse}, ConditionalTrack: Shop/Deals/Swap}\n"
            "      - {OfferRollTable: Shop/Deals/Table, ConditionalTrack: Shop/Deals/Swap}\n"
            "  Swap: !OfferRollTableDefinition {Records: [{Offer: Shop/Deals/Swapped, Frequency: 1}]}\n";
        Assets::AddText("Shop/Deals", text);
    }});
    EXPECT_THAT(Ids(), testing::ElementsAre("Swapped", "Usual", "Usual"));
}

// A track whose table draws nothing leaves its place out; the shorter set is kept and shown, and the shortfall told.
TEST_F(DailyShopContentTest, ATrackThatDrawsNothingIsLeftOutAndReported) {
    // The empty table comes first, so the result also shows that a failed track doesn't stop the
    // one after it.
    Boot({.BeforeLaunch = [] {
        std::string text = Deals("Usual", "", "1.00:00:00");
        text = text.substr(0, text.find("    Tracks:"));
        text +=
            "    Tracks: [{OfferRollTable: Shop/Deals/Empty}, {OfferRollTable: Shop/Deals/Table}]\n"
            "  Empty: !OfferRollTableDefinition {Records: []}\n";
        Assets::AddText("Shop/Deals", text);
    }});
    EXPECT_THAT(Ids(), testing::ElementsAre("Usual"));
    // Launch may log other errors, so this looks for the message among them; the later check,
    // after a single refresh, asks for exactly one.
    EXPECT_THAT(TakeErrors(), testing::Contains("[Bazaar] No Offers generated!"));
    Shop().RefreshForAd();
    EXPECT_THAT(Ids(), testing::ElementsAre("Usual"));
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[Bazaar] No Offers generated!")) << "at every draw";
}

// A game that comes back many cycles later draws once, at once, and the next cycle ends a cycle from then.
TEST_F(DailyShopContentTest, ManyCyclesBehindDrawOnceAtOnce) {
    // With cycles of one hour, the 240 hours skipped below are 240 cycles. Drawing once for each
    // missed cycle would give 240, and catching up by one cycle a frame would give 30 over the
    // frames run.
    Open("Kept", "Kept", "01:00:00");
    int draws = 0;
    Shop().OffersRefreshed.AddListener(&Shop(), [&] { ++draws; });
    Play().SkipTime(240 * 60 * 60);
    Play().RunFrames(30);
    EXPECT_EQ(draws, 1);
}

}  // namespace
}  // namespace Entities
