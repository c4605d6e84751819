/*
 * Puts a shelf of quest cards on the screen from text content and checks what each card shows as
 * its quest changes. A test binds a quest to a card, directly or through a category and its
 * display, raises global events to move the quest on, then lets frames run and reads the card's
 * bar, texts, state or animator. Quests count only once they listen for events, so they are
 * registered or given to a started category before an event is raised. Quest categories in a test
 * share one quest save. A last test, apart from the shelf, drives the component that sizes a frame
 * after its two children.
 */
#include <gmock/gmock.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Clock.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Quests/EventQuests.h"
#include "Entities/Quests/ProgressiveQuests.h"
#include "Entities/Quests/QuestCategory.h"
#include "Entities/Quests/QuestData.h"
#include "Entities/Quests/QuestViews.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Rewards/Views/RewardInfoBubbles.h"
#include "Entities/SocketedEquipment/EquipmentEvents.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Timer/TimerUtils.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Support/EngineTest.h"

namespace Entities {
namespace {

// Each entry is stored under Tests/Quests, so Doubles is loaded as Tests/Quests/Doubles, and the
// shelf's own use lines name the same paths. The two plain cards differ by the Duration parameter:
// Card keeps 0.5 and Instant passes 0. Several counts are unequal on purpose: Board has five step
// displays for quests of three thresholds and four rewards, List has four cards for three quests,
// and the first track has four steps. Changing one of these numbers changes what the tests below
// prove.
constexpr const char* QUESTS = R"(assets:
  Doubles: !DoubleStageRewardsQuestDefinition
    RequiredCount: 2
    QuestPointsForCompletion: 15
    NavigationDestinations: [!ScreenNavigationDestination {Screen: Screens/Towers}]
  Eighths: !DoubleStageRewardsQuestDefinition {RequiredCount: 8}
  Points: !QuestPointProgressiveQuestDefinition
    QuestPointThresholds: [10, 20]
    RewardGenerators:
      - !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 5}]}
      - !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 7}]}
  Three: !QuestPointProgressiveQuestDefinition
    QuestPointThresholds: [10, 20, 30]
    RewardGenerators: [!BundleDefinition {}, !BundleDefinition {}, !BundleDefinition {}, !BundleDefinition {}]
  Low: !QuestPointProgressiveQuestDefinition
    QuestPointThresholds: [5, 6, 7]
    RewardGenerators: [!BundleDefinition {}, !BundleDefinition {}, !BundleDefinition {}, !BundleDefinition {}]
  Watch: !WatchAdQuestDefinition {}
  VideoCard:
    components: [!NavigatableQuestDisplayController {VoluntaryVideoButton: "#Video"}]
    children: [{name: Video, components: [!Button {}, !VideoButton {UniqueLocationID: quest}]}]
  _Step:
    components: [!RectTransform {}, !QuestPointProgressiveRewardDisplay {Button: "#", ProgressionNumber: "#"}, !Button {}, !Text {}]
  _Card:
    params: {Duration: 0.5}
    components:
      - !RectTransform {Size: [400, 100]}
      - !NavigatableQuestDisplayController
        ProgressBar: "#Bar"
        SliderTweenDuration: $Duration
        SliderEase: Linear
        QuestPointsText: "#Points"
        ProgressPercentageText: "#Percent"
        NavigateButton: "#Go"
    children:
      - {name: Bar, use: Ui/ProgressBar}
      - {name: Points, components: [!Text {}]}
      - {name: Percent, components: [!Text {}]}
      - {name: Go, components: [!RectTransform {Anchor: Right, Size: [80, 80]}, !Panel {}, !Button {}]}
  Shelf:
    layer: UI
    components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {}]
    children:
      - {name: Card, use: Tests/Quests/_Card}
      - {name: Instant, use: Tests/Quests/_Card, with: {Duration: 0}, components: [!RectTransform {Position: [0, -200]}]}
      - {name: Daily, use: Quests/Cards/Daily, components: [!RectTransform {Position: [0, -400]}]}
      - name: Board
        components:
          - !RectTransform {Position: [0, -600]}
          - !QuestPointProgressiveQuestDisplayController {RewardDisplays: ["#S0", "#S1", "#S2", "#S3", "#S4"]}
        children:
          - {name: S0, use: Tests/Quests/_Step}
          - {name: S1, use: Tests/Quests/_Step}
          - {name: S2, use: Tests/Quests/_Step}
          - {name: S3, use: Tests/Quests/_Step}
          - {name: S4, use: Tests/Quests/_Step}
      - name: Step
        components:
          - !QuestPointProgressiveRewardDisplay {Button: "#", InfoBubbleButton: "#"}
          - !Button {}
          - !RewardsInfoBubbleButton {BubbleDefinition: Rewards/Bubbles/RewardsInfo}
      - name: List
        components:
          - !RectTransform {Position: [0, -800]}
          - !SimpleQuestCategoryDisplay {CategoryDefinition: Tests/Quests/Listed, QuestDisplays: ["#Q1", "#Q2", "#Q3", "#Q4"]}
        children:
          - {name: Q1, use: Quests/Cards/Daily}
          - {name: Q2, use: Quests/Cards/Daily}
          - {name: Q3, use: Quests/Cards/Daily}
          - {name: Q4, use: Quests/Cards/Daily}
      - name: Swaps
        components:
          - !RectTransform {Position: [0, -1300]}
          - !SimpleQuestCategoryDisplay {CategoryDefinition: Tests/Quests/Swapped, QuestDisplays: ["#Q1"]}
        children: [{name: Q1, use: Quests/Cards/Daily}]
      - name: Tracks
        components:
          - !RectTransform {Position: [0, -1500]}
          - !MultiTrackQuestCategoryDisplay {CategoryDefinition: Tests/Quests/Tracked, QuestDisplays: ["#T1", "#T2"]}
        children:
          - {name: T1, use: Quests/Cards/Track}
          - {name: T2, use: Quests/Cards/Track}
  Listed: !PermanentQuestCategoryDefinition {UniqueID: listed, GenerateStrategy: !AllQuestGenerateStrategy {}}
  Swapped: !PermanentQuestCategoryDefinition
    UniqueID: swapped
    GenerateStrategy: !SpecificQuestGenerateStrategy {Quests: [Tests/Quests/Doubles]}
    Quests: [Tests/Quests/Doubles, Tests/Quests/Eighths]
  Level1: !LevelUpEquipmentQuestDefinition {RequiredCount: 1}
  Level2: !LevelUpEquipmentQuestDefinition {RequiredCount: 2}
  Level3: !LevelUpEquipmentQuestDefinition {RequiredCount: 3}
  Level4: !LevelUpEquipmentQuestDefinition {RequiredCount: 4}
  Tracked: !PermanentQuestCategoryDefinition
    UniqueID: tracked
    AllowSwapQuests: false
    GenerateStrategy: !MultiTrackQuestGenerateStrategy
      Tracks:
        - {QuestDefinitions: [Tests/Quests/Level1, Tests/Quests/Level2, Tests/Quests/Level3, Tests/Quests/Level4]}
        - {QuestDefinitions: [Tests/Quests/Doubles]}
    GenerateStrategyContext: !MultiTrackQuestGenerateStrategyContext {}
    Quests: [Tests/Quests/Level1, Tests/Quests/Level2, Tests/Quests/Level3, Tests/Quests/Level4, Tests/Quests/Doubles]
)";

