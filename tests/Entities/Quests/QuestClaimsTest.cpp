/*
 * Checks how quests are completed, claimed, shown, navigated, swapped and reported, and how the
 * quest service handles its categories, dependencies, unlock day and pending notifications. Small
 * test kinds of rewards, definitions and views stand at the edges of the real classes, and each
 * fixture adds its content before it boots the game. Many tests create a quest straight from its
 * definition, without a category, and so register its listeners themselves; others go through a
 * category of the service. State is driven by global events, save data or direct calls, and read
 * back from signals, balances, texts and logged events.
 */
#include "Engine/Scene/Instantiate.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/LoggedEvent.h"
#include "Entities/Quests/EventQuests.h"
#include "Entities/Quests/GameQuests.h"
#include "Entities/Quests/ProgressiveQuests.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/Quests/QuestViews.h"
#include "Entities/Rewards/RewardTest.h"
#include "Entities/TestLever.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/CustomUI/Progress/ProgressBars.h"
#include "Korrin/GameServices/CloudSave/CloudSaveManager.h"
#include "Korrin/Loader/ILoadable.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Timer/ITimerManager.h"
#include "Korrin/Timer/UniqueLoginDaysHandler.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowDetail.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

/// A reward that no claimer of the game knows: every claim of it is refused.
class UnclaimableReward final : public ARewardInstance {
    REFLECTED(UnclaimableReward);

public:
    // A copy is of the same kind, so it is refused like the reward it was made from. There is no
    // state to carry over, hence the ignored argument.
    Ref<IRewardInstance> GetCopy(bool) const override { return New<UnclaimableReward>(); }
};

REFLECT(UnclaimableReward, ARewardInstance) {}

/// A quest whose kind needs the store, which no quest of the game does.
class StoreQuestDefinition final : public AQuestDefinition {
    REFLECTED(StoreQuestDefinition);

public:
    // Apart from PopulateDependencies the overrides return null or zero: this kind is there to be
    // asked what it needs, not to be played.
    Ref<ARewardGenerator> RewardGenerator() const override { return nullptr; }
    const LocalizedString* TitleLocalized() const override { return nullptr; }
    Ref<AQuestInstance<>> CreateInstance() override { return nullptr; }
    Ref<IRewardInstance> GenerateReward() override { return nullptr; }
    int QuestPointsForCompletion() const override { return 0; }
    void PopulateDependencies(TypeSet& dependencies) const override { dependencies.Add<IPurchasingManager>(); }
};

REFLECT(StoreQuestDefinition, AQuestDefinition) {}

/// An integer achievement that keeps its counter in an inventory record, as a kind counting cards would.
class CardsAchievementInstance final : public AIntAchievementQuestInstance<InventorySaveData> {
    REFLECTED(CardsAchievementInstance);

public:
    using AIntAchievementQuestInstance::AIntAchievementQuestInstance;
};
REFLECT(CardsAchievementInstance, AIntAchievementQuestInstance<InventorySaveData>) {}

class CardsAchievementDefinition final : public AIntAchievementDefinition {
    REFLECTED(CardsAchievementDefinition);

public:
    Ref<AQuestInstance<>> CreateInstance() override {
        // The constructor takes only the definition, so the step values are handed to the instance
        // separately before anyone can ask it for progress.
        const auto quest = New<CardsAchievementInstance>(Ref<AQuestDefinition>(this));
        quest->Values() = Values();
        return quest;
    }
};

REFLECT(CardsAchievementDefinition, AIntAchievementDefinition) {}

/// The quest view's common part alone, counting its updates.
class PlainQuestCard final : public AQuestDisplayController {
    REFLECTED(PlainQuestCard);

public:
    // Counts the call and still runs the common update, so a test can compare the number of
    // updates with what the view really shows.
    void UpdateDisplay() override {
        ++Updates;
        AQuestDisplayController::UpdateDisplay();
    }
    int Updates = 0;
};

