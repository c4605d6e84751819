#include "Entities/Analytics/EngagementTimeTracker.h"
#include "Korrin/KorrinTest.h"

namespace Entities {
namespace {

class EngagementTimeTrackerTest : public Korrin::KorrinTest {};

// The game's tracker has no save object of its own: without its variables it says what is missing.
TEST_F(EngagementTimeTrackerTest, WithoutItsVariablesTheTrackerAsksForThem) {
    EXPECT_THAT([this] { AddService<EngagementTimeTracker>(); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("Use variables")));
}

}  // namespace
}  // namespace Entities