/// Quest cards of the game on the screen, and the quests that they show.
class QuestViewsTest : public RewardTest {
public:
    // The shelf is loaded by its key, so the content has to be registered before it is
    // instantiated.
    QuestViewsTest() {
        AddContent("Tests/Quests", QUESTS);
        Boot();
        _shelf = &Instantiate(*Assets::Load<SceneObject>("Tests/Quests/Shelf"));
    }

    // Makes a fresh instance that belongs to no category, so two calls with the same name give two
    // separate counts. It is registered here because no category will do it, and without that the
    // events would pass it by. T must be the type that the definition really creates, since the
    // result of the cast is used at once.
    template <class T = DoubleStageRewardsQuestInstance>
    static Ref<T> Quest(const std::string& name) {
        const auto quest = Cast<T>(Assets::Load<AQuestDefinition>("Tests/Quests/" + name)->CreateInstance());
        quest->RegisterListeners();
        return quest;
    }
    // The name is a path below the shelf, such as Card/Bar. Neither the lookup of the object nor
    // that of the component is checked, so the path must exist and its object must carry a T.
    template <class T = NavigatableQuestDisplayController>
    T& Part(const std::string& name) const {
        return *_shelf->Find(name)->GetComponent<T>();
    }
    AProgressBarController& Bar(const std::string& card) const { return Part<AProgressBarController>(card + "/Bar"); }
    // The event is global: a single call moves on all the quests then listening, also those that a
    // test bound earlier.
    static void Double() { AGame::GlobalEventAggregator().Trigger(EventStageRewardsDoubled{}); }
    /// The category started as the quest service starts its own, and its view on the shelf.
    template <class TDisplay>
    Ref<AQuestCategoryDefinition> StartCategory(const std::string& name, TDisplay& display) {
        // The category starts before its display is initialized, so the display already finds the
        // quests it has to show. The swap test relies on this and reads the card's quest without
        // running a frame first.
        const auto category = Assets::Load<AQuestCategoryDefinition>("Tests/Quests/" + name);
        category->InitializeWhenUnlocked(_data);
        display.Initialize();
        return category;
    }
    /// The state that a card's preset shows.
    std::string State(const std::string& card) const { return Part<AMultiStateBehaviour>(card).CurrentState(); }

private:
    // Held weakly: the fixture refers to the shelf without keeping it alive.
    Weak<SceneObject> _shelf;
    // The save that the categories of one test write to. Each test has a fixture of its own and so
    // begins with an empty save.
    Ref<QuestDataSO> _data = New<QuestDataSO>();
};

