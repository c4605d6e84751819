/*
 * Checks how special offers are queued, shown, timed, bought and rested, by running the game on a
 * small set of free coin packs. The fixture registers its content and boots; tests then move the
 * manager along by reporting a display, making a purchase, skipping time or changing the gate
 * variable. What they compare is the manager's queue and its active entries, together with the
 * named duration and cooldown timers and the saved display record. An entry's id and the offer it
 * carries are checked separately, because a spare offer runs under the id of the pack it replaces.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/SpecialOffers/SpecialOfferManager.h"
#include "Entities/SpecialOffers/SpecialOfferViews.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

/// Holds a popup task where content can reach it, as a queue would.
class SpecialOfferPopupHolder final : public Asset {
    REFLECTED(SpecialOfferPopupHolder);

public:
    Ref<TryOpenSpecialOfferTask> Popup;
};

// The nested Popup map in the content carries no type tag, so its type comes from the field
// registered here. The name must match the key used there.
REFLECT(SpecialOfferPopupHolder, Asset) {
    FIELD(Popup);
}

namespace {

using testing::ElementsAre;

// Entries refer to one another by full path, so the Tests/SpecialOffers prefix must match the one
// the fixture registers them under. Trio sets no PostOfferCooldown, which exposes the manager's
// minimum rest, while Guarded sets half an hour. OnceOffer is in neither bundle; the popup test
// queues it by hand.
constexpr const char* OFFERS = R"(assets:
  File: !DataContainerDefinition {UniqueFilePath: testSpecialOffers, LoadMode: OnEnable}
  TrioRecord: !DisplayedOffersVariable {SaveID: trio, DataContainerDefinition: Tests/SpecialOffers/File}
  OwnedRecord: !DisplayedOffersVariable {SaveID: owned, DataContainerDefinition: Tests/SpecialOffers/File}
  Gate: !PersistentIntVariable {SaveID: gate, DataContainerDefinition: Tests/SpecialOffers/File}
  Games: !PersistentIntVariable {SaveID: games, DataContainerDefinition: Tests/SpecialOffers/File}
  ShownAt: !PersistentIntVariable {SaveID: shownAt, DataContainerDefinition: Tests/SpecialOffers/File}

  PackA: !OfferDefinitionProvider {PricingData: {PricingType: Free}, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}]}}
  PackB: !OfferDefinitionProvider {PricingData: {PricingType: Free}, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 20}]}}
  PackC: !OfferDefinitionProvider {PricingData: {PricingType: Free}, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 30}]}}
  Owned: !OfferDefinitionProvider {PricingData: {PricingType: Free}, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 40}]}}
  Spare: !OfferDefinitionProvider {PricingData: {PricingType: Free}, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 50}]}}
  Once: !OfferDefinitionProvider {OneTimePurchase: true, PricingData: {PricingType: Free}, RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 60}]}}

  A: !RedadSpecialOfferDefinition {OfferDefinition: Tests/SpecialOffers/PackA, OfferDisplayCount: -1, OfferDuration: "01:00:00", SpecialOfferController: SpecialOffers/Windows/Pack}
  B: !RedadSpecialOfferDefinition {OfferDefinition: Tests/SpecialOffers/PackB, OfferDisplayCount: -1, OfferDuration: "01:00:00", SpecialOfferController: SpecialOffers/Windows/Pack}
  C: !RedadSpecialOfferDefinition {OfferDefinition: Tests/SpecialOffers/PackC, OfferDisplayCount: -1, OfferDuration: "01:00:00", SpecialOfferController: SpecialOffers/Windows/Pack}
  OnceOffer: !RedadSpecialOfferDefinition {OfferDefinition: Tests/SpecialOffers/Once, SpecialOfferController: SpecialOffers/Windows/Pack}
  Trio: !SpecialOffersBundleDefinition {SpecialOfferDefinitions: [Tests/SpecialOffers/A, Tests/SpecialOffers/B, Tests/SpecialOffers/C], DisplayedOffersVariable: Tests/SpecialOffers/TrioRecord}

  # Forced once the gate opens; the player may own it already, and then the spare stands in.
  Forced: !RedadSpecialOfferDefinition
    OfferDefinition: Tests/SpecialOffers/Owned
    OfferDisplayCount: 0
    UnlockRequirement: !IntVariableRequirement {Variable: Tests/SpecialOffers/Gate, ActivationVal: 1}
    PackOwnedRequirement: !OfferPurchasedRequirement Tests/SpecialOffers/Owned
    SpecialOfferController: SpecialOffers/Windows/Pack
  Fallback: !RedadSpecialOfferDefinition {OfferDefinition: Tests/SpecialOffers/Spare, OfferDuration: "02:00:00", SpecialOfferController: SpecialOffers/Windows/Pack}
  Guarded: !SpecialOffersBundleDefinition
    SpecialOfferDefinitions: [Tests/SpecialOffers/Forced]
    DefaultOfferForPurchasedPacks: Tests/SpecialOffers/Fallback
    PostOfferCooldown: "00:30:00"
    DisplayedOffersVariable: Tests/SpecialOffers/OwnedRecord

  Popup: !SpecialOfferPopupHolder
    Popup:
      WindowDefinition: SpecialOffers/Windows/Offer
      MaxDisplayedOffers: 2
      GamesPlayedVariable: Tests/SpecialOffers/Games
      LastDisplayedOfferAtPlayedGamesVariable: Tests/SpecialOffers/ShownAt
)";

/// The game with two bundles of test offers in place of its own: three packs that take turns, and a pack that is
/// forced in when a gate opens, with a spare for players who own it.
class SpecialOfferManagerTest : public RewardTest {
public:
    // Content has to be in place before Boot, since the first rotation has already filled the
    // queue by the time a test body starts. Trio is listed ahead of Guarded, and tests rely on
    // that order: PackB is at the front of the queue and a forced entry is at index 1.
    SpecialOfferManagerTest() {
        AddContent("Tests/SpecialOffers", OFFERS);
        AddContent("Services/SpecialOffers",
                   "components: [!SpecialOfferManager {SpecialOffers: [Tests/SpecialOffers/Trio, "
                   "Tests/SpecialOffers/Guarded]}]");
        Boot();
    }

    static SpecialOfferManager& Manager() { return *AGame::Service<SpecialOfferManager>(); }
    static ITimerManager& Timers() { return *AGame::Service<ITimerManager>(); }
    // Tests count on getting the same instance the running game uses: setting Gate through this
    // changes the manager's queue, and reading Trio's record shows what the manager wrote. The
    // default type covers the offer definitions; providers, variables and bundles need theirs
    // named.
    template <class T = Economy::SpecialOfferDefinition>
    static Ref<T> Get(const std::string& name) {
        return Assets::Load<T>("Tests/SpecialOffers/" + name);
    }
    // Requires the running offer service to be the local one, because the result of the cast is
    // dereferenced at once.
    static LocalOfferManager& Offers() { return *Cast<LocalOfferManager>(AGame::Service<OfferManager>().Get()); }

    /// The queue as "id:offer" pairs, by offer id.
    static std::vector<std::string> Queue() { return Describe(Manager().QueuedRedadOffers()); }
    static std::vector<std::string> Active() { return Describe(Manager().GetActiveEntries()); }
    static std::vector<std::string> Describe(const std::vector<SpecialOfferEntry>& entries) {
        std::vector<std::string> found;
        for (const SpecialOfferEntry& entry : entries) found.push_back(entry.ID + ":" + entry.Offer->OfferID());
        return found;
    }
    void ShowFirst() {
        // Guards the front() call below, which is undefined on an empty vector. A failed ASSERT
        // leaves only this helper, so the calling test carries on.
        ASSERT_FALSE(Manager().QueuedRedadOffers().empty());
        Manager().RedadOfferDisplayed(Manager().QueuedRedadOffers().front());
    }
    /// Buys the provider's offer through the handler that the offer service finds.
    void Buy(const std::string& provider) {
        const Ref<IBaseOffer> offer = Get<OfferDefinitionProvider>(provider)->GetCurrentBaseOffer();
        Offers().TryGetPurchaseHandler(offer.Get())->TryPurchaseOffer(offer, New<PurchaseContext>("test"), {});
        // The checks after a purchase look at timers, the queue and active entries straight away,
        // so the effects of the purchase have to land within these frames.
        Play().RunFrames(2);
    }
};

// Remote data re-authors an offer's requirements and display limit under their JSON names.
TEST_F(SpecialOfferManagerTest, RemoteDataKnowsAnOffersRequirementsAndLimitByTheirJsonNames) {
    JsonSerializer& serializer = JsonDataStorageUtils::GetJsonSerializer();
    const Ref<Economy::SpecialOfferDefinition> forced = Get("Forced");
    const std::string written = serializer.WriteBody(*forced).Dump();
    // The match is exact, including the mixed capitals of the names. The last entry also shows
    // that a display count of 0 is written out and not left off as a default.
    for (const char* name : {R"("unlockRequirement":{)", R"("PackOwnedRequirement":{)", R"("OfferDisplayCount":0)"})
        EXPECT_THAT(written, testing::HasSubstr(name));
    // Only one key is given, and it is applied in place to the loaded definition, turning its
    // authored 0 into 3.
    serializer.Populate(Json::Parse(R"({"OfferDisplayCount": 3})"), *forced);
    EXPECT_EQ(forced->OfferDisplayCount(), 3);
}

TEST_F(SpecialOfferManagerTest, ABundleStartsAtItsSecondOfferAndThenGoesRoundAfterTheOneShownLast) {
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB")) << "the gated bundle queues nothing while its gate is shut";
    // PackB is already queued from boot, so the first pass shows that another rotation adds no
    // second entry. From there each pick follows the offer shown last: B, then C, then A, then
    // back to B.
    for (const char* expected : {"PackB:PackB", "PackC:PackC", "PackA:PackA", "PackB:PackB"}) {
        Manager().UpdateActiveOffers();
        EXPECT_THAT(Queue(), ElementsAre(expected)) << "one at a time, however often the rotation runs";
        ShowFirst();
        EXPECT_TRUE(Queue().empty());
    }
    const DisplayedOffersData& record = Get<SpecialOffersBundleDefinition>("Trio")->DisplayedOffersVariable()->Data();
    EXPECT_THAT(record.DisplayedOfferIds(), ElementsAre("PackB", "PackC", "PackA", "PackB"));
    EXPECT_EQ(record.GetOfferDisplayedCount("PackB"), 2);
    EXPECT_EQ(record.LastDisplayedOffer(), "PackB");
    // No time is skipped, so the one-hour offers are all still running. The second showing of
    // PackB raises its count to 2 but leaves a single active entry, in its first position.
    EXPECT_THAT(Active(), ElementsAre("PackB:PackB", "PackC:PackC", "PackA:PackA")) << "shown again, not twice";
    const Json saved = JsonDataStorageUtils::GetJsonSerializer().WriteBody(record);
    EXPECT_EQ(saved["displayedOfferIds"], Json::Parse(R"(["PackB", "PackC", "PackA", "PackB"])"));
    EXPECT_EQ(saved["lastDisplayedOffer"].AsString(), "PackB");
    EXPECT_EQ(saved["displayCount"], Json::Parse(R"({"PackB": 2, "PackC": 1, "PackA": 1})"));
    // The key is present in the save even though nothing has been bought in this test.
    EXPECT_NE(saved.Find("purchaseDate"), nullptr);
}

TEST_F(SpecialOfferManagerTest, ABoughtOfferEndsItsTurnAndTheBundleRestsUntilTheNextRotationAfterItsCooldown) {
    ShowFirst();
    EXPECT_TRUE(Timers().IsTimerRunning("duration_PackB"));
    Buy("PackB");
    EXPECT_TRUE(Active().empty());
    EXPECT_FALSE(Timers().IsTimerDefined("duration_PackB"));
    EXPECT_TRUE(Timers().IsTimerRunning("cooldown_Trio"));
    EXPECT_NEAR(Timers().GetRemainingTimeSpan("cooldown_Trio")->TotalSeconds(), 10, 0.5)
        << "a bundle without a cooldown rests the manager's minimum";
    EXPECT_TRUE(Queue().empty()) << "the purchase ran the rotation, which passes over a resting bundle";

    // Eleven seconds passes the ten-second rest, and the frames give the timer service the chance
    // to notice that it ended.
    Play().SkipTime(11);
    Play().RunFrames(12);
    EXPECT_FALSE(Timers().IsTimerRunning("cooldown_Trio"));
    EXPECT_TRUE(Queue().empty()) << "the end of a rest runs no rotation by itself";
    Manager().UpdateActiveOffers();
    // The display record outlives the purchase, so the choice resumes after PackB, the last one
    // shown.
    EXPECT_THAT(Queue(), ElementsAre("PackC:PackC"));
}

TEST_F(SpecialOfferManagerTest, AnOfferThatRunsOutEndsItsTurnAndLetsTheNextBeChosen) {
    ShowFirst();
    // One second more than the authored 01:00:00, which is 3600 seconds.
    Play().SkipTime(3601);
    Play().RunFrames(12);
    EXPECT_TRUE(Active().empty());
    EXPECT_FALSE(Timers().IsTimerDefined("duration_PackB"));
    EXPECT_TRUE(Timers().IsTimerRunning("cooldown_Trio"));
}

TEST_F(SpecialOfferManagerTest, TheSpareForAnOwnedPackIsTimedShownEndedAndReloadedUnderThePacksId) {
    // Ownership must be registered before the gate opens, because the choice between the pack and
    // its spare is made as the gate's change is handled.
    Get<OfferDefinitionProvider>("Owned")->RegisterOfferPurchased();
    Get<PersistentIntVariable>("Gate")->SetValue(1);
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB", "Owned:Spare")) << "forced in although its display count is 0";
    Get<PersistentIntVariable>("Gate")->SetValue(2);
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB", "Owned:Spare")) << "the spare is queued once";

    // Index 1 is the forced entry; PackB from Trio stays queued in front of it and is left alone.
    Manager().RedadOfferDisplayed(Manager().QueuedRedadOffers().at(1));
    EXPECT_THAT(Active(), ElementsAre("Owned:Spare"));
    EXPECT_EQ(Manager().DurationTimerID(*Get("Fallback")), "duration_Owned") << "its countdown is the pack's";
    EXPECT_EQ(Timers().GetActiveTimerInfo("duration_Owned")->Param(), "Spare");
    // Being active is judged by the offer actually carried, so the spare counts as active and the
    // pack does not, although the entry has the pack's id.
    EXPECT_TRUE(Manager().IsRedadOfferActive(*Get("Fallback")));
    EXPECT_FALSE(Manager().IsRedadOfferActive(*Get("Forced")));

    Restart();
    // The entry is rebuilt from both parts of the timer: its name, duration_Owned, gives the id
    // and its parameter gives the offer, Spare.
    EXPECT_THAT(Active(), ElementsAre("Owned:Spare")) << "the timer names the offer that was shown, not the pack";

    // The purchase arrives under the id Spare, yet it has to end the entry and timer kept under
    // Owned.
    Buy("Spare");
    EXPECT_TRUE(Active().empty());
    EXPECT_FALSE(Timers().IsTimerDefined("duration_Owned")) << "ended by the id it was timed under";
    EXPECT_NEAR(Timers().GetRemainingTimeSpan("cooldown_Guarded")->TotalSeconds(), 1800, 1);
}

TEST_F(SpecialOfferManagerTest, APackNeverShownIsForcedInAsItsGateOpensAndOnlyThen) {
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB")) << "the rotation never picks an offer with a display count of 0";
    Get<PersistentIntVariable>("Gate")->SetValue(1);
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB", "Owned:Owned"));
    // Another change of the gate variable prompts the manager again while the pack is still
    // waiting in the queue.
    Get<PersistentIntVariable>("Gate")->SetValue(2);
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB", "Owned:Owned")) << "queued once";

    Manager().RedadOfferDisplayed(Manager().QueuedRedadOffers().at(1));
    EXPECT_THAT(Active(), ElementsAre("Owned:Owned"));
    Get<PersistentIntVariable>("Gate")->SetValue(3);
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB")) << "an active offer is not forced again";
    Buy("Owned");
    Get<PersistentIntVariable>("Gate")->SetValue(4);
    // The pack is owned by now, yet its spare is not queued in its place either.
    EXPECT_THAT(Queue(), ElementsAre("PackB:PackB")) << "nor one that was shown before";
}

TEST_F(SpecialOfferManagerTest, TheSpareRunsOutOnThePacksTimer) {
    Get<OfferDefinitionProvider>("Owned")->RegisterOfferPurchased();
    Get<PersistentIntVariable>("Gate")->SetValue(1);
    Manager().RedadOfferDisplayed(Manager().QueuedRedadOffers().at(1));
    // The spare's own duration of two hours applies, 7200 seconds, and one more second takes it
    // past the end. Forced sets no duration itself.
    Play().SkipTime(2 * 3600 + 1);
    Play().RunFrames(12);
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(Timers().IsTimerRunning("cooldown_Guarded"));
}

// The window shows the pack as its provider makes it; buying it there closes the window and ends the offer's turn.
TEST_F(SpecialOfferManagerTest, APackBoughtInItsWindowClosesTheWindowAndEndsItsTurn) {
    // The window is opened directly below, without the popup task, so the display has to be
    // reported first for there to be a turn to end.
    ShowFirst();
    ASSERT_THAT(Active(), ElementsAre("PackB:PackB"));
    const Ref<WindowDefinition> window = Assets::Load<WindowDefinition>("SpecialOffers/Windows/Offer");
    WindowManager& windows = *AGame::Service<WindowManager>();
    windows.OpenWindowOnRoot(window, New<OfferWindowContext>(Get("B")->SpecialOfferController(), Get("B")));
    Press("Buy");
    Play().RunFrames(30);
    EXPECT_FALSE(windows.IsWindowOpened(*window));
    EXPECT_EQ(Offers().OfferPurchasedCount("PackB"), 1);
    EXPECT_TRUE(Active().empty());
    EXPECT_TRUE(Timers().IsTimerRunning("cooldown_Trio"));
}

TEST_F(SpecialOfferManagerTest, ThePopupShowsOnlyWhatIsStillOnSaleOnceForEachGameCountAndNothingOnceCancelled) {
    const Ref<SpecialOffersBundleDefinition> trio = Get<SpecialOffersBundleDefinition>("Trio");
    // Replaces what boot queued. The one-time pack goes first, so the popup has to get past it to
    // reach PackB.
    Manager().SetQueuedRedadOffers({{"Once", Get("OnceOffer")}, {"PackB", Get("B")}});
    Buy("Once");
    const Ref<TryOpenSpecialOfferTask> popup = Get<SpecialOfferPopupHolder>("Popup")->Popup;
    Get<PersistentIntVariable>("Games")->SetValue(4);

    CancellationSource cancelled;
    cancelled.Cancel();
    Await(popup->Execute(cancelled.Token()));
    // Buying the one-time pack did not take it out of the queue, and neither did the cancelled
    // run; the next run has to drop it.
    EXPECT_EQ(Queue().size(), 2u);
    EXPECT_EQ(Get<PersistentIntVariable>("ShownAt")->Value(), 0) << "a cancelled popup has shown nothing";

    // Not awaited yet, because the task finishes only after the window is closed further down.
    const Task<> run = popup->Execute({});
    Play().WaitFor("Buy");
    EXPECT_THAT(Queue(), ElementsAre()) << "the bought one-time pack was dropped, unshown";
    EXPECT_THAT(trio->DisplayedOffers().DisplayedOfferIds(), ElementsAre("PackB"));
    EXPECT_THAT(Active(), ElementsAre("PackB:PackB"));
    Play().Tap("Close");
    Await(run);
    EXPECT_EQ(Get<PersistentIntVariable>("ShownAt")->Value(), 4);

    // Puts a fresh offer in the queue, so the popup has something it could show. It still shows
    // nothing, because ShownAt and Games are both 4, and the record keeps its single entry.
    Manager().UpdateActiveOffers();
    Await(popup->Execute({}));
    EXPECT_EQ(trio->DisplayedOffers().DisplayedOfferIds().size(), 1u) << "nothing more for the same games played";
}

}  // namespace
}  // namespace Entities
