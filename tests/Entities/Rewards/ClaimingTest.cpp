/*
 * Claims rewards in a booted game and checks what is paid, what is announced and what the windows
 * show. Most tests build a reward by hand or generate it from the authored content, hand it to the
 * claimer, and compare the balance before and after. The balance changes with the claim itself,
 * while the counter on screen follows once the coins have flown, so tests read the two apart.
 * Other tests play the windows by their button names, or step through the reveal in small waits
 * whose sums decide what must be visible. Restarting or serializing shows what outlives the
 * session.
 */
#include "Engine/Rendering/Screen.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Text/Text.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Views/PlayCurrentLevelButton.h"
#include "Entities/Loadout/LoadoutManager.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Rewards/Chests/ChestRewardClaimer.h"
#include "Entities/Rewards/Chests/ChestRewardInstance.h"
#include "Entities/Rewards/Claiming/ClaimWindowContext.h"
#include "Entities/Rewards/Claiming/ClaimWindowController.h"
#include "Entities/Rewards/Claiming/RewardSummaryRevealController.h"
#include "Entities/Rewards/Incrementing/IncrementingBundle.h"
#include "Entities/Rewards/Redads/RedadUnlockReward.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Rewards/Wrappers/RewardWrapperSkins.h"
#include "Korrin/Rewards/Claiming/GlobalCurrencyClaimer.h"
#include "Korrin/Rewards/Generators/RecordGenerators.h"
#include "Korrin/Rewards/RewardUtils.h"
#include "Korrin/Rewards/RewardsAnalytics.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/View/Windows/Util/WindowButtons.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;
using testing::ElementsAre;
using testing::HasSubstr;

// The amounts are chosen so that sums can be read back. Outer holds two Inner chests of 7 coins
// and 3 gems, so it is worth 14 coins. Steps pays 1, 10 and 100, so that 11 can only be its first
// two records.
constexpr const char* CONTENT = R"(
assets:
  Blank: {components: []}
  Inner: !ChestDefinition {AnalyticsID: inner, RewardGenerator: Test/InnerContents}
  InnerContents: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 7}]}
  Outer: !ChestDefinition {AnalyticsID: outer, RewardGenerator: Test/OuterContents}
  OuterContents: !BundleDefinition
    Records: [!ChestRewardPreset Test/Inner, !CurrencyRewardPreset {Currency: Currencies/Gems, Amount: 3}, !ChestRewardPreset Test/Inner]
  Position: !IncrementingBundleDataVariable {SaveID: testPosition, DataContainerDefinition: Saves/Progress/File}
  Steps: !IncrementingBundleDefinition
    MaxIndex: 2
    DataVariable: Test/Position
    Records:
      - {Index: 0, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}}
      - {Index: 1, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 10}}
      - {Index: 2, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 100}}
  Left:
    components:
      - !IncrementingBundleProgressDisplay {BundleDefinition: Test/Steps, TextDisplay: "#"}
      - !Text {}
  LeftInWords:
    components:
      - !IncrementingBundleProgressDisplay
        BundleDefinition: Test/Steps
        UseLocalizedString: true
        TextDisplay: "#"
        LocalizeStringEvent: "#Words"
        ParamName: left
      - !Text {}
    children: [{name: Words, components: [!Text {}]}]
  Authored:
    components:
      - !OpenWindowButton
        Context: !ClaimWindowContext {Reward: !CurrencyIntRewardInstance {Currency: Currencies/Coins, Value: 5}, MetaData: {Behavior: ShowOnlyPopup}}
  TwoSteps: !BundleDefinition {Records: [!IncrementingBundleRewardPreset {Generator: Test/Steps, Amount: 2}]}
  WeekPosition: !IncrementingBundleDataVariable {SaveID: testWeek, DataContainerDefinition: Saves/Progress/File}
  Week: !IncrementingBundleDefinition
    MaxIndex: 6
    DataVariable: Test/WeekPosition
    Records:
      - {Index: 0, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 1}}
      - {Index: 1, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 2}}
      - {Index: 2, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 4}}
      - {Index: 3, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 8}}
      - {Index: 4, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 16}}
      - {Index: 5, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 32}}
      - {Index: 6, Preset: !CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 64}}
  WeekThenLastDay: {use: Test/Week, RewardGenMode: Max}
  ThreeDays: !BundleDefinition {Records: [!IncrementingBundleRewardPreset {Generator: Test/Week, Amount: 3}]}
  Pack: !RewardWrapperDefinition {RewardGenerator: Test/InnerContents}
  Packs: !BundleDefinition
    Records: [!RewardWrapperRewardPreset {Definition: Test/Pack, Amount: 3, Modifier: !CurrencyRewardMultiplierModifier 2}]
  Nothing: !RewardWrapperDefinition {RewardGenerator: !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 0}]}}
  Wrapped: !BundleDefinition
    Records:
      - !RewardWrapperRewardPreset {Definition: Test/Pack, Amount: 3, Modifier: !CurrencyRewardMultiplierModifier 2}
      - !RewardWrapperRewardPreset {Definition: Test/Nothing, Amount: 2}
      - !RewardWrapperRewardPreset {Amount: 2}
  Reveal:
    components: [!RewardSummaryRevealController {EffectRoot: "#Entries", StartDelay: 1, ItemShowDelay: 0.2, ItemScaleTime: 0.3}]
    children: [{name: Entries, children: [{name: A}, {name: B}, {name: C}]}]
  Glittering:
    components: [!RewardSummaryRevealController {EffectRoot: "#Entries", EffectTemplate: Ui/Rewards/Glitter, ItemShowDelay: 0.2}]
    children: [{name: Entries, children: [{name: A}, {name: B}, {name: C}]}]
)";