TEST_F(QuestViewsTest, ProgressGlidesOverHalfASecondAndABarOfNoDurationOrANewQuestJumps) {
    // One quest is bound to both cards, so the difference between their bars can come only from
    // the tween's duration.
    const auto quest = Quest("Doubles");
    Part("Card").Initialize(quest);
    Part("Instant").Initialize(quest);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 0);

    // Doubles needs two events, so one brings it to 1/2 = 0.5.
    Double();
    EXPECT_EQ(Bar("Instant").DisplayedProgress(), 0.5f) << "a duration of 0 sets the bar at once";
    // With linear ease over 0.5 s towards 0.5, the bar should stand near 0.35 / 0.5 * 0.5 = 0.35
    // here. The bounds of 0.2 and 0.45 leave room for the length of a frame.
    Play().Wait(0.35);
    EXPECT_GT(Bar("Card").DisplayedProgress(), 0.2f);
    EXPECT_LT(Bar("Card").DisplayedProgress(), 0.45f) << "still on its way, at the authored ease";
    // Together 0.6 s have passed, longer than the tween of 0.5 s, so the end value is compared
    // exactly.
    Play().Wait(0.25);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 0.5f);

    // Another quest is not a change of progress: the bar shows it at once.
    const auto done = Quest("Doubles");
    // Both events come before the binding, so the new quest is already at 2/2 when the card first
    // sees it.
    Double();
    Double();
    Part("Card").Initialize(done);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 1);
    // A tween that the binding had started, or had left running from the earlier quest, would have
    // moved the bar within this time.
    Play().Wait(0.6);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 1);
}

TEST_F(QuestViewsTest, ThePercentageIsAWholeNumberWithAHalfRoundedUp) {
    const auto quest = Quest("Eighths");
    Part("Card").Initialize(quest);
    const Text& percent = Part<Text>("Card/Percent");
    EXPECT_EQ(percent.GetText(), "0%");
    // One of eight is 12.5 %, which shows as 13 %. The text is read straight after the event, with
    // no frame between.
    Double();
    EXPECT_EQ(percent.GetText(), "13%");
    // Seven more events make 8/8.
    for (int i = 0; i < 7; ++i) Double();
    EXPECT_EQ(percent.GetText(), "100%");
}

