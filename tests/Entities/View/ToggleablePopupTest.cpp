/*
 * Drives two toggling controls in small spawned scenes: a button that shows and hides a target
 * object, and a mirror that follows a toggle's state. Taps go straight to the button's signal and
 * RunSeconds moves time on, so what is expected depends on the seconds since the tap that opened
 * the target.
 */
#include "Entities/View/Controls/ToggleablePopup.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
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
    // Reads the state after the wait, not at the tap itself.
    const auto tapAndWait = [&](double seconds) {
        root.GetComponentInChildren<Button>()->ClickedSignal.Dispatch();
        RunSeconds(seconds);
        return note.ActiveSelf();
    };
    EXPECT_FALSE(note.ActiveSelf());
    EXPECT_TRUE(tapAndWait(0.1));
    // Tapped 0.1 s after the opening tap, which does not close the note; the next tap, at 0.5 s,
    // does.
    EXPECT_TRUE(tapAndWait(0.4)) << "it was still opening";
    EXPECT_FALSE(tapAndWait(0.3));
    EXPECT_TRUE(tapAndWait(1.1));
    // Makes 1.5 s since the last tap, so here the note closes by its own time.
    RunSeconds(0.4);
    EXPECT_FALSE(note.ActiveSelf());
}

// Without a manual hide every tap shows it again and starts its time afresh.
TEST_F(ToggleablePopupTest, WithoutAManualHideATapKeepsItOpenForItsWholeTimeAgain) {
    SceneObject& root = Spawn(R"(
components: [!ParentViewBehaviour {}]
children:
  - name: Help
    components: [!Button {}, !ToggleablePopup {Button: "#", TargetRoot: "#Note", AllowManualHide: false}]
    children: [{name: Note}])");
    const SceneObject& note = *root.Find("Help/Note");
    const auto tap = [&] { root.GetComponentInChildren<Button>()->ClickedSignal.Dispatch(); };
    tap();
    RunSeconds(1);
    tap();
    RunSeconds(1);
    EXPECT_TRUE(note.ActiveSelf()) << "shown 2 s ago, but tapped again 1 s ago";
    // Now 2.5 s after the first tap and 1.5 s after the second, from which the time runs.
    RunSeconds(0.5);
    EXPECT_FALSE(note.ActiveSelf());
}

TEST_F(ToggleablePopupTest, AToggleMirrorHandsEachValueOn) {
    SceneObject& root = Spawn(R"(
components: [!Toggle {}, !ToggleObject {}, !ToggleableObject {AssignedToggle: "#", ToggleBehaviour: "#"}])");
    auto& toggle = *root.GetComponent<Toggle>();
    const auto& mirror = *root.GetComponent<AToggleableBehaviour>();
    for (const bool on : {true, false, true}) {
        toggle.SetIsOn(on);
        EXPECT_EQ(mirror.State(), on);
    }
}

}  // namespace
}  // namespace Entities
