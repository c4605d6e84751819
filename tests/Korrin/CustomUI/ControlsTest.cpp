/*
 * Drives UI controls as a player would and checks the state, messages and colours that result. A
 * test writes its scene as text, usually one object placed by ShowOne, fetches the live components
 * with Get, then taps, presses or drags and lets frames or seconds run before it checks. Where a
 * finger cannot produce the input, the component's methods are called directly. Listeners write
 * into locals captured by reference and are registered under Self(). Time scale and target frame
 * rate are set through static calls, so a test that depends on them sets them before it shows its
 * scene.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Device/Device.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollView.h"
#include "Engine/UI/Toggle.h"
#include "Engine/UI/TouchTest.h"
#include "Korrin/Cheats/CheatControls.h"
#include "Korrin/CustomUI/AutoScroller.h"
#include "Korrin/CustomUI/Buttons.h"
#include "Korrin/CustomUI/Selectables.h"
#include "Korrin/Data/Variables/AVariable.h"
#include "Korrin/DataStructures/Observable.h"
#include "Korrin/Diagnostics/FPSDisplay.h"
#include "Korrin/Localization/RichTextViews.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Utils/FrameRateSetting/FrameRateSetter.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"
#include "Korrin/View/Screens/ScreenUtilities.h"

namespace Korrin {
namespace {

using testing::ElementsAre;

// In scene text, '#' refers to the object that carries the component and '#Name' to an object
// below it. Tests lean on this to wire a control to its own neighbours.
class ControlsTest : public TouchTest {
protected:
    /// An object named "It" in the middle of the screen.
    void ShowOne(const std::string& components, const std::string& children = "") {
        // Both arguments are spliced into one list entry, so several components must be separated
        // by commas and children must be whole list items. The 200 by 100 rectangle reaches 100 to
        // each side of the middle and 50 up and down, which decides the taps and drags that hit.
        Show("  - {name: It, components: [!RectTransform {Size: [200, 100]}, " + components + "], children: [" +
             children + "]}");
    }
    // Reads through the base class, so it answers for whichever toggleable component the scene
    // gave "It"; a scene without one has nothing to ask.
    bool IsOn() { return Get<AToggleableBehaviour>("It").State(); }
};

TEST_F(ControlsTest, AHeldButtonKeepsItsToggleOnUntilTheFingerLifts) {
    ShowOne("!Image {}, !ToggleObject {}, !ButtonWithToggleBehaviour {ToggleableBehaviour: '#'}");
    Press(MIDDLE);
    EXPECT_TRUE(IsOn());
    // Moving 300 vertically leaves the rectangle, whose edge is 50 from the middle. The release
    // therefore happens off the button and must still turn the toggle off.
    MoveBy({0, 300});
    Release();
    EXPECT_FALSE(IsOn());
}

TEST_F(ControlsTest, AnInvisibleRectangleCountsATapOnce) {
    ShowOne("!RectButton {Color: '#ff0000', OnClick: [{Target: !PauseManager '#Pause', Method: Pause}]}",
            "{name: Pause, components: [!PauseManager {}]}");
    auto& button = Get<RectButton>("It");
    // The authored opaque red does not survive: the button reports a clear colour and yet takes
    // taps.
    EXPECT_EQ(button.GetColor(), Color::CLEAR);
    int clicks = 0;
    // This listener is added in code beside the authored OnClick, so a single tap exercises both
    // ways of hearing a click.
    button.ClickedSignal().AddListener(Self(), [&] { ++clicks; });
    Tap();
    // A point near the screen's corner, outside the rectangle, so the count must stay at 1.
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Time::TimeScale(), 0) << "and calls what content wired to it: here, a pause";
}

TEST_F(ControlsTest, AButtonTogglesOnlyWhenItsActionSaysSoAndTellsEachActionItTook) {
    ShowOne(
        "!Image {}, !ToggleObject {}, !ButtonWithToggleBehaviour {ToggleableBehaviour: '#', ActionOnPress: Toggle, "
        "ActionOnRelease: None}");
    std::vector<bool> told;
    // Keeping the states in a list checks their order as well as their number: two taps are two
    // presses and two releases, but only the presses may add an entry.
    Get<ButtonWithToggleBehaviour>("It").OnToggled.Add({Self(), [&](bool state) { told.push_back(state); }});
    Tap();
    EXPECT_TRUE(IsOn()) << "a release that does nothing leaves the press's toggle";
    Tap();
    EXPECT_FALSE(IsOn());
    EXPECT_THAT(told, ElementsAre(true, false)) << "nothing is told for the releases";
}

TEST_F(ControlsTest, AnInvisibleRectangleIgnoresOtherButtonsAndClicksWhileDisabled) {
    ShowOne("!RectButton {}");
    auto& button = Get<RectButton>("It");
    int clicks = 0;
    button.ClickedSignal().AddListener(Self(), [&] { ++clicks; });
    // Events are handed over directly because a touch cannot choose a mouse button. The default
    // event further down does count as a click, which shows that the button works and only the
    // other two are refused.
    button.OnPointerClick({.Button = PointerButton::Secondary});
    button.OnPointerClick({.Button = PointerButton::Middle});
    EXPECT_EQ(clicks, 0);
    button.OnPointerClick({});
    EXPECT_EQ(clicks, 1);
    button.SetEnabled(false);
    // Both ways in are tried on the disabled component, Press and a pointer click, and neither may
    // raise the count above 1.
    button.Press();
    button.OnPointerClick({});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, AnObserverButtonFlipsItsFlagForAsLongAsThatLives) {
    ShowOne("!Image {}, !Button {}, !ToggleObject {}, !ToggleObserverButton {Button: '#', ToggleableBehaviour: '#'}");
    const auto flag = New<OBool>();
    Get<ToggleObserverButton>("It").Observe(flag);
    Tap();
    EXPECT_TRUE(flag->Value() && IsOn());
    // Back to false while the flag is still alive, which also turns the toggle off. Starting the
    // next tap from false makes an unwanted flip visible, since the check needs both values to be
    // false.
    flag->SetValue(false);
    flag->Dispose();
    Tap();
    EXPECT_FALSE(flag->Value() || IsOn());

    // The button stays on the object after its observer is gone, so a listener left behind would
    // lead the next click into a destroyed component.
    Get<ToggleObserverButton>("It").DestroyComponentImmediately();
    EXPECT_TRUE(Get<Button>("It").ClickedSignal.Listener.IsEmpty()) << "a destroyed observer lets go of the button";
}

TEST_F(ControlsTest, AnObserverButtonWithoutItsButtonSaysSoAndStaysInert) {
    // The Button reference is left out although the object does carry a button. The component must
    // report this and not pick up its neighbour by itself.
    ShowOne("!Image {}, !Button {}, !ToggleObject {}, !ToggleObserverButton {ToggleableBehaviour: '#'}");
    const auto flag = New<OBool>();
    Get<ToggleObserverButton>("It").Observe(flag);
    RunFrames();
    EXPECT_THAT(TakeErrors(), ElementsAre("[It] => ToggleObserverButton missing reference"));
    Tap();
    EXPECT_FALSE(flag->Value());
}

TEST_F(ControlsTest, AnEnhancedButtonAnimatesItsStatesWhileTheGameIsStopped) {
    // Each state has a scale of its own, 2 for normal, 3 for pressed and 0.5 for disabled, so the
    // object's scale alone tells which animation ran.
    AddContent("Looks", R"(!TweenSelectableTransitionPreset
NormalAnimation: [!TweenScale {To: 2, Duration: 0.2}]
PressedAnimation: [!TweenScale {To: 3, Duration: 0.2}]
DisabledAnimation: [!TweenScale {To: 0.5, Duration: 0.2}])");
    // With the time scale at 0, the tweens can finish only if they run on unscaled time. The 0.3
    // second waits below exceed their 0.2 second length.
    Time::SetTimeScale(0);
    ShowOne(
        "!Image {}, !EnhancedButton {}, "
        "!EnhancedSelectableAdditionalData {CustomTransition: !TweenSelectableTransition {Preset: Looks}}");
    auto& button = Get<EnhancedButton>("It");
    // Addresses are compared: Data must hand out the component authored on this object, not a
    // stand-alone default.
    EXPECT_EQ(&button.Data(), button.GetComponent<EnhancedSelectableAdditionalData>());
    const auto scale = [&] { return button.Owner().LocalScale().x; };
    EXPECT_EQ(scale(), 2);
    Press(MIDDLE);
    RunSeconds(0.3);
    EXPECT_EQ(scale(), 3);
    Release();
    button.SetInteractable(false);
    RunSeconds(0.3);
    EXPECT_EQ(scale(), 0.5f);
    // The state changes while the object is inactive. Once active again it must already have the
    // normal scale of 2, as no seconds are run for a tween to get there.
    button.Owner().SetActive(false);
    button.SetInteractable(true);
    button.Owner().SetActive(true);
    EXPECT_EQ(scale(), 2);
}

TEST_F(ControlsTest, VariablesAreSetByTapsAndShownOnlyWhileActive) {
    AddContent("Vars", "assets: {Flag: !BoolVariable {InitialValue: true}, Count: !IntVariable {InitialValue: 1}}");
    // One button carries both variable components, so a single tap sets Count to 7 and flips Flag.
    // The label joins prefix and format: 1 with '00' becomes "01" and shows as "x01", and 7 shows
    // as "x07".
    ShowOne(
        R"(!Image {}, !Button {}, !ToggleObject {}, !SetIntVariableValueOnClick {Variable: Vars/Count, ValueToSet: 7},
               !BoolVariableToggleButton {BoolVariable: Vars/Flag, Button: '#', Toggle: '#'})",
        R"({name: Label, components: [!Text {}, !VariableDisplay {TextField: '#', PropertyToDisplay: Vars/Count,
               FormatString: '00', UseTextAdditions: true, Prefix: x}]})");
    Text& label = Get<Text>("It/Label");
    EXPECT_TRUE(IsOn());
    EXPECT_EQ(label.GetText(), "x01");
    Tap();
    EXPECT_FALSE(IsOn());
    EXPECT_EQ(label.GetText(), "x07");

    // Deactivating "It" takes the label below it along, so the 12 set next must not reach the
    // text, which would otherwise read "x12".
    label.Owner().Parent()->SetActive(false);
    Assets::Load<AVariable<int>>("Vars/Count")->SetValue(12);
    EXPECT_EQ(label.GetText(), "x07");
    // Activation connects the components again. Were an earlier listener still attached, the next
    // tap would flip Flag to true and straight back to false.
    label.Owner().Parent()->SetActive(true);
    Tap();
    EXPECT_TRUE(IsOn());  // One listener, not two.
}

TEST_F(ControlsTest, TheFrameRateSwitchShowsTheRateAndChangesIt) {
    // Each clip writes a different constant scale, so the scale names the state being played: 1 is
    // To60, 2 is At60, 3 is To30 and 4 is At30. A length of 9 keeps a clip from ending within the
    // test.
    AddContent("Switch", R"(!AnimatorController
Layers:
  - States:
      To60: {Clip: {Length: 9, Tracks: {.scale: 1}}}
      At60: {Clip: {Length: 9, Tracks: {.scale: 2}}}
      To30: {Clip: {Length: 9, Tracks: {.scale: 3}}}
      At30: {Clip: {Length: 9, Tracks: {.scale: 4}}})");
    // Set before the scene exists, because the display takes its starting state from the current
    // rate.
    FrameRateSetter::SetTargetFps(60);
    ShowOne(
        R"(!Image {}, !Button {}, !Animator {Controller: Switch}, !FrameRateAnimatedToggleDisplay {Animator: '#', Button: '#',
        ToggleAnimation1ID: To60, ToggleAnimation1EndID: At60, ToggleAnimation2ID: To30, ToggleAnimation2EndID: At30})");
    auto& view = Get<AViewBehaviour>("It");
    // The test tells the view itself that it is shown. It then rests in At60, scale 2, without
    // playing the To60 change first.
    view.OnShowView(nullptr);
    RunFrames();
    EXPECT_EQ(view.Owner().LocalScale().x, 2);
    // The order matters, as each tap starts from the rate the previous one left: 60 to 30 plays
    // To30 at scale 3, then 30 to 60 plays To60 at scale 1.
    for (const auto& [rate, scale] : {std::pair(30, 3), {60, 1}}) {
        Tap();
        EXPECT_EQ(FrameRateSetter::GetTargetFps(), rate);
        EXPECT_EQ(view.Owner().LocalScale().x, scale);
    }
}

TEST_F(ControlsTest, AFingerDownStopsAnAutomaticScrollOnlyWhereThatIsAllowed) {
    // Braces are doubled for fmt, and only the name, x and the flag are filled in. The content is
    // 1000 tall in a view of 100, leaving 900 to scroll. At x -135 and 135 the 200 wide views end
    // 35 short of the middle, so a tap reaches just one.
    const auto view = [](const char* name, int x, bool allowed) {
        return fmt::format(R"(  - name: {}
    components: [!RectTransform {{Size: [200, 100], Position: [{}, 0]}}, !Image {{}}, !ScrollView {{Content: "#Content"}},
                 !AutoScroller {{allowUserInterruption: {}}}]
    children:
      - name: Content
        components: [!RectTransform {{Anchor: Top, Size: [200, 1000]}}]
        children: [{{name: Mark, components: [!RectTransform {{}}]}}]
)",
                           name, x, allowed);
    };
    Show(view("Free", -135, false) + view("Held", 135, true));
    std::map<std::string, int> ended;
    const auto offset = [&](const char* name) { return Get<ScrollView>(name).Offset().y; };
    for (const char* name : {"Free", "Held"}) {
        auto& scroller = Get<AutoScroller>(name);
        // The name is captured by value because the loop variable changes, while the map is shared
        // by both callbacks.
        scroller.ScrollTo(scroller.Owner().Find("Content/Mark"), false,
                          Action<>(Self(), [&ended, name] { ++ended[name]; }));
    }
    // Lets both scrolls get under way, so that the taps land in the middle of the movement.
    RunSeconds(0.1);
    for (const float x : {-135.0f, 135.0f}) Tap(MIDDLE + Vector2(x, 0));
    const float stopped = offset("Held");
    RunSeconds(0.5);
    EXPECT_EQ(offset("Held"), stopped);
    // The uninterrupted view must end more than 50 beyond the point where the other one halted,
    // which shows that its tap did not stop it.
    EXPECT_GT(offset("Free"), stopped + 50);
    // An interrupted scroll reports its end just as a finished one does, and neither reports
    // twice.
    EXPECT_EQ(ended, (std::map<std::string, int>{{"Free", 1}, {"Held", 1}}));
}

TEST_F(ControlsTest, OnlyTheLinkInATextTakesATap) {
    ShowOne(R"(!Text {Text: 'Read <link="terms">this</link>'}, !TextLinkAction {})");
    std::vector<std::string> links;
    Get<TextLinkAction>("It").OnLinkClickedEvent.Add({Self(), [&](const std::string& id) { links.push_back(id); }});
    // Letters are counted without the markup: 1 falls in "Read" and 6 in "this". The caret
    // rectangle is relative to the text's centre, hence the added MIDDLE.
    for (const size_t letter : {1, 6}) Tap(MIDDLE + Get<Text>("It").CaretRect(letter).Center());
    EXPECT_THAT(links, ElementsAre("terms"));
}

TEST_F(ControlsTest, AWebLinkOpensInTheBrowserUnlessTheLinkHandlesItself) {
    std::vector<std::string> opened;
    Device::UrlOpenedSignal().AddListener(Self(), [&](const std::string& url) { opened.push_back(url); });
    for (const bool inBrowser : {true, false}) {
        SCOPED_TRACE(inBrowser);
        ShowOne(
            std::string(
                R"(!Text {Text: '<link="https://example.com/a">Read</link>'}, !TextLinkAction {OpenUrlInBrowser: )") +
            (inBrowser ? "true" : "false") + "}");
        std::vector<std::string> links, infos;
        Get<TextLinkAction>("It").OnLinkClickedEvent.Add({Self(), [&](const std::string& id) { links.push_back(id); }});
        // The listener for opened addresses is added once, before the loop, so its list has to be
        // emptied for each pass; the other two lists are new each time.
        opened.clear();
        {
            // The inner block limits the log listener to the tap, so messages from building the
            // scene are not collected.
            const Log::Listener listener([&](const LogEntry& entry) { infos.push_back(entry.Message); });
            Tap(MIDDLE + Get<Text>("It").CaretRect(1).Center());
        }
        // The link event is raised in both modes; the setting decides only whether the browser
        // opens as well.
        EXPECT_THAT(links, ElementsAre("https://example.com/a"));
        if (inBrowser) {
            EXPECT_THAT(opened, ElementsAre("https://example.com/a"));
            EXPECT_THAT(infos, testing::Not(testing::Contains(testing::HasSubstr("Custom link handling"))));
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_THAT(infos, testing::Contains("Custom link handling for: https://example.com/a"));
        }
    }
}

TEST_F(ControlsTest, ADebugPanelIsDraggedUnlessThatIsOff) {
    ShowOne("!Image {}, !SimpleDragHandler {MoveTransform: '#', DragGraphic: '#'}");
    // The second pass starts from the 60 reached by the first and must stay there. The rectangle
    // then spans -40 to 160 around the middle, so the press still lands on it and only the setting
    // prevents the drag.
    for (const bool enabled : {true, false}) {
        Get<SimpleDragHandler>("It").SetDragEnabled(enabled);
        Press(MIDDLE);
        MoveBy({60, 0}, 2);
        Release();
        EXPECT_EQ(Get<RectTransform>("It").AnchoredPosition(), Vector2(60, 0));
    }
}

TEST_F(ControlsTest, ADebugElementIsPickedInSelectionModeAndPressedOtherwise) {
    ShowOne("!Image {}, !Button {}, !CheatBaseButton {Button: '#'}, !CheatsBaseToggle {SelectionModeToggle: '#Pick'}",
            "{name: Pick, components: [!RectTransform {Size: 50}, !Image {}, !Toggle {}]}");
    auto& element = Get<CheatsBaseToggle>("It");
    int presses = 0;
    Get<CheatBaseButton>("It").OnButtonClickedEvent.Add({Self(), [&] { ++presses; }});
    // Both taps hit the middle, where the small Pick toggle lies over the button. Without
    // selection mode the button gets the tap and presses becomes 1; with it the toggle takes the
    // tap and presses stays 1.
    for (const bool picking : {false, true}) {
        element.SetSelectionModeEnabled(picking);
        Tap();
        EXPECT_EQ(element.IsSelected(), picking);
        EXPECT_EQ(presses, 1);
    }

    // Picked from code, the element is told once by its toggle and once by the setter.
    int told = 0;
    // Added after the loop, so the pick by tap is not counted. The element is still selected here,
    // which makes the first SetIsSelected(false) a real change.
    element.OnToggleChangeEvent.Add({Self(), [&] { ++told; }});
    element.SetIsSelected(false);
    EXPECT_EQ(told, 2);
    element.SetIsSelected(false);
    EXPECT_EQ(told, 3) << "an unchanged state is told by the setter alone";
}

TEST_F(ControlsTest, APickedElementsMarkIsFaintOutsideSelectionModeAndClearWhenNotPicked) {
    ShowOne("!CheatsBaseToggle {SelectionModeToggle: '#Pick'}",
            "{name: Pick, components: [!RectTransform {Size: 50}, !Image {}, !Toggle {OnMark: '#Tick'}], "
            "children: [{name: Tick, components: [!Image {}]}]}");
    auto& element = Get<CheatsBaseToggle>("It");
    // The mark's alpha tells three cases apart: 1 when picked in selection mode, 0.2 when picked
    // outside it, and 0 when not picked.
    const auto alpha = [&] { return Get<Image>("It/Pick/Tick").GetColor().a; };
    EXPECT_FALSE(Get<Toggle>("It/Pick").Owner().ActiveSelf()) << "selection mode is off after the wake";
    element.SetSelectionModeEnabled(true);
    EXPECT_TRUE(Get<Toggle>("It/Pick").Owner().ActiveSelf());
    element.SetIsSelected(true);
    EXPECT_EQ(alpha(), 1);
    element.SetSelectionModeEnabled(false);
    EXPECT_FLOAT_EQ(alpha(), 0.2f);
    EXPECT_FALSE(Get<Toggle>("It/Pick").Owner().ActiveSelf());
    // Pick is inactive by now, yet the mark below it must still be updated, or it would look
    // picked when selection mode returns.
    element.SetIsSelected(false);
    EXPECT_EQ(alpha(), 0);
}

TEST_F(ControlsTest, TheFrameRateIsWrittenInFrontOfTheDefaultLayer) {
    SceneObject& display =
        Spawn("components: [!FPSDisplay {}]\nchildren: [{components: [!Canvas {Mode: World}, !Text {}]}]");
    // Two seconds give the counter time to measure. Both 59 and 60 are accepted because the
    // measured rate may fall just short of 60.
    RunSeconds(2);
    EXPECT_THAT(display.GetComponentInChildren<Text>()->GetText(), testing::AnyOf("fps: 59", "fps: 60"));
    EXPECT_EQ(display.GetComponentInChildren<Canvas>()->SortingLayer(), "UI");

    // An authored text renderer is the one sorted, not the first canvas below.
    SceneObject& authored = Spawn(R"(
components: [!FPSDisplay {MeshRenderer: "#Readout", SortingOrder: 7}]
children:
  - {name: Frame, components: [!Canvas {Mode: World}]}
  - {name: Readout, components: [!Canvas {Mode: World}, !Text {}]})");
    // The authored order of 7 puts the readout's canvas at 8, one above it.
    EXPECT_EQ(authored.Child(1).GetComponent<Canvas>()->SortingOrder(), 8);
    EXPECT_NE(authored.Child(0).GetComponent<Canvas>()->SortingOrder(), 8);
}

}  // namespace
}  // namespace Korrin