/// A claim that remembers where it was won, for a window that shows that too.
class ReplayClaimContext final : public ClaimWindowContext {
    REFLECTED(ReplayClaimContext);
};
REFLECT(ReplayClaimContext, ClaimWindowContext) {}

// Adds nothing but its context type, which shows that naming the type is all that such a window
// needs.
class ReplayClaimWindow final : public AClaimWindowController<ReplayClaimContext> {
    REFLECTED(ReplayClaimWindow);
};
REFLECT(ReplayClaimWindow, AClaimWindowController<>) {}

// Keeps the ID of every announced chest in the order of the events, so a test can check the number
// of openings and their order together.
class ChestLog final : public Object {
public:
    void OnClaimed(const EventChestClaimed& event) { Names.push_back(event.ChestDefinition->UniqueID()); }

    std::vector<std::string> Names;
};

class ClaimingTest : public RewardTest {
public:
    // The content has to be in place before the boot, and its key "Test" is the prefix of the
    // paths that the tests load.
    ClaimingTest() {
        AddContent("Test", CONTENT);
        Boot();
    }

    // The amount belongs to one instance: Chest(key, 3) is a single reward, not a list of three.
    static Ref<IRewardInstance> Chest(const std::string& key, int amount = 1) {
        return New<ChestRewardInstance>(Assets::Load<ChestDefinition>(key), amount);
    }
    // Makes a reward without claiming it, so nothing is paid until the result is handed to a
    // claimer.
    static Ref<IRewardInstance> Generate(const std::string& key) {
        return Assets::Load<ARewardGenerator>(key)->GenerateReward();
    }
    // Events are logged from this call on, so a test has to call it before its first claim.
    static Ref<ChestLog> ListenToChests() {
        const auto log = New<ChestLog>();
        AGame::GlobalEventAggregator().Register(log.Get(), &ChestLog::OnClaimed);
        return log;
    }
};

// A claim window of a context of its own asks for that context, and keeps the fields and flow of every claim window.
TEST_F(ClaimingTest, AClaimWindowMayTakeAContextOfItsOwn) {
    SceneObject& window = Instantiate(*Assets::Load<SceneObject>("Test/Blank"));
    // Binding to the base with its default context checks, at compile time too, that a window with
    // its own context still counts as a claim window.
    const AClaimWindowController<>& typed = window.AddComponent<ReplayClaimWindow>();
    EXPECT_EQ(typed.ContextType()->Name(), "ReplayClaimContext");
    EXPECT_EQ(window.AddComponent<ClaimWindowController>().ContextType()->Name(), "ClaimWindowContext");
}

// Opened without a claim, as when looking at it alone, the window shows 100 coins of a claim that has nothing to play.
TEST_F(ClaimingTest, AClaimWindowWithoutAClaimShowsAHundredCoins) {
    SceneObject& window = Instantiate(*Assets::Load<SceneObject>("Test/Blank"));
    const Ref<ClaimWindowContext> context = window.AddComponent<ClaimWindowController>().GetDefaultContext();
    const auto coins = Cast<CurrencyIntRewardInstance>(context->Reward());
    ASSERT_TRUE(coins);
    // Both sides are compared as pointers: it must be the very soft currency of the global data,
    // not one that looks like it.
    EXPECT_EQ(coins->GetCurrencyAmount().CurrencyDefinition().Get(),
              CurrencyGlobalData::Instance()->SoftCurrency.Get());
    EXPECT_EQ(coins->GetCurrencyAmount().GetValue<int>(), 100);
    ASSERT_TRUE(context->ClaimContext);
    EXPECT_EQ(context->MetaData().ClaimWindowBehavior(), New<OpenWindowClaimMetaData>()->ClaimWindowBehavior());
}