// The game's card pops through its animator's claim state, and the reward goes when the state has played.
TEST_F(QuestViewsTest, AClaimPlaysTheCardsAnimatorStateAndPaysWhenItEnds) {
    // The quest is completed before the card gets it, so the card can be claimed from its first
    // moment.
    const auto quest = Quest("Doubles");
    Double();
    Double();
    auto& card = Part("Daily");
    card.Initialize(quest);
    ASSERT_TRUE(quest->IsClaimable());
    // The click only starts the claim state. The quest becomes claimed when that state has ended,
    // which is why the checks before and after the wait differ.
    card.OnClaimClicked();
    Animator& animator = Part<Animator>("Daily");
    EXPECT_TRUE(animator.GetCurrentState().IsName(ABaseQuestDisplayController::CLAIM_ANIMATION));
    EXPECT_FALSE(quest->IsClaimed()) << "not before the pop";
    // Longer than the claim state, so by now the quest is claimed and the animator has moved on to
    // another state.
    Play().Wait(0.4);
    EXPECT_TRUE(quest->IsClaimed());
    EXPECT_FALSE(animator.GetCurrentState().IsName(ABaseQuestDisplayController::CLAIM_ANIMATION));
}

// A category's cards: quests to claim first, then open ones, then claimed ones; a card left over shows an empty slot.
TEST_F(QuestViewsTest, ACategoryListsQuestsToClaimThenOpenThenClaimedAndLeavesSpareCardsEmpty) {
    // Listed names no quests of its own, so the category starts empty and the cards show just the
    // three quests added below.
    auto& display = Part<SimpleQuestCategoryDisplay>("List");
    const auto category = StartCategory("Listed", display);
    const auto make = [](const char* name) {
        return Assets::Load<AQuestDefinition>(std::string("Tests/Quests/") + name)->CreateInstance();
    };
    // They are added in the order claimed, open, completed, which is not the order expected on the
    // cards, so a display that merely kept the order of the list would fail. After two events the
    // two Doubles stand at 2/2 and Eighths at 2/8. They are not registered by hand: they count
    // because the category took them in.
    const Ref<AQuestInstance<>> claimed = make("Doubles"), open = make("Eighths"), completed = make("Doubles");
    category->AddQuests({claimed, open, completed});
    Double();
    Double();
    claimed->SetClaimed();
    Play().Wait(0.1);

    EXPECT_EQ(Part("List/Q1").QuestInstance(), completed);
    EXPECT_EQ(Part("List/Q2").QuestInstance(), open);
    EXPECT_EQ(Part("List/Q3").QuestInstance(), claimed);
    // A spare card holds no quest at all, and its preset shows the state Expired.
    EXPECT_EQ(Part("List/Q4").QuestInstance(), nullptr);
    EXPECT_THAT((std::vector{State("List/Q1"), State("List/Q2"), State("List/Q3"), State("List/Q4")}),
                testing::ElementsAre("Claimable", "Normal", "Completed", "Expired"));
}

