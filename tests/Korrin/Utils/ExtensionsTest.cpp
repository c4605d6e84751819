/*
 * Checks the helper functions of Korrin::Utils through their visible effects: each test builds its
 * scene or values, calls the helpers, lets frames pass where time matters, and compares results.
 * The tests on the KorrinTest fixture use its frame loop and scene, often spawning objects from
 * inline YAML; those named ValueExtensionsTest use no fixture and handle plain values such as
 * curves, vectors, text and compressed bytes. Frame counts and durations work together, so a
 * changed frame step would shift many expectations. Within a test the order of statements matters,
 * as later checks build on the state left by earlier ones.
 */
#include <set>
#include <sstream>
#include <tuple>

#include "Engine/Format/Strings.h"
#include "Engine/Rendering/Graphics.h"
#include "Engine/Rendering/Mesh.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/SkinnedMeshRenderer.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TextField.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/Animations/AnimationExtensions.h"
#include "Korrin/Utils/Extensions/ColorExtensionMethods.h"
#include "Korrin/Utils/Extensions/ComponentExtensions.h"
#include "Korrin/Utils/Extensions/CompressionExtensions.h"
#include "Korrin/Utils/Extensions/EaseExtensions.h"
#include "Korrin/Utils/Extensions/EventExtensions.h"
#include "Korrin/Utils/Extensions/ExceptionExtensions.h"
#include "Korrin/Utils/Extensions/GraphicExtensionMethods.h"
#include "Korrin/Utils/Extensions/ParamsExtensions.h"
#include "Korrin/Utils/Extensions/RectTransformExtensions.h"
#include "Korrin/Utils/Extensions/RendererExtensions.h"
#include "Korrin/Utils/Extensions/StringExtensions.h"
#include "Korrin/Utils/Extensions/TextAnchorExtensions.h"
#include "Korrin/Utils/Extensions/TransformExtensions.h"
#include "Korrin/Utils/Extensions/TweenExtensionMethods.h"
#include "Korrin/Utils/Extensions/VectorExtensionMethods.h"
#include "Korrin/Utils/Tasks/TaskUtils.h"
#include "Korrin/Utils/TextureUtils.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using ExtensionsTest = KorrinTest;

// Signals, callbacks and frame counters all become tasks here. A task takes the first completion
// it gets and keeps it: the second dispatch and the second complete call find it already finished
// and change nothing, so the results stay (1, "first") and 1.
TEST_F(ExtensionsTest, SignalsAndCallbacksEndTheirTasksOnce) {
    Signal<int, std::string> signal;
    const auto pair = TaskUtils::Await(signal);
    signal.Dispatch(1, "first");
    signal.Dispatch(2, "second");
    EXPECT_EQ(pair.Result(), std::tuple(1, "first"));

    Signal<> plain;
    const Task<> later = TaskUtils::Await(plain);
    // Passing frames must not end a wait for a signal; without this check a task that simply
    // finished on the next frame would pass as well.
    RunFrames(2);
    EXPECT_FALSE(later.IsDone());
    plain.Dispatch();
    EXPECT_TRUE(later.Succeeded());

    EXPECT_EQ(TaskUtils::WaitForCallback<int>([](auto complete) { complete(1), complete(2); }).Result(), 1);
    // A wait of zero frames is refused when it is built, so a caller with a computed count has to
    // handle 0 itself.
    EXPECT_THROW(New<WaitForFrames>(0), std::out_of_range);
    const Ref<WaitForFrames> once = New<WaitForFrames>(1);
    // KeepWaiting counts its own calls, so asking has a side effect: with a count of 1 the first
    // call says true and the second false. Extra calls made just to look would shorten the wait.
    EXPECT_TRUE(once->KeepWaiting());
    EXPECT_FALSE(once->KeepWaiting());
    const Task<> twoFrames = New<WaitForFrames>(2)->AsWait();
    RunFrames(1);
    EXPECT_FALSE(twoFrames.IsDone());
    RunFrames(1);
    EXPECT_TRUE(twoFrames.Succeeded());
}

// Entering the state machine draws an integer into the named parameter, from 0 up to but not
// including AnimationsCount. If both values are equally likely, forty draws miss one of them about
// twice in 2^40 runs, so the set comparison is steady although the draw is random.
TEST_F(ExtensionsTest, ARandomVariantIsDrawnEachTimeTheStateMachineStarts) {
    auto& animator = *Spawn(R"(
components:
  - !Animator
    Controller:
      Parameters: {Variant: Int}
      Layers:
        - States: {Idle: {}}
          Behaviours: [!RandomAnimationBehaviour {ParameterName: Variant, AnimationsCount: 2}]
)")
                          .GetComponent<Animator>();
    auto& behaviour = *Cast<RandomAnimationBehaviour>(animator.Controller()->Layers[0].Behaviours[0]);
    int exits = 0;
    behaviour.OnStateExitEvent = {Self(), [&] { ++exits; }};
    std::set<int> drawn;
    for (int start = 0; start < 40; ++start) {
        // The frame comes before the read because the state machine has to start before the
        // parameter holds a draw. Switching the object off and on then forces a fresh start for
        // the next round.
        RunFrames();
        drawn.insert(animator.GetInteger("Variant"));
        animator.Owner().SetActive(false);
        animator.Owner().SetActive(true);
    }
    // The upper end is never drawn.
    EXPECT_THAT(drawn, ElementsAre(0, 1));
    // Each switching off counts as leaving the state, once per round, which gives 40 exits for 40
    // starts.
    EXPECT_EQ(exits, 40);
    // The controller outlives this test's counter.
    behaviour.OnStateExitEvent = {};
}

