/*
 * Boots the game with an offer chain built from test content and checks how it advances, turns to
 * the next track, unlocks and saves. Purchases go through the general offer manager, and the
 * chain's progress is then read from its manager, its badges and its saved data. Time is skipped a
 * day at a time to run out the track's timer. Further tests follow the same state through the
 * chain's window, its popup and the requirement that can hold the chain locked.
 */
#include <fmt/format.h>
#include "Engine/Json/JsonSerializer.h"

#include "App/Playtest/GameState.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/OfferChain/OfferChainManager.h"
#include "Entities/OfferChain/OfferChainViews.h"
#include "Entities/Rewards/Daily/DailyRewardsManager.h"
#include "Entities/Rewards/RewardTest.h"
#include "Korrin/Notifications/NotificationHolders.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/UniversalOffers/OfferManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"

namespace Entities {

/// Holds the chain's popup where content can reach it, as a queue would.
class OfferChainPopupHolder final : public Asset {
    REFLECTED(OfferChainPopupHolder);

public:
    Ref<OfferChainPopupTask> Popup;
};

REFLECT(OfferChainPopupHolder, Asset) {
    // Lets content fill the popup, so that the test can fetch it by path and run it directly.
    FIELD(Popup);
}

namespace {

using App::GameState::Shows;
using testing::HasSubstr;

// In seconds, 86400, which equals the Open chain's Duration of one day; skipping it once is what
// runs out a track.
constexpr double DAY = 24 * 60 * 60;

// Two tracks, the first of three offers (free, then gems, then free) and the second of one.
constexpr const char* CHAIN = R"(assets:
  ChainGift: !OfferDefinitionProvider
    PricingData: {PricingType: Free}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}]}
  ChainOil: !OfferDefinitionProvider
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 5}}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}]}
  ChainHoard: !OfferDefinitionProvider
    PricingData: {PricingType: Free}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 100}]}
  ChainOther: !OfferDefinitionProvider
    PricingData: {PricingType: VirtualCurrency, Price: {Currency: Currencies/Gems, Amount: 5}}
    RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Energy, Amount: 1}]}
  TestFirst: !OfferChainTrackDefinition {OfferDefinitions: [Tests/Chain/ChainGift, Tests/Chain/ChainOil, Tests/Chain/ChainHoard]}
  TestSecond: !OfferChainTrackDefinition {OfferDefinitions: [Tests/Chain/ChainOther]}
  Open: !OfferChainConfig {Duration: "1.00:00:00", OfferChainTracks: [Tests/Chain/TestFirst, Tests/Chain/TestSecond]}
  Locked:
    !OfferChainConfig {OfferChainTracks: [Tests/Chain/TestFirst], UnlockRequirement: !PremiumDailyRewardsPurchasedRequirement {}}
  Empty: !OfferChainConfig {}
  Data: !OfferChainVariable {SaveID: testChain, DataContainerDefinition: Saves/Offers/File}
  New: !GlobalNotificationHolder {}
  Free: !GlobalNotificationHolder {}
  Popup: !OfferChainPopupHolder {Popup: {OfferChainWindow: Shop/Chains/ChainWindow}}
)";

/// Counts the changes of a requirement that it shares with the chain.
class Watcher final : public Object {
public:
    void OnChanged() { ++Changes; }
    int Changes = 0;
};

class OfferChainTest : public RewardTest {
public:
    // The name picks the chain's config, Open, Locked or Empty, and becomes part of its content
    // path. Both pieces of content must be added before Boot, which starts the manager that reads
    // them.
    void Start(const std::string& config) {
        AddContent("Tests/Chain", CHAIN);
        AddContent("Services/OfferChain", fmt::format(R"(components:
  - !OfferChainManager
    Config: Tests/Chain/{}
    OfferChainVariable: Tests/Chain/Data
    FreeOfferAvailableNotification: Tests/Chain/Free
    NewTrackAvailableNotification: Tests/Chain/New
)",
                                                      config));
        Boot();
    }

    // Looked up at every call, so that no test holds on to a manager across a restart of the game.
    static OfferChainManager& Chain() { return *AGame::Service<OfferChainManager>(); }
    static bool Badge(const std::string& name) {
        return Assets::Load<GlobalNotificationHolder>("Tests/Chain/" + name)->OwnNotificationEnabled();
    }
    // Needs a current track. The chain without tracks has none, so its test asks the manager
    // directly.
    static std::string Track() { return Chain().GetCurrentTrack()->UniqueID(); }
    // Buys the way any other part of the game would, past the chain itself, so the chain has to
    // notice the purchase on its own. The two frames give it time to do so.
    void Buy(const std::string& name) {
        const Ref<IBaseOffer> offer =
            Assets::Load<OfferDefinitionProvider>("Tests/Chain/" + name)->GetCurrentBaseOffer();
        AGame::Service<OfferManager>()
            ->TryGetPurchaseHandler(offer.Get())
            ->TryPurchaseOffer(offer, New<PurchaseContext>("test"), {});
        Play().RunFrames(2);
    }
    void NextDay() {
        Play().SkipTime(DAY);
        Play().RunFrames(20);
    }
};

