/*
 * Runs the booted game and checks what comes up over its screens: tutorials, queued popups, info
 * bubbles and toasts. The fixture registers its own small assets under Lesson before it boots, and
 * the tests then drive the services through simulated taps, holds and waits. Results are read back
 * from the visible texts, the screen rectangles, the opened windows and the errors that were
 * logged. Much depends on timing, so many of the waits are picked to fall just before or just
 * after a delay in the code under test.
 */
#include "App/Playtest/GameState.h"
#include "Engine/Assets/Assets.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Sprite.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/GameTest.h"
#include "Entities/View/InfoBubbles/VisualInfoBubbles.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Korrin/Audio/ISoundManager.h"
#include "Korrin/Audio/SoundEffectPlayer.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Events/IEventAggregator.h"
#include "Korrin/CustomUI/InGameNotifications/InGameNotificationManager.h"
#include "Korrin/InfoBubbles/InfoBubbleButtons.h"
#include "Korrin/InfoBubbles/InfoBubbleControllers.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/StateControls/MultiStateBehaviours.h"
#include "Korrin/TaskQueue/TaskQueueDefinition.h"
#include "Korrin/Tutorials/TutorialOverlay.h"
#include "Korrin/Tutorials/TutorialsManager.h"
#include "Korrin/View/Components/ViewIdentifier.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowDefinition.h"
#include "Korrin/View/Windows/WindowManager.h"

using namespace Korrin;
using testing::ElementsAre;

namespace {

// The count lives on the action inside the loaded step list, so a test reads it by loading the
// same list again and going to the step's OnExit entry.
class CountingTutorialAction final : public ATutorialAction {
    REFLECTED(CountingTutorialAction);

public:
    void Execute() override { ++Count; }
    int Count = 0;
};

REFLECT(CountingTutorialAction, ATutorialAction) {}

class ScriptedTask final : public AQueueableTask {
public:
    // The priority is a member of the base class, so it is assigned in the body and not in the
    // initializer list. Whatever the body throws leaves through the coroutine and reaches the
    // queue that awaits it.
    ScriptedTask(int priority, std::function<void()> body) : _body(std::move(body)) { Priority = priority; }
    Task<> Execute(CancellationToken) override { co_return _body(); }

private:
    std::function<void()> _body;
};

/// Opens its window a moment after its turn has come, as a window that loads does.
class LatePopupTask final : public AWindowPopupTask {
public:
    explicit LatePopupTask(Ref<WindowDefinition> window) : _window(std::move(window)) {}
    Task<> Execute(CancellationToken token) override {
        // Set before the first wait, so a test can tell that the queue has begun this task while
        // its window is still to come.
        Started = true;
        co_await DelayRealtime(0.3, token);
        co_await OpenAndWaitForWindowResult(_window);
    }
    bool Started = false;

private:
    Ref<WindowDefinition> _window;
};

class OverlaysTest : public Entities::GameTest {
public:
    OverlaysTest() {
        // Nowhere is a target that no object carries until Thing is instantiated, so Lost normally
        // has nothing to point at. Endless waits for the same flag that its own list carries, so
        // its step does not finish by itself. Bubble, Sudden and Lingering differ in what a press
        // elsewhere does to them. Explained and Counter each put a button of size 50 on a camera
        // canvas, while Standing puts a plain rectangle on a canvas in the world.
        AddContent("Lesson", R"(
assets:
  Flag: !TutorialFlag {}
  Nowhere: !TutorialTargetID {}
  Lost: !TutorialStepList {Flag: Lesson/Flag, Steps: [{Target: Lesson/Nowhere, OnExit: [!CountingTutorialAction {}]}]}
  Endless: !TutorialStepList
    Flag: Lesson/Flag
    Steps: [{Text: Common/Ok, WaitUntil: !TutorialWaitUntilCondition {Condition: !TutorialFlagRequirement Lesson/Flag}}]
  Thing: {components: [!TutorialTarget Lesson/Nowhere]}
  View: !ViewIdentifier {}
  Popups: !TaskQueueDefinition
    TriggerView: Lesson/View
    Tasks:
      - !OpenWindowTask {WindowDefinition: Rewards/DailyWindow/DailyRewards, Priority: 1}
      - !OpenWindowTask {WindowDefinition: Shell/Windows/Settings, Once: true}
  Long: !VisualPresetDefinition {Bundle: {Name: !Plain Long, Description: !Plain More}}
  Short: !VisualPresetDefinition {Bundle: {Name: !Plain Short}}
  Explained:
    components: [!Canvas {Mode: Camera, SortingOrder: 150}, !MoveCanvasToWindowCamera {}]
    children: [{components: [!RectTransform {Size: 50}, !Graphic {}, !VisualInfoBubbleButton {BaseDefinition: Ui/Bubbles/Visual}]}]
  Bubble: !SimpleInfoBubbleDefinition {use: Ui/Bubbles/_Simple, Title: Common/Ok}
  Sudden: !SimpleInfoBubbleDefinition {use: Ui/Bubbles/_Simple, Title: Common/Ok, CloseOnDeselect: Immediately}
  Lingering:
    !SimpleInfoBubbleDefinition {use: Ui/Bubbles/_Simple, Title: Common/Ok, CloseOnDeselect: None, HideAfterTime: true}
  Counted: !SimpleInfoBubbleDefinition {use: Ui/Bubbles/_Universal, Title: Toasts/Wave}
  Counter:
    components: [!Canvas {Mode: Camera, SortingOrder: 150}, !MoveCanvasToWindowCamera {}]
    children:
      - components:
          - !RectTransform {Size: 50}
          - !Graphic {}
          - !UniversalInfoBubbleButton {BaseDefinition: Lesson/Counted, DefaultParameters: {wave: "3"}}
  Standing:
    components: [!Canvas {Mode: World}]
    children: [{name: Spot, components: [!RectTransform {Size: 50}, !Graphic {}]}]
)");
        // Registered for both languages and, like the assets above, before Boot, so that the term
        // Toasts/Wave resolves whichever of the two the game starts in.
        for (const std::string locale : {"en", "de"})
            AddContent("Strings/" + locale + "/Toasts", "!StringTable {Entries: {Wave: \"Wave {wave}\"}}");
        Boot();
    }

