#include <gmock/gmock.h>

#include "Engine/Animation/Animator.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Quests/EventQuests.h"
#include "Entities/Quests/ProgressiveQuests.h"
#include "Entities/Quests/QuestViews.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/Rewards/Views/RewardInfoBubbles.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Support/EngineTest.h"

namespace Entities {
namespace {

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
)";

/// Quest cards of the game on the screen, and the quests that they show.
class QuestViewsTest : public RewardTest {
public:
    QuestViewsTest() {
        AddContent("Tests/Quests", QUESTS);
        Boot();
        _shelf = &Instantiate(*Assets::Load<SceneObject>("Tests/Quests/Shelf"));
    }

    template <class T = DoubleStageRewardsQuestInstance>
    static Ref<T> Quest(const std::string& name) {
        const auto quest = Cast<T>(Assets::Load<AQuestDefinition>("Tests/Quests/" + name)->CreateInstance());
        quest->RegisterListeners();
        return quest;
    }
    template <class T = NavigatableQuestDisplayController>
    T& Part(const std::string& name) const {
        return *_shelf->Find(name)->GetComponent<T>();
    }
    AProgressBarController& Bar(const std::string& card) const { return Part<AProgressBarController>(card + "/Bar"); }
    static void Double() { AGame::GlobalEventAggregator().Trigger(EventStageRewardsDoubled{}); }

private:
    Weak<SceneObject> _shelf;
};

TEST_F(QuestViewsTest, ProgressGlidesOverHalfASecondAndABarOfNoDurationOrANewQuestJumps) {
    const auto quest = Quest("Doubles");
    Part("Card").Initialize(quest);
    Part("Instant").Initialize(quest);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 0);

    Double();
    EXPECT_EQ(Bar("Instant").DisplayedProgress(), 0.5f) << "a duration of 0 sets the bar at once";
    Play().Wait(0.35);
    EXPECT_GT(Bar("Card").DisplayedProgress(), 0.2f);
    EXPECT_LT(Bar("Card").DisplayedProgress(), 0.45f) << "still on its way, at the authored ease";
    Play().Wait(0.25);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 0.5f);

    // Another quest is not a change of progress: the bar shows it at once.
    const auto done = Quest("Doubles");
    Double();
    Double();
    Part("Card").Initialize(done);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 1);
    Play().Wait(0.6);
    EXPECT_EQ(Bar("Card").DisplayedProgress(), 1);
}

TEST_F(QuestViewsTest, ThePercentageIsAWholeNumberWithAHalfRoundedUp) {
    const auto quest = Quest("Eighths");
    Part("Card").Initialize(quest);
    const Text& percent = Part<Text>("Card/Percent");
    EXPECT_EQ(percent.GetText(), "0%");
    Double();
    EXPECT_EQ(percent.GetText(), "13%");
    for (int i = 0; i < 7; ++i) Double();
    EXPECT_EQ(percent.GetText(), "100%");
}

// The game's card pops through its animator's claim state, and the reward goes when the state has played.
TEST_F(QuestViewsTest, AClaimPlaysTheCardsAnimatorStateAndPaysWhenItEnds) {
    const auto quest = Quest("Doubles");
    Double();
    Double();
    auto& card = Part("Daily");
    card.Initialize(quest);
    ASSERT_TRUE(quest->IsClaimable());
    card.OnClaimClicked();
    Animator& animator = Part<Animator>("Daily");
    EXPECT_TRUE(animator.GetCurrentState().IsName(ABaseQuestDisplayController::CLAIM_ANIMATION));
    EXPECT_FALSE(quest->IsClaimed()) << "not before the pop";
    Play().Wait(0.4);
    EXPECT_TRUE(quest->IsClaimed());
    EXPECT_FALSE(animator.GetCurrentState().IsName(ABaseQuestDisplayController::CLAIM_ANIMATION));
}

TEST_F(QuestViewsTest, QuestPointsShowAsAPlainNumber) {
    Part("Card").Initialize(Quest("Doubles"));
    EXPECT_EQ(Part<Text>("Card/Points").GetText(), "15");
}

