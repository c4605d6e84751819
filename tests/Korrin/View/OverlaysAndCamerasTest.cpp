/*
 * Tests the loading overlays, the displays with their linked data, and the cameras that follow a
 * global override. Objects are mostly spawned from authored text, driven by direct calls and
 * stepped through time with RunSeconds or RunFrames, after which their visible state is read. The
 * camera tests share one pattern: a GlobalCamera with a default base camera comes first, then
 * followers, which need a frame to attach, and then overrides are set and withdrawn while the
 * camera stacks are watched.
 */
#include "Engine/Rendering/Camera.h"
#include "Engine/UI/CanvasGroup.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/View/Cameras/GlobalCamera.h"
#include "Korrin/View/Cameras/GlobalCameraFollowers.h"
#include "Korrin/View/Overlays/AModularDisplay.h"
#include "Korrin/View/Overlays/ATweenLoadingOverlay.h"
#include "Korrin/View/Overlays/LoadingOverlayController.h"

namespace Korrin {

// Adds nothing to the template that it names itself to; it is there because the template alone
// cannot be constructed, as the assertions below state.
class TestLoadingOverlay final : public ATweenLoadingOverlay<TestLoadingOverlay> {
    REFLECTED(TestLoadingOverlay);
};

REFLECT(TestLoadingOverlay, ATweenLoadingOverlay<>) {}

// Only a concrete overlay can be made, in code or by content.
static_assert(!std::is_default_constructible_v<ATweenLoadingOverlay<>>);
static_assert(!std::is_default_constructible_v<ATweenLoadingOverlay<TestLoadingOverlay>>);
static_assert(std::is_default_constructible_v<TestLoadingOverlay>);

namespace {

using OverlaysAndCamerasTest = KorrinTest;

TEST_F(OverlaysAndCamerasTest, TheLoadingOverlayCountsRequestsAndSurvivesAShowDuringItsFadeOut) {
    SceneObject& root = Spawn(R"(
components: [!LoadingOverlayController {LoadingOverlay: "#Cover", VisibleLoadingOverlayCanvasGroup: "#Cover", FadeInOutDuration: 0.5}]
children: [{name: Cover, components: [!CanvasGroup {}]}])");
    auto& overlay = *root.GetComponent<LoadingOverlayController>();
    // The first pair of calls brings the count to 1 and back to 0, which starts a fade out. The
    // requests that follow 0.2 seconds later arrive before that fade of 0.5 seconds can have
    // ended, and leave the count at 1.
    overlay.ShowLoadingOverlay();
    overlay.HideLoadingOverlay();
    RunSeconds(0.2);
    overlay.ShowLoadingOverlay();
    overlay.ShowLoadingOverlay();
    overlay.HideLoadingOverlay();
    // Twice the length of a fade: if the interrupted fade out were still running, it would have
    // ended by now and switched the cover off.
    RunSeconds(1);
    EXPECT_TRUE(root.Child(0).ActiveSelf());
    // The last open request is withdrawn, the count reaches 0, and this time nothing interrupts
    // the fade out.
    overlay.HideLoadingOverlay();
    RunSeconds(1);
    EXPECT_FALSE(root.Child(0).ActiveSelf());
}

TEST_F(OverlaysAndCamerasTest, TheVisibleLoadingOverlayBlocksInputFromItsFadeInToItsFadeOut) {
    SceneObject& root = Spawn(R"(
components: [!LoadingOverlayController {LoadingOverlay: "#Cover", VisibleLoadingOverlayCanvasGroup: "#Cover", FadeInOutDuration: 0.5}]
children: [{name: Cover, components: [!CanvasGroup {Interactable: false, BlocksRaycasts: false}]}])");
    auto& overlay = *root.GetComponent<LoadingOverlayController>();
    const CanvasGroup& cover = *root.Child(0).GetComponent<CanvasGroup>();
    // The canvas group is authored with both flags off, so finding them on a moment later shows
    // that the controller sets them, already during the fade in.
    overlay.ShowLoadingOverlay();
    RunSeconds(0.1);
    EXPECT_TRUE(cover.BlocksRaycasts() && cover.Interactable());
    overlay.HideLoadingOverlay();
    RunSeconds(0.1);
    // Input passes through again as soon as the overlay begins to leave, although its object stays
    // active until the fade out ends.
    EXPECT_FALSE(cover.BlocksRaycasts() || cover.Interactable());
    EXPECT_TRUE(root.Child(0).ActiveSelf());
}

TEST_F(OverlaysAndCamerasTest, AWaitForAFadeEndsWhenTheFadeIsReplaced) {
    auto& overlay =
        AddService<TestLoadingOverlay>("{ShowAnimation: [!TweenScale {To: 1}], HideAnimation: [!TweenScale {To: 0}]}");
    // The overlay starts out hidden, with the scale that its hide animation ends at, before any
    // frame has run.
    EXPECT_EQ(overlay.Owner().LocalScale().x, 0);
    const Task<> showing = overlay.SetStateAsync(true);
    const Task<> wait = overlay.WaitForEndOfFade();
    RunSeconds(0.5);
    EXPECT_FALSE(wait.IsDone());
    // Asking for the opposite state halfway ends the running fade. Both tasks count as succeeded,
    // not as cancelled, so whoever waits for a fade must not conclude that the requested state was
    // reached. The overlay stays visible until its hiding is done, and the scale stays near the
    // 0.5 where the show was broken off.
    overlay.SetState(false);
    EXPECT_TRUE(showing.Succeeded() && wait.Succeeded() && overlay.IsVisible());
    EXPECT_NEAR(overlay.Owner().LocalScale().x, 0.5, 0.05);
    // The second argument asks for the end state at once, so the overlay is hidden without another
    // frame.
    overlay.SetState(false, true);
    EXPECT_FALSE(overlay.IsVisible());
}

TEST_F(OverlaysAndCamerasTest, ARequestForTheStateItHoldsPlaysNothingUnlessForced) {
    auto& overlay =
        AddService<TestLoadingOverlay>("{ShowAnimation: [!TweenScale {To: 1}], HideAnimation: [!TweenScale {To: 0}]}");
    overlay.SetState(true, true);
    EXPECT_TRUE(overlay.SetStateAsync(true).IsDone());
    EXPECT_FALSE(overlay.IsFading());
    EXPECT_TRUE(overlay.WaitForEndOfFade().IsDone());

    // The scale is moved away from its shown value, to give the forced fade a distance to cover;
    // the overlay itself still holds the state "shown".
    overlay.Owner().SetLocalScale(Vector3(0.5f));
    // The third argument forces the animation although the state does not change. Without it the
    // request would be done immediately, as above.
    const Task<> forced = overlay.SetStateAsync(true, false, true);
    RunSeconds(0.1);
    EXPECT_TRUE(overlay.IsFading() && !forced.IsDone());
    EXPECT_TRUE(overlay.SetStateAsync(true, true).IsDone()) << "at once: the running fade jumps to its end";
    EXPECT_TRUE(!overlay.IsFading() && forced.Succeeded());
    EXPECT_EQ(overlay.Owner().LocalScale().x, 1);
}

// A hide too many is only a warning, and the next show then balances it rather than showing.
TEST_F(OverlaysAndCamerasTest, AnOverlayHiddenTooOftenWarnsAndNeedsOneShowMore) {
    SceneObject& root = Spawn(R"(
components: [!LoadingOverlayController {LoadingOverlay: "#Cover", LoadingOverlayInvisible: "#Blocker"}]
children: [{name: Cover}, {name: Blocker}])");
    auto& overlay = *root.GetComponent<LoadingOverlayController>();
    SceneObject& cover = root.Child(0);
    SceneObject& blocker = root.Child(1);
    EXPECT_FALSE(cover.ActiveSelf() || blocker.ActiveSelf());
    // Each hide takes its count from 0 to -1. The two counts are separate, and each has its own
    // warning.
    overlay.HideLoadingOverlay();
    overlay.HideInvisibleLoadingOverlay();
    EXPECT_THAT(TakeWarnings(), testing::ElementsAre("Loading overlay count is negative!",
                                                     "Invisible loading overlay count is negative!"));
    // This show brings the count from -1 to 0, which is not yet a request, so the cover stays off.
    // The one after it reaches 1 and shows the cover.
    overlay.ShowLoadingOverlay();
    EXPECT_FALSE(cover.ActiveSelf());
    overlay.ShowLoadingOverlay();
    EXPECT_TRUE(cover.ActiveSelf());
    // The invisible overlay differs: its count also rises from -1 to 0 here, yet the blocker comes
    // up. After the next show and hide the count goes to 1 and back to 0, and the blocker goes
    // away.
    overlay.ShowInvisibleLoadingOverlay();
    EXPECT_TRUE(blocker.ActiveSelf()) << "the blocker comes up on every request";
    overlay.ShowInvisibleLoadingOverlay();
    overlay.HideInvisibleLoadingOverlay();
    EXPECT_FALSE(blocker.ActiveSelf());
    EXPECT_TRUE(TakeWarnings().empty());

    // With no overlay object assigned, a show reports an error and does not fail in any other way.
    Spawn("components: [!LoadingOverlayController {}]").GetComponent<LoadingOverlayController>()->ShowLoadingOverlay();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[LoadingOverlayController] Loading overlay is null"));
}

using Number = std::optional<int>;

class NumberDisplay final : public AModularDisplay<Number> {};

// Writes a positive number for data that arrives and a negative one for data about to go, so that
// a single list gives both the kind and the order of the calls. Empty data is written as 0.
class NumberElement final : public AModularDisplayElement<Number> {
public:
    std::vector<int> Seen;

private:
    void OnLinkedDataChanged(const Number& data) override { Seen.push_back(data.value_or(0)); }
    void OnDataWillUnlink(const Number& data) override { Seen.push_back(-data.value_or(0)); }
};

TEST_F(OverlaysAndCamerasTest, AnElementFollowsItsDisplayWhileShown) {
    SceneObject& root = SceneObject::Create("Display");
    auto& display = root.AddComponent<NumberDisplay>();
    auto& element = root.AddComponent<NumberElement>();
    element.SetParentModularDisplayField(&display);
    // Linked before the element is shown, so the element does not notice until OnShowView, which
    // hands it the 1 that the display already holds.
    display.LinkData(1);
    element.OnShowView(nullptr);
    // Linking the same 1 again adds nothing to the list. The change to 2 adds -1 and then 2, since
    // the old data is released before the new is announced.
    display.LinkData(1);
    display.SetLinkedData(2);
    // Hiding releases the current data, which adds -2. From then on the element no longer follows,
    // so the 3 leaves no trace.
    element.OnHideView(nullptr);
    display.LinkData(3);
    EXPECT_EQ(element.Seen, (std::vector{1, -1, 2, -2}));
}

TEST_F(OverlaysAndCamerasTest, ADisplaySignalsOnlyWhenItsDataChanges) {
    auto& display = SceneObject::Create("Display").AddComponent<NumberDisplay>();
    std::vector<int> signals;
    display.SignalDataWillUnlink.AddListener({Self(), [&](Number data) { signals.push_back(-data.value_or(0)); }});
    display.SignalLinkedDataChanged.AddListener({Self(), [&](Number data) { signals.push_back(data.value_or(0)); }});
    // The first empty value equals what a new display holds, and the second 1 repeats the first,
    // so neither signals. Going from empty to 1 gives no unlink signal either, as there was
    // nothing to release; going from 2 to empty gives -2 and then 0.
    for (const Number data : {Number(), Number(1), Number(1), Number(2), Number()}) display.LinkData(data);
    EXPECT_EQ(signals, (std::vector{1, -1, 2, -2, 0}));
}

TEST_F(OverlaysAndCamerasTest, AnOverlayCameraFollowsTheOverride) {
    // Without the service a follower says so on its first frame, and follows nothing.
    Spawn("components: [!Camera {IsOverlay: true}, !GlobalCameraRegisterOverlay {DeactivateOnNoOverride: true}]");
    RunFrames();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[GlobalCameraRegisterOverlay] GlobalCamera service not found!"));

    auto& base = *Spawn("components: [!Camera {}, !GlobalCamera {DefaultBaseCamera: '#'}]").GetComponent<Camera>();
    auto& overlay =
        *Spawn("components: [!Camera {IsOverlay: true}, !GlobalCameraRegisterOverlay {DeactivateOnNoOverride: true}]")
             .GetComponent<Camera>();
    // The follower attaches on its first frame. As no level overrides the default camera yet,
    // DeactivateOnNoOverride switches the overlay camera off.
    RunFrames();
    EXPECT_FALSE(overlay.Enabled());

    const std::string level = "components: [!Camera {}, !GlobalCameraOverride {TargetCamera: '#'}]";
    auto& first = *Spawn(level).GetComponent<Camera>();
    auto& second = *Spawn(level).GetComponent<Camera>();
    // The override that leaves is not the current one, so its going must not disturb the second,
    // which keeps the overlay in its stack.
    first.Owner().SetActive(false);
    EXPECT_EQ(GlobalCamera::Current(), &second);
    EXPECT_EQ(GlobalCamera::AsCamera(AGame::Service<GlobalCamera>().Get()), &second);
    EXPECT_EQ(GlobalCamera::AsCamera(nullptr), nullptr);
    EXPECT_TRUE(overlay.Enabled() && !base.Enabled() && first.Stack.empty());
    EXPECT_EQ(second.Stack.size(), 1u);

    // With the last override gone the default camera comes back on, and the overlay is taken off
    // the stack that it was in as well as switched off.
    second.Owner().SetActive(false);
    EXPECT_TRUE(!overlay.Enabled() && base.Enabled() && second.Stack.empty());

    SceneObject& canvas = Spawn("components: [!Canvas {}, !GlobalCameraLinkToCanvas {}]");
    RunFrames();
    overlay.Owner().DestroyImmediately();
    canvas.DestroyImmediately();
    EXPECT_TRUE(AGame::Service<GlobalCamera>()->OnOverrideBaseCameraChanged.IsEmpty()) << "the followers let go";
}

// An overlay that the default camera also draws stays there, lit, while no level overrides it; a base camera holds it
// once however often it is registered there, and the same override given twice is one change.
TEST_F(OverlaysAndCamerasTest, AnOverlayOfTheDefaultCameraStaysOnItBetweenOverrides) {
    auto& base = *Spawn("components: [!Camera {}, !GlobalCamera {DefaultBaseCamera: '#'}]").GetComponent<Camera>();
    auto& overlay = *Spawn(
                         "components: [!Camera {IsOverlay: true}, !GlobalCameraRegisterOverlay "
                         "{RegisterInDefaultCamera: true, DeactivateOnNoOverride: true}]")
                         .GetComponent<Camera>();
    RunFrames();
    GlobalCamera& global = *AGame::Service<GlobalCamera>();
    std::vector<Camera*> previous;
    // The camera passed to the listener is the override that was in force before the change, and
    // null where there was none.
    global.OnOverrideBaseCameraChanged.Add(
        {Self(), [&](GlobalCamera&, Camera* camera) { previous.push_back(camera); }});
    // RegisterInDefaultCamera outweighs DeactivateOnNoOverride: the overlay has a camera that
    // draws it, so it stays on.
    EXPECT_TRUE(overlay.Enabled());
    EXPECT_EQ(base.Stack.size(), 1u);

    auto& level = *Spawn("components: [!Camera {}]").GetComponent<Camera>();
    global.SetOverrideBaseCamera(&level);
    // Neither the repeated override nor the registration by hand after it has an effect: the list
    // of previous cameras gets one entry, null, and the stack of the level holds the overlay once.
    global.SetOverrideBaseCamera(&level);
    overlay.GetComponent<GlobalCameraRegisterOverlay>()->RegisterAsOverlayCamera(level);
    EXPECT_EQ(previous, (std::vector<Camera*>{nullptr}));
    EXPECT_TRUE(overlay.Enabled() && !base.Enabled());
    EXPECT_EQ(level.Stack.size(), 1u);
    // Placed by hand it goes on the override once more, and the next change takes both entries away.
    overlay.GetComponent<GlobalCameraRegisterOverlay>()->SetOverlayToGlobalCamera();
    EXPECT_EQ(level.Stack.size(), 2u);

    // Clearing the override reports the level as the previous camera and empties its stack, while
    // the default camera still has its single entry.
    global.SetOverrideBaseCamera(nullptr);
    EXPECT_EQ(previous, (std::vector<Camera*>{nullptr, &level}));
    EXPECT_TRUE(overlay.Enabled() && base.Enabled() && level.Stack.empty());
    EXPECT_EQ(base.Stack.size(), 1u);
    base.Owner().DestroyImmediately();
}

// The window layer's camera is drawn by each override in turn and, kept on the default camera, by that one throughout;
// it has no switch of its own, so it stays lit.
TEST_F(OverlaysAndCamerasTest, TheWindowLayersCameraGoesOntoEachOverrideAndStaysOnTheDefaultCamera) {
    auto& base = *Spawn("components: [!Camera {}, !GlobalCamera {DefaultBaseCamera: '#'}]").GetComponent<Camera>();
    LoadGlobalData();
    // The camera belongs to the window manager's own object, and the follower beside it has to
    // place that camera without being told which one it is.
    SceneObject& windows = LoadTemplate(R"(
components:
  - !Camera {IsOverlay: true}
  - !WindowManager {MainCamera: '#', TopUI: '#Top', MainUI: '#Main', BottomUI: '#Bottom'}
  - !WindowCamerasRegisterOverlay {RegisterInDefaultCamera: true}
children: [{name: Top}, {name: Main}, {name: Bottom}])");
    RunFrames();
    auto& layer = *windows.GetComponent<Camera>();
    auto& follower = *windows.GetComponent<WindowCamerasRegisterOverlay>();
    EXPECT_TRUE(follower.IsRegisterAsOverlayCamera(base));

    GlobalCamera& global = *AGame::Service<GlobalCamera>();
    auto& level = *Spawn("components: [!Camera {}]").GetComponent<Camera>();
    global.SetOverrideBaseCamera(&level);
    EXPECT_TRUE(follower.IsRegisterAsOverlayCamera(level));
    EXPECT_EQ(level.Stack.size(), 1u);
    EXPECT_TRUE(layer.Enabled());

    // The level loses the layer together with the override. The default camera kept its entry
    // throughout, so placing the layer by hand afterwards must not add a second one.
    global.SetOverrideBaseCamera(nullptr);
    EXPECT_TRUE(level.Stack.empty());
    follower.SetOverlayToGlobalCamera();
    EXPECT_EQ(base.Stack.size(), 1u) << "placed on the active camera, where it already is";
    EXPECT_TRUE(layer.Enabled());
}

// The layers go to whichever camera is active while the view shows, and leave it when the view hides.
TEST_F(OverlaysAndCamerasTest, AViewsLayersAreDrawnByTheActiveCameraWhileItShows) {
    // Both cameras start with the Default layer alone, so that any layer added to or left on a
    // mask can be seen.
    auto& base = *Spawn("components: [!Camera {CullingMask: Default}, !GlobalCamera {DefaultBaseCamera: '#'}]")
                      .GetComponent<Camera>();
    auto& level = *Spawn("components: [!Camera {CullingMask: Default}]").GetComponent<Camera>();
    auto& view = *Spawn("components: [!GlobalCameraLayerBehaviour {mask: UI}]").GetComponent<AViewBehaviour>();
    AGame::Service<GlobalCamera>()->SetOverrideBaseCamera(&level);

    // The view hooks are called by hand. The override is the active camera, so its mask gains the
    // UI layer, and the default camera's mask stays as authored.
    view.OnShowView(nullptr);
    EXPECT_EQ(level.CullingMask, LayerMask::Of(Layers::DEFAULT) | LayerMask::Of(Layers::UI));
    EXPECT_EQ(base.CullingMask, LayerMask::Of(Layers::DEFAULT));
    // Hiding takes away the layer that was added and leaves Default, which the camera had before.
    view.OnHideView(nullptr);
    EXPECT_EQ(level.CullingMask, LayerMask::Of(Layers::DEFAULT));
}

}  // namespace
}  // namespace Korrin