// The swap waits for the card to slide out, and a second press meanwhile neither restarts the slide nor swaps again;
// once the category allows a swap again, the card swaps again.
TEST_F(QuestViewsTest, ASwapWaitsForTheCardToSlideOutAndASecondPressMeanwhileIsIgnored) {
    auto& display = Part<SimpleQuestCategoryDisplay>("Swaps");
    const auto category = StartCategory("Swapped", display);
    const auto swaps = [&] { return category->GetArchivedQuests().size(); };  // The category keeps what it swapped.
    auto& card = Part("Swaps/Q1");
    ASSERT_TRUE(card.QuestInstance());
    // The strategy gives Doubles alone while the category also lists Eighths, which leaves Eighths
    // as the one possible replacement.
    ASSERT_EQ(card.QuestInstance()->Definition()->UniqueID(), "Doubles");

    card.OnSwapQuestButtonClicked();
    EXPECT_TRUE(Part<Animator>("Swaps/Q1").GetCurrentState().IsName(ABaseQuestDisplayController::SWITCH_OUT_ANIMATION));
    // Halfway through the slide of 0.2 s, so the next press falls while the card is still leaving.
    Play().Wait(0.1);
    card.OnSwapQuestButtonClicked();
    EXPECT_EQ(swaps(), 0u) << "not before the card has slid out";
    // This makes 0.25 s since the first press. If the second press had restarted the slide, the
    // swap would come at 0.1 + 0.2 = 0.3 s and the count would still be 0.
    Play().Wait(0.15);
    EXPECT_EQ(swaps(), 1u) << "the slide of 0.2 s ran on from the first press";
    // Enough time for a swap queued by the second press to show itself as a second archived quest.
    Play().Wait(0.3);
    EXPECT_EQ(swaps(), 1u);
    ASSERT_TRUE(card.QuestInstance());
    EXPECT_EQ(card.QuestInstance()->Definition()->UniqueID(), "Eighths") << "the card shows the replacement";

    card.OnSwapQuestButtonClicked();
    Play().Wait(0.4);
    EXPECT_EQ(swaps(), 1u) << "one swap a day";
    const DateTime now = TimerUtils::GetCurrentDateTime(DateTimeKind::Local);
    // Moves to one minute past the next local midnight, when the category allows a swap again.
    // From 15:30 that would be 8 h 31 min.
    Clock::Skip(now.Date().AddDays(1) - now + TimeSpan::FromMinutes(1));
    // The skip only moves the clock; the timers need frames to notice that the wait is over.
    Play().Wait(0.5);
    ASSERT_TRUE(category->CanSwapQuest());
    card.OnSwapQuestButtonClicked();
    Play().Wait(0.4);
    EXPECT_EQ(swaps(), 2u);
}

// Each track shows its step to claim, else its open one, else its last; the dots tell where that step stands.
TEST_F(QuestViewsTest, ATrackCardShowsTheStepToClaimOrTheOpenOneWithADotPerStep) {
    auto& display = Part<MultiTrackQuestCategoryDisplay>("Tracks");
    const auto category = StartCategory("Tracked", display);
    // A card without a quest gives "none", so a failed comparison stays readable instead of
    // following a null reference.
    const auto shown = [&](const char* card) {
        const Ref<AQuestInstance<>>& quest = Part<ABaseQuestDisplayController>(card).QuestInstance();
        return quest ? quest->Definition()->UniqueID() : std::string("none");
    };
    // Reads the five dots of the first card. A dot whose object is switched off counts as hidden
    // whatever state it last had.
    const auto dots = [&] {
        std::vector<std::string> states;
        for (int dot = 1; dot <= 5; ++dot) {
            const auto& state = Part<AMultiStateBehaviour>(fmt::format("Tracks/T1/Body/Dots/Dot{}", dot));
            states.push_back(state.Owner().ActiveSelf() ? state.CurrentState() : "hidden");
        }
        return states;
    };
    // Claims the named step if it is among the current quests and then lets the card catch up. An
    // unknown name claims nothing, so a mistake would show only in the checks that follow.
    const auto claim = [&](const char* step) {
        for (const auto& quest : category->GetCurrentQuests())
            if (quest->Definition()->UniqueID() == step) quest->SetClaimed();
        Play().Wait(0.1);
    };
    using testing::ElementsAre;

    // Level1 takes one of the three levels and passes on 2, which fill Level2 exactly. Level3 then
    // opens at 0/3.
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 3});
    Play().Wait(0.1);
    EXPECT_EQ(shown("Tracks/T1"), "Level1") << "the first two steps are done; the first waits to be claimed";
    EXPECT_EQ(shown("Tracks/T2"), "Doubles");
    // Level2 is done as well, yet its dot reads Locked: the dots after the shown step stay locked
    // whatever those steps have reached.
    EXPECT_THAT(dots(), ElementsAre("Claimable", "Locked", "Locked", "Locked", "hidden"))
        << "a dot per step of the track, and the fifth dot is hidden";

    // Both finished steps have to be claimed before the card moves on to Level3, which is still
    // open.
    claim("Level1");
    claim("Level2");
    EXPECT_EQ(shown("Tracks/T1"), "Level3");
    EXPECT_THAT(dots(), ElementsAre("Completed", "Completed", "InProgress", "Locked", "hidden"));

    // Level3 takes 3 of the 7 levels and the remaining 4 fill Level4 exactly, so the track is
    // finished with nothing left over.
    AGame::GlobalEventAggregator().Trigger(EventQuickUpgradeUsed{.LevelsAdded = 7});
    claim("Level3");
    claim("Level4");
    EXPECT_EQ(shown("Tracks/T1"), "Level4") << "a finished track shows its last step";
    EXPECT_THAT(dots(), ElementsAre("Completed", "Completed", "Completed", "Completed", "hidden"));
}

