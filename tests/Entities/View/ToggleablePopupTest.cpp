#include "Entities/View/Controls/ToggleablePopup.h"

#include "Engine/UI/Button.h"
#include "Support/EngineTest.h"

namespace Entities {
namespace {

using ToggleablePopupTest = EngineTest;

TEST_F(ToggleablePopupTest, ATapOpensItAndALaterTapOrTimeClosesIt) {
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - name: Help
    components: [!Button {}, !ToggleablePopup {Button: "#", TargetRoot: "#Note"}]
    children: [{name: Note}])");
    const SceneObject& note = *root.Find("Help/Note");
    const auto tapAndWait = [&](double seconds) {
        root.GetComponentInChildren<Button>()->ClickedSignal.Dispatch();
        RunSeconds(seconds);
        return note.ActiveSelf();
    };
    EXPECT_FALSE(note.ActiveSelf());
    EXPECT_TRUE(tapAndWait(0.1));
    EXPECT_TRUE(tapAndWait(0.4)) << "it was still opening";
    EXPECT_FALSE(tapAndWait(0.3));
    EXPECT_TRUE(tapAndWait(1.1));
    RunSeconds(0.4);
    EXPECT_FALSE(note.ActiveSelf());
}

}  // namespace
}  // namespace Entities