TEST_F(ClaimingTest, AChestOpensInItsWindowAndItsCoinsFlyToTheCounterAndStay) {
    const int before = Balance("Coins");
    ASSERT_TRUE(Claimer().TryClaim(*Chest("Chests/Stars/Golden"), nullptr));
    // The whole chest is paid before its window has been played, so the difference tells which "+"
    // text the coin card must show.
    const int after = Balance("Coins");
    ASSERT_GT(after, before);

    Play().WaitForText("Golden Chest");
    Play().WaitForText(fmt::format("+{}", after - before));
    Play().Wait(1);
    Press("Continue");
    Play().WaitForText("Gems");
    Press("SkipAll");
    Play().WaitFor("Collect");
    // The summary is up, yet the counter still shows the old balance; only Collect sends the coins
    // off.
    EXPECT_EQ(Pocket("Coins")->DisplayValue(), before);

    Press("Collect");
    Play().Wait(0.1);
    // A tenth of a second after the tap the coins are still on their way, so the counter must not
    // have jumped to the end.
    EXPECT_LT(Pocket("Coins")->DisplayValue(), after);
    EXPECT_TRUE(Play().RunUntil([&] { return Pocket("Coins")->DisplayValue() == after; }, 5));
    // A fresh start reads the balance from the save, which shows that the claim was stored.
    Restart();
    EXPECT_EQ(Balance("Coins"), after);
}

TEST_F(ClaimingTest, ImpatientTapsShowEveryRewardAndNeverLockTheWindow) {
    Claimer().TryClaim(*Chest("Chests/Stars/Silver"), nullptr);
    Play().WaitFor("Continue");
    std::set<std::string> seen;
    // The cap of 30 taps makes a window that never moves on fail the test instead of hanging it.
    for (int taps = 0; taps < 30 && Shows("Continue"); ++taps) {
        Play().Tap("Continue");
        for (const std::string& text : App::GameState::VisibleTexts()) seen.insert(text);
    }
    EXPECT_THAT(seen, testing::IsSupersetOf({"Coins", "Gems", "Rerolls"}));

    // Once Continue is gone the summary is still revealing its entries, and Collect comes only
    // after that reveal is done or skipped.
    EXPECT_FALSE(Shows("Collect"));
    Play().Tap("SkipReveal");
    Play().Tap("Entries/Face[2]");
    Play().WaitForText("Gems", 1);
    // The tapped entry has opened a view of its own, which has to be left before Collect can be
    // pressed.
    Press("Back");
    Press("Collect");
    WaitForMenu();
}

// The entries grow in turn from the reveal's start: its start delay does not hold them back, it only makes the reveal
// last longer. A skip grows what is left all together.
TEST_F(ClaimingTest, ARevealGrowsItsEntriesInTurnFromItsStartAndASkipGrowsTheRestTogether) {
    SceneObject& tray = Instantiate(*Assets::Load<SceneObject>("Test/Reveal"));
    RewardSummaryRevealController& reveal = *tray.GetComponent<RewardSummaryRevealController>();
    // The listener holds a share of the counter, so it stays valid even if the signal fires after
    // this function has ended.
    const auto finished = std::make_shared<int>(0);
    reveal.EffectCompletedSignal.AddListener(&reveal, [finished] { ++*finished; });
    // An entry counts as grown as soon as its scale is above 0.01, so this tells which entries
    // have started, not which have finished.
    const auto grown = [&] {
        std::vector<bool> entries;
        for (const Ref<SceneObject>& entry : tray.Find("Entries")->Children())
            entries.push_back(entry->LocalScale().x > 0.01f);
        return entries;
    };

    reveal.PlayRevealEffect(false);
    EXPECT_THAT(grown(), ElementsAre(false, false, false));
    Play().Wait(0.1);
    EXPECT_THAT(grown(), ElementsAre(true, false, false));
    // The entries start at 0, 0.2 and 0.4 s and take 0.3 s each, so the last is full at 0.7 s. At
    // 0.8 s all must be at scale 1.
    Play().Wait(0.7);
    for (const Ref<SceneObject>& entry : tray.Find("Entries")->Children()) EXPECT_FLOAT_EQ(entry->LocalScale().x, 1);
    EXPECT_TRUE(reveal.IsRunning() && *finished == 0) << "the reveal lasts its start delay";
    Play().Wait(0.4);
    EXPECT_FALSE(reveal.IsRunning());
    EXPECT_GE(*finished, 1);

    // Playing again on the same tray has to start over from hidden entries, although the first run
    // left them at full size.
    reveal.PlayRevealEffect(false);
    Play().Wait(0.05);
    reveal.SkipRevealEffect();
    // This is 0.45 s into the second run. Without the skip the third entry would have been growing
    // for only 0.05 s; with it, all have had their 0.3 s.
    Play().Wait(0.4);
    for (const Ref<SceneObject>& entry : tray.Find("Entries")->Children()) EXPECT_FLOAT_EQ(entry->LocalScale().x, 1);
}