TEST_F(QuestViewsTest, QuestPointsShowAsAPlainNumber) {
    Part("Card").Initialize(Quest("Doubles"));
    // The 15 is the QuestPointsForCompletion that Doubles is given in the content.
    EXPECT_EQ(Part<Text>("Card/Points").GetText(), "15");
}

TEST_F(QuestViewsTest, NavigationRunsOnTheViewExtensionsAndNeedsThem) {
    Part("Card").Initialize(Quest("Doubles"));
    const Weak<ScreenManager> screens = AGame::Service<ScreenManager>();
    const std::string menu = screens->CurrentScreenID();

    // The returned reference keeps the service alive while it is unregistered, because the second
    // half of the test registers the same object again.
    const Ref<ViewExtensions> views = AGame::UnregisterService<ViewExtensions>();
    ASSERT_TRUE(views);
    Part("Card").TryStartNavigation();
    Play().Wait(2);
    EXPECT_EQ(screens->CurrentScreenID(), menu) << "without the view extensions nothing moves";

    AGame::RegisterService(views.Get());
    // This time the request goes through the card's button on the screen, where the first half
    // called the method directly.
    Play().Tap("Card/Go");
    // The current screen ID may be empty on the way from one screen to the next, so an empty ID
    // does not count as having arrived.
    Play().RunUntil([&] { return screens->CurrentScreenID() != menu && !screens->CurrentScreenID().empty(); }, 5);
    EXPECT_EQ(screens->CurrentScreenID(), Assets::Load<ScreenDefinition>("Screens/Towers")->ID());
}

TEST_F(QuestViewsTest, AThresholdsInfoBubbleTellsOfThatThresholdsReward) {
    const auto quest = Quest<QuestPointProgressiveQuestInstance>("Points");
    auto& step = Part<QuestPointProgressiveRewardDisplay>("Step");
    auto& info = Part<RewardsInfoBubbleButton>("Step");
    // The later index comes first, so a reward left over from the first setup would show in the
    // second. The check for a reward that is not null is needed because two null generators would
    // also compare equal.
    for (const int index : {1, 0}) {
        step.UpdateSetup(*quest, index);
        EXPECT_EQ(info.RewardGenerator(), quest->GetRewardGenerator(index)) << index;
        EXPECT_TRUE(info.RewardGenerator());
    }
}

// A card sets up as many steps as it has displays, thresholds and rewards alike, and a step claims for the quest bound
// last only.
TEST_F(QuestViewsTest, AQuestPointCardSetsUpTheStepsItCanAndClaimsForItsLatestQuest) {
    auto& board = Part<QuestPointProgressiveQuestDisplayController>("Board");
    // A step that was not set up keeps an empty text, so the list shows how many steps the card
    // used.
    const auto steps = [&] {
        std::vector<std::string> numbers;
        for (int i = 0; i < 5; ++i) numbers.push_back(Part<Text>("Board/S" + std::to_string(i)).GetText());
        return numbers;
    };
    const auto first = Quest<QuestPointProgressiveQuestInstance>("Three");
    const auto second = Quest<QuestPointProgressiveQuestInstance>("Low");
    board.Initialize(first);
    // Five displays, three thresholds and four rewards give the smallest of them, three steps.
    EXPECT_THAT(steps(), testing::ElementsAre("10", "20", "30", "", ""));
    board.Initialize(second);
    EXPECT_THAT(steps(), testing::ElementsAre("5", "6", "7", "", ""));

    // Set after both bindings, so that the step at index 1 can be claimed in both quests: 30
    // reaches the first quest's 20, and 6 reaches the second's 6. A click that still reached the
    // earlier quest would claim there too.
    first->SaveData().CurrentValue() = 30;
    second->SaveData().CurrentValue() = 6;
    Part<QuestPointProgressiveRewardDisplay>("Board/S1").OnClick();
    EXPECT_EQ(second->GetClaimState(1), ClaimState::Claimed);
    EXPECT_EQ(first->GetClaimState(1), ClaimState::Claimable) << "the quest bound before hears no click";
}