REFLECT(PlainQuestCard, AQuestDisplayController) {}

// Holds the content that the quest tests share. Keys and list positions matter, because tests load
// by key and pick a category's quests by index.
class QuestClaimsTest : public RewardTest {
public:
    QuestClaimsTest() {
        AddContent("Test/Doubles", "!DoubleStageRewardsQuestDefinition {RequiredCount: 1}");
        AddContent("Test/Store", "!StoreQuestDefinition {}");
        AddContent("Test/StoreQuests", "!PermanentQuestCategoryDefinition {UniqueID: store, Quests: [Test/Store]}");
        // Thresholds and rewards pair up by position: 10 points pay 5 coins, 20 points pay another
        // 7, so claiming both brings 12.
        AddContent("Test/Points", R"(!QuestPointProgressiveQuestDefinition
QuestPointThresholds: [10, 20]
RewardGenerators:
  - !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 5}]}
  - !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 7}]})");
        AddContent("Test/Free", "!QuestPointProgressiveQuestDefinition {QuestPointThresholds: [0]}");
        // The same pairing for the achievement: a counter of 5 pays 3 coins, a counter of 10 pays
        // 4, together 7.
        AddContent("Test/Cards", R"(!CardsAchievementDefinition
Values: [5, 10]
RewardGenerators:
  - !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 3}]}
  - !BundleDefinition {Records: [!CurrencyRewardPreset {Currency: Currencies/Coins, Amount: 4}]})");
        AddContent("Test/Swaps", "!DoubleStageRewardsQuestDefinition {RequiredCount: 5}");
        // The first destination names no screen and cannot be reached. It stands before the two
        // valid ones to show that it is passed over and does not end the way.
        AddContent("Test/Route", R"(!DoubleStageRewardsQuestDefinition
RequiredCount: 1
NavigationDestinations:
  - !ScreenNavigationDestination {}
  - !ScreenNavigationDestination {Screen: Screens/Towers}
  - !WindowNavigationDestination {Window: Shell/Windows/Settings})");
        AddContent("Test/Nowhere",
                   "!DoubleStageRewardsQuestDefinition {RequiredCount: 1, NavigationDestinations: "
                   "[!ScreenNavigationDestination {}]}");
        AddContent("Test/Replacement", "!DoubleStageRewardsQuestDefinition {RequiredCount: 3}");
        // The order of the quests is relied upon: index 0 is the one that gets claimed, index 1
        // the one that gets swapped. A swap draws from its own strategy, which offers a quest that
        // is not in the list.
        AddContent("Test/Reported", R"(!PermanentQuestCategoryDefinition
UniqueID: reported
GenerateStrategy: !AllQuestGenerateStrategy {}
SwapGenerateStrategy: !SpecificQuestGenerateStrategy {Quests: [Test/Replacement]}
Quests: [Test/Doubles, Test/Swaps])");
        // With these two entries a win at 0.5 health earns two stars and a win at 0.9 earns three,
        // which is what the quest asks for. Stage 3 is listed twice on purpose: the goal is then 2
        // stages, not 3.
        AddContent("Test/Stars", R"(assets:
  Two: !StarRequirementDefinition
    Entries:
      - {HealthFractionRequirement: 0.2, ChestDefinition: Chests/Stars/Wooden}
      - {HealthFractionRequirement: 0.8, ChestDefinition: Chests/Stars/Silver}
  Stage: !CampaignStageDefinition {StarChestRequirements: Test/Stars/Two, Flow: {WavePresets: [{}]}}
  Quest: !CompleteStagesQuestDefinition {RequiredStageNumbers: [3, 3, 5], RequiredMinStars: 3})");
        Boot();
    }

    template <class T>
    static Ref<T> Quest(const std::string& key) {
        // Each call makes a new instance that belongs to no category. Cast yields null if the
        // definition creates another kind than T.
        return Cast<T>(Assets::Load<AQuestDefinition>(key)->CreateInstance());
    }
};