    static ITutorialsManager& Tutorials() { return *AGame::Service<ITutorialsManager>(); }
    static ATutorialStepList<>& Lesson(const std::string& name) {
        return *Assets::Load<ATutorialStepList<>>("Lesson/" + name);
    }
    // Compares the whole label, so "Wave 7" is not found by asking for "Wave".
    static bool Shows(const std::string& text) {
        return std::ranges::any_of(Canvases::VisibleTexts(), [&](Text* label) { return label->GetText() == text; });
    }
};

}  // namespace

// A second tutorial is refused while the first one runs. The tap on Settings gets through because
// a step without its target blocks no input. The open window then holds back the giving up: eight
// seconds pass and the tutorial still runs, and it ends only after Back has closed the window.
// Giving up still runs the step's exit actions, once, but does not count as completion, so the
// tutorial may start again.
TEST_F(OverlaysTest, AMissingTargetBlocksNothingAndTheTutorialIsGivenUp) {
    ASSERT_TRUE(Tutorials().TryStartTutorialIfReady(Lesson("Lost")));
    EXPECT_FALSE(Tutorials().TryStartTutorialIfReady(Lesson("Endless")));
    Play().Wait(1);
    Play().Tap("Settings");
    Play().Wait(8);
    EXPECT_TRUE(Tutorials().IsTutorialRunning()) << "it waits for the window";
    Play().Back();
    EXPECT_TRUE(Play().RunUntil([] { return !Tutorials().IsTutorialRunning(); }));
    EXPECT_EQ(Cast<CountingTutorialAction>(Lesson("Lost").TryGetStep(0)->OnExit[0])->Count, 1);
    EXPECT_TRUE(Lesson("Lost").IsReadyToStart());
}

// With the time scale at zero the skip button must still appear and work, so neither may depend on
// game time. The restart then shows that the skip was saved: the same tutorial is refused
// afterwards.
TEST_F(OverlaysTest, AStepThatNeverEndsCanBeSkippedForGoodWhileTheGameIsStopped) {
    Time::SetTimeScale(0);
    Tutorials().TryStartTutorialIfReady(Lesson("Endless"));
    Play().WaitFor("SkipTutorial");
    Play().Tap("SkipTutorial");
    Play().WaitFor("Settings");
    Restart();
    EXPECT_FALSE(Tutorials().TryStartTutorialIfReady(Lesson("Endless")));
}