// Each entry sets off an effect from the preloaded pool as it starts to grow; the effect keeps to its entry and goes
// back to the pool when its time is up.
TEST_F(ClaimingTest, EachRevealedEntryGlittersWhereItIsForTheEffectsTimeWithAnEffectFromThePool) {
    SceneObject& tray = Instantiate(*Assets::Load<SceneObject>("Test/Glittering"));
    // The count includes inactive objects, as the pooled effects sleep until they are needed; the
    // search below leaves those out and so finds only the playing ones.
    EXPECT_GE(Scene::FindComponents<RewardSummaryEffect>(Inactive::Include).size(), 10u) << "preloaded";
    const auto playing = [] { return Scene::FindComponents<RewardSummaryEffect>(); };

    tray.GetComponent<RewardSummaryRevealController>()->PlayRevealEffect(false);
    Play().Wait(0.1);
    ASSERT_EQ(playing().size(), 1u);
    SceneObject& first = *tray.Find("Entries/A");
    // The entry is moved while its effect plays, since an effect that was only placed once at the
    // start would stay behind.
    first.SetPosition(first.Position() + Vector3(40, 0, 0));
    Play().Wait(0.05);
    EXPECT_EQ(playing().at(0)->Owner().Position(), first.Position()) << "it follows its entry";
    // Now at 0.55 s: the effects started at 0, 0.2 and 0.4 s, and none has reached its 0.8 s yet.
    Play().Wait(0.4);
    EXPECT_EQ(playing().size(), 3u);
    // Now at 0.9 s: the first effect ended at 0.8 s, while the others last until 1.0 and 1.2 s.
    Play().Wait(0.35);
    EXPECT_EQ(playing().size(), 2u) << "the first has had its 0.8 s";
    Play().Wait(0.5);
    EXPECT_TRUE(playing().empty());
}

TEST_F(ClaimingTest, TheChestWindowPopsOneRewardForEachStepAndSkipsToTheSummary) {
    Claimer().TryClaim(*Chest("Chests/Stars/Silver"), nullptr);
    Play().WaitFor("Continue");
    auto& window = *Scene::FindComponents<ClaimWindowController>().at(0);
    auto& events = *Scene::FindComponents<ChestAnimationEvents>().at(0);
    const size_t queued = window.RewardsQueue().size();
    // Two rewards are popped by hand below, and at least one must be left for the skip to the
    // summary.
    ASSERT_GE(queued, 3u);

    // A skipped step pops its reward only if the chest had not let it out yet.
    window.ShowNextReward();
    // The first skip lets the reward out ahead of the animation; the second skip and the chest's
    // late event must not take another from the queue.
    window.SkipAnimation();
    window.SkipAnimation();
    events.RewardPopup();
    EXPECT_EQ(window.RewardsQueue().size(), queued - 1) << "the chest's own pop after the tap takes nothing more";
    window.ShowNextReward();
    // Without a skip it is the animation's own event that takes the reward out.
    events.RewardPopup();
    EXPECT_EQ(window.RewardsQueue().size(), queued - 2);

    window.OnSkipAllButtonClicked();
    Play().WaitFor("Collect");
    EXPECT_FALSE(Shows("SkipAll"));
    // The summary lists every reward of the chest, those already popped and those that were still
    // queued.
    EXPECT_EQ(window.CurrentRewards().size(), queued);
}

// The chests of a list are opened and announced; the single chest that the reward is, is only replaced.
TEST_F(ClaimingTest, UnpackingOpensAndAnnouncesTheChestsOfAList) {
    const auto log = ListenToChests();
    const auto unpacked =
        Cast<MultiRewardInstance>(ChestRewardClaimer::GetCompletelyUnpackedReward(Chest("Test/Outer")));
    ASSERT_TRUE(unpacked);
    EXPECT_EQ(unpacked->Rewards().size(), 3u);
    // The null cast shows that the entry is no longer a chest but what the chest held.
    EXPECT_FALSE(Cast<ChestRewardInstance>(unpacked->Rewards().front()));
    EXPECT_THAT(log->Names, ElementsAre("Inner", "Inner"));
}