TEST_F(OfferChainTest, OffersAreBoughtInOrderAndTheTrackTurnsOnceWhenItsTimeRunsOut) {
    Start("Open");
    ASSERT_TRUE(Chain().Initialized());
    EXPECT_EQ(Track(), "TestFirst");
    EXPECT_TRUE(Badge("New") && Badge("Free")) << "a track not looked at, which starts with a gift";

    // The chain is still waiting for ChainGift, so this purchase is ignored and ChainOil must be
    // bought again later to count.
    Buy("ChainOil");
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 0) << "a later offer bought elsewhere does not count";
    Buy("ChainGift");
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 1);
    EXPECT_FALSE(Badge("Free")) << "the next one costs gems";
    EXPECT_EQ(JsonDataStorageUtils::GetJsonSerializer().WriteBody(*Chain().SaveData()),
              Json::Parse(R"({"currentPurchasedOffers": 1, "currentTrackIndex": 0, "seenCurrentTrack": false})"));
    Buy("ChainOil");
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 2);
    EXPECT_TRUE(Badge("Free"));
    Buy("ChainHoard");
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 3);
    EXPECT_FALSE(Badge("Free")) << "a finished track waits for its time";
    // Calls both entry points by hand in the finished state, where a needless turn or a second
    // start would set the count of 3 back.
    Chain().ResolveOffers();
    Chain().Initialize();
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 3) << "while its timer runs, the track stays, and starts only once";

    // Marks the track seen first, so that the unseen state after the turn can only come from the
    // turn itself.
    Chain().SetSeenCurrentTrack(true);
    NextDay();
    EXPECT_EQ(Track(), "TestSecond");
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 0);
    EXPECT_TRUE(Badge("New") && !Chain().SeenCurrentTrack());

    NextDay();
    EXPECT_EQ(Track(), "TestFirst") << "after the last track the first comes again";
    // The saved index keeps growing and is wrapped when a track is chosen: 2 over two tracks
    // leaves 0, the first track.
    EXPECT_EQ(Chain().SaveData()->CurrentTrackIndex, 2);

    // Days away turn the track once, and the new one counts from the return.
    Play().Background();
    Play().SkipTime(5 * DAY);
    Play().Restart();
    Play().WaitFor("MainMenu");
    Play().RunFrames(20);
    // The index is what tells one turn from five: 2 + 1 = 3 and 2 + 5 = 7 are both odd, so
    // TestSecond would be shown either way.
    EXPECT_EQ(Chain().SaveData()->CurrentTrackIndex, 3);
    EXPECT_EQ(Track(), "TestSecond");
}

TEST_F(OfferChainTest, TheWindowSellsOnlyTheNextOfferAndMarksTheTrackSeen) {
    Start("Open");
    Assets::Load<WindowDefinition>("Shop/Chains/ChainWindow")->OpenWindow();
    Play().WaitFor("Entry1/Buy");
    EXPECT_FALSE(Badge("New"));
    // Tap throws when the button cannot be pressed, so the exception is the proof that the entry
    // is closed.
    EXPECT_THROW(Play().Tap("Entry2/Buy"), std::exception) << "locked";
    Press("Entry1/Buy");
    Play().RunUntil([] { return Chain().CurrentPurchasedOffers() == 1; }, 5);
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 1);
    // Gives the entry time to change to its bought state before the next tap is tried.
    Play().Wait(2);
    EXPECT_THROW(Play().Tap("Entry1/Buy"), std::exception) << "bought";
    EXPECT_TRUE(Shows("Entry2/Buy"));

    // The window stays open across the turn, so its entries must be rebuilt for the new track:
    // Entry1 now sells ChainOther and the other two have nothing to show.
    NextDay();
    Play().Wait(1);
    EXPECT_TRUE(Shows("Entry1/Buy"));
    EXPECT_FALSE(Shows("Entry2/Buy") || Shows("Entry3/Buy")) << "the second track has one offer";
}