// Lower numbers run first, so the order is 1, 3, 5. Task 3 throws, which logs one error and does
// not keep 5 from running. Nothing runs at all until the tutorial is cancelled, although Execute
// was called a second earlier.
TEST_F(OverlaysTest, QueuedTasksWaitForTutorialsRunByPriorityAndSurviveAFailure) {
    const auto queue = New<TaskQueueDefinition>();
    std::vector<int> ran;
    queue->AddTask(New<ScriptedTask>(5, [&] { ran.push_back(5); }));
    queue->AddTask(New<ScriptedTask>(3, [] { throw Exception("broken"); }), true);
    queue->AddTask(New<ScriptedTask>(1, [&] { ran.push_back(1); }), true);
    Tutorials().TryStartTutorialIfReady(Lesson("Endless"));
    const Task<> run = queue->Execute();
    Play().Wait(1);
    EXPECT_TRUE(ran.empty());
    Tutorials().CancelTutorial();
    Await(run);
    EXPECT_THAT(ran, ElementsAre(1, 5));
    EXPECT_EQ(TakeErrors().size(), 1u);

    // Tasks added with true leave the queue after their turn, even one that threw, so only 5 is
    // left from the first run. The new task comes before it and its InterruptQueueException ends
    // that run early, so 5 is not reached. It was a one-time task as well, so the next run has
    // just 5 to do and appends it again.
    queue->AddTask(New<ScriptedTask>(0, [] { throw InterruptQueueException(); }), true);
    Await(queue->Execute());
    EXPECT_THAT(ran, ElementsAre(1, 5));
    Await(queue->Execute());
    EXPECT_THAT(ran, ElementsAre(1, 5, 5));
}

TEST_F(OverlaysTest, QueuedTasksWaitWhileAFingerIsDownAndForASecondAfterIt) {
    const auto queue = New<TaskQueueDefinition>();
    std::vector<int> ran;
    queue->AddTask(New<ScriptedTask>(0, [&] { ran.push_back(0); }));
    Play().Wait(1.5);
    constexpr int FINGER = 3;
    Input::Driver::Press(FINGER, Vector2(10, 10));
    // Execute is called with the finger already down and is not awaited yet: awaiting it here
    // would wait for a release that comes only further down.
    const Task<> run = queue->Execute();
    Play().Wait(3);
    EXPECT_TRUE(ran.empty()) << "a finger is down";
    Input::Driver::Release(FINGER, Vector2(10, 10));
    // The two waits lie on either side of the one-second pause: 0.6 seconds after the release the
    // task must not have run, and after 1.2 seconds it must have.
    Play().Wait(0.6);
    EXPECT_TRUE(ran.empty()) << "the finger has only just been lifted";
    Play().Wait(0.6);
    EXPECT_THAT(ran, ElementsAre(0));
    Await(run);
}

TEST_F(OverlaysTest, QueuedTasksWaitForAChangeOfScreenToEnd) {
    ScreenManager& screens = *AGame::Service<ScreenManager>();
    const auto queue = New<TaskQueueDefinition>();
    std::vector<bool> changing;
    // The body samples the screen manager at the moment the task runs. A single false in the list
    // therefore shows both that the task ran once and that the change was over by then.
    queue->AddTask(New<ScriptedTask>(0, [&] { changing.push_back(screens.IsChanging()); }));
    Play().Wait(1.5);
    // Asserted because the test means nothing unless a change is really under way when the queue
    // starts.
    ASSERT_TRUE(screens.ChangeScreen(Assets::Load<Entities::NavigationScreenDefinition>("Screens/Towers")));
    const Task<> run = queue->Execute();
    Await(run);
    EXPECT_THAT(changing, ElementsAre(false));
}

// A popup that comes while a finger is already on a button lets that tap land on the button.
TEST_F(OverlaysTest, ATapThatBeganBeforeAPopupLandsWhereItBegan) {
    const auto queue = New<TaskQueueDefinition>();
    const auto popup = New<LatePopupTask>(Assets::Load<WindowDefinition>("Rewards/DailyWindow/DailyRewards"));
    queue->AddTask(popup);
    Play().Wait(1.5);
    const Task<> run = queue->Execute();
    // The press has to begin after the queue has started the task, since a finger that was down
    // earlier would hold the queue back. The popup comes 0.3 seconds after the start, well within
    // the hold of one second.
    ASSERT_TRUE(Play().RunUntil([&] { return popup->Started; }));
    Play().Hold("Settings", 1);
    EXPECT_TRUE(App::GameState::Shows("DailyRewards")) << "the popup came while the finger was down";
    EXPECT_TRUE(Play().RunUntil([] { return App::GameState::Shows("Settings"); })) << "and the tap went through";
}