TEST_F(ClaimingTest, NestedChestsPayOnceAndTheWindowsOfSeveralTakeTurns) {
    const auto log = ListenToChests();
    const int before = Balance("Coins");
    const auto reward = All({Chest("Test/Outer", 3), Chest("Test/Inner")});
    EXPECT_TRUE(Claimer().TryClaim(*reward, nullptr));
    // Claiming the same reward again pays nothing and opens no further window.
    Claimer().TryClaimWithWindow(*reward);
    // Outer gives 14 coins and the single Inner 7, which makes 21. The amount of 3 on the Outer
    // instance does not multiply its contents.
    EXPECT_EQ(Balance("Coins"), before + 21);
    // The chests inside are announced before the one that holds them, so Outer comes after its two
    // Inner.
    EXPECT_THAT(log->Names, ElementsAre("Inner", "Inner", "Outer", "Inner"));

    for (const char* card : {"+14", "+7"}) {
        Play().WaitForText(card);
        // The second window waits until the first is closed, so there is never more than one open
        // here.
        EXPECT_EQ(AGame::Service<WindowManager>()->OpenedWindows().size(), 1u);
        Play().Back();
    }
    Play().Wait(3);
    EXPECT_FALSE(Shows("Claim"));
    EXPECT_EQ(Pocket("Coins")->DisplayValue(), before + 21);
}

TEST_F(ClaimingTest, ARefusedClaimGivesAndShowsNothing) {
    const auto log = ListenToChests();
    const int before = Balance("Coins");
    // The wrapper has no definition and cannot be claimed, and that alone refuses the 5 coins
    // beside it.
    EXPECT_FALSE(Claimer().TryClaimWithWindow(*All({Money("Coins", 5), New<RewardWrapperRewardInstance>()})));

    // With the chest claimer alone, a chest can be opened but nobody takes the coins and gems in
    // it, so the claim fails one level down.
    Claimer().MultiRewardSilentClaimer->RewardClaimers = {New<ChestRewardClaimer>()};
    const auto chest = Chest("Test/Outer");
    EXPECT_FALSE(Claimer().TryClaim(*chest, nullptr));
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("Unable to claim entire reward!"), HasSubstr("Unable to claim all rewards")));

    Play().Wait(1);
    EXPECT_FALSE(Shows("Claim") || chest->IsClaimed());
    // The chests inside Outer must not be announced either, as the claim that opened them came to
    // nothing.
    EXPECT_TRUE(log->Names.empty());
    EXPECT_EQ(Balance("Coins"), before);
}

TEST_F(ClaimingTest, AClaimIsShownFromAScreenPointBeforeAnObjectAndFromTheMiddleWithNeither) {
    /// Says where it was played from.
    class Spot final : public AClaimResultContextPart {
    public:
        // Refusing to merge keeps this part as its own entry in the context, so it is the one that
        // gets played.
        bool TryMerge(const AClaimResultContextPart&) override { return false; }
        void PerformVisualClaim(const SceneObject& source) override { From = source.Name(); }
        void PerformVisualClaim(Vector3 point) override { From = fmt::format("{},{}", point.x, point.y); }

        std::string From;
    };
    SceneObject& button = SceneObject::Create("Button");
    const auto playFrom = [&](VisualSourcePosition source) {
        const auto spot = New<Spot>();
        const auto context = New<ClaimResultContext>();
        context->AddContextPart(spot);
        Claimer().PerformVisualClaim(*context, source);
        return spot->From;
    };
    VisualSourcePosition both(button);
    // This source has both an object and a point; the point wins, so the button's name must not
    // come back.
    both._SourceScreenPosition = Vector3(10, 20, 0);
    EXPECT_EQ(playFrom(both), "10,20");
    EXPECT_EQ(playFrom(VisualSourcePosition(button)), "Button");
    // The middle is worked out in the same float type and printed in the same format, so the two
    // texts can be compared exactly.
    const Vector2 middle = Vector2(Screen::Size()) * 0.5f;
    EXPECT_EQ(playFrom({}), fmt::format("{},{}", middle.x, middle.y));
}

TEST_F(ClaimingTest, AFlyInThatNeedNotClaimAllPaysWhatItCanAndShowsIt) {
    const int before = Balance("Coins");
    // False as the second argument allows a partial claim. The result is still false, because the
    // wrapper was not claimed, although the 5 coins were paid.
    EXPECT_FALSE(Claimer().TryClaim(*All({Money("Coins", 5), New<RewardWrapperRewardInstance>()}), false));
    EXPECT_EQ(Balance("Coins"), before + 5);
    EXPECT_TRUE(Play().RunUntil([&] { return Pocket("Coins")->DisplayValue() == before + 5; }, 5))
        << "the coins fly in from the middle of the screen";
}

