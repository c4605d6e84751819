#include <gmock/gmock.h>

#include "Entities/RemoteConfig/RemoteConfigSwitches.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/RemoteData/RemoteDataManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/Toggles.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RemoteConfigSwitchesTest : public KorrinTest {
public:
    RemoteConfigSwitchesTest() {
        AddContent("Parsers", R"(assets:
  Cache: !RemoteDataHolder {}
  Values: !RemoteDataLocalOverrides
    DataEntries: [{Key: yes, Data: 'true'}, {Key: odd, Data: '"maybe"'}, {Key: look, Data: '"Bright"'}]
)");
        LoadGlobalData();
    }

    /// A switch that wakes with its key, and the toggle that it sets.
    ToggleObject& Switch(const std::string& key) {
        SceneObject& object = Spawn(
            "components:\n"
            "  - !ToggleObject {OnObject: '#On'}\n"
            "  - !RemoteConfigToggleState {RemoteConfigBoolValue: !RemoteConfigValueUpdater {RemoteId: " +
            key + "}, ToggleState: '#'}\nchildren: [{name: On}]");
        return *object.GetComponent<ToggleObject>();
    }
};

// A switch sets its toggle once the values are in, even when it woke before them; a text that is no boolean leaves
// the toggle as it was, and says so with its key.
TEST_F(RemoteConfigSwitchesTest, ASwitchTakesARemoteBooleanAndKeepsItsStateOtherwise) {
    ToggleObject& early = Switch("yes");
    EXPECT_FALSE(early.State());
    AddService<RemoteDataManager>("{LocalOverrides: Parsers/Values}");
    EXPECT_TRUE(early.State());
    EXPECT_TRUE(Switch("yes").State());
    EXPECT_FALSE(Switch("missing").State());
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Fetch of 'missing' failed")));
    EXPECT_FALSE(Switch("odd").State());
    EXPECT_THAT(TakeWarnings(), ElementsAre(AllOf(HasSubstr("'odd'"), HasSubstr("maybe"))));
}

TEST_F(RemoteConfigSwitchesTest, AMultiStateSwitchSelectsTheStateThatTheTextNames) {
    AddService<RemoteDataManager>("{LocalOverrides: Parsers/Values}");
    SceneObject& object = Spawn(R"(components:
  - !MultiStateObjectBehaviour
    CurrentState: Dim
    StatePresets: [{StateID: Dim, Targets: []}, {StateID: Bright, Targets: ['#Lamp']}]
  - !RemoteConfigMultiStateSwitcher {RemoteConfigStringValue: !RemoteConfigValueUpdater {RemoteId: look}, MultiState: '#'}
children: [{name: Lamp}]
)");
    EXPECT_EQ(object.GetComponent<AMultiStateBehaviour>()->CurrentState(), "Bright");
    EXPECT_THAT(TakeWarnings(), IsEmpty());
}

}  // namespace
}  // namespace Entities