// The screen measures 540 by 960 and y grows upwards. The four points are the middle and three
// places close to corners, where a centred bubble would stick out.
TEST_F(OverlaysTest, BubblesStayOnTheScreenAndAPendingHideSparesTheNextShowing) {
    const auto definition = Assets::Load<InfoBubbleDefinition>("Lesson/Bubble");
    InfoBubbleManager& bubbles = *AGame::Service<InfoBubbleManager>();
    for (const Vector2& point : {Vector2(270, 480), Vector2(40, 940), Vector2(500, 940), Vector2(500, 20)}) {
        const Weak<AInfoBubbleController<>> bubble = &bubbles.ShowBubble(*definition, point);
        Play().Wait(0.5);
        const Rect rect = bubble->GetRectTransform().ScreenRect();
        EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.XMax() <= 540 && rect.YMax() <= 960) << point.x;
        // The bubble keeps about 34 pixels from its point. It stands above it, with its lower edge
        // near 514 for a point at 480, except close to the top, where it hangs below, with its
        // upper edge near 906 for a point at 940.
        EXPECT_NEAR(point.y > 900 ? point.y - rect.YMax() : rect.y - point.y, 34, 1);
    }

    const Weak<AInfoBubbleController<>> bubble = &bubbles.ShowBubble(*definition, Vector2(270, 480));
    const PointerEvent press;
    // Deselecting leaves a hide pending. The same controller is then shown again at once, and the
    // hide left from the earlier showing must not close it during the half second that follows.
    bubble->OnDeselect(&press);
    bubble->SetDefaultState();
    ASSERT_EQ(&bubbles.ShowBubble(*definition, Vector2(270, 480)), bubble.Get());
    Play().Wait(0.5);
    EXPECT_TRUE(bubble->IsVisible());
}

// A bubble that fits keeps the placement asked for; one that would cross an edge turns away from it.
TEST_F(OverlaysTest, ABubbleTurnsAwayOnlyFromTheEdgesThatItWouldCross) {
    using enum InfoBubblePlacement;
    const auto definition = Assets::Load<InfoBubbleDefinition>("Lesson/Bubble");
    InfoBubbleManager& bubbles = *AGame::Service<InfoBubbleManager>();
    // The placement names tell on which side of the point the bubble stands. At x 530 a centred
    // bubble would cross the right edge at 540, so the middle gives way to the left while the
    // bottom is kept. The last point is near two edges, and both parts change: top becomes bottom
    // and middle becomes left.
    const struct {
        Vector2 Point;
        InfoBubblePlacement Preferred;
        const char* Placed;
    } cases[] = {
        {{270, 480}, TopLeft, "TopLeft"},         {{270, 480}, BottomRight, "BottomRight"},
        {{530, 480}, BottomMiddle, "BottomLeft"}, {{10, 480}, TopMiddle, "TopRight"},
        {{270, 10}, BottomMiddle, "TopMiddle"},   {{270, 950}, TopMiddle, "BottomMiddle"},
        {{530, 950}, TopMiddle, "BottomLeft"},
    };
    for (const auto& [point, preferred, placed] : cases) {
        const Weak<AInfoBubbleController<>> bubble = &bubbles.ShowBubble(*definition, point, preferred);
        Play().Wait(0.5);
        ASSERT_TRUE(bubble && bubble->IsVisible()) << point.x << ", " << point.y;
        // The placement is read from the preset state that the bubble has switched to, not worked
        // out from its rectangle.
        EXPECT_EQ(bubble->GetComponent<MultiStatePresetBehaviour>()->CurrentState(), placed)
            << point.x << ", " << point.y;
    }
}