TEST_F(QuestViewsTest, NavigationRunsOnTheViewExtensionsAndNeedsThem) {
    Part("Card").Initialize(Quest("Doubles"));
    const Weak<ScreenManager> screens = AGame::Service<ScreenManager>();
    const std::string menu = screens->CurrentScreenID();

    const Ref<ViewExtensions> views = AGame::UnregisterService<ViewExtensions>();
    ASSERT_TRUE(views);
    Part("Card").TryStartNavigation();
    Play().Wait(2);
    EXPECT_EQ(screens->CurrentScreenID(), menu) << "without the view extensions nothing moves";

    AGame::RegisterService(views.Get());
    Play().Tap("Card/Go");
    Play().RunUntil([&] { return screens->CurrentScreenID() != menu && !screens->CurrentScreenID().empty(); }, 5);
    EXPECT_EQ(screens->CurrentScreenID(), Assets::Load<ScreenDefinition>("Screens/Towers")->ID());
}

TEST_F(QuestViewsTest, AThresholdsInfoBubbleTellsOfThatThresholdsReward) {
    const auto quest = Quest<QuestPointProgressiveQuestInstance>("Points");
    auto& step = Part<QuestPointProgressiveRewardDisplay>("Step");
    auto& info = Part<RewardsInfoBubbleButton>("Step");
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
    const auto steps = [&] {
        std::vector<std::string> numbers;
        for (int i = 0; i < 5; ++i) numbers.push_back(Part<Text>("Board/S" + std::to_string(i)).GetText());
        return numbers;
    };
    const auto first = Quest<QuestPointProgressiveQuestInstance>("Three");
    const auto second = Quest<QuestPointProgressiveQuestInstance>("Low");
    board.Initialize(first);
    EXPECT_THAT(steps(), testing::ElementsAre("10", "20", "30", "", ""));
    board.Initialize(second);
    EXPECT_THAT(steps(), testing::ElementsAre("5", "6", "7", "", ""));

    first->SaveData().CurrentValue() = 30;
    second->SaveData().CurrentValue() = 6;
    Part<QuestPointProgressiveRewardDisplay>("Board/S1").OnClick();
    EXPECT_EQ(second->GetClaimState(1), ClaimState::Claimed);
    EXPECT_EQ(first->GetClaimState(1), ClaimState::Claimable) << "the quest bound before hears no click";
}

// The video button is for a video quest alone.
TEST_F(QuestViewsTest, TheVideoButtonShowsOnlyForAVideoQuest) {
    SceneObject& card = Instantiate(*Assets::Load<SceneObject>("Tests/Quests/VideoCard"));
    auto& display = *card.GetComponent<NavigatableQuestDisplayController>();
    SceneObject& video = *card.Find("Video");
    display.Initialize(Cast<AQuestInstance<>>(Assets::Load<AQuestDefinition>("Tests/Quests/Watch")->CreateInstance()));
    EXPECT_TRUE(video.ActiveSelf());
    display.Initialize(Quest("Doubles"));
    EXPECT_FALSE(video.ActiveSelf());
    TakeWarnings();
}

// While one card scales out and the other scales in, the frame takes the size of the one that is not leaving, at the
// height it had when it woke.
using TwoChildrenSizeChangerTest = EngineTest;

TEST_F(TwoChildrenSizeChangerTest, TheParentTakesTheWidthOfTheChildThatIsNotShrinking) {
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
    RunFrames(2);
    EXPECT_EQ(parent.Size(), Vector2(100, 50)) << "no child has changed";

    a.SetLocalScale({0.5f, 0.5f, 1});
    b.SetLocalScale({0.5f, 0.5f, 1});
    RunFrames(1);
    EXPECT_EQ(parent.Size(), Vector2(310, 54)) << "the first child shrinking is asked first";

    a.SetLocalScale({0.25f, 0.25f, 1});
    b.SetLocalScale({1, 1, 1});
    RunFrames(1);
    EXPECT_EQ(parent.Size(), Vector2(310, 54));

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
