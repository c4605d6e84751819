#include <gmock/gmock.h>

#include "Engine/Signals/Signal.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Korrin/ClientUpdates/ClientUpdateManager.h"
#include "Korrin/ClientUpdates/UpdateButtons.h"
#include "Korrin/Conditions/Conditions.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ClientUpdateTest : public KorrinTest {
public:
    /// The service for a build of 1.2.0.0 and a rule of these two versions, left to load on its own.
    SceneObject& SpawnService(const std::string& required, const std::string& recommended) {
        return Spawn(
            "components:\n  - !ClientUpdateManager\n"
            "    GameVersion: !GameVersion {Version: {Major: 1, Minor: 2}}\n"
            "    ClientUpdateRules: !ClientUpdateRule {RequiredVersion: " +
            required + ", RecommendedVersion: " + recommended + "}");
    }
};

// Without a window to ask with, the check still decides: a build at or above both versions goes on without a word, one
// below the recommended version only is let go, and one below the required version never registers, even when the
// rule recommends less than it requires.
TEST_F(ClientUpdateTest, TheRequiredVersionStopsTheStartAndTheRecommendedOneOnlyAsks) {
    struct Case {
        std::string Required;
        std::string Recommended;
        bool Registers;
        std::vector<std::string> Warnings;
    };
    for (const Case& test : {
             Case{"{Major: 1, Minor: 2}", "{Major: 1, Minor: 2}", true, {}},
             Case{"{Major: 1, Minor: 2}",
                  "{Major: 1, Minor: 3}",
                  true,
                  {"[Client Version Update] Recommended: 1.3.0.0",
                   "[Client Version Update] The update window cannot be opened; loading goes on"}},
             Case{"{Major: 1, Minor: 3}",
                  "{Major: 1, Minor: 1}",
                  false,
                  {"[Client Version Update] Required: 1.3.0.0",
                   "[Client Version Update] No window can show the required update"}},
         }) {
        SceneObject& object = SpawnService(test.Required, test.Recommended);
        const Task<> load = object.GetComponent<ClientUpdateManager>()->Load({});
        RunSeconds(3);
        EXPECT_EQ(load.IsDone(), test.Registers) << test.Recommended;
        EXPECT_EQ(AGame::IsServiceRegistered<ClientUpdateManager>(), test.Registers) << test.Recommended;
        EXPECT_EQ(TakeWarnings(), test.Warnings) << test.Recommended;
        object.Destroy();
        RunFrames();
    }
}

// Nothing in the game drives an update from the store, so a button stays off in the None state and the condition is
// false; a signal from the store would still move it, and a finished download that is not waiting to be installed puts
// it back.
TEST_F(ClientUpdateTest, AnUpdateButtonStaysOffWhileNoUpdateIsUnderWay) {
    const Ref<ICondition> condition =
        LoadText<SharedConditionSO>("!SharedConditionSO\nCondition: !UpdateInProgressCondition {}")->Condition;
    EXPECT_FALSE(condition->Evaluate()) << "no service";
    SceneObject& service = SpawnService("{Major: 1}", "{Major: 1}");
    Await(service.GetComponent<ClientUpdateManager>()->Load({}));
    ClientUpdateManager& updates = *service.GetComponent<ClientUpdateManager>();

    SceneObject& button = Spawn(R"(components:
  - !Image {}
  - !Button {}
  - !RadialUpdateButtonController {DownloadInProgressToggle: '#State', Button: '#', FillImage: '#'}
children:
  - name: State
    components:
      - !MultiStateObjectBehaviour
        CurrentState: AwaitingInstall
        StatePresets: [{StateID: None, Targets: []}, {StateID: Downloading, Targets: []}, {StateID: AwaitingInstall, Targets: []}]
)");
    RunFrames();
    const auto* state = button.Find("State")->GetComponent<AMultiStateBehaviour>();
    EXPECT_FALSE(button.GetComponent<Button>()->IsInteractable());
    EXPECT_EQ(state->CurrentState(), "None");
    EXPECT_EQ(updates.GetUpdateState(), UpdateState::None);
    EXPECT_FALSE(condition->Evaluate());

    updates.UpdateStartedSignal.Dispatch();
    EXPECT_EQ(state->CurrentState(), "Downloading");
    updates.UpdateDownloadedSignal.Dispatch();
    EXPECT_EQ(state->CurrentState(), "None");
    EXPECT_FALSE(button.GetComponent<Button>()->IsInteractable());

    button.Destroy();
    RunFrames();
    updates.UpdateStartedSignal.Dispatch();
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
}  // namespace Korrin