// A press elsewhere closes a bubble when the finger lifts, at once, or never, as its definition says; one that hides
// after its time counts game time.
TEST_F(OverlaysTest, ABubbleClosesOnAPressElsewhereAsItsDefinitionSays) {
    InfoBubbleManager& bubbles = *AGame::Service<InfoBubbleManager>();
    // A finger other than the mouse's, so the press does not share its number with the pointer.
    constexpr int FINGER = Input::MOUSE_FINGER + 1;
    const auto show = [&](const std::string& name) {
        const Weak<AInfoBubbleController<>> bubble =
            &bubbles.ShowBubble(*Assets::Load<InfoBubbleDefinition>("Lesson/" + name), Vector2(270, 480));
        // This half second counts towards the time after which a bubble hides itself, so the waits
        // further down have to be read with 0.5 added.
        Play().Wait(0.5);
        return bubble;
    };
    struct Case {
        std::string definition;
        bool shownWhileHeld;
        bool shownAfterLifting;
    };
    // The two flags are the visibility expected with the finger still down and after it has gone.
    // Bubble waits for the lift, Sudden goes at the press, and Lingering ignores both.
    for (const Case& c : {Case{"Bubble", true, false}, Case{"Sudden", false, false}, Case{"Lingering", true, true}}) {
        const Weak<AInfoBubbleController<>> bubble = show(c.definition);
        ASSERT_TRUE(bubble && bubble->IsVisible()) << c.definition;
        Input::Driver::Press(FINGER, Vector2(270, 900));
        Play().Wait(0.5);
        EXPECT_EQ(bubble->IsVisible(), c.shownWhileHeld) << c.definition;
        // Cancelling the touches ends the press just as lifting would, as far as the bubble is
        // concerned. By the check that follows, a bubble has been up for 1.5 seconds, still short
        // of the two after which Lingering hides by itself.
        Input::Driver::CancelTouches();
        Play().Wait(0.5);
        EXPECT_EQ(bubble->IsVisible(), c.shownAfterLifting) << c.definition;
        // Lingering would otherwise still be up when it is shown again after the loop, where its
        // time is to be measured from a fresh showing.
        bubbles.HideAllBubbles();
        Play().Wait(0.5);
    }

    // Two seconds by default, from the showing.
    const Weak<AInfoBubbleController<>> bubble = show("Lingering");
    // The checks fall at 1.5 and 2.5 seconds after the showing, on either side of the limit of
    // two.
    Play().Wait(1);
    EXPECT_TRUE(bubble->IsVisible());
    Play().Wait(1);
    EXPECT_FALSE(bubble->IsVisible());

    const Weak<AInfoBubbleController<>> stopped = show("Lingering");
    // Half a second of game time has gone by here. The three seconds of standstill would be enough
    // to hide the bubble if real time counted; the two seconds after the restart bring the game
    // time to 2.5.
    Time::SetTimeScale(0);
    Play().Wait(3);
    EXPECT_TRUE(stopped->IsVisible()) << "no game time has passed";
    Time::SetTimeScale(1);
    Play().Wait(2);
    EXPECT_FALSE(stopped->IsVisible());
}

// Three toasts fit at once. After one second the fourth is still waiting, and after four the first
// has gone and made room for it.
TEST_F(OverlaysTest, AFourthToastWaitsItsTurnAndVariablesReachItsText) {
    IEventAggregator& events = AGame::GlobalEventAggregator();
    for (const char* text : {"One", "Two", "Three", "Four"}) events.Trigger(CustomNotificationEvent(text));
    Play().Wait(1);
    EXPECT_TRUE(Shows("One") && Shows("Three") && !Shows("Four"));
    Play().Wait(3);
    EXPECT_TRUE(!Shows("One") && Shows("Four"));
    events.Trigger(
        CustomLocalizedNotificationEvent("Common/Ok", "Toasts/Wave", nullptr, Color::WHITE, {{"wave", 7, nullptr}}));
    Play().Wait(1);
    EXPECT_TRUE(Shows("Wave 7"));
    // The variable reaches the text on two paths: the event above carries it in a list of its own,
    // while here it is already bound to the localized string that the service receives directly.
    AGame::Service<IInGameNotificationManager>()->ShowNotification(New<UniversalDescInGameNotification>(
        "Common/Ok", LocalizedString("Toasts/Wave").With("wave", 8), Color::WHITE));
    Play().Wait(1);
    EXPECT_TRUE(Shows("Wave 8"));

    // Once every toast has gone, the next one comes up at the top again, on a card that was made before.
    Play().Wait(4);
    const auto cards = [] {
        // Counts the visible labels on objects named Info, the line that a toast without a title
        // uses. A toast with a title shows other labels and adds nothing here.
        return std::ranges::count_if(Canvases::VisibleTexts(),
                                     [](Text* label) { return label->Owner().Name() == "Info"; });
    };
    EXPECT_EQ(cards(), 0);
    events.Trigger(CustomNotificationEvent("Heads up", "Below", nullptr, Color::WHITE));
    Play().Wait(1);
    EXPECT_TRUE(Shows("Heads up") && Shows("Below"));
    EXPECT_EQ(cards(), 0) << "a toast with a title shows no info line";
    const std::vector<Text*> texts = Canvases::VisibleTexts();
    Text* const title = *std::ranges::find_if(texts, [](Text* label) { return label->GetText() == "Heads up"; });
    // The title label sits three levels below the root of its toast, so the climb has to change
    // along with the toast's hierarchy.
    SceneObject& toast = *title->Owner().Parent()->Parent()->Parent();
    EXPECT_NEAR(RectTransform::Of(toast).AnchoredPosition().y, 0, 0.01);
    // Seven toasts have been shown by now, yet their container holds three children, so cards that
    // had finished were used again.
    EXPECT_EQ(toast.Parent()->ChildCount(), 3) << "no more toasts were made than stood at once";

    Play().Wait(5);
    events.Trigger(CustomLocalizedNotificationEvent("Toasts/Wave", nullptr, {{"wave", 9, nullptr}}));
    Play().Wait(1);
    EXPECT_TRUE(Shows("Wave 9"));
    EXPECT_EQ(cards(), 1) << "a toast without a title term shows its info line alone";
}

