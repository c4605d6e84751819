/*
 * Plays one finishable quest through groups of quest categories and checks when a group counts as
 * done, what a requirement on it hears, and how a scene controller starts it over up to a limit.
 * The fixture boots with its own content and puts both categories into the quest service. The
 * tests finish and claim the current quest of "one", then run frames, because listeners and resets
 * react later than the claim itself. Categories, groups and the reset counter are loaded by key,
 * so the tests and the controllers work on the same state.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Scene/Instantiate.h"
#include "Entities/Quests/GameQuests.h"
#include "Entities/Quests/QuestCategoryGroup.h"
#include "Entities/Quests/QuestManager.h"
#include "Entities/Rewards/RewardTest.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Entities {
namespace {

// One quest to finish in "one", and nothing ever in "empty".
constexpr const char* GROUPS = R"(assets:
  Task: !DoubleStageRewardsQuestDefinition {RequiredCount: 1}
  One: !PermanentQuestCategoryDefinition {UniqueID: groupOne, GenerateStrategy: !AllQuestGenerateStrategy {}, Quests: [Test/Groups/Task]}
  Empty: !PermanentQuestCategoryDefinition {UniqueID: groupEmpty}
  Solo: !QuestCategoryGroup {Categories: [Test/Groups/One]}
  Pair: !QuestCategoryGroup {Categories: [Test/Groups/One, Test/Groups/Empty]}
  Nothing: !QuestCategoryGroup {}
  SoloDone: !SharedRequirementDefinition {Requirement: !IsQuestCategoryGroupCompletedAndClaimedRequirement {CategoryGroup: Test/Groups/Solo}}
  OneDone: !SharedRequirementDefinition {Requirement: !IsQuestCategoryCompletedAndClaimedRequirement {Category: Test/Groups/One}}
  Unset: !SharedRequirementDefinition {Requirement: !IsQuestCategoryGroupCompletedAndClaimedRequirement {}}
  Resets: !PersistentIntVariable {SaveID: groupResets, DataContainerDefinition: Saves/Battle/File}
  Resetter:
    components: [!QuestCategoryGroupResetController {CategoryGroup: Test/Groups/Solo, MaxResetsCount: 2, ResetsCountVariable: Test/Groups/Resets}]
  NoLimit:
    components: [!QuestCategoryGroupResetController {CategoryGroup: Test/Groups/Solo, MaxResetsCount: 0, ResetsCountVariable: Test/Groups/Resets}]
  DefaultLimit:
    components: [!QuestCategoryGroupResetController {CategoryGroup: Test/Groups/Solo, ResetsCountVariable: Test/Groups/Resets}]
)";

class QuestCategoryGroupTest : public RewardTest {
public:
    // The order matters: the content has to be there when the game boots, and the service that
    // takes the categories is looked up after that.
    QuestCategoryGroupTest() {
        AddContent("Test/Groups", GROUPS);
        Boot();
        for (const char* name : {"One", "Empty"}) AGame::Service<QuestManager>()->AddQuestCategory(Category(name));
        // Gives "one" its current quest, which FinishAndClaim takes with at(0); that call throws
        // on an empty list. "Empty" has no quests to generate, so it is left as it is.
        Category("One")->ResetQuests();
    }

    static Ref<AQuestCategoryDefinition> Category(const std::string& name) {
        return Assets::Load<AQuestCategoryDefinition>("Test/Groups/" + name);
    }
    static Ref<QuestCategoryGroup> Group(const std::string& name) {
        return Assets::Load<QuestCategoryGroup>("Test/Groups/" + name);
    }
    static Ref<IRequirement> Requirement(const std::string& name) {
        return Assets::Load<SharedRequirementDefinition>("Test/Groups/" + name)->Requirement();
    }
    // The three controllers in the content write to this one variable, so within a test the count
    // carries on from one controller to the next.
    static int Resets() { return Assets::Load<PersistentIntVariable>("Test/Groups/Resets")->GetValue(); }

    /// Finishes and claims the current quest of "one", which updates the category's state more than once.
    void FinishAndClaim() {
        // Looked up anew for each call, because a reset gives the category another quest and an
        // instance kept from before would be the finished one.
        auto* quest = dynamic_cast<IBaseQuestInstance*>(Category("One")->GetCurrentQuests().at(0).Get());
        // The reward is set before the claim, which pays it out: one coin, whatever the quest
        // would have generated.
        quest->SetReward(Money("Coins", 1));
        quest->SetQuestComplete();
        quest->ClaimQuestRewards(nullptr);
    }
};

/// Counts what it hears.
class Ear final : public Object {
public:
    void Heard() { ++Count; }
    int Count = 0;
};

TEST_F(QuestCategoryGroupTest, AGroupIsDoneWhenEachCategoryIsAndItsRequirementHearsOnceAFrame) {
    EXPECT_TRUE(Group("Nothing")->IsCompletedAndClaimed()) << "a group without categories";
    // Unlike the group without categories, which is done because nothing in it is left to do, a
    // requirement that names no group stays unmet.
    EXPECT_FALSE(Requirement("Unset")->Evaluate()) << "a requirement without a group is never met";

    const Ref<IRequirement> solo = Requirement("SoloDone");
    const auto ear = New<Ear>();
    // Object and method together identify the listener, so StopListening is given the same pair at
    // the end of the test.
    solo->StartListening({ear.Get(), &Ear::Heard});
    EXPECT_FALSE(solo->Evaluate() || Requirement("OneDone")->Evaluate());
    FinishAndClaim();
    // More frames than the one notification needs: a count of 1 shows both that the claim's
    // updates are gathered and that later frames do not repeat it.
    Play().RunFrames(3);
    EXPECT_EQ(ear->Count, 1) << "every update of the claim's frame, heard once";
    EXPECT_TRUE(solo->Evaluate() && Requirement("OneDone")->Evaluate());
    // "One" is done by now, so the false result comes from "empty" alone.
    EXPECT_FALSE(Group("Pair")->IsCompletedAndClaimed()) << "a category without quests is never done";
    solo->StopListening({ear.Get(), &Ear::Heard});

    // Remote data names the two by their short type names.
    const auto read = [](const std::string& type) {
        // The JSON holds nothing but the type name. Cast yields null for any other type, so each
        // check fails if a short name leads to the wrong requirement.
        return JsonDataStorageUtils::GetJsonSerializer().FromJson<Ref<IRequirement>>(
            Json::Parse(R"({"$type": ")" + type + R"("})"));
    };
    EXPECT_TRUE(Cast<IsQuestCategoryGroupCompletedAndClaimedRequirement>(read("QuestCategoryGroupCompleted")));
    EXPECT_TRUE(Cast<IsQuestCategoryCompletedAndClaimedRequirement>(read("QuestCategoryCompleted")));
}

TEST_F(QuestCategoryGroupTest, AFinishedGroupResetsItselfAfterTheFrameOfTheClaimUpToItsLimit) {
    Instantiate(*Assets::Load<SceneObject>("Test/Groups/Resetter"));
    Play().RunFrames(2);
    EXPECT_EQ(Resets(), 0) << "nothing is looked at before the group changes";

    FinishAndClaim();
    // The two frames are run one by one to pin down the moment: after the first the counter is
    // still 0, after the second it is 1.
    Play().RunFrames(1);
    EXPECT_EQ(Resets(), 0);
    Play().RunFrames(1);
    EXPECT_EQ(Resets(), 1) << "once, however many updates the claim made";
    EXPECT_FALSE(Category("One")->IsCompletedAndClaimed()) << "a new quest to do";

    FinishAndClaim();
    Play().RunFrames(3);
    EXPECT_EQ(Resets(), 2);
    // The third finish meets a counter already at its limit of 2, so the claimed quest stays in
    // place and the category remains done.
    FinishAndClaim();
    Play().RunFrames(3);
    EXPECT_EQ(Resets(), 2) << "no more than twice";
    EXPECT_TRUE(Category("One")->IsCompletedAndClaimed());
}

// A limit of 0, or the default -1, resets the group however often it is finished.
TEST_F(QuestCategoryGroupTest, AGroupWithoutALimitResetsEveryTimeItIsFinished) {
    // Not set back between the controllers, since both count in the same variable: the first takes
    // it to 3, the second from there to 6.
    int expected = 0;
    for (const char* resetter : {"Test/Groups/NoLimit", "Test/Groups/DefaultLimit"}) {
        SceneObject& object = Instantiate(*Assets::Load<SceneObject>(resetter));
        // Three rounds are one more than the limited controller of the other test would allow.
        for (int round = 0; round < 3; ++round) {
            FinishAndClaim();
            Play().RunFrames(3);
            EXPECT_EQ(Resets(), ++expected) << resetter;
        }
        // Both controllers watch the same group. If the first stayed in the scene, it would react
        // to the second one's claims as well and the count would no longer rise by one a round.
        object.Destroy();
        Play().RunFrames(1);
    }
}

}  // namespace
}  // namespace Entities
