/*
 * Takes one new player from launch, through the season tutorial flag, to a restart, and compares
 * the unlocked state given by the challenges manager with the start moment kept in a persistent
 * variable.
 */
#include "Engine/Time/Clock.h"
#include "Entities/GameTest.h"
#include "Entities/Seasonality/Challenge/ChallengesManager.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/Tutorials/TutorialSteps.h"
#include "Korrin/Tutorials/TutorialsManager.h"

namespace Entities {
namespace {

class ChallengesStartTest : public GameTest {
public:
    static Weak<ChallengesManager> Challenges() { return AGame::TryGetService<ChallengesManager>(); }
    static DateTime StartsAt() {
        return Assets::Load<PersistentDateTimeVariable>("Seasons/Challenge/Saves/StartsAt")->GetValue();
    }
};

// The challenges open once the player has reached the seasons, from the hour of that moment; a later start keeps it.
TEST_F(ChallengesStartTest, TheChallengesOpenWithTheSeasonsAndKeepTheirHour) {
    Launch({.NewPlayer = true});
    ASSERT_TRUE(Play().RunUntil([] { return static_cast<bool>(Challenges()); }));
    EXPECT_FALSE(Challenges()->IsUnlocked()) << "a new player has not reached the seasons";

    Play().Wait(5);
    AGame::Service<ITutorialsManager>()->CompleteTutorialFlag(*Assets::Load<TutorialFlag>("Tutorials/Flags/Season"));
    EXPECT_TRUE(Challenges()->IsUnlocked());
    const DateTime start = StartsAt();
    // Together the three checks pin a single value, the current hour rounded down. At 14:25 a
    // start of 14:00 passes, while 13:00 is too old, 15:00 lies ahead and 14:10 is not whole.
    EXPECT_LE(start, Clock::UtcNow());
    EXPECT_GT(start, Clock::UtcNow() - TimeSpan::FromHours(1));
    EXPECT_EQ(start.TimeOfDay().Ticks() % TimeSpan::FromHours(1).Ticks(), 0) << "on a whole hour";

    Play().Restart();
    ASSERT_TRUE(Play().RunUntil([] { return static_cast<bool>(Challenges()); }));
    EXPECT_TRUE(Challenges()->IsUnlocked());
    EXPECT_EQ(StartsAt(), start);
}

}  // namespace
}  // namespace Entities