// The task is tied to a named state on the animator. Attack's clip lasts 0.5 seconds and is
// entered by the Hit trigger, so the test can look before, during and after it.
TEST_F(ExtensionsTest, AnAnimationEndsWhenItsStateIsLeftOrPlayedThrough) {
    auto& animator = *Spawn(R"(
components:
  - !Animator
    Controller:
      Parameters: {Hit: Trigger}
      Layers:
        - States:
            Idle: {}
            Attack: {Clip: {Length: 0.5, Tracks: {Body.position.y: 4}}, Next: Idle, Fade: 0}
          Transitions: [{To: Attack, When: [Hit]}]
children: [{name: Body}]
)")
                          .GetComponent<Animator>();
    RunFrames();
    // A state that is not playing, no animator and no name are all over at the first look.
    EXPECT_TRUE(AnimatorExtensions::WaitForAnimationEnd(&animator, "Attack").Succeeded());
    EXPECT_TRUE(AnimatorExtensions::WaitForAnimationEnd(nullptr, "Attack").Succeeded());
    EXPECT_TRUE(AnimatorExtensions::WaitForAnimationEnd(&animator, "").Succeeded());

    animator.SetTrigger("Hit");
    RunFrames();
    ASSERT_TRUE(animator.GetCurrentState().IsName("Attack"));
    const Task<> attack = AnimatorExtensions::WaitForAnimationEnd(&animator, "Attack");
    CancellationSource stop;
    // This wait names the state with its layer in front. The Canceled status below also proves
    // that the longer name matched: an unknown state would have ended the task with success at the
    // first look, before the token was used.
    const Task<> stopped = AnimatorExtensions::WaitForAnimationEnd(&animator, "Base Layer.Attack", stop.Token());
    stop.Cancel();
    // Ten frames are about a sixth of a second, well inside the half-second clip, so the
    // uncancelled wait must still be open. It also shows that cancelling one wait leaves another
    // on the same state alone.
    RunFrames(10);
    EXPECT_FALSE(attack.IsDone());
    EXPECT_EQ(stopped.Status(), TaskStatus::Canceled);
    ASSERT_TRUE(RunUntil([&] { return attack.IsDone(); }, 1));
    EXPECT_TRUE(attack.Succeeded());
    EXPECT_GE(animator.GetCurrentState().NormalizedTime, 1);
}

// Each call logs one letter, so the log shows both which calls ran and in what order. The letter x
// marks calls that must never run.
TEST_F(ExtensionsTest, DelayedCallsKeepTheirClockAndDieWithTheirComponent) {
    using namespace ComponentExtensions;
    auto& host = SceneObject::Create("Host").AddComponent<ObjectTag>();
    std::string log;
    const auto note = [&](char letter) { return [&log, letter] { log += letter; }; };
    // At time scale 0 the scaled clock stands still, so the plain 0.1 second call cannot come due,
    // while the realtime one and those counted in frames go on.
    Time::SetTimeScale(0);
    InvokeAfterTime(host, note('x'), 0.1f);
    InvokeAfterTimeRealtime(host, note('r'), 0.1f);
    InvokeInFrames(host, note('2'), 2);
    // The returned handle cancels a call that has not run yet; after Stop its letter never reaches
    // the log.
    InvokeNextFrame(host, note('x')).Stop();
    // A count below one runs the callback at once, inside the call itself, which is why the log
    // already holds 0 before a frame has passed.
    InvokeInFrames(host, note('0'), -3);
    EXPECT_EQ(log, "0");
    RunFrames();
    EXPECT_EQ(log, "0");
    RunSeconds(1);
    // The order matters: the host is switched off before the clock runs again. The scaled call is
    // still pending at this point, and the second that follows would be long enough for it, so its
    // absence from the log shows that switching the object off ends its calls.
    host.Owner().SetActive(false);
    Time::SetTimeScale(1);
    RunSeconds(1);
    EXPECT_EQ(log, "02r");
    // An empty callback is rejected when it is asked for, not a frame later, so the error shows up
    // at the caller.
    EXPECT_THROW(InvokeNextFrame(host, {}), std::invalid_argument);
}

// Covers where in a frame a call runs, then calls that wait for a condition and are bound to the
// life of their component.
TEST_F(ExtensionsTest, EndOfFrameAndConditionalCallsWaitTheirTurn) {
    using namespace ComponentExtensions;
    auto& host = SceneObject::Create("Host").AddComponent<ObjectTag>();
    std::string log;
    const auto note = [&](char letter) { return [&log, letter] { log += letter; }; };
    // Asked for during a frame: that frame's end, then the next frame, then the next frame's end.
    InvokeNextFrame(host, [&] {
        // The three requests are made in the reverse of the order in which they run, so a plain
        // first-in queue would give a different log. From inside frame one, e falls at the end of
        // that frame, f in frame two, and n at the end of frame two, giving efn.
        InvokeNextEndOfFrame(host, note('n'));
        InvokeNextFrame(host, note('f'));
        InvokeOnEndOfFrame(host, note('e'));
    });
    RunFrames();
    EXPECT_EQ(log, "e");
    RunFrames();
    EXPECT_EQ(log, "efn");

    bool ready = false;
    InvokeWhen(host, [&] { return ready; }, note('w'));
    auto& doomed = SceneObject::Create("Doomed").AddComponent<ObjectTag>();
    InvokeWhen(doomed, [&] { return ready; }, note('x'));
    RunFrames(2);
    EXPECT_EQ(log, "efn");
    doomed.Owner().Destroy();
    RunFrames();  // It goes at the end of the frame.
    // The condition turns true after the frame that removes the doomed object. Set any earlier, it
    // could be met while that component still existed, and its x would be a legitimate entry.
    ready = true;
    RunFrames(2);
    EXPECT_EQ(log, "efnw") << "a call dies with its component";
}

// The follower copies its target's world position late in each frame, so code that runs earlier in
// the frame still sees the old place. SyncNow closes that gap at once, without waiting for a
// frame.
TEST_F(ExtensionsTest, AFollowerKeepsToItsTarget) {
    SceneObject& target = SceneObject::Create("Target");
    auto& follower = SceneObject::Create("Follower").AddComponent<SyncObjectPosition>();
    follower.TargetTransform = &target;
    target.SetPosition({1, 2, 3});
    EXPECT_EQ(follower.Owner().Position(), Vectors::ZERO) << "it follows late in the frame";
    RunFrames();
    EXPECT_EQ(follower.Owner().Position(), Vector3(1, 2, 3));
    target.SetPosition({4, 0, 0});
    follower.SyncNow();
    EXPECT_EQ(follower.Owner().Position(), Vector3(4, 0, 0));
}