// A quest's way leads through every destination that it can reach, in turn, and passes over one that it cannot.
TEST_F(QuestClaimsTest, AQuestLeadsThroughEveryValidDestinationInTurn) {
    const auto route = Assets::Load<ANavigatableQuestDefinition>("Test/Route");
    EXPECT_TRUE(route->HasValidNavigation());
    EXPECT_FALSE(Assets::Load<ANavigatableQuestDefinition>("Test/Nowhere")->HasValidNavigation());
    EXPECT_FALSE(Assets::Load<ANavigatableQuestDefinition>("Test/Doubles")->HasValidNavigation()) << "no destinations";
    Await(route->Navigate());
    // Navigation has been awaited, and the window gets this extra second to appear before it is
    // counted.
    Play().Wait(1);
    EXPECT_EQ(AGame::Service<ScreenManager>()->CurrentScreenID(), "Towers");
    EXPECT_EQ(AGame::Service<WindowManager>()->OpenedWindows().size(), 1u) << "the window opens on that screen";
}

// A claim that the claimer refuses moves nothing: the quest stays claimable, and those who count claims hear none.
TEST_F(QuestClaimsTest, ARefusedClaimLeavesTheQuestClaimable) {
    const auto quest = Quest<DoubleStageRewardsQuestInstance>("Test/Doubles");
    int claims = 0;
    quest->RewardClaimedSignal.AddListener(quest.Get(), [&] { ++claims; });
    quest->SetQuestComplete();
    ASSERT_TRUE(quest->IsClaimable());

    // Only the reward is exchanged; the quest is already complete. What follows therefore depends
    // on the claimer's answer alone.
    quest->SetReward(New<UnclaimableReward>());
    quest->ClaimQuestRewards(nullptr);
    EXPECT_TRUE(quest->IsClaimable());
    EXPECT_EQ(claims, 0);
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Unable to claim entire reward")));

    quest->SetReward(Money("Coins", 40));
    const int coins = Balance("Coins");
    // The same quest is claimed again with a reward that can be paid. The second call finds
    // nothing left to claim, so of three attempts in this test one is counted and one is paid.
    quest->ClaimQuestRewards(nullptr);
    quest->ClaimQuestRewards(nullptr);
    EXPECT_FALSE(quest->IsClaimable());
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(Balance("Coins"), coins + 40) << "paid once";
}