// The video button is for a video quest alone.
TEST_F(QuestViewsTest, TheVideoButtonShowsOnlyForAVideoQuest) {
    // A card of its own, because the plain cards of the shelf have no video button.
    SceneObject& card = Instantiate(*Assets::Load<SceneObject>("Tests/Quests/VideoCard"));
    auto& display = *card.GetComponent<NavigatableQuestDisplayController>();
    SceneObject& video = *card.Find("Video");
    display.Initialize(Cast<AQuestInstance<>>(Assets::Load<AQuestDefinition>("Tests/Quests/Watch")->CreateInstance()));
    EXPECT_TRUE(video.ActiveSelf());
    // The same card is bound again, so the button has to be hidden actively; leaving it as the
    // video quest set it would fail.
    display.Initialize(Quest("Doubles"));
    EXPECT_FALSE(video.ActiveSelf());
    TakeWarnings();
}

// While one card scales out and the other scales in, the frame takes the size of the one that is not leaving, at the
// height it had when it woke.
using TwoChildrenSizeChangerTest = EngineTest;

TEST_F(TwoChildrenSizeChangerTest, TheParentTakesTheWidthOfTheChildThatIsNotShrinking) {
    // The padding is added to the width of the chosen child and to the frame's own first height:
    // 300 + 10 and 200 + 10 wide, 50 + 4 = 54 high. The children's height of 40 plays no part.
    SceneObject& frame = Spawn(R"(
components: [!RectTransform {Size: [100, 50]}, !TwoChildrenSizeChanger {Parent: "#", Child1: "#A", Child2: "#B",
  Padding: [10, 4]}]
children:
  - {name: A, components: [!RectTransform {Size: [200, 40]}]}
  - {name: B, components: [!RectTransform {Size: [300, 40]}]}
)");
    RectTransform& parent = *frame.GetComponent<RectTransform>();
    SceneObject& a = *frame.Find("A");
    SceneObject& b = *frame.Find("B");
    // The frames let the component see the first scales, against which later changes are measured.
    // Until a child shrinks, the frame keeps its size without any padding.
    RunFrames(2);
    EXPECT_EQ(parent.Size(), Vector2(100, 50)) << "no child has changed";

    // Both children shrink in the same frame. A is asked first and is leaving, so the frame takes
    // B's width. The scale is not applied: B counts with its full 300 at half scale.
    a.SetLocalScale({0.5f, 0.5f, 1});
    b.SetLocalScale({0.5f, 0.5f, 1});
    RunFrames(1);
    EXPECT_EQ(parent.Size(), Vector2(310, 54)) << "the first child shrinking is asked first";

    // A shrinks on while B grows, so B is the one that stays and the size does not change.
    a.SetLocalScale({0.25f, 0.25f, 1});
    b.SetLocalScale({1, 1, 1});
    RunFrames(1);
    EXPECT_EQ(parent.Size(), Vector2(310, 54));

    // The roles turn round: B shrinks, and A gives 200 + 10 = 210.
    a.SetLocalScale({1, 1, 1});
    b.SetLocalScale({0.5f, 0.5f, 1});
    RunFrames(1);
    EXPECT_EQ(parent.Size(), Vector2(210, 54)) << "now the second leaves, and the first stays";

    a.SetLocalScale({2, 2, 1});
    RunFrames(1);
    EXPECT_EQ(parent.Size(), Vector2(210, 54)) << "a child that grows changes nothing";
}

}  // namespace
}  // namespace Entities