TEST_F(ExtensionsTest, HierarchiesAreSearchedAndRearranged) {
    SceneObject& root = Spawn(R"(
name: Root
children:
  - {name: B, components: [!ObjectTag {Tag: top}], children: [{name: Deep, components: [!ObjectTag {Tag: deep}]}]}
  - {name: A}
  - {name: A, active: false, children: [{name: Leaf}]}
)");
    // A weak reference, because the siblings around this object are sorted, moved and destroyed
    // below; an index such as Child(0) would come to mean another object.
    const Weak<SceneObject> b = &root.Child(0);
    // Both slash directions and a leading separator are accepted. Two children are named A and the
    // first has no Leaf, so the search must go on to the second after a dead end, and that one is
    // inactive.
    EXPECT_EQ(ObjectExtensions::FindIncludingInactiveInAnyOpenedScene("\\Root/A\\Leaf"), &root.Child(2).Child(0));
    EXPECT_EQ(ObjectExtensions::FindIncludingInactiveInAnyOpenedScene("Root/A/Leaf/More"), nullptr);
    // The search stops going down at an object that has the component. B answers with its tag top,
    // so the tag deep below it is left out.
    EXPECT_THAT(ObjectExtensions::GetTopComponentsInChildren<ObjectTag>(root),
                ElementsAre(b->GetComponent<ObjectTag>()));
    EXPECT_EQ(
        TransformExtensions::GetFullPath(*ObjectExtensions::TryGetComponentInChildrenWithTag<ObjectTag>(root, "deep")),
        "/Root/B/Deep C:ObjectTag");
    // A component stands for its object.
    const ObjectTag& deep = *b->Child(0).GetComponent<ObjectTag>();
    // The exclusive search starts at the parent and finds B's tag, whereas GetComponentInParents
    // starts at the object itself and returns the very component it was given.
    EXPECT_EQ(ObjectExtensions::GetComponentInParentExclusive<ObjectTag>(deep), b->GetComponent<ObjectTag>());
    EXPECT_EQ(ObjectExtensions::GetComponentInParents<ObjectTag>(deep), &deep);
    EXPECT_THAT(ObjectExtensions::GetTopComponentsInChildren<ObjectTag>(deep), ElementsAre(&deep));
    // A list given is filled in place, after what it holds.
    std::vector<ObjectTag*> tags{nullptr};
    // The call returns the caller's own vector, not a copy, hence the comparison of addresses. The
    // leading null is there to show that earlier entries are kept and not cleared.
    EXPECT_EQ(&ObjectExtensions::GetTopComponentsInChildren(root, tags), &tags);
    EXPECT_THAT(tags, ElementsAre(nullptr, b->GetComponent<ObjectTag>()));
    // Depth first; without the inactive ones, a switched-off object is left out with what is below it.
    SceneObject& off = root.Child(2);
    // Only the first entry has to spell out std::tuple, as the list's element type is deduced from
    // it. The last row shows that the start object gets no exception: inactive and skipped, it
    // yields no visits at all.
    for (const auto& [start, inactive, names] : {std::tuple{&root, Inactive::Include, "Root B Deep A A Leaf"},
                                                 {&root, Inactive::Skip, "Root B Deep A"},
                                                 {&off, Inactive::Include, "A Leaf"},
                                                 {&off, Inactive::Skip, ""}}) {
        std::vector<std::string> visited;
        ObjectExtensions::RunOnChildrenRecursive(
            start, [&](SceneObject& each) { visited.push_back(each.Name()); }, inactive);
        EXPECT_EQ(Strings::Join(visited, " "), names);
    }
    const std::vector<std::string> segments{"Root", "A", "Leaf"};
    // The index 1 points at "A", the segment that the given object stands for, so just "Leaf"
    // remains to be found below it.
    EXPECT_EQ(ObjectExtensions::FindAnywhereWithPath(root.Child(2), segments, 1), &root.Child(2).Child(0));
    // The walk over the children reads their count at every step, so it meets one added ahead of it.
    std::vector<std::string> walked;
    for (SceneObject& child : TransformExtensions::GetChildren(root)) {
        walked.push_back(child.Name());
        // The new child is added once, on the first step, since the size is 1 only then. Adding
        // one at every step would keep the walk ahead of its own end, because the count is read
        // anew each time.
        if (walked.size() == 1) SceneObject::Create("Late").SetParent(&root, Keep::LocalPlacement);
    }
    EXPECT_THAT(walked, ElementsAre("B", "A", "A", "Late"));

    ComponentExtensions::SortChildren(root, [](SceneObject& x, SceneObject& y) { return x.Name() < y.Name(); });
    // Sorting by name gives A, A, B, Late, which puts B at index 2. Moving the children to the
    // parent they already have must lose none of them and leave that index as it was.
    TransformExtensions::ReParentChildren(root, &root, Keep::LocalPlacement);
    EXPECT_EQ(b->SiblingIndex(), 2);
    // The list names the children to spare. No frame runs before the check, so the destroyed ones
    // must be gone from the child list at once, even though destruction itself may wait for the
    // end of a frame.
    TransformExtensions::DestroyChildren(root, {b});
    EXPECT_THAT(root.Children(), ElementsAre(b));
    const std::vector<Weak<SceneObject>> switched{b, &b->Child(0)};
    ObjectExtensions::SetActive(switched, false);
    // The cast gives the null pointer a type, which picks the overload taking a pointer to a list.
    // Null is allowed and does nothing.
    ObjectExtensions::SetActive(static_cast<const std::vector<Weak<SceneObject>>*>(nullptr), true);
    EXPECT_FALSE(b->ActiveSelf() || b->Child(0).ActiveSelf()) << "a missing list switches nothing on";
    ObjectExtensions::SetActive(&switched, true);
    EXPECT_TRUE(b->ActiveSelf() && b->Child(0).ActiveSelf());

    int changes = 0;
    // The signal follows the world placement, so moving the parent counts as a change of this
    // child. Six frames and one move give two signals: it is not one per frame, but a listener
    // must also allow for one more signal than there were moves.
    TransformExtensions::RegisterChangeSignalListener(*b, {Self(), [&] { ++changes; }});
    RunFrames(3);
    root.SetPosition(Vectors::UP);
    RunFrames(3);
    EXPECT_EQ(changes, 2);
    // A second listener shares the one monitor, and hears the next move as the first does.
    int moves = 0;
    TransformExtensions::RegisterChangeSignalListener(*b, {Self(), [&] { ++moves; }});
    EXPECT_EQ(b->GetComponents<TransformChangeMonitor>().size(), 1u);
    root.SetPosition(Vectors::ZERO);
    RunFrames();
    EXPECT_EQ(std::pair(changes, moves), std::pair(3, 1));
}