TEST_F(ClaimingTest, EveryKindOfWindowCanBeClosedEvenWithNothingToShow) {
    // The three windows are asked for at once and open one after another: the empty one, then the
    // simple summary with +4, then the popup with +5.
    Claimer().TryClaimWithWindow(*New<EmptyRewardInstance>());
    Claimer().TryClaimWithWindow(*Money("Gems", 4),
                                 New<OpenWindowClaimMetaData>(ClaimWindowBehavior::ShowSimpleClaimSummary));
    Claimer().TryClaimWithWindow(*Money("Gems", 5), New<OpenWindowClaimMetaData>(ClaimWindowBehavior::ShowOnlyPopup));
    Press("Collect");
    Play().WaitFor("SimpleClaim");
    Play().WaitForText("+4");
    Press("Collect");
    Play().WaitForText("+5");
    Play().Wait(1);
    // The popup is left with Continue, unlike the two windows before it, which are left with
    // Collect.
    Press("Continue");
    WaitForMenu();
}

TEST_F(ClaimingTest, AClaimWindowContextCanBeAuthoredWithItsRewardAndHowToShowIt) {
    SceneObject& menu = Scene::FindComponents<PlayCurrentLevelButton>().at(0)->Owner();
    const auto& button =
        *Instantiate(*Assets::Load<SceneObject>("Test/Authored"), &menu).GetComponent<OpenWindowButton>();
    const auto context = Cast<ClaimWindowContext>(button.Context());
    ASSERT_TRUE(context);
    // The amount is read through the interface, so this check does not depend on the kind of
    // reward that was authored.
    EXPECT_EQ(Cast<IHasAmount>(context->Reward())->Amount(), 5);
    EXPECT_EQ(context->MetaData().ClaimWindowBehavior(), ClaimWindowBehavior::ShowOnlyPopup);
    EXPECT_FALSE(context->ClaimContext) << "nothing was claimed for it";
}

TEST_F(ClaimingTest, AnUnlockMarksATowerNewOnlyTheFirstTime) {
    const Ref<ARedadDefinition<>> tower = LoadoutManager::AllTowers().back();
    // A tower never seen goes from stage 0 to 1 and becomes new; one seen up to stage 2 keeps its
    // 2 and is not marked.
    for (const int seen : {0, 2}) {
        // The tower is shared by both rounds, so its stage and mark are set afresh each time.
        tower->SetMaxSeenStage(seen);
        tower->SetIsNew(false);
        const auto reward = New<RedadUnlockReward>(tower);
        EXPECT_TRUE(Claimer().TryClaimSilently(*reward) && reward->IsClaimed());
        EXPECT_EQ(tower->MaxSeenStage(), std::max(seen, 1));
        EXPECT_EQ(tower->IsNew(), seen == 0);
    }
}

TEST_F(ClaimingTest, AnIncrementingBundleMovesOnlyWhenClaimedAndRemembers) {
    const int before = Balance("Coins");
    // This reward is dropped unclaimed. Had generating it moved the position, the next claim would
    // pay 100 + 1 instead of 1 + 10.
    Generate("Test/TwoSteps");
    Claimer().TryClaimSilently(*Generate("Test/TwoSteps"));
    EXPECT_EQ(Balance("Coins"), before + 11);
    Restart();
    Claimer().TryClaimSilently(*Generate("Test/TwoSteps"));
    // The position was saved as 2, so two more steps pay record 2 and, after the wrap, record 0:
    // 100 + 1.
    EXPECT_EQ(Balance("Coins"), before + 11 + 101);
    // Four claimed steps leave the position at 4, which is record 1 of 3, so records 1 and 2 are
    // left.
    EXPECT_EQ(Assets::Load<IncrementingBundleDefinition>("Test/Steps")->RecordsLeftInCycle(), 2);
}

// Record i pays 2^i coins, so that a sum of coins names the records that paid it.
TEST_F(ClaimingTest, AnIncrementingBundleWrapsOrStaysOnItsLastRecordAndAPresetTakesTheNextOnes) {
    const auto week = Assets::Load<IncrementingBundleDefinition>("Test/Week");
    const auto paid = [&](const std::string& key, int savedIndex) {
        // All three keys draw on the same saved position, so setting it here places whichever
        // generator is used next.
        week->Data().SetIndex(savedIndex);
        const int before = Balance("Coins");
        EXPECT_TRUE(Claimer().TryClaimSilently(*Generate(key)));
        return Balance("Coins") - before;
    };
    // Seven records wrap, so index 9 is record 9 - 7 = 2 and pays 4 coins.
    EXPECT_EQ(paid("Test/Week", 9), 1 << 2);
    // The saved index itself is not wrapped: it goes from 9 to 10, not from 2 to 3.
    EXPECT_EQ(week->Data().Index(), 10);
    // In Max mode an index past the end stays on record 6, so 9 pays 64 coins.
    EXPECT_EQ(paid("Test/WeekThenLastDay", 9), 1 << 6);
    // From index 5 the preset takes records 5, 6 and 0, which pay 32 + 64 + 1 = 97, and leaves the
    // index at 8.
    EXPECT_EQ(paid("Test/ThreeDays", 5), (1 << 5) + (1 << 6) + (1 << 0));
    EXPECT_EQ(week->Data().Index(), 8);

    // Index 9 is record 2, which leaves 7 - 2 = 5. Index 7 starts a new cycle with all 7, and
    // index 6 has only itself left.
    for (const auto& [saved, left] : {std::pair(9, 5), {7, 7}, {0, 7}, {6, 1}}) {
        week->Data().SetIndex(saved);
        EXPECT_EQ(week->RecordsLeftInCycle(), left) << saved;
    }
}

