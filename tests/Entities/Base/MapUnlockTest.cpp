/*
 * Checks that the building map unlocks the first time its shared requirement is met, and never
 * again when the requirement goes off and on. The fixture sets up a map whose requirement is a
 * lever, and its building presets include a null one. A single test flips the lever and counts
 * what the map, the requirement for an unlocked map and an unrelated listener each announce.
 */
#include "Entities/Base/BuildingManagerAnalyticsModule.h"
#include "Entities/Base/BuildingRequirements.h"
#include "Entities/Base/MapBuildingManager.h"
#include "Entities/Base/Modules/ConstructionModule.h"
#include "Entities/GameTest.h"
#include "Entities/TestLever.h"
#include "Korrin/Conditions/Requirements.h"

namespace Entities {

namespace {

/// Counts what the shared requirement announces to somebody other than the map.
class Bystander final : public Object {
public:
    // A member function, because the same pair of object and method is needed again to stop
    // listening at the end of the test.
    void Heard() { ++Count; }
    int Count = 0;
};

class MapUnlockTest : public GameTest {
public:
    // The content has to be in place before Boot() creates the services from it, so it is added in
    // the constructor.
    MapUnlockTest() {
        AddContent("Test/Base", R"(assets:
  Unlock: !SharedRequirementDefinition {Requirement: !TestLever {}}
  Map: !MapBuildingConfig {UnlockRequirement: !SharedRequirement {RequirementDefinition: Test/Base/Unlock}}
)");
        // The ~ is a null preset on purpose: the map has to report it and still set up the hall
        // that comes after it.
        AddContent("Services/Base", R"(components:
  - !MapBuildingManager
    DataVariable: Saves/Progress/Base
    Config: Test/Base/Map
    BuildingPresets: [Base/Buildings/Mine, ~, Base/Buildings/Hall]
)");
    }
    static TestLever& Lever() {
        // Reached through the shared definition, so a flip is seen by everybody who listens to
        // that requirement.
        return *Cast<TestLever>(Assets::Load<SharedRequirementDefinition>("Test/Base/Unlock")->Requirement());
    }
};

TEST_F(MapUnlockTest, TheMapUnlocksOnceAndLeavesTheOtherListenersOfASharedRequirementAlone) {
    Boot();
    const auto map = AGame::Service<MapBuildingManager>();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->Owner().GetComponent<BuildingManagerAnalyticsModule>()) << "authored without it, added";
    EXPECT_FALSE(map->IsUnlocked());
    EXPECT_EQ(Assets::Load<BuildingDefinition>("Base/Buildings/Hall")
                  ->TryGetBuildingModule<ConstructionModule>()
                  ->CurrentState(),
              ConstructionState::Locked)
        << "no building starts before the map unlocks";

    const auto bystander = New<Bystander>();
    const Ref<IRequirement> unlock = Assets::Load<SharedRequirementDefinition>("Test/Base/Unlock")->Requirement();
    // Registered on the same requirement that the map waits for, so that the map's own withdrawal
    // can be seen not to touch it.
    unlock->StartListening({bystander, &Bystander::Heard});
    const auto mapUnlocked = New<MapUnlockedRequirement>();
    int unlocks = 0, heard = 0, heardLate = 0;
    map->OnMapBuildingUnlockedSignal.AddListener(bystander, [&unlocks] { ++unlocks; });
    mapUnlocked->StartListening({bystander, [&heard] { ++heard; }});
    EXPECT_EQ(heard, 0) << "a locked map is waited for";

    Lever().Set(true);
    // No frame is run in between: the unlock and its announcements happen within the lever's call.
    EXPECT_TRUE(map->IsUnlocked());
    EXPECT_TRUE(mapUnlocked->Evaluate());
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(heard, 1);
    const auto late = New<MapUnlockedRequirement>();
    // The listener goes on before RegisterListeners(), because the signal for a map that is
    // already open is raised inside that call.
    late->StateChangedSignal().AddListener(bystander, [&heardLate] { ++heardLate; });
    late->RegisterListeners();
    EXPECT_EQ(heardLate, 1) << "a map unlocked already is told at once";
    late->UnregisterListeners();
    EXPECT_EQ(map->GetTotalBuildingLevel(), 1) << "the great hall stands at once; the mine waits to be built";
    // Exactly one error, for the one null preset.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Found null building definition")));

    Lever().Set(false);
    Lever().Set(true);
    // The bystander hears all three flips: on, off and on. The two that come after the unlock
    // reach it although the map has stopped listening.
    EXPECT_EQ(bystander->Count, 3) << "the map's leaving must not deafen the others";
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(heard, 1);
    mapUnlocked->UnregisterListeners();
    unlock->StopListening({bystander, &Bystander::Heard});
}

}  // namespace
}  // namespace Entities
