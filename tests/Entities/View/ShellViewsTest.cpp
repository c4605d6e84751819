/*
 * Checks the views around the game's screens by booting the game and moving through it by taps,
 * Back and direct service calls. The tests that need a screen of their own share one small scene,
 * Armoury, which the fixture registers in place of the Towers screen; Signpost lets rules and
 * routes be written as YAML. The fixture does not boot, because each test may first add further
 * content. Content therefore has to be registered before Boot, and the services are used after it.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/GameTest.h"
#include "Entities/Utils/InlineBehaviour.h"
#include "Entities/View/Camera/CameraService.h"
#include "Entities/View/Controls/FeatureUnlockView.h"
#include "Entities/View/Controls/HoldButton.h"
#include "Entities/View/Messages/HintMessage.h"
#include "Entities/View/Messages/MessagesManager.h"
#include "Entities/View/Navigation/NavigationDestinations.h"
#include "Entities/View/Tabs/TabGroupController.h"
#include "Entities/View/ViewBehaviours/CameraRigViewBehaviours.h"
#include "Entities/View/ViewExtensions.h"
#include "Entities/View/WindowSequenceAction.h"
#include "Korrin/Data/Variables/Variables.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using App::GameState::Shows;

// One scene with the parts that several tests need: a camera with its service, two tabs with their
// pages, and a hold button that is also the second page. The second tab is the default, so PageTwo
// is what shows first, and Back leads to the main menu.
constexpr const char* ARMOURY = R"(
scene:
  - name: Armoury
    layer: UI
    components: [!ScreenController {BackScreen: Screens/MainMenu}, !Canvas {Mode: Camera}, !MoveCanvasToWindowCamera {}]
    children:
      - {name: Eye, components: [!Camera {}, !CameraService {}, !CameraShakeController {}]}
      - name: Tabs
        components: [!ColumnLayout {}, !TabGroupController {Tabs: ["#One", "#Two"], DefaultTab: "#Two"}]
        children:
          - {name: One, use: Ui/SecondaryButton, components: [!TabController {Page: "#PageOne"}]}
          - {name: Two, use: Ui/SecondaryButton, components: [!TabController {Page: "#PageTwo"}]}
          - {name: PageOne, use: Ui/SecondaryButton}
          - {name: PageTwo, components: [!RectTransform {Size: [80, 80]}, !Graphic {}, !HoldButton {}]}
)";

// Carries a rule and a route as reflected fields, so that both can be loaded from text. It does
// nothing with them itself; the tests enable the rule and walk the route.
class Signpost final : public Component {
    REFLECTED(Signpost);

public:
    Ref<InlineBehaviour> Rule;
    std::vector<Ref<ANavigationDestination>> Route;
};

REFLECT(Signpost, Component) {
    FIELD(Rule);
    FIELD(Route);
}

class ShellViewsTest : public GameTest {
protected:
    ShellViewsTest() {
        AddContent("Test/Armoury", ARMOURY);
        AddContent("Screens/Towers", "!NavigationScreenDefinition {SceneAsset: Test/Armoury}");
    }
};

TEST_F(ShellViewsTest, ACameraRigFollowsItsParentView) {
    AddContent("Test", R"(
components: [!ParentViewBehaviour {}]
children:
  - {name: Brain, components: [!CameraBrain {}, !CameraBrainViewBehaviour {}]}
  - {name: Rig, components: [!VirtualCamera {}, !VirtualCameraViewBehaviour {}]})");
    Boot();
    SceneObject& root = Instantiate(*Assets::Load<SceneObject>("Test"));
    auto& parent = *root.GetComponent<ParentViewBehaviour>();
    // Starts with hiding, then shows and hides again, so both directions are seen. The parent
    // passes each call on to the two behaviours on its children, which switch their camera
    // components.
    for (const bool shown : {false, true, false}) {
        shown ? parent.OnShowView(nullptr) : parent.OnHideView(nullptr);
        EXPECT_EQ(root.GetComponentInChildren<CameraBrain>()->Enabled(), shown);
        EXPECT_EQ(root.GetComponentInChildren<VirtualCamera>()->Enabled(), shown);
    }
    root.Destroy();
}

TEST_F(ShellViewsTest, ALockedPlaceSaysWhyUntilItsRequirementHolds) {
    AddContent("Test/Open", "!BoolVariable {}");
    AddContent("Screens/Talents", R"(!NavigationScreenDefinition
SceneAsset: Test/Armoury
LockedMessage: Shell/TalentsLocked
UnlockRequirement: !ConditionAsRequirement {Condition: !BoolVariableCondition {Variable: Test/Open, ActivationValue: true}}
)");
    // The variable is still false, so the tap brings up the locked message and the main menu
    // stays.
    Boot().Tap("Talents");
    Play().WaitForText("Talents unlock");
    EXPECT_TRUE(Shows("MainMenu"));

    // Nothing but the variable changes, and the same tap now opens the screen.
    Assets::Load<BoolVariable>("Test/Open")->SetValue(true);
    Play().Tap("Talents");
    Play().WaitFor("PageTwo");
    Play().Wait(0.5);
    Play().Back();
    Play().WaitFor("MainMenu");
}

TEST_F(ShellViewsTest, TabsShowOnePageAndAHoldButtonWaitsItsTime) {
    Boot().Tap("Towers");
    Play().WaitFor("PageTwo");
    EXPECT_FALSE(Shows("PageOne"));

    int longClicks = 0;
    HoldButton& hold = *Scene::FindComponents<HoldButton>().at(0);
    hold.OnLongClick.AddListener(&hold, [&] { ++longClicks; });
    // The time needed lies between 0.8 and 2.5 seconds. Two short holds give no long click, and
    // one hold past the limit gives exactly one, however long it goes on.
    Play().Hold("PageTwo", 0.8);
    Play().Hold("PageTwo", 0.8);
    EXPECT_EQ(longClicks, 0);
    Play().Hold("PageTwo", 2.5);
    EXPECT_EQ(longClicks, 1);

    Play().Tap("One");
    EXPECT_TRUE(Shows("PageOne"));
    EXPECT_FALSE(Shows("PageTwo"));
}

TEST_F(ShellViewsTest, TheNewerScreenTakesOverTheCameraAndOnlyNavigationScreensHaveTheBar) {
    AddContent("Test/Plain", "!AssetScreenDefinition {SceneAsset: Test/Armoury}");
    Boot();
    // Changing screens must finish even though no game time passes.
    Time::SetTimeScale(0);
    for (const char* screen : {"Screens/Towers", "Test/Plain"}) {
        EXPECT_TRUE(Await(AGame::Service<ScreenManager>()->ChangeScreenAsync(Assets::Load<ScreenDefinition>(screen))));
        // Both screens load the same scene asset, and each copy brings a camera service. Comparing
        // the scene of the registered one with the active scene shows that the newer copy has
        // taken over.
        EXPECT_EQ(AGame::Service<CameraService>()->Owner().GetScene(), &Scene::Active());
    }
    // The plain screen was opened last. It has the same content as the other, so the missing
    // "Battle" entry of the bar is due to the kind of definition.
    EXPECT_FALSE(Shows("Battle"));
}

TEST_F(ShellViewsTest, HintsStayOnTheScreenAndAreReused) {
    Boot();
    SceneObject* corner = Scene::Active().Roots().front()->Find("Interface/SafeArea/Settings");
    // The hint is anchored to the Settings button, and 90 wide letters would run past the screen's
    // edge if the text were not kept inside.
    for (const std::string& text : {std::string("Short"), std::string(90, 'W')}) {
        AGame::Service<MessagesManager>()->SpawnHintPopupMessage(text, Color::WHITE, corner);
        Play().WaitForText(text);
        const Rect shown = RectTransform::Of(Scene::FindComponents<HintMessage>().at(0)->Owner()).ScreenRect();
        EXPECT_GE(shown.x, 0);
        EXPECT_LE(shown.XMax(), Screen::Width());
        Play().Wait(3);
        EXPECT_TRUE(Scene::FindComponents<HintMessage>().empty());
    }
    // Two hints were shown one after the other, yet a search that includes inactive objects finds
    // one: the second used the object of the first.
    EXPECT_EQ(Scene::FindComponents<HintMessage>(Inactive::Include).size(), 1u);
}

TEST_F(ShellViewsTest, TheLoadingOverlayBlocksUntilEveryRequestIsTakenBack) {
    Boot();
    const Weak<ViewExtensions> views = AGame::Service<ViewExtensions>();
    views->ShowLoadingOverlay();
    views->ShowLoadingOverlay();
    // Two requests are open. Taking one back leaves Settings covered, and taking back the second
    // uncovers it.
    for (const bool reachable : {false, true}) {
        views->HideLoadingOverlay();
        Play().Wait(1);
        EXPECT_EQ(Shows("Settings"), reachable);
    }
}

TEST_F(ShellViewsTest, AWindowActionLastsAsLongAsItsWindow) {
    Boot();
    const auto action = New<WindowSequenceAction>(Assets::Load<WindowDefinition>("Shell/Windows/Settings"), nullptr);
    // Nothing else runs the action here, so the lambda updates it by hand and then asks whether it
    // is done, for up to two seconds.
    const auto completes = [&] { return Play().RunUntil([&] { return action->Update(0), action->IsCompleted(); }, 2); };
    EXPECT_FALSE(completes());
    Play().Back();
    EXPECT_TRUE(completes());
}

TEST_F(ShellViewsTest, ARouteLeadsFromAWindowToAScreenAndOpensAWindowOnce) {
    AddContent("Test/Sign", R"(components: [!Signpost {Route: [
        !WindowNavigationDestination {Window: Shell/Windows/Settings}, !ScreenNavigationDestination {Screen: Screens/Towers},
        !WindowNavigationDestination {Window: Shell/Windows/Settings}, !WindowNavigationDestination {Window: Shell/Windows/Settings}]}])");
    Boot();
    std::string windows;
    for (const Ref<ANavigationDestination>& step : Assets::Load<Signpost>("Test/Sign")->Route) {
        ASSERT_TRUE(step->IsValid());
        Await(step->Navigate());
        Play().Wait(1);
        windows += std::to_string(AGame::Service<WindowManager>()->OpenedWindows().size());
    }
    // One digit per step, the number of windows open after it: Settings opens (1), the change of
    // screen closes it (0), Settings opens again (1), and asking for it once more adds no second
    // one (1).
    EXPECT_EQ(windows, "1011");
    EXPECT_EQ(AGame::Service<ScreenManager>()->CurrentScreenID(), "Towers");
}

TEST_F(ShellViewsTest, RulesAndUnlockViewsFollowARequirementUntilTheyAreSwitchedOff) {
    // The same requirement is put into both the unlock view and the rule at {0}. The doubled
    // braces are how fmt writes a single one.
    AddContent("Test/Sign",
               fmt::format(R"(
components:
  - !ToggleObject {{}}
  - !FeatureUnlockView {{Unlocker: !BaseUnlocker {{UnlockRequirements: [{{Requirement: {0}}}]}}, UnlockedToggle: "#"}}
  - !Signpost
    Rule: !InlineBehaviour
      When: {0}
      Then: [{{Target: "#Mark", ValuePresets: [!ObjectActivePreset true]}}]
      Else: [{{Target: "#Mark", ValuePresets: [!ObjectActivePreset false]}}]
children: [{{name: Mark}}])",
                           "!ActiveScreenRequirement {ScreenDefinition: Screens/MainMenu, RequireFocus: true}"));
    Boot();
    SceneObject& sign = Instantiate(*Assets::Load<SceneObject>("Test/Sign"));
    // Opening Settings takes the focus from the main menu, and Back gives it back. The pair holds
    // what the rule did to Mark and what the unlock view did to the toggle.
    const auto looksWhen = [&](bool focused) {
        focused ? Play().Back() : Play().Tap("Settings");
        Play().Wait(1);
        return std::pair(sign.Child(0).ActiveSelf(), sign.GetComponent<AToggleableBehaviour>()->State());
    };
    sign.GetComponent<Signpost>()->Rule->Enable();
    sign.GetComponent<FeatureUnlockView>()->OnShowView(nullptr);
    EXPECT_EQ(looksWhen(false), std::pair(false, false));
    EXPECT_EQ(looksWhen(true), std::pair(true, true));
    sign.GetComponent<Signpost>()->Rule->Disable();
    sign.GetComponent<FeatureUnlockView>()->OnHideView(nullptr);
    // The focus is lost again, but both were switched off while it was held, so they keep their
    // last state.
    EXPECT_EQ(looksWhen(false), std::pair(true, true));
}

}  // namespace
}  // namespace Entities