TEST_F(ClaimingTest, TheRecordsLeftInACycleAreShownAsDigitsOrInTheLocalizedText) {
    // Two of the three steps are claimed first, so both displays have to show 1.
    Claimer().TryClaimSilently(*Generate("Test/TwoSteps"));
    SceneObject& menu = Scene::FindComponents<PlayCurrentLevelButton>().at(0)->Owner();
    EXPECT_EQ(Instantiate(*Assets::Load<SceneObject>("Test/Left"), &menu).GetComponent<Text>()->GetText(), "1");

    SceneObject& worded = Instantiate(*Assets::Load<SceneObject>("Test/LeftInWords"), &menu);
    EXPECT_EQ(worded.GetComponent<Text>()->GetText(), "") << "the plain text is left alone";
    const auto& variables = worded.Child(0).GetComponent<Text>()->GetString().Variables();
    ASSERT_EQ(variables.size(), 1);
    EXPECT_EQ(variables[0].Name, "left");
    // The number reaches the localized text as a variable under the authored parameter name, not
    // as finished text.
    EXPECT_EQ(variables[0].Current().ToString(), "1");
}

TEST_F(ClaimingTest, AnalyticsSumARewardByCurrency) {
    // Packs gives three packs of 7 coins, each doubled, which is 42; with the 100 beside them the
    // coins come to 142. The nested lists must be flattened for that.
    const auto reward = All({Money("Coins", 100), All({Money("Gems", 3), Generate("Test/Packs")})});
    AnalyticsEvent event;
    CurrencyRewardsAnalytics::ParamsCurrenciesGainedFromReward(RewardsAnalytics::ParamRewards(event, reward), reward);
    // The summary carries its own quotation marks inside the string, while the gained amounts are
    // plain numbers.
    const AnalyticsParameters expected{
        {"rewards", std::string("\"coins:142,gems:3\"")}, {"gems_gained", 3}, {"coins_gained", 142}};
    EXPECT_EQ(event.Parameters, expected);
    EXPECT_EQ(RewardsAnalytics::GetRewardString(All({})), "\"");

    AnalyticsEvent renamed;
    RewardsAnalytics::ParamRewards(renamed, "loot", Money("Coins", 5));
    // Given a name, the call writes just that one parameter and no gained amounts.
    EXPECT_EQ(renamed.Parameters, (AnalyticsParameters{{"loot", std::string("\"coins:5\"")}}));
}

TEST_F(ClaimingTest, AWrapperGivesSoManyOfItsRewardsUnmergedWithAnEmptyOneForNothingAndNoneWithoutAWrapper) {
    const auto& records = Assets::Load<BundleDefinition>("Test/Wrapped")->Records();
    const auto generate = [&](int index) { return records.at(index).TryGenerateReward(true, nullptr); };
    // What each part of the wrapper's reward is, and its amount if it has one.
    const auto parts = [](const Ref<IRewardInstance>& reward) {
        std::vector<std::string> parts;
        for (const Ref<IRewardInstance>& part : Cast<MultiRewardInstance>(reward)->Rewards()) {
            const auto counted = Cast<IHasAmount>(part);
            // The amount is added only for parts that have one, which is why an empty reward
            // appears as its bare name.
            parts.push_back(part->ToString() + (counted ? fmt::format(" {}", counted->Amount()) : ""));
        }
        return parts;
    };
    const std::string coins = "CurrencyIntRewardInstance 14";
    EXPECT_THAT(parts(generate(0)), ElementsAre(coins, coins, coins)) << "seven coins three times, each doubled";
    // Zero coins turn into an empty reward, and the amount of 2 still gives two of them.
    EXPECT_THAT(parts(generate(1)), ElementsAre("EmptyRewardInstance", "EmptyRewardInstance"));
    // The third record names no wrapper definition, so it gives no reward at all, not even an
    // empty one.
    EXPECT_EQ(generate(2), nullptr);
}