// A claim is reported with its category, its quest and what it paid; a swap with the quest that was given up.
TEST_F(QuestClaimsTest, ClaimsAndSwapsOfTheServicesQuestsAreReported) {
    const auto category = Assets::Load<AQuestCategoryDefinition>("Test/Reported");
    AGame::Service<QuestManager>()->AddQuestCategory(category);
    // The category's quests are generated once it belongs to the service, and the test needs both
    // of them, in the order of the content.
    category->ResetQuests();
    ASSERT_EQ(category->GetCurrentQuests().size(), 2u);
    auto* quest = dynamic_cast<IBaseQuestInstance*>(category->GetCurrentQuests()[0].Get());
    ASSERT_TRUE(quest);
    quest->SetReward(Money("Coins", 40));
    quest->SetQuestComplete();
    quest->ClaimQuestRewards(nullptr);
    const std::string claimed = LoggedEvent(Play(), "quest_claimed");
    EXPECT_THAT(claimed, testing::HasSubstr(R"("quest_category":"reported","quest_id":"Doubles")"));
    // The rewards are text that is itself JSON, hence the escaped quotes inside the string; the
    // coins gained are a plain number next to it.
    EXPECT_THAT(claimed, testing::HasSubstr(R"("rewards":"\"coins:40\"","coins_gained":40)"));

    // The event has to name "Swaps", the quest that was at index 1 before the call, and not the
    // replacement that takes its place.
    category->SwapQuest(category->GetCurrentQuests()[1]);
    EXPECT_THAT(LoggedEvent(Play(), "quest_replaced"),
                testing::HasSubstr(R"("quest_category":"reported","quest_id":"Swaps")"));
}

// A bound quest is seen at once, and shown once for it; its progress glides the bar, another quest jumps it.
TEST_F(QuestClaimsTest, AQuestViewShowsItsQuestOnceClearsItsNewFlagAndMovesItsBar) {
    Assets::AddText("Tests/Card", R"(
layer: UI
components: [!Canvas {Mode: Camera, SortingOrder: 900}, !MoveCanvasToWindowCamera {},
             !PlainQuestCard {ProgressBar: "#Bar", ProgressPercentageText: "#Percent"}]
children:
  - {name: Bar, use: Ui/ProgressBar, with: {Color: $Teal, Size: [250, 26], TextSize: 16}}
  - {name: Percent, components: [!Text {Style: TextStyles/Body, Size: 19}]}
)");
    // Three doublings are required, so a single event moves the progress to 1/3, shown as 33%.
    Assets::AddText("Tests/Thrice", "!DoubleStageRewardsQuestDefinition {RequiredCount: 3}");
    SceneObject& object = Instantiate(*Assets::Load<SceneObject>("Tests/Card"));
    PlainQuestCard& card = *object.GetComponent<PlainQuestCard>();
    const auto& bar = *object.Find("Bar")->GetComponent<AProgressBarController>();
    const auto percent = [&] { return object.Find("Percent")->GetComponent<Text>()->GetText(); };
    const Ref<AQuestInstance<>> thrice = Quest<AQuestInstance<>>("Tests/Thrice");
    // No category listens on behalf of this quest. Without this call the event triggered below
    // would not reach it and the view would have nothing to show.
    thrice->RegisterListeners();
    ASSERT_TRUE(thrice->IsNew());

    // Showing the quest clears its new flag, which is an update of the quest itself. The view
    // starts to listen after that, so it draws once and not twice.
    card.Initialize(thrice);
    EXPECT_FALSE(thrice->IsNew()) << "seen once shown";
    EXPECT_EQ(card.Updates, 1) << "the flag's own update came before the view listened";
    EXPECT_EQ(percent(), "0%");
    // The event is handled within the call: the update count and the percentage have changed as
    // soon as it returns, while the bar still has its way to go.
    AGame::GlobalEventAggregator().Trigger(EventStageRewardsDoubled{});
    EXPECT_EQ(card.Updates, 2);
    EXPECT_EQ(percent(), "33%");
    // The bar is caught in the middle of its glide after 0.2 seconds, and again after 0.7 in all,
    // when it has come to rest at 1/3.
    Play().Wait(0.2);
    EXPECT_GT(bar.DisplayedProgress(), 0.0f);
    EXPECT_LT(bar.DisplayedProgress(), 0.33f) << "the bar glides";
    Play().Wait(0.5);
    EXPECT_NEAR(bar.DisplayedProgress(), 1.0f / 3, 0.001);

    const Ref<AQuestInstance<>> done = Quest<AQuestInstance<>>("Test/Doubles");
    // Completed before it is bound, so the bar has to go from 1/3 to full. It must do so without a
    // frame being run.
    dynamic_cast<IBaseQuestInstance&>(*done).SetQuestComplete();
    card.Initialize(done);
    EXPECT_EQ(bar.DisplayedProgress(), 1.0f) << "another quest is shown at once";
    EXPECT_EQ(percent(), "100%");
    const int updates = card.Updates;
    // The first quest is still registered and hears this event. An unchanged count thus shows that
    // the view has let go of it, not that nothing happened.
    AGame::GlobalEventAggregator().Trigger(EventStageRewardsDoubled{});
    EXPECT_EQ(card.Updates, updates) << "the quest shown before is no longer heard";
    thrice->UnRegisterListeners();
    object.Destroy();
}

// A season's category joins the service once and leaves it with its quests kept in the save; back, it is heard again,
// once.
TEST_F(QuestClaimsTest, ACategoryJoinsOnceLeavesWithItsQuestsKeptAndIsHeardOnceWhenItReturns) {
    QuestManager& quests = *AGame::Service<QuestManager>();
    const auto category = Assets::Load<AQuestCategoryDefinition>("Test/Reported");
    // Serves only as the owner under which the two listeners are registered.
    const auto ear = New<Object>();
    int updates = 0, completions = 0;
    quests.StateUpdatedSignal.AddListener(ear.Get(), [&] { ++updates; });
    quests.QuestCompletedSignal.AddListener(ear.Get(), [&](auto, auto) { ++completions; });
    // Reaches the quest through the category and not through the service, so it also works while
    // the category is out of the service.
    const auto completeFirst = [&] {
        auto* quest = dynamic_cast<IBaseQuestInstance*>(category->GetCurrentQuests().at(0).Get());
        quest->SetQuestComplete();
    };

    quests.AddQuestCategory(nullptr);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[QuestSystem] Cannot add null category"));
    quests.AddQuestCategory(category);
    category->ResetQuests();
    // The first joining and the reset may have sent updates of their own. Starting from zero, the
    // check below speaks for the repeated joining alone.
    updates = 0;
    quests.AddQuestCategory(category);
    EXPECT_THAT(TakeWarnings(), testing::Contains("[QuestSystem] Category reported already exists"));
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(std::ranges::count(quests.QuestCategories(), category), 1);

    // Leaving sends one update and returns true. A second attempt finds no such category, returns
    // false and warns.
    EXPECT_TRUE(quests.RemoveQuestCategory(category));
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(quests.RemoveQuestCategory(category));
    EXPECT_THAT(TakeWarnings(), testing::Contains("[QuestSystem] Category not found or is null"));
    EXPECT_EQ(quests.GetQuestDataSO()->GetCurrentQuestsForCategory(*category).size(), 2u) << "kept in the save";
    completeFirst();
    EXPECT_EQ(completions, 0) << "a category that left is not heard";

    quests.AddQuestCategory(category);
    // The first quest was completed while the category was away, so the second one is used here. A
    // count of 1 and not 2 means that the return did not leave the service listening twice.
    auto* second = dynamic_cast<IBaseQuestInstance*>(category->GetCurrentQuests().at(1).Get());
    second->SetQuestComplete();
    EXPECT_EQ(completions, 1);

    updates = 0;
    quests.ClearQuestArchive();
    EXPECT_EQ(updates, 0);
    // Clearing touches several quests, yet whoever listens to the service is told a single time.
    quests.ClearCurrentQuests();
    EXPECT_EQ(updates, 1) << "once for the whole clearing";
}

// The card's claim button takes the first threshold that can be claimed, and nothing that cannot.
TEST_F(QuestClaimsTest, TheCardClaimsQuestPointThresholdsInTurn) {
    const auto quest = Quest<QuestPointProgressiveQuestInstance>("Test/Points");
    int claims = 0;
    quest->RewardClaimedSignal.AddListener(quest.Get(), [&] { ++claims; });
    const int coins = Balance("Coins");
    quest->ClaimQuestRewards(nullptr);
    EXPECT_EQ(claims, 0) << "no threshold is reached";

    // 25 points pass both thresholds at once, yet a claim takes one step: first index 0 with 5
    // coins, then index 1 with 7. The third call finds nothing and leaves the count at 2.
    quest->SaveData().CurrentValue() = 25;
    quest->ClaimQuestRewards(nullptr);
    EXPECT_EQ(quest->GetClaimState(0), ClaimState::Claimed);
    EXPECT_EQ(quest->GetClaimState(1), ClaimState::Claimable);
    EXPECT_FALSE(quest->IsCompleted());
    quest->ClaimQuestRewards(nullptr);
    quest->ClaimQuestRewards(nullptr);
    EXPECT_EQ(claims, 2);
    EXPECT_TRUE(quest->IsCompleted()) << "complete once its last reward is claimed";
    EXPECT_FALSE(quest->IsClaimable());
    // Waits for the coins to arrive and gives up after a limit. The check after it then reports
    // the actual balance if they did not.
    Play().RunUntil([&] { return Balance("Coins") == coins + 12; }, 10);
    EXPECT_EQ(Balance("Coins"), coins + 12);

    // Past its last threshold the bar is full, even when that last step has no width.
    const auto free = Quest<QuestPointProgressiveQuestInstance>("Test/Free");
    // The only threshold is 0, so the step runs from 0 to 0. A plain share of its width would
    // divide by zero, while the bar is expected to be full.
    free->SaveData().CurrentValue() = 5;
    EXPECT_FLOAT_EQ(free->CurrentProgress(), 1.0f);
}

// A counter past both thresholds pays them one claim at a time, each step's own reward, and reads as the step it pays.
TEST_F(QuestClaimsTest, AnIntegerAchievementPaysEachPassedStepInTurn) {
    const auto quest = Quest<AIntAchievementQuestInstance<InventorySaveData>>("Test/Cards");
    // 12 lies past both 5 and 10. The text still reads "5/5", as the first step is the one to be
    // paid and the counter is shown no higher than that step's goal.
    quest->SaveData().Value = 12;
    // Written into the same record as the counter, to see at the end that the claims left it
    // alone.
    quest->SaveData().Cards = {"Archer"};
    EXPECT_TRUE(quest->IsClaimable());
    EXPECT_FLOAT_EQ(quest->CurrentProgress(), 1.0f);
    EXPECT_EQ(quest->GetProgressText(), "5/5");
    const int coins = Balance("Coins");

    quest->ClaimQuestRewards(nullptr);
    EXPECT_EQ(quest->ClaimedSteps(), 1);
    EXPECT_TRUE(quest->IsClaimable());
    // This claim pays the second step and the next one has no step left, so the claimed steps stop
    // at 2 and the text stays at "10/10".
    quest->ClaimQuestRewards(nullptr);
    quest->ClaimQuestRewards(nullptr);
    EXPECT_EQ(quest->ClaimedSteps(), 2);
    EXPECT_FALSE(quest->IsClaimable());
    EXPECT_EQ(quest->GetProgressText(), "10/10");
    Play().RunUntil([&] { return Balance("Coins") == coins + 7; }, 10);
    EXPECT_EQ(Balance("Coins"), coins + 7);
    EXPECT_EQ(quest->SaveData().Cards, std::vector<std::string>{"Archer"}) << "the kind's own record";
}

// A stage counts once, and only when won with enough stars; the goal is the distinct stages asked for.
TEST_F(QuestClaimsTest, AStageQuestCountsEachRequiredStageOnceWhenWonWithEnoughStars) {
    const auto quest = Quest<CompleteStagesQuestInstance>("Test/Stars/Quest");
    quest->RegisterListeners();
    // Ends a run on the stage with the given index, as a win unless told otherwise. The index
    // counts from 0 while the quest's stage numbers count from 1, so index 2 is stage 3 and index
    // 4 is stage 5.
    const auto end = [](int stageIndex, float health, bool won = true) {
        const auto context =
            New<StageLevelContext>(New<StageInstance>(Assets::Load<AStageDefinition>("Test/Stars/Stage"), stageIndex));
        // Health and result are put in place before the event goes out, because the quest judges
        // the run when it hears of it.
        context->RemainingPlayerHpPct = health;
        const auto run = New<RunInstance>(context);
        run->SetWaveResult(won ? WaveResultType::Finished : WaveResultType::Failure);
        AGame::GlobalEventAggregator().Trigger(RunEndedEvent{.Run = run});
    };
    // Each of the two runs fails on one condition only: the first is won with too few stars, the
    // second has the health for three stars but is lost.
    end(2, 0.5f);
    end(2, 0.9f, false);
    EXPECT_EQ(quest->GetProgressText(), "0/2") << "two stars of three, and a loss";
    end(2, 0.9f);
    end(2, 0.9f);
    end(3, 0.9f);
    EXPECT_EQ(quest->GetProgressText(), "1/2") << "stage 3 counts once, stage 4 is not asked for";
    // Stage 5 is the second distinct stage asked for, which brings the quest from 1/2 to its goal.
    end(4, 0.9f);
    EXPECT_TRUE(quest->IsCompleted());
    quest->UnRegisterListeners();
}

// The load setup orders the quest service by what it declares: the cloud data, the timers and its categories' quests.
TEST_F(QuestClaimsTest, TheQuestServiceNeedsTheCloudSaveTheTimersAndWhatItsCategoriesQuestsNeed) {
    QuestManager& quests = *AGame::Service<QuestManager>();
    ASSERT_TRUE(Cast<GameQuestManager>(&quests));
    // Asked for before the store category joins, so the absence of the purchasing manager here is
    // what gives the later checks their meaning.
    const TypeSet needs = quests.GetDependencies();
    EXPECT_TRUE(needs.Contains(TypeOf<BaseCloudSaveManager>()));
    EXPECT_TRUE(needs.Contains(TypeOf<ITimerManager>()));
    EXPECT_FALSE(needs.Contains(TypeOf<IPurchasingManager>()));

    const auto category = Assets::Load<AQuestCategoryDefinition>("Test/StoreQuests");
    quests.AddQuestCategory(category);
    EXPECT_TRUE(quests.GetDependencies().Contains(TypeOf<IPurchasingManager>()));
    // The set follows the categories of the moment: once this one has left, its quest's need is
    // gone from the answer too.
    quests.RemoveQuestCategory(category);
    EXPECT_FALSE(quests.GetDependencies().Contains(TypeOf<IPurchasingManager>()));
}

// Boots the quest service with a daily unlock that a test can switch by hand. The day variable
// starts at -1, which tells "not recorded yet" from a real count, even one of 0.
class QuestUnlockDayTest : public GameTest {
public:
    QuestUnlockDayTest() {
        AddContent("Test/Unlock", R"(assets:
  Daily: !SharedRequirementDefinition {Requirement: !TestLever {}}
  Day: !PersistentIntVariable {SaveID: dailyUnlockDay, DataContainerDefinition: Saves/Battle/File, DefaultValue: -1}
)");
        AddContent("Services/Quests", R"(components:
  - !GameQuestManager
    QuestsDataVariable: Saves/Quests/Data
    DailyChallengeUnlockRequirement: !SharedRequirement {RequirementDefinition: Test/Unlock/Daily}
    DailyChallengeUnlockDayVariable: Test/Unlock/Day
)");
    }
    static TestLever& Lever() {
        // This is the very requirement that the service refers to through the shared definition,
        // so moving the lever changes what the service sees.
        return *Cast<TestLever>(Assets::Load<SharedRequirementDefinition>("Test/Unlock/Daily")->Requirement());
    }
    static int Day() { return Assets::Load<PersistentIntVariable>("Test/Unlock/Day")->GetValue(); }
};

// The login-day count is taken the first time the unlock holds, and kept whatever the unlock or the count do later.
TEST_F(QuestUnlockDayTest, TheUnlockDayIsRecordedOnceWhenTheUnlockFirstHolds) {
    Boot();
    auto* quests = dynamic_cast<GameQuestManager*>(AGame::Service<QuestManager>().Get());
    ASSERT_TRUE(quests);
    EXPECT_TRUE(quests->WhenInitialized().Fulfilled());
    EXPECT_EQ(Day(), -1) << "locked: nothing recorded";

    // The count is set before the lever moves, since the service reads it at the moment the unlock
    // begins to hold.
    Preferences::SetInt(UniqueLoginDaysHandler::LOGIN_DAYS_COUNTER, 4);
    Lever().Set(true);
    EXPECT_EQ(Day(), 4);

    // With the count now at 9, both ways to a new recording are tried: the unlock lost and gained
    // again, and a refresh asked for directly. The 4 has to survive both.
    Preferences::SetInt(UniqueLoginDaysHandler::LOGIN_DAYS_COUNTER, 9);
    Lever().Set(false);
    Lever().Set(true);
    quests->RefreshWeeklyChallengeUnlockState();
    EXPECT_EQ(Day(), 4);
}

}  // namespace
}  // namespace Entities