// When the oldest toast goes, those below rise a few units a step into its place; an icon comes in with its toast.
TEST_F(OverlaysTest, TheToastsBelowRiseIntoTheGapOfOneThatWent) {
    IEventAggregator& events = AGame::GlobalEventAggregator();
    // Finds the label by its exact text and climbs three levels to the root of the toast. It
    // throws when no label matches, because a reference cannot stand for a missing toast.
    const auto toastOf = [](const std::string& text) -> SceneObject& {
        const std::vector<Text*> texts = Canvases::VisibleTexts();
        const auto found = std::ranges::find_if(texts, [&](Text* label) { return label->GetText() == text; });
        if (found == texts.end()) throw std::runtime_error("no toast says " + text);
        return *(*found)->Owner().Parent()->Parent()->Parent();
    };
    const auto y = [](SceneObject& toast) { return RectTransform::Of(toast).AnchoredPosition().y; };
    // True while the sound effect player has a source playing the Tick clip. It is asserted false
    // before the first toast, so that a sound left over from earlier cannot pass for the toast's
    // own.
    const auto ticks = [] {
        const SceneObject& player = AGame::Service<ISoundManager>()->GetSoundEffectPlayer().Owner();
        return std::ranges::any_of(player.GetComponentsInChildren<AudioSource>(), [](AudioSource* source) {
            return source->IsPlaying() && source->Clip()->AssetName() == "Tick";
        });
    };
    ASSERT_FALSE(ticks());
    events.Trigger(CustomNotificationEvent("One", Assets::Load<Sprite>("Icons/Menu/QuickMatch")));
    EXPECT_TRUE(ticks()) << "a toast plays the service's sound as it comes";
    Play().Wait(0.5);
    events.Trigger(CustomNotificationEvent("Two"));
    events.Trigger(CustomNotificationEvent("Three"));
    Play().Wait(0.5);
    // The roots are looked up while all three texts are visible. Later the first toast is switched
    // off and could no longer be found by its text, but its reference is still needed to notice
    // that it went.
    SceneObject& one = toastOf("One");
    SceneObject& two = toastOf("Two");
    SceneObject& three = toastOf("Three");
    EXPECT_FLOAT_EQ(one.Find("Card/Icon")->GetComponent<Image>()->GetColor().a, 1);
    const float height = RectTransform::Of(two).Size().y;
    // Positions run downwards from zero, so each toast lies lower than the one before by that
    // one's height and a gap of 10.
    EXPECT_NEAR(y(two), y(one) - RectTransform::Of(one).Size().y - 10, 0.01);
    EXPECT_NEAR(y(three), y(two) - height - 10, 0.01);

    ASSERT_TRUE(Play().RunUntil([&] { return !one.ActiveSelf(); }));
    std::vector<float> rises;
    // Records how far the second toast rises in each frame, until it is within 0.001 of the top.
    // The limit of 100 frames ends the loop if it never gets there.
    for (float before = y(two); y(two) < -0.001f && rises.size() < 100; before = y(two)) {
        Play().RunFrames(1);
        rises.push_back(y(two) - before);
    }
    ASSERT_GE(rises.size(), 2u);
    // Each step but the last is 6 units, and the last covers what is left. A gap of 70, for
    // example, would take eleven steps of 6 and a final one of 4.
    for (size_t step = 0; step + 1 < rises.size(); ++step) EXPECT_NEAR(rises[step], 6, 0.01) << step;
    EXPECT_GT(rises.back(), 0);
    EXPECT_LE(rises.back(), 6.01);
    EXPECT_NEAR(y(two), 0, 0.01);
    // The third toast has moved up too and now lies one height and one gap below the top, where
    // the second one stood when it was next in line.
    EXPECT_NEAR(y(three), -height - 10, 0.01);
}