TEST_F(ClaimingTest, AChestThatContainsItselfIsAMistake) {
    Assets::AddText("Endless", R"(
assets:
  Chest: !ChestDefinition {RewardGenerator: Endless/Contents}
  Contents: !BundleDefinition {Records: [!ChestRewardPreset Endless/Chest]})");
    // Loading is enough to report the cycle; no reward has to be generated from the chest.
    Assets::Load<ChestDefinition>("Endless/Chest");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Contains cyclic reference!")));
}

TEST_F(ClaimingTest, AChestPresetOfNoChestsIsAMistakeAndGivesOne) {
    Assets::AddText("NoChests", R"(
assets:
  Contents: !BundleDefinition {Records: [!ChestRewardPreset {ChestDefinition: Test/Inner, Amount: 0}]})");
    const auto bundle = Assets::Load<BundleDefinition>("NoChests/Contents");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ChestRewardPreset.Amount must be at least 1")));
    // A bundle with one record gives that record's reward itself here, not a list, so it can be
    // cast straight to a chest.
    const auto chests = Cast<ChestRewardInstance>(bundle->GenerateReward(true));
    ASSERT_TRUE(chests);
    EXPECT_EQ(chests->Amount(), 1);
}

TEST_F(ClaimingTest, ASavedRewardKeepsItsTowerAmountAndBundle) {
    const auto tower = Assets::Load<ARedadDefinition<>>("Towers/Bell");
    const auto steps = Assets::Load<IncrementingBundleDefinition>("Test/Steps");
    // A wrapper reward without a definition still has its amount of 9 to carry through the save.
    const auto skinned = New<RewardWrapperRewardInstance>(nullptr, 9);
    // Writes the reward to text and reads it back, so what is tested afterwards is a new object,
    // not the one that was made.
    const auto read = [](const Ref<IRewardInstance>& reward) {
        return JsonDataStorageUtils::Deserialize<Ref<IRewardInstance>>(JsonDataStorageUtils::Serialize(reward));
    };
    EXPECT_TRUE(RewardUtils::RewardComparer::Equals(read(skinned), skinned));
    const auto reward = read(All({New<RedadUnlockReward>(tower), New<IncrementingBundleRewardInstance>(steps)}));
    // Makes sure that the tower is unseen, so that the 1 below can only come from the claim.
    ASSERT_EQ(tower->MaxSeenStage(), 0);
    EXPECT_TRUE(Claimer().TryClaimSilently(*reward));
    // The second claim of the same reward must change nothing, or the bundle's index would be 2.
    Claimer().TryClaimSilently(*reward);
    EXPECT_EQ(tower->MaxSeenStage(), 1);
    EXPECT_EQ(steps->Data().Index(), 1);
}

TEST_F(ClaimingTest, TheCurrencyClaimerTakesAllOrNothingUnlessToldOtherwise) {
    IGlobalCurrencyClaimer& claimer = *AGame::Service<IGlobalCurrencyClaimer>();
    const int before = Balance("Coins");
    const auto reward =
        All({Money("Coins", 5), New<RedadUnlockReward>(Assets::Load<ARedadDefinition<>>("Towers/Bell"))});
    DisplayUpdates updates;
    // The currency claimer cannot take the tower unlock, so in all-or-nothing mode the coins stay
    // unpaid too.
    EXPECT_FALSE(claimer.TryClaimSilently(*reward, true, updates));
    EXPECT_EQ(Balance("Coins"), before);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("unable to claim entire reward")));
    EXPECT_FALSE(claimer.TryClaimSilently(*reward, false, updates));
    // The balance has the 5 coins but the counter does not: a silent claim leaves the display to
    // whoever plays the collected updates.
    EXPECT_EQ(std::pair(Balance("Coins"), Pocket("Coins")->DisplayValue()), std::pair(before + 5, before));
    // The one update is from the second try; the refused one added none.
    EXPECT_THAT(updates, testing::SizeIs(1));
}

TEST_F(ClaimingTest, AnOpenedChestIsReportedWithWhatItHeld) {
    Claimer().TryClaimSilently(*New<ChestRewardInstance>(Assets::Load<ChestDefinition>("Test/Inner"), 1));
    // The pattern wants the chest's authored analytics ID, not its asset name, followed later by
    // the 7 coins it held.
    EXPECT_THAT(LoggedEvent(Play(), "chest_claimed"), testing::ContainsRegex(R"("chest_id":"inner".*:7)"));
}

TEST_F(ClaimingTest, AnUnlockedTowerIsIntroducedByName) {
    const auto unlock = New<RedadUnlockReward>(Assets::Load<ARedadDefinition<>>("Towers/Lighthouse"));
    ASSERT_TRUE(Claimer().TryClaim(*unlock, New<OpenWindowClaimMetaData>()));
    // The name has to appear within 3 seconds without any tap.
    Play().WaitForText("Lighthouse", 3);
}

}  // namespace
}  // namespace Entities