namespace Entities {
namespace {

// Boots the quest service with a single allowed window, so that any other window can play the part
// of one that must not end the wait.
class QuestNotificationWindowsTest : public GameTest {
public:
    QuestNotificationWindowsTest() {
        AddContent("Services/Quests", R"(components:
  - !GameQuestManager
    QuestsDataVariable: Saves/Quests/Data
    NotificationsAllowedWindows: [News/Windows/NewsList]
)");
        AddContent("Test/Doubles", "!DoubleStageRewardsQuestDefinition {RequiredCount: 1}");
    }
};

// A quest whose notification waits for a window stops waiting at any event of an allowed window, and at its claim;
// other windows, and the event that all have closed, keep it waiting.
TEST_F(QuestNotificationWindowsTest, APendingNotificationWaitsForAnAllowedWindowOrTheClaim) {
    Boot();
    WindowManager& windows = *AGame::Service<WindowManager>();
    // Makes the window's detail without opening it. The events are dispatched by hand, which lets
    // a test choose the type and the window of each.
    const auto window = [&](const char* key) {
        return New<WindowDetail>(windows, Assets::Load<WindowDefinition>(key));
    };
    const Ref<WindowDetail> allowed = window("News/Windows/NewsList"), other = window("Share/Share/ShareWindow");
    // Other parts of the game may listen to the same signal, so the tests compare with this number
    // and do not expect zero.
    const int before = windows.WindowEventSignal().Listener.LiveCount();
    for (const WindowEventType type :
         {WindowEventType::Opening, WindowEventType::Open, WindowEventType::Closing, WindowEventType::Closed}) {
        // A new quest for each event type, because the one before has stopped waiting by the end
        // of its round.
        const auto quest =
            Cast<DoubleStageRewardsQuestInstance>(Assets::Load<AQuestDefinition>("Test/Doubles")->CreateInstance());
        quest->SetNotificationPending();
        ASSERT_EQ(windows.WindowEventSignal().Listener.LiveCount(), before + 1);
        windows.WindowEventSignal().Dispatch(type, other.Get());
        // This event comes with no window at all, so it has to be passed over without looking for
        // one in the allowed list.
        windows.WindowEventSignal().Dispatch(WindowEventType::AllClosed, nullptr);
        EXPECT_EQ(windows.WindowEventSignal().Listener.LiveCount(), before + 1) << "still waiting";
        windows.WindowEventSignal().Dispatch(type, allowed.Get());
        EXPECT_EQ(windows.WindowEventSignal().Listener.LiveCount(), before) << static_cast<int>(type);
    }

    const auto claimed =
        Cast<DoubleStageRewardsQuestInstance>(Assets::Load<AQuestDefinition>("Test/Doubles")->CreateInstance());
    // The wait starts before the quest is completed and claimed, and no window event is sent here,
    // so the claim alone must remove the listener.
    claimed->SetNotificationPending();
    claimed->SetQuestComplete();
    claimed->ClaimQuestRewards(nullptr);
    EXPECT_TRUE(claimed->IsClaimed());
    EXPECT_EQ(windows.WindowEventSignal().Listener.LiveCount(), before) << "a claim ends the wait";
}

}  // namespace
}  // namespace Entities