// Two popups are due: each appearance of the view opens one, the first by priority, and the other waits for the next.
TEST_F(OverlaysTest, PopupsTakeTurnsWheneverTheirViewAppears) {
    const auto view = Assets::Load<ViewIdentifier>("Lesson/View");
    WindowManager& windows = *AGame::Service<WindowManager>();
    std::vector<std::string> opened;
    for (int appearance = 0; appearance < 3; ++appearance) {
        view->OnShow();
        // Every appearance gets three turns, and the windows are closed after each, so a second
        // popup opened during the same appearance would be recorded as well.
        for (int turn = 0; turn < 3; ++turn) {
            Play().Wait(1.5);
            for (const Ref<WindowDetail>& window : windows.OpenedWindows())
                opened.push_back(fmt::format("{}:{}", appearance, window->GetWindowDefinition()->AssetName()));
            windows.CloseAllWindows();
        }
        view->OnHide();
    }
    // Settings has no priority of its own and comes before the popup with priority 1. It is marked
    // as once only, so the second and third appearances both go to DailyRewards.
    EXPECT_THAT(opened, ElementsAre("0:Settings", "1:DailyRewards", "2:DailyRewards"));
}

TEST_F(OverlaysTest, ABubbleFollowsItsTargetAndGoesWithIt) {
    SceneObject& canvas = Instantiate(*Assets::Load<SceneObject>("Lesson/Explained"));
    SceneObject& target = canvas.GetComponentInChildren<Entities::VisualInfoBubbleButton>()->Owner();
    const auto definition = Assets::Load<InfoBubbleDefinition>("Lesson/Bubble");
    const Weak<AInfoBubbleController<>> bubble =
        AGame::Service<InfoBubbleManager>()->ShowBubble(*definition, target, InfoBubblePlacement::TopMiddle);
    ASSERT_TRUE(bubble);
    Play().Wait(0.5);
    const auto centre = [](SceneObject& object) { return RectTransform::Of(object).ScreenRect().Center(); };
    const Vector2 before = centre(bubble->Owner());
    const Vector2 targetBefore = centre(target);

    // The shift is in canvas units, which need not equal pixels, so the movement on the screen is
    // measured afterwards instead of being taken as (40, -60).
    RectTransform::Of(target).SetAnchoredPosition(RectTransform::Of(target).AnchoredPosition() + Vector2(40, -60));
    Play().Wait(0.1);
    const Vector2 moved = centre(target) - targetBefore;
    // Without this check the next one would also pass if neither the target nor the bubble had
    // moved.
    EXPECT_GT(glm::length(moved), 10);
    EXPECT_NEAR(glm::distance(centre(bubble->Owner()) - before, moved), 0, 1);

    // Switching the target off is enough to hide its bubble; the target does not have to be
    // destroyed.
    target.SetActive(false);
    Play().Wait(0.5);
    EXPECT_FALSE(bubble->IsVisible());
}