TEST_F(OfferChainTest, ThePopupOpensTheChainOnceForEachNewTrackAndNeverWhileItIsLocked) {
    Start("Open");
    const Ref<OfferChainPopupTask> popup = Assets::Load<OfferChainPopupHolder>("Tests/Chain/Popup")->Popup;
    // The task stays unfinished while the window is open and completes once Back has closed it,
    // which is why it is kept and awaited.
    const Task<> first = popup->Execute({});
    Play().WaitFor("Entry1/Buy");
    EXPECT_TRUE(Chain().SeenCurrentTrack()) << "the window's view marks the track seen";
    Play().Back();
    Await(first);

    const Task<> again = popup->Execute({});
    EXPECT_TRUE(again.IsDone()) << "a track that has been looked at opens nothing";
    Play().Wait(1);
    EXPECT_FALSE(Shows("Entry1/Buy"));

    // The turn makes the track unseen again, and that is the condition under which the popup
    // opens.
    NextDay();
    const Task<> turned = popup->Execute({});
    Play().WaitFor("Entry1/Buy");
    Play().Back();
    Await(turned);
}

TEST_F(OfferChainTest, ALockedChainStartsOnceItsRequirementHoldsAndLeavesOthersListening) {
    Start("Locked");
    EXPECT_FALSE(Chain().Initialized());
    EXPECT_FALSE(New<OfferChainUnlockedRequirement>()->Evaluate());
    EXPECT_FALSE(Badge("New"));
    EXPECT_TRUE(Assets::Load<OfferChainPopupHolder>("Tests/Chain/Popup")->Popup->Execute({}).IsDone())
        << "a locked chain has no window to show";
    // The requirement belongs to the config asset, so this is the same object that the chain
    // listens to. The watcher added to it shows whether the chain removes more than its own
    // listener.
    const auto requirement =
        Cast<ARequirement>(Assets::Load<OfferChainConfig>("Tests/Chain/Locked")->UnlockRequirement());
    const auto watcher = New<Watcher>();
    requirement->StateChangedSignal().AddListener(watcher.Get(), &Watcher::OnChanged);

    const auto unlocked = New<OfferChainUnlockedRequirement>();
    const auto unlockWatcher = New<Watcher>();
    unlocked->StartListening({unlockWatcher.Get(), &Watcher::OnChanged});
    AGame::Service<DailyRewardsManager>()->UnlockPremiumRewards();
    EXPECT_TRUE(Chain().Initialized());
    EXPECT_TRUE(unlocked->Evaluate());
    EXPECT_EQ(unlockWatcher->Changes, 1) << "the chain's start is announced";
    EXPECT_TRUE(Badge("New"));
    // One live listener is left, the watcher, so the chain has removed its own.
    EXPECT_EQ(requirement->StateChangedSignal().Listener.LiveCount(), 1) << "the chain stopped listening";

    Buy("ChainGift");
    requirement->DispatchStateChanged();
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 1) << "a later change starts nothing again";
    // One change came from the unlocking and one from the dispatch by hand.
    EXPECT_EQ(watcher->Changes, 2);
    unlocked->StopListening({unlockWatcher.Get(), &Watcher::OnChanged});
    // The requirement outlives this test's local watcher, so the listener is taken off before the
    // watcher goes.
    requirement->StateChangedSignal().RemoveListener(watcher.Get(), &Watcher::OnChanged);
}

TEST_F(OfferChainTest, AManagerThatGoesWhileLockedTakesOnlyItsOwnListener) {
    Start("Locked");
    const auto requirement =
        Cast<ARequirement>(Assets::Load<OfferChainConfig>("Tests/Chain/Locked")->UnlockRequirement());
    const auto watcher = New<Watcher>();
    requirement->StateChangedSignal().AddListener(watcher.Get(), &Watcher::OnChanged);
    Chain().Owner().Destroy();
    // The frames let the destruction finish before the listeners are counted.
    Play().RunFrames(2);
    EXPECT_EQ(requirement->StateChangedSignal().Listener.LiveCount(), 1);
    requirement->DispatchStateChanged();
    EXPECT_EQ(watcher->Changes, 1);
    requirement->StateChangedSignal().RemoveListener(watcher.Get(), &Watcher::OnChanged);
}

TEST_F(OfferChainTest, AChainWithoutTracksStaysLockedAndSaysSoOnce) {
    Start("Empty");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("has no tracks")));
    EXPECT_FALSE(Chain().Initialized() || New<OfferChainUnlockedRequirement>()->Evaluate());
    EXPECT_FALSE(Chain().GetCurrentTrack());
    // A purchase with no track must pass without being counted and without failing.
    Buy("ChainGift");
    EXPECT_EQ(Chain().CurrentPurchasedOffers(), 0);
    // The window still opens for a chain without tracks; it simply has no entry to sell.
    Assets::Load<WindowDefinition>("Shop/Chains/ChainWindow")->OpenWindow();
    Play().WaitFor("ChainWindow");
    Play().Wait(1);
    EXPECT_FALSE(Shows("Entry1/Buy"));
}

}  // namespace
}  // namespace Entities