TEST_F(ExtensionsTest, RectanglesMoveTheirAnchorsAndPivots) {
    using namespace RectTransformExtensions;
    RectTransform& rect = RectTransform::Of(Spawn("components: [!RectTransform {Size: [100, 50]}]"));
    const auto corners = rect.WorldCorners();
    // Corner 1 is the top left one, which makes the pivot (0, 1). Changing a pivot alone would
    // shift the rectangle, so the position has to be corrected with it; the unchanged corners
    // prove that.
    SetPivotInWorldSpace(rect, corners[1]);
    EXPECT_EQ(rect.Pivot(), Vector2(0, 1));
    EXPECT_EQ(rect.WorldCorners(), corners);

    SetAnchor(rect, AnchorPresets::HorStretchTop);
    // BottomStretch leaves the anchors as HorStretchTop set them, min (0, 1) and max (1, 1), while
    // the offsets 3 and 4 still become the anchored position.
    SetAnchor(rect, AnchorPresets::BottomStretch, 3, 4);
    EXPECT_EQ(Vector4(rect.AnchorMin(), rect.AnchorMax()), Vector4(0, 1, 1, 1));
    EXPECT_EQ(rect.AnchoredPosition(), Vector2(3, 4));

    // A size tween moves one side; with snapping it keeps to whole numbers.
    rect.SetSizeDelta({10, 20});
    Tween& wider = TweenExtensionMethods::TweenSizeDeltaX(rect, 15, 1, true).SetEase(Ease::Linear);
    // From 10 to 15 at 0.3 of the way is 11.5, which snapping turns into 12. The height stays at
    // 20, because the tween writes back just its own side.
    wider.Goto(0.3f);
    EXPECT_EQ(rect.SizeDelta(), Vector2(12, 20));
    wider.Complete();
    // Without snapping: from 20 to 0 at a quarter of the way is exactly 15. The width keeps the 15
    // that the completed first tween left.
    TweenExtensionMethods::TweenSizeDeltaY(rect, 0, 1).SetEase(Ease::Linear).Goto(0.25f);
    EXPECT_EQ(rect.SizeDelta(), Vector2(15, 15));

    // Filling the parent takes all of it, unscaled and unmoved; a missing rectangle is no error.
    rect.Owner().SetLocalPosition({1, 2, 3});
    rect.Owner().SetLocalScale({2, 2, 2});
    SetToFillParent(&rect);
    SetToFillParent(nullptr);
    EXPECT_EQ(Vector4(rect.AnchorMin(), rect.AnchorMax()), Vector4(0, 0, 1, 1));
    EXPECT_EQ(Vector4(rect.OffsetMin(), rect.OffsetMax()), Vector4());
    EXPECT_EQ(rect.Owner().LocalPosition(), Vectors::ZERO);
    EXPECT_EQ(rect.Owner().LocalScale(), Vectors::ONE);
}