// A rectangle is placed through the camera of its canvas, and one outside every canvas cannot be placed at all.
TEST_F(OverlaysTest, ARectangleOutsideAnyCanvasGetsNoBubble) {
    SceneObject& loose = SceneObject::Create("Loose");
    // The object has a rectangle but no canvas above it, hence no camera to place it through. The
    // request then returns null and logs one error instead of throwing.
    loose.AddComponent<RectTransform>();
    const auto definition = Assets::Load<InfoBubbleDefinition>("Lesson/Bubble");
    EXPECT_EQ(AGame::Service<InfoBubbleManager>()->ShowBubble(*definition, loose, InfoBubblePlacement::TopMiddle),
              nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Unable to translate position to window space")));
}

// Only a canvas that fills its camera's view is placed through that camera: one standing in the world is not.
TEST_F(OverlaysTest, ARectangleOnACanvasInTheWorldGetsNoBubble) {
    // This rectangle does have a canvas, so the refusal comes from the canvas mode alone.
    SceneObject& canvas = Instantiate(*Assets::Load<SceneObject>("Lesson/Standing"));
    const auto definition = Assets::Load<InfoBubbleDefinition>("Lesson/Bubble");
    EXPECT_EQ(AGame::Service<InfoBubbleManager>()->ShowBubble(*definition, *canvas.Find("Spot"),
                                                              InfoBubblePlacement::TopMiddle),
              nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Unable to translate position to window space")));
}

TEST_F(OverlaysTest, AUniversalButtonsDefaultsWinAndItsBubbleSharesItsData) {
    SceneObject& canvas = Instantiate(*Assets::Load<SceneObject>("Lesson/Counter"));
    auto& button = *canvas.GetComponentInChildren<UniversalInfoBubbleButton>();
    std::vector<AInfoBubbleController<>*> created;
    button.BubbleCreated.AddListener(&button, [&](AInfoBubbleController<>* bubble) { created.push_back(bubble); });
    // The button's default parameters already set wave to 3. The 9 added here loses to that value,
    // which is why the bubble reads "Wave 3".
    button.AddParameter("wave", "9");
    button.TryShowBubble();
    Play().Wait(0.5);
    EXPECT_TRUE(Shows("Wave 3"));
    ASSERT_EQ(created.size(), 1u);
    const auto* bubble = Cast<UniversalInfoBubbleController>(created.front());
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->CurrentDefinition()->Data, button.Data);

    // The listener would be called again if another bubble were created, so a count that stays at
    // one shows that the second call did nothing of the kind.
    button.TryShowBubble();
    EXPECT_EQ(created.size(), 1u) << "a visible bubble is not asked for again";
}

TEST_F(OverlaysTest, AVisualBubbleForgetsWhatItExplainedBefore) {
    SceneObject& canvas = Instantiate(*Assets::Load<SceneObject>("Lesson/Explained"));
    auto& button = *canvas.GetComponentInChildren<Entities::VisualInfoBubbleButton>();
    // The order matters: Long has a description and Short has none. If the bubble kept its earlier
    // content, "More" would still be showing in the second round.
    for (const std::string look : {"Long", "Short"}) {
        button.SetDynamicAdditiveVisual(Assets::Load<VisualPresetDefinition>("Lesson/" + look)->Bundle());
        Play().Wait(0.5);
        // The middle of the 540 by 960 screen, where the button lies.
        Play().Tap(Vector2(270, 480));
        Play().Wait(0.5);
        EXPECT_TRUE(Shows(look));
        EXPECT_EQ(Shows("More"), look == "Long");
        // Hidden before the next round, so that the next tap opens the bubble anew with the other
        // look.
        button.TryHideBubble();
    }
}

TEST_F(OverlaysTest, ATutorialsSpotFollowsATargetInTheWorld) {
    // The object carries the target that Lost looks for, so this time the step has something to
    // point at. It stands in the world and not on a canvas.
    SceneObject& target = Instantiate(*Assets::Load<SceneObject>("Lesson/Thing"));
    Tutorials().TryStartTutorialIfReady(Lesson("Lost"));
    const Camera& camera = *Camera::Main();
    for (const Vector2& point : {Vector2(200, 600), Vector2(350, 300)}) {
        // Puts the target 10 units along the camera's ray through the point, so that it appears
        // exactly there on the screen.
        target.SetPosition(camera.ScreenPointToRay(point).GetPoint(10));
        Play().Wait(1);
        // A point counts as blocked when the first graphic hit there belongs to the tutorial
        // overlay. The target's own point must stay free, while one 150 pixels to its left must be
        // covered. The second round repeats this elsewhere, which shows that the opening moved
        // with the target.
        const auto blocked = [](Vector2 at) {
            const std::vector<Graphic*> hits = Canvases::Raycast(at);
            return !hits.empty() && hits[0]->GetComponentInParent<TutorialOverlay>();
        };
        EXPECT_FALSE(blocked(point));
        EXPECT_TRUE(blocked(point - Vector2(150, 0)));
    }
}
