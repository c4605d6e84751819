/*
 * Starts the game repeatedly with different A/B test builds and checks which analytics events each
 * start logs and what it saves. Build swaps the test configuration, the next Boot or Restart reads
 * it, and the saved context decides whether the assignment is new. The event counts run on across
 * restarts, so the expected numbers are totals since the first start of the test.
 */
#include "Entities/Analytics/AbTestContext.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/GameTest.h"
#include "Entities/LoggedEvent.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Entities {
namespace {

using enum ABTestVariant;
using testing::ElementsAre;
using testing::Optional;

class GameAnalyticsTest : public GameTest {
public:
    // Replaces the game's analytics service with one that reads Test/AbTest, the asset that Build
    // writes. Build therefore has to run before the first Boot.
    GameAnalyticsTest() {
        AddContent("Services/Analytics", R"(
components:
  - !AppPlatformAnalyticsImplementation {}
  - !AnalyticsManager {Implementation: "#", ABTestContextConfig: Test/AbTest, AssignedAbTestContextVariable: Saves/Analytics/AbTest})");
    }

    /// The build that the next start is of.
    void Build(std::string_view variant) {
        AddContent(
            "Test/AbTest",
            fmt::format("!AbTestContextConfig {{TestName: Lanterns, VariantId: {}, TargetUsers: new_users}}", variant));
    }

    int Count(const std::string& name) { return LoggedCount(Play(), name); }
    int Assignments() { return Count("new_test_assigned"); }

    static ABTestContextSO& Saved() { return Assets::Load<AbTestContextVariable>("Saves/Analytics/AbTest")->Data(); }
    static ABTestConfigSaveEntry Lanterns(ABTestVariant variant) { return {variant, "Lanterns"}; }
};

TEST_F(GameAnalyticsTest, EachNewAssignmentIsReportedOnceAndTheOldOnesAreKeptOnceEach) {
    Build("V2");
    Boot();
    EXPECT_EQ(Assignments(), 1);
    EXPECT_THAT(LoggedEvent(Play(), "new_test_assigned"), testing::HasSubstr(R"("target_users":"new_users")"));
    EXPECT_THAT(Saved().AssignedTest(), Optional(Lanterns(V2)));
    const Json saved = JsonDataStorageUtils::GetJsonSerializer().ToJson(Ref<ABTestContextSO>(&Saved()));
    EXPECT_EQ(saved.Find("pastTests"), nullptr) << "no history is written before it has an entry";
    // The variant is saved as a number, 3 for V2, so renumbering the enumerators would change the
    // meaning of existing saves.
    EXPECT_EQ(saved.Find("assignedTest")->Find("testVar")->AsInt(), 3);
    // The same build again finds its own assignment in the save, so nothing is reported.
    Restart();
    EXPECT_EQ(Assignments(), 1);

    Build("Base");
    Restart();
    EXPECT_EQ(Assignments(), 2);
    EXPECT_THAT(Saved().PastTests(), ElementsAre(Lanterns(V2)));

    // Leaving the test clears the assignment without a report.
    Build("NotInTesting");
    Restart();
    EXPECT_EQ(Assignments(), 2);
    EXPECT_EQ(Saved().AssignedTest(), std::nullopt);

    Build("V2");
    Restart();
    EXPECT_EQ(Assignments(), 3);
    // V2 is assigned again and is also already in the history, where it keeps its single entry.
    // The list holds V2 and Base, in the order in which they were first replaced.
    EXPECT_THAT(Saved().PastTests(), ElementsAre(Lanterns(V2), Lanterns(Base)));
    EXPECT_THAT(Saved().AssignedTest(), Optional(Lanterns(V2)));
}

TEST_F(GameAnalyticsTest, OnlyTheFirstStartIsANewUserAndTheWalletIsMirrored) {
    Build("NotInTesting");
    Boot();
    EXPECT_EQ(Count("new_user"), 1);
    EXPECT_EQ(Count("load_completed"), 1);
    EXPECT_EQ(Count("inv_coins"), 0) << "nothing is set before the first change";

    const auto coins = CurrencyGlobalData::Instance()->SoftCurrency;
    ASSERT_TRUE(AGame::Service<ICurrencyManager>()->TrySpendCurrency(CurrencyAmount(coins, 30)));
    // The mirror holds the balance after the change, written as text: 100 coins less 30 give "70".
    EXPECT_THAT(LoggedEvent(Play(), "inv_coins"), testing::HasSubstr(R"("value":"70")"));

    Restart();
    EXPECT_EQ(Count("new_user"), 1);
    EXPECT_EQ(Count("load_completed"), 2);
}

}  // namespace
}  // namespace Entities