// On an overlay, whose world units are pixels, a rectangle is measured from the screen's top edge, by its pivot and its
// scale; the local points are measured from the top left corner, the pivot's from the bottom left one.
TEST_F(ExtensionsTest, ScreenRectanglesAndLocalPointsFollowThePivotAndTheScale) {
    using namespace RectTransformExtensions;
    RectTransform& rect = RectTransform::Of(Spawn("components: [!RectTransform {Size: [100, 50]}]"));
    rect.SetPivot({0.25f, 0.2f});
    rect.Owner().SetPosition({300, 200, 0});
    rect.Owner().SetLocalScale({2, 2, 1});
    const auto top = static_cast<float>(Screen::Height());
    // Scaled, the rectangle is 200 by 100. Its left edge is 300 - 0.25 * 200 = 250, its lower edge
    // 200 - 0.2 * 100 = 180 and its upper edge 280 above the bottom of the screen, which is top -
    // 280 when measured downwards.
    EXPECT_EQ(ToScreenSpaceRect(rect), Rect(250, top - 280, 200, 100));
    EXPECT_EQ(RectTransformToScreenSpace(rect), ToScreenSpaceRect(rect));
    // Local units are scaled too: 10 to the right adds 20 to the left edge at 250, and 5 down adds
    // 10 to top - 280.
    EXPECT_EQ(PointLocalToScreenSpace(rect, {10, 5}), Vector2(270, top - 270));
    EXPECT_EQ(PointLocalToWorldSpace(rect, {0, 0, 1}), Vector3(250, 120, 1));
    EXPECT_EQ(PointRelativeLocalToWorldSpace(rect, {1, 1, 0}), Vector3(450, 220, 0));
    EXPECT_EQ(GetPivotInWorldSpace(rect), Vector3(300, 200, 0));
    EXPECT_THROW(GetScreenRect(rect), std::exception) << "no canvas above it";

    // Each preset of the tables, and a value outside them, which changes no anchor but still places the rectangle.
    const std::tuple<AnchorPresets, Vector2, Vector2> anchors[] = {
        {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
        {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
        {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
        {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
        {static_cast<AnchorPresets>(17), {0, 0}, {1, 1}},
    };
    // The rows share one rectangle, so their order counts: the value 17 is expected to show the
    // anchors of StretchAll just before it, since it sets none itself. A new row has to go above
    // that pair or repeat its numbers.
    for (const auto& [preset, min, max] : anchors) {
        SetAnchor(rect, preset, 7, 8);
        EXPECT_EQ(Vector4(rect.AnchorMin(), rect.AnchorMax()), Vector4(min, max)) << static_cast<int>(preset);
        EXPECT_EQ(rect.AnchoredPosition(), Vector2(7, 8)) << static_cast<int>(preset);
    }
    SetPivot(rect, PivotPresets::BottomCenter);
    EXPECT_EQ(rect.Pivot(), Vector2(0.5f, 0));
    SetPivot(rect, PivotPresets::TopRight);
    // An unknown pivot preset leaves the pivot alone, so the (1, 1) checked next is the one
    // TopRight set.
    SetPivot(rect, static_cast<PivotPresets>(9));
    EXPECT_EQ(rect.Pivot(), Vector2(1, 1));

    // An image shows only with a sprite.
    auto& image = SceneObject::Create("Icon").AddComponent<Image>();
    ImageExtensionMethods::SetSprite(image, nullptr);
    EXPECT_FALSE(image.Enabled());
    ImageExtensionMethods::SetSprite(image, New<Sprite>());
    EXPECT_TRUE(image.Enabled() && image.GetSprite());
}

// Both flights read the target's position while under way instead of fixing the end at the start.
// When the target is destroyed they keep the last position they saw.
TEST_F(ExtensionsTest, FlightsEndOnTheirTargetEvenIfItMovesOrDies) {
    using namespace TweenExtensionMethods;
    SceneObject& straight = SceneObject::Create("Straight");
    SceneObject& arc = SceneObject::Create("Arc");
    SceneObject& target = SceneObject::Create("Target");
    TweenMove(straight, target, 1).SetEase(Ease::OutBack);
    TweenMoveParabolaWithNormal(arc, target, Vectors::UP, 3, 1).SetEase(Ease::Linear);
    RunFrames(10);
    target.SetPosition({10, 0, 0});
    RunFrames(20);
    // Thirty frames are half a second here, so the linear flight is at its middle: x is half of
    // 10, and the arc adds its full height of 3 along the up direction.
    EXPECT_NEAR(Distance(arc.Position(), {5, 3, 0}), 0, 0.001);
    target.Destroy();
    RunSeconds(1);
    EXPECT_EQ(straight.Position(), Vector3(10, 0, 0));
    EXPECT_EQ(arc.Position(), Vector3(10, 0, 0));

    // A punch and a shake run on the same object at the same time and must both end with no offset
    // left, so the arc is back where its flight ended.
    TweenBlendablePunchPosition(arc, Vectors::UP, 0.5f);
    TweenBlendableShakeLocalPosition(arc, 0.3f, Vectors::ONE);
    RunSeconds(1);
    EXPECT_NEAR(Distance(arc.Position(), {10, 0, 0}), 0, 0.001);

    // A modifier's point is asked at every step, so it is reached however the target moves meanwhile.
    SceneObject& landing = SceneObject::Create("Landing");
    SceneObject& pad = SceneObject::Create("Pad");
    const TargetModifier above = [](SceneObject& target) { return target.Position() + Vector3(0, 2, 0); };
    TweenMove(landing, pad, 1, above).SetEase(Ease::InOutQuad);
    TweenMoveParabola(straight, pad, Vectors::FORWARD, 1, 1, false, above);
    RunFrames(10);
    pad.SetPosition({-4, 0, 0});
    RunSeconds(1);
    EXPECT_EQ(landing.Position(), Vector3(-4, 2, 0));
    EXPECT_NEAR(Distance(straight.Position(), {-4, 2, 0}), 0, 0.001);
}

// The blendable tweens add and remove differences and never write an absolute position, which lets
// several of them, and plain moves, share one object.
TEST_F(ExtensionsTest, BlendablePunchesTakeAwayExactlyWhatTheyAddedAndLeaveOtherMovesStanding) {
    using namespace TweenExtensionMethods;
    SceneObject& object = SceneObject::Create("Punched");
    BlendableTweenWorldPositionHelper helper(object, {0, 2, 0});
    helper.SetValue({0.5f, 0, 0});
    // The x part of the value is the factor for the offset, and the 0.9 in y has no effect. The
    // first call adds 0.5 * 2 = 1; the second adds (0.25 - 0.5) * 2 = -0.5, which leaves y at 0.5.
    helper.SetValue({0.25f, 0.9f, 0});
    EXPECT_EQ(object.Position(), Vector3(0, 0.5f, 0));
    helper.ResetToZero();
    EXPECT_EQ(object.Position(), Vector3());
    EXPECT_EQ(helper.CurrentLerpParam, Vector3());

    TweenBlendablePunchPosition(object, Vectors::UP, 0.5f);
    TweenBlendablePunchLocalPosition(object, Vectors::RIGHT, 0.4f);
    TweenBlendablePunchScale(object, Vectors::ONE, 0.3f);
    RunFrames(5);
    // This move comes in while the punches are running. They must take back their own share alone,
    // so exactly these 5 units remain at the end.
    object.SetPosition(object.Position() + Vector3(5, 0, 0));
    RunSeconds(1);
    EXPECT_NEAR(Distance(object.Position(), {5, 0, 0}), 0, 0.0001);
    EXPECT_NEAR(Distance(object.LocalScale(), Vectors::ONE), 0, 0.0001);

    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition({10, 0, 0});
    SceneObject& flat = SceneObject::Create("Flat");
    // The direction given runs parallel to the flight along x, which leaves no sideways direction
    // to rise in. The path must stay level, and a NaN from normalizing a zero vector would fail
    // the check as well.
    TweenMoveParabola(flat, target, Vectors::RIGHT, 3, 1).SetEase(Ease::Linear);
    RunSeconds(0.5);
    EXPECT_NEAR(flat.Position().y, 0, 0.0001);
    EXPECT_EQ(AMoveToTransformParabolaHelper::GetParabolaParam(0.5f), 1);

    // A turning flight faces along each step, and keeps its rotation through a step that does not move it.
    SceneObject& turner = SceneObject::Create("Turner");
    // A height of 0 makes the path a straight line to (10, 0, 0), so the step to the middle points
    // exactly along x and the expected facing can be written down directly.
    MoveToTransformParabolaWithNormalHelper turning(turner, target, {}, 0, true, Vectors::UP);
    turning.SetCurrentPos(0);
    EXPECT_EQ(turner.Rotation(), IDENTITY_ROTATION);
    turning.SetCurrentPos(0.5f);
    const Quaternion facing = turner.Rotation();
    EXPECT_NEAR(Angle(facing, LookRotation(Vectors::RIGHT)), 0, 0.01);
    turning.SetCurrentPos(0.5f);
    EXPECT_EQ(turner.Rotation(), facing);
}

TEST_F(ExtensionsTest, GroupsFadeAndTextIsTyped) {
    auto& group = SceneObject::Create("Group").AddComponent<CanvasGroup>();
    // The group stays interactable while the delay runs and stops being so once the fade has
    // begun, well before the fade ends.
    CanvasGroupExtensions::TweenVisible(group, false, 1).SetDelay(0.1f);
    RunFrames();
    EXPECT_TRUE(group.Interactable());
    RunSeconds(0.5);
    EXPECT_FALSE(group.Interactable());
    // The one-second fade is still under way here. Showing the group has to end it, or the next
    // frame would pull the alpha below 1 again.
    CanvasGroupExtensions::SetVisible(group, true);
    RunFrames();
    EXPECT_EQ(group.Alpha(), 1);

    auto& field =
        *Spawn("components: [!TextField {Label: '#Label'}]\nchildren: [{name: Label, components: [!Text {}]}]")
             .GetComponent<TextField>();
    field.SetText("wxyz");
    Tween& typing = TweenExtensionMethods::TweenText(field, "ä<b>bc</b>", 1).SetEase(Ease::Linear);
    typing.Goto(0.5f);
    // The new text has three visible characters, as tags count for nothing and ä counts once
    // despite its two bytes. Half of three is 1.5, which comes out as two: ä and b replace w and
    // x, and the old y and z still stand behind them.
    EXPECT_EQ(field.GetText(), "ä<b>byz");
    typing.Complete();
    EXPECT_EQ(field.GetText(), "ä<b>bc</b>");
}

TEST_F(ExtensionsTest, ParticlesAreSpreadOverTime) {
    auto& particles = *Spawn(R"(
components: [!ParticleSystem {Lifetime: [5, 9]}]
children:
  - {name: Sparks, components: [!ParticleSystem {Lifetime: [1, 7]}]}
  - {name: Resting, active: false, components: [!ParticleSystem {Lifetime: [1, 20]}]})")
                           .GetComponent<ParticleSystem>();
    const auto alive = [&] {
        int count = 0;
        particles.ForEachParticle([&](const Particle&) { ++count; });
        return count;
    };
    // The first particle appears within the call itself. The shortest life, 5 seconds, is longer
    // than the one second of emission, so none has died when ten are counted.
    const Task<> emitting = ParticleSystemExtensions::EmitParticlesOverTime(&particles, 10, 1);
    EXPECT_EQ(alive(), 1);
    Await(emitting);
    EXPECT_EQ(alive(), 10);
    EXPECT_EQ(ParticleSystemExtensions::GetDuration(particles), 9) << "the longest of those that are active";
}

TEST_F(ExtensionsTest, OnlyARendererOfAMeshAnswersWithOne) {
    SceneObject& object = SceneObject::Create("Meshes");
    auto& plain = object.AddComponent<MeshRenderer>();
    auto& skinned = SceneObject::Create("Skin").AddComponent<SkinnedMeshRenderer>();
    EXPECT_FALSE(RendererExtensions::TryGetMesh(&plain)) << "a mesh renderer with nothing to draw";
    // The optional keeps two answers apart: an empty optional means there is no mesh to speak of,
    // while a filled one holding a null reference means a skinned renderer with no mesh set.
    // Callers must check both before using the mesh.
    EXPECT_EQ(RendererExtensions::TryGetMesh(&skinned), std::optional(Ref<Mesh>()))
        << "a skinned one answers all the same";
    EXPECT_FALSE(RendererExtensions::TryGetMesh(&SceneObject::Create("Flat").AddComponent<SpriteRenderer>()));
    EXPECT_FALSE(RendererExtensions::TryGetMesh(nullptr));
    const auto mesh = New<Mesh>();
    plain.SetMesh(mesh);
    EXPECT_EQ(RendererExtensions::TryGetMesh(&plain), std::optional(mesh));
}

TEST_F(ExtensionsTest, TexturesAreCopiedPixelForPixel) {
    Graphics::AllowDrawingOnDemand();
    Gpu::RequireContext();
    // Two pixels of four bytes each, all different, so swapped pixels or channels would show.
    const std::vector<uint8_t> pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    const auto source = New<RenderTexture>(Vector2Int(2, 1));
    source->Write({0, 0}, {2, 1}, pixels);
    const Ref<Texture> copy = TextureUtils::ToTexture2D(source.Get());
    EXPECT_EQ(copy->Read().Bytes, pixels);
    EXPECT_FALSE(TextureUtils::IsSubTexture(New<Sprite>(*copy).Get()));
    EXPECT_EQ(TextureUtils::Get2DCopy(copy.Get())->Read().Bytes, pixels);
    // Get2DCopy gives a render texture's copy the right size but not its content; ToTexture2D
    // above is the call that brings the pixels across.
    const Ref<Texture> unread = TextureUtils::Get2DCopy(source.Get());
    EXPECT_EQ(unread->Size(), Vector2Int(2, 1));
    EXPECT_NE(unread->Read().Bytes, pixels) << "a render texture's pixels are not read";
}

TEST_F(ExtensionsTest, ParametersAreFoundByKindOrExactType) {
    const std::vector<Ref<Object>> parameters = {nullptr, New<AnimationClip>(), Boxed(7)};
    // The first entry is null and has to be passed over. An AnimationClip counts as an Asset here,
    // but the exact lookup below refuses it, because a derived type is not the same type.
    EXPECT_EQ(parameters[1], ParamsExtensions::TryGetParam<Asset>(parameters));
    EXPECT_EQ(ParamsExtensions::TryGetExactParam<Asset>(parameters), nullptr);
    EXPECT_THAT(ParamsExtensions::TryGetExactParam<int>(parameters), testing::Pointee(7));
    using Parameters = std::vector<int>;
    EXPECT_EQ(ParamsExtensions::Combine(Parameters{}, {1, 2}), (Parameters{1, 2}));
    EXPECT_EQ(ParamsExtensions::Combine(Parameters{1}, {}), Parameters{1});
    EXPECT_EQ(ParamsExtensions::Combine(Parameters{1}, {2, 3}), (Parameters{1, 2, 3}));
}

TEST_F(ExtensionsTest, AnEventSummaryNamesEachCallsTargetAndMethod) {
    EXPECT_EQ(EventExtensions::GetSummary({}), "");
    const AuthoredEvent event{{{&SceneObject::Create("A"), "M"}, {nullptr, "N"}}};
    // Every entry begins with a space of its own and entries are joined by a comma and a space,
    // hence the two spaces in the middle.
    EXPECT_EQ(EventExtensions::GetSummary(event), " A: M,  no target: N");
}

TEST(ValueExtensionsTest, CurvesAndEasesAreMirrored) {
    AnimationCurve curve = AnimationCurve::FromEase(Ease::InQuad);
    // Mirroring both ways turns t * t into 1 - (1 - t)^2, the matching Out curve: at 0.3 both
    // sides give 1 - 0.49 = 0.51.
    AnimationCurveExtensions::FlipXY(curve);
    EXPECT_NEAR(curve.Evaluate(0.3f), EvaluateEase(EaseExtensions::GetInverse(Ease::InQuad), 0.3f), 1e-4);
    // Values mirror within their own span and the slopes turn over; mirrored twice, a curve is itself again.
    const AnimationCurve rising({{0, 2, 1, 3}, {1, 5, -2, 4}});
    AnimationCurve flipped = rising;
    AnimationCurveExtensions::FlipY(flipped);
    EXPECT_THAT(flipped.Keys(), testing::ElementsAre(Keyframe{0, 5, -1, -3}, Keyframe{1, 2, 2, -4}));
    AnimationCurveExtensions::FlipY(flipped);
    EXPECT_EQ(flipped, rising);
    AnimationCurve none;
    // An empty curve has no first and last key to mirror between, so it is refused with an
    // exception.
    EXPECT_THROW(AnimationCurveExtensions::FlipX(none), Exception);
    EXPECT_EQ(EaseExtensions::GetInverse(Ease::OutBack), Ease::InBack);
    EXPECT_EQ(EaseExtensions::GetInverse(Ease::InOutBounce), Ease::InOutBounce);
    EXPECT_EQ(EaseExtensions::GetInverse(Ease::Flash), Ease::Linear);
    // Every family: In and Out trade places, InOut is its own mirror; the rest are Linear.
    for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3) {
        EXPECT_EQ(EaseExtensions::GetInverse(static_cast<Ease>(in)), static_cast<Ease>(in + 1)) << in;
        EXPECT_EQ(EaseExtensions::GetInverse(static_cast<Ease>(in + 1)), static_cast<Ease>(in)) << in;
        EXPECT_EQ(EaseExtensions::GetInverse(static_cast<Ease>(in + 2)), static_cast<Ease>(in + 2)) << in;
    }
    for (const Ease other : {Ease::Unset, Ease::Linear, Ease::OutFlash, static_cast<Ease>(99)}) {
        EXPECT_EQ(EaseExtensions::GetInverse(other), Ease::Linear) << static_cast<int>(other);
    }
    // The eased fraction is 0.5 * 0.5 = 0.25, and a quarter of the way from 10 to 20 is 12.5.
    EXPECT_FLOAT_EQ(EaseExtensions::Evaluate(Ease::InQuad, 10, 20, 0.5f), 12.5f);

    // Over one second both halves of the arc are 4t(1 - t).
    const Tween::CustomEase& arc = TweenExtensionMethods::ParabolaEase();
    // The ease is handed out by reference to one shared object, so comparing addresses is enough
    // to show that repeated calls build nothing new.
    EXPECT_EQ(&arc, &TweenExtensionMethods::ParabolaEase());
    for (const float time : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) EXPECT_FLOAT_EQ(arc(time, 1), 4 * time * (1 - time));
}

TEST(ValueExtensionsTest, Geometry) {
    using namespace VectorExtensionMethods;
    EXPECT_EQ(ClampXZ({5, 5, -5}, 0, 1, -2, 2), Vector3(1, 5, -2));
    EXPECT_EQ(WithAddXZ(Vector3(), 1, 2), Vector3(1, 0, 2));
    EXPECT_EQ(WithAddYZ(Vector3(), 1, 2), Vector3(0, 1, 2));
    EXPECT_EQ(WithMultYZ({1, 1, 1}, 2, 3), Vector3(1, 2, 3));
    // Colours keep their alpha unless it is named.
    EXPECT_EQ(ColorExtensionMethods::Clamp({1.5f, -0.2f, 0.5f, 2}), Color(1, 0, 0.5f, 1));
    EXPECT_EQ(ColorExtensionMethods::WithRGB({0, 0, 0, 0.25f}, 1, 1, 1), Color(1, 1, 1, 0.25f));
    EXPECT_EQ(ColorExtensionMethods::MultiplyComponents({1, 1, 1, 0.5f}, 0.5f, 2, 0), Color(0.5f, 2, 0, 0.5f));
    EXPECT_EQ(ColorExtensionMethods::MultiplyRGBA({1, 1, 1, 0.5f}, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.25f));
    EXPECT_EQ(Get(Vector2(1, 2), Dimension::z), 0);
    // Only a negative component turns to -1: zero and NaN are not negative.
    EXPECT_EQ(ScaledToOne({0, -0.5f, NAN}), Vector3(1, -1, 1));
    // A random vector takes only its kind from the one it is given.
    EXPECT_EQ(VectorExtensionMethods::Random(Vector3(9, 9, 9), 2, 2), Vector3(2, 2, 2));
    // Without limits each component is drawn from -1 to 1.
    const Vector2 drawn = VectorExtensionMethods::Random(Vector2());
    EXPECT_TRUE(drawn.x >= -1 && drawn.x <= 1 && drawn.y >= -1 && drawn.y <= 1);
    // The arguments are the direction, the point and a point on the line. The line runs through
    // (1, 0, 0) along y, so the nearest point to (4, 4, 4) is (1, 4, 0); the direction's length of
    // 3 does not matter.
    EXPECT_EQ(NearestPointOnLine({0, 3, 0}, {4, 4, 4}, {1, 0, 0}), Vector3(1, 4, 0));
    // An axis too short to have a direction gives the origin; one said to be normalized is taken as it is.
    EXPECT_EQ(NearestPointOnAxis({0.000001f, 0, 0}, {3, 4, 5}), Vector3());
    // The dot product is 2 * 3 = 6, and 6 times the axis gives 12. Normalizing first would give 3,
    // so the flag must be passed only for an axis of length 1.
    EXPECT_EQ(NearestPointOnAxis({2, 0, 0}, {3, 4, 5}, true), Vector3(12, 0, 0));
    EXPECT_EQ(ProjectOn({3, 4}, {0, 2}), Vector2(0, 4));
    // Projecting on a zero vector divides zero by zero, and the NaN goes to the caller, who has to
    // rule that case out beforehand.
    EXPECT_TRUE(std::isnan(ProjectOn({3, 4}, {0, 0}).x));
    EXPECT_EQ(MinAbsComponent({-1, -0.5f, 2}), 0.5f);
    EXPECT_EQ(DivideElementWise(Vector2(1, 4), Vector2(2, 2)), Vector3(0.5f, 2, 0));
    EXPECT_EQ(Towards({0, 0, 0}, {1, 2, 0}, 2), Vector3(2, 4, 0)) << "not limited to the way between";
    EXPECT_EQ(ClampX({5, 0, 0}, 3, 1), Vector3(1, 0, 0)) << "crossed limits: above the maximum, not below the minimum";
    EXPECT_EQ(ClampX({0, 0, 0}, 3, 1), Vector3(3, 0, 0));
    // The rectangle spans 1 to 11 in x and 1 to 6 in y, so the point is pulled in to (11, 1).
    EXPECT_EQ(RectExtensions::Clamp({1, 1, 10, 5}, {12, -1}), Vector2(11, 1));
    Vector3 moved(1, 2, 3);
    Multiply(moved, Dimension::y, 3);
    Add(moved, Dimension::z, 1);
    EXPECT_EQ(moved, Vector3(1, 6, 4));
    Vector2 flat(1, 2);
    // A Vector2 has no z: setting it is silently ignored, just as reading it gives 0.
    Set(flat, Dimension::z, 9);
    EXPECT_EQ(flat, Vector2(1, 2));
    // The factor -1 mirrors the triangle and so reverses its winding; the answer must not depend
    // on it. The point (3, 3) lies beyond the slanted side, where x + y = 4, and a corner counts
    // as inside.
    for (const float winding : {1.0f, -1.0f}) {
        EXPECT_TRUE(PointInTriangle2D({winding, 1}, {0, 0}, {4 * winding, 0}, {0, 4}));
        EXPECT_FALSE(PointInTriangle2D({3 * winding, 3}, {0, 0}, {4 * winding, 0}, {0, 4}));
        EXPECT_TRUE(PointInTriangle2D({0, 0}, {0, 0}, {4 * winding, 0}, {0, 4}));
    }
    EXPECT_EQ(TextAnchorExtensions::GetVerticalAlignment(Anchor::Bottom), VerticalAlignment::Bottom);
    EXPECT_EQ(TextAnchorExtensions::GetHorizontalAlignment(Anchor::StretchLeft), HorizontalAlignment::Center);
    // A text anchor is its row and column; a value outside the nine is the middle of both.
    const std::tuple<TextAnchor, VerticalAlignment, HorizontalAlignment> places[] = {
        {TextAnchor::LowerCenter, VerticalAlignment::Bottom, HorizontalAlignment::Center},
        {TextAnchor::UpperRight, VerticalAlignment::Top, HorizontalAlignment::Right},
        {TextAnchor::MiddleLeft, VerticalAlignment::Middle, HorizontalAlignment::Left},
        {static_cast<TextAnchor>(9), VerticalAlignment::Middle, HorizontalAlignment::Center},
        {static_cast<TextAnchor>(-1), VerticalAlignment::Middle, HorizontalAlignment::Center},
    };
    // Values on both sides of the range matter for row and column arithmetic: 9 % 3 is 0, which
    // alone would pass for the first column, and -1 % 3 is -1 in C++. Both have to end up in the
    // middle instead.
    for (const auto& [anchor, vertical, horizontal] : places) {
        EXPECT_EQ(TextAnchorExtensions::GetVerticalAlignment(anchor), vertical) << static_cast<int>(anchor);
        EXPECT_EQ(TextAnchorExtensions::GetHorizontalAlignment(anchor), horizontal) << static_cast<int>(anchor);
    }
    EXPECT_EQ(TextAnchorExtensions::ToAnchor(TextAnchor::LowerRight), Anchor::BottomRight);
    EXPECT_EQ(TextAnchorExtensions::ToTextAnchor(Anchor::Top), TextAnchor::UpperCenter);
}

TEST(ValueExtensionsTest, TextIsCutBetweenCharacters) {
    using namespace StringExtensions;
    // A space goes in where a capital follows a small letter or a digit, and an underscore becomes
    // a space. A run of capitals stays together, so ABCWord is not cut.
    EXPECT_EQ(Nicify("maxHealth_value2Boost ABCWord"), "max Health value2 Boost ABCWord");
    // Lengths are counted in characters, not bytes: each umlaut takes two bytes in UTF-8, and a
    // cut by bytes could split one. The dots come on top of the limit of 4, and a text of exactly
    // 4 gets none.
    EXPECT_EQ(Truncate("äöüäöü", 4, true), "äöüä...");
    EXPECT_EQ(Truncate("äöüä", 4, true), "äöüä");
    // Here the mark counts towards the length, four letters and one tilde making 5, unlike
    // Truncate. A mark longer than the whole length cannot fit and throws, as the call with "..."
    // and length 1 shows.
    EXPECT_EQ(EnsureConstantLength("abcdefgh", 5), "abcd~");
    EXPECT_EQ(EnsureConstantLength("äb", 5, '.'), "äb...");
    EXPECT_THROW(EnsureConstantLength("abc", 1, ' ', "..."), std::out_of_range);
    EXPECT_EQ(EnsureConstantLength("", 3), "   ");
    EXPECT_EQ(EnsureConstantLength("abcdefgh", 5, ' ', ""), "abcde");
    EXPECT_EQ(Nicify("snake_case_name"), "snake case name");
    EXPECT_TRUE(Contains("Fire Tower", "tower", StringComparison::OrdinalIgnoreCase));
    EXPECT_FALSE(Contains("Fire Tower", "tower", StringComparison::Ordinal));
    EXPECT_TRUE(IsNullEmptyOrWhitespace("\t \t"));
    EXPECT_FALSE(IsNullEmptyOrWhitespace(" a "));
}

TEST(ValueExtensionsTest, CompressionRoundTripsAndExceptionsUnfold) {
    using namespace CompressionExtensions;
    EXPECT_EQ(DecompressFromBase64(CompressToBase64("")), "");
    const std::vector<uint8_t> bytes = CompressToByteArray("lantern lantern");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Compress("lantern lantern"));
    EXPECT_EQ(DecompressFromByteArray(bytes), "lantern lantern");
    std::stringstream input("lantern lantern"), packed, unpacked;
    // Three characters are skipped before compressing, yet the whole text comes back: the input is
    // read from its beginning, not from its current position.
    input.ignore(3);
    CompressTo(input, packed);
    DecompressTo(packed, unpacked);
    EXPECT_EQ(unpacked.str(), "lantern lantern");
    std::stringstream unpackedStream = DecompressToStream(packed.str());
    // The returned stream stands at its end, 15 being the length of the text. A caller who wants
    // to read from it has to seek to the start first.
    EXPECT_EQ(unpackedStream.tellg(), 15);
    EXPECT_EQ(unpackedStream.str(), "lantern lantern");
    // Raw blocks, with no zlib header before them: an empty text is one final empty block, and a stored block reads.
    EXPECT_EQ(Compress(""), std::string("\x03\x00", 2));
    // The length is given explicitly because the data holds a zero byte, which would end a plain C
    // string. The literal is split before the letter a because it is also a hex digit and would be
    // taken into the \xff escape.
    EXPECT_EQ(Decompress(std::string("\x01\x01\x00\xfe\xff"
                                     "a",
                                     6)),
              "a");
    EXPECT_THROW(Decompress("not deflate"), Crypto::DataError);
    EXPECT_THROW(DecompressFromBase64("*not base64*"), Crypto::DataError);

    try {
        throw Exception("inner");
    } catch (...) {
        // A std::nested_exception captures the exception being handled at the moment it is
        // constructed, so the outer one has to be made inside this handler. Built outside, it
        // would hold nothing and the chain would have one entry.
        const std::exception_ptr inner = std::current_exception(),
                                 outer = std::make_exception_ptr(std::nested_exception());
        const auto chain = ExceptionExtensions::InnerExceptionsAndSelf(outer);
        // Every walk starts again at the outer exception.
        for (int walk = 0; walk < 2; ++walk) {
            EXPECT_EQ(std::vector<std::exception_ptr>(chain.begin(), chain.end()),
                      (std::vector<std::exception_ptr>{outer, inner}));
        }
    }
}

}  // namespace
}  // namespace Korrin
