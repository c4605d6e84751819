#include "Engine/Storage/Preferences.h"
#include "Engine/Time/Clock.h"
#include "Korrin/Analytics/BaseAnalyticsManager.h"
#include "Korrin/Analytics/RetentionManager.h"
#include "Korrin/Conditions/Conditions.h"
#include "Korrin/GameServices/AuthenticationManager.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A signed-in player whose account the backend made at a given time, or whose player info cannot be read.
class AccountBackend final : public IGameServicesSdk {
public:
    Task<> Initialize(GameServicesOptions) override { co_return; }
    bool IsInitialized() const override { return true; }
    bool IsSignedIn() const override { return true; }
    std::string PlayerId() const override { return "player"; }
    Task<GameServicesPlayerInfo> GetPlayerInfo() override {
        ++Requests;
        if (!CreatedAt) throw GameServicesRequestFailed(GameServicesRequestFailed::NETWORK_ERROR, "unreachable");
        co_return GameServicesPlayerInfo{.Id = "player", .CreatedAt = *CreatedAt};
    }

    std::optional<int64_t> CreatedAt;
    int Requests = 0;
};

class RetentionTest : public KorrinTest {
protected:
    RetentionTest() {
        Preferences::DeleteAll();
        AGame::GlobalEventAggregator().Register(Self(), [this](const EventRetentionCounterChanged& event) {
            Heard.push_back(fmt::format("day {}", event.CurrentRetention));
        });
        LoadTemplate(
            R"(components: [!BaseAnalyticsManager {Implementation: !MockAnalyticsImplementation "#"}, !MockAnalyticsImplementation {}])");
        AGame::Service<IAnalytics>()->OnConversionEvent.AddListener(
            Self(), [this](const std::string& name, const AnalyticsParameters&) { Heard.push_back(name); });
    }

    std::vector<std::string> Update(RetentionManager& retention) {
        Await(retention.UpdateRetention());
        RunFrames(2);
        return std::exchange(Heard, {});
    }

    std::vector<std::string> Heard;
};

TEST_F(RetentionTest, DaysAreWholeDaysSinceRegistrationAndNeverBelowZero) {
    const DateTime start = DateTime::FromUnixSeconds(1'900'000'000);
    struct Case {
        TimeSpan Since;
        int Days;
    };
    for (const Case& each :
         {Case{TimeSpan(), 0}, Case{TimeSpan::FromHours(23.99), 0}, Case{TimeSpan::FromHours(26), 1},
          Case{TimeSpan::FromDays(14), 14}, Case{TimeSpan::FromMinutes(-1), 0}, Case{TimeSpan::FromDays(-30), 0}}) {
        EXPECT_EQ(RetentionManager::RetentionDays(start, start + each.Since), each.Days) << each.Since.TotalHours();
    }
}

// Without the backend the first start is day 0; each new day is reported once, and only days 1, 3, 5, 7, 14 and 30
// as conversions, so a player back on day 4 after day 1 never gives day 3.
TEST_F(RetentionTest, ReportsEachNewDayOnceCountingFromTheFirstStart) {
    auto& retention = AddService<RetentionManager>();
    RunFrames(2);
    EXPECT_THAT(std::exchange(Heard, {}), IsEmpty());
    EXPECT_TRUE(Preferences::HasKey(RetentionManager::REGISTRATION_DATE_KEY));
    EXPECT_EQ(retention.LastReportedRetention(), 0);

    const Ref<IRequirement> requirement = Cast<IRequirement>(
        LoadText<SharedConditionSO>("!SharedConditionSO {Condition: !ReachedRetentionRequirement {ActivationVal: 7}}")
            ->Condition);
    ASSERT_TRUE(requirement);
    requirement->RegisterListeners();
    int changes = 0;
    requirement->StateChangedSignal().AddListener(Self(), [&] { ++changes; });

    struct Case {
        TimeSpan Skip;
        std::vector<std::string> Heard;
    };
    for (const Case& each : std::vector<Case>{
             {TimeSpan::FromHours(26), {"day 1", "user_retention_d1"}},
             {TimeSpan::FromHours(3), {}},
             {TimeSpan::FromDays(3), {"day 4"}},
             {TimeSpan::FromDays(4), {"day 8"}},
         }) {
        Clock::Skip(each.Skip);
        EXPECT_EQ(Update(retention), each.Heard) << each.Skip.TotalHours();
    }
    EXPECT_EQ(Preferences::GetInt(RetentionManager::RETENTION_COUNTER_KEY), 8);
    EXPECT_TRUE(requirement->Evaluate());
    EXPECT_EQ(changes, 3);
    requirement->UnregisterListeners();
}

// The backend's creation time of the account wins over the stored date. A request that fails fails its update:
// nothing is stored or reported, the start goes on, and a later update asks again.
TEST_F(RetentionTest, TheAccountsCreationTimeCountsAndAFailedRequestReportsNothing) {
    const auto backend = New<AccountBackend>();
    IGameServicesSdk::Installed() = backend;
    AddService<AuthenticationManager>();
    Preferences::SetString(RetentionManager::REGISTRATION_DATE_KEY,
                           std::to_string((Clock::UtcNow() - TimeSpan::FromHours(75)).ToUnixSeconds()));

    AddService<RetentionManager>();
    EXPECT_EQ(backend->Requests, 1);
    EXPECT_FALSE(Preferences::HasKey(RetentionManager::RETENTION_COUNTER_KEY));
    EXPECT_THAT(std::exchange(Heard, {}), IsEmpty());
    EXPECT_THAT(TakeWarnings(), ElementsAre(testing::HasSubstr("Player info could not be read")));

    backend->CreatedAt = (Clock::UtcNow() - TimeSpan::FromHours(121)).ToUnixMilliseconds();
    App().SetFocused(false);
    App().SetFocused(true);
    RunFrames(2);
    EXPECT_THAT(std::exchange(Heard, {}), ElementsAre("day 5", "user_retention_d5"));

    // A sign-out forgets the account's info, so that the next account to sign in is asked about its own.
    const Weak<AuthenticationManager> authentication = AGame::TryGetService<AuthenticationManager>();
    ASSERT_TRUE(authentication && authentication->PlayerInfo());
    backend->SignedOut.Dispatch();
    EXPECT_FALSE(authentication->PlayerInfo());
}

}  // namespace
}  // namespace Korrin
