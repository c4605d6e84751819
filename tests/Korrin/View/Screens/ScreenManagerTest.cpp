/*
 * Tests the screen manager through whole screen changes: loading, hooks, focus, transitions,
 * preloading, reloading and unloading, and the buttons, requirements and load finalizers that
 * start or watch such changes. The fixture registers small scenes and definitions as content,
 * StartScreens brings up the manager with an optional transition manager, and Change performs one
 * change to its end. Hooks of the traced components append to one shared string, so a test can
 * compare the exact order of events across both screens. Taking that string also empties it, so
 * each comparison covers only what happened since the last one.
 */
#include "Korrin/View/Screens/ScreenManager.h"

#include <set>

#include "Engine/Input/Input.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Shader.h"
#include "Engine/Signals/AuthoredEvent.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Korrin/CameraUtils/CameraCutout.h"
#include "Korrin/Conditions/IRequirement.h"
#include "Korrin/Loader/LoadSetupDefinition.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/View/Screens/AdditionalScenes.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/ScreenChangeControllers.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/ScreenUtilities.h"
#include "Korrin/View/Screens/Transitions/FadeTransitions.h"
#include "Korrin/View/Screens/Transitions/ScreenTransitionUtils.h"
#include "Korrin/View/Screens/Transitions/SwipeControllers.h"
#include "Korrin/View/Screens/Transitions/TransitionManager.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Korrin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

// Shared by the traced classes below. It outlives a single test, so the fixture clears it at the
// start of each one.
std::string trace;

/// Notes its hooks, and throws from the one that it is told to.
class TracedScreen final : public BaseScreenController {
    REFLECTED(TracedScreen);

    // The hook is written down before the throw, so a failing hook still appears in the trace, for
    // example as "Broken.Init".
    void Note(const std::string& hook) {
        trace += Owner().Name() + "." + hook + " ";
        if (hook == _FailIn) throw Exception("broken");
    }
    Task<> InitializeScreen() override {
        // Waits for a condition that never holds, so that initialization ends only through the
        // token, when the screen is destroyed. That keeps a change under way for as long as a test
        // needs.
        if (_FailIn == "Hang") co_await Until([] { return false; }, DestroyToken());
        Note("Init");
    }
    void PrepareScreen(const ScreenParams& params) override {
        // The parameter is picked by its type, not its place: from "text" and 7 this finds 7 and
        // notes "Prepare7". As the number becomes part of the name, "FailIn: Prepare" throws only
        // when no number is passed.
        const int* number = GetParam<int>(params);
        Note(number ? "Prepare" + std::to_string(*number) : "Prepare");
    }
    void OnScreenOpened() override { Note("Opened"); }
    void OnScreenReady() override { Note("Ready"); }
    // The base must still run: a closing makes the next focus count as ready again, and without it
    // "Ready" would be missing from later openings.
    void OnScreenClosing() override { BaseScreenController::OnScreenClosing(), Note("Closing"); }
    void OnScreenWillDestroy() override { Note("WillDestroy"); }
    void OnShow() override { Note("Show"); }
    void OnHide() override { Note("Hide"); }

    // Content sets this as FailIn, without the underscore. It holds the name of the hook that
    // throws, or "Hang".
    std::string _FailIn;
};

REFLECT(TracedScreen, BaseScreenController) {
    FIELD(_FailIn);
}

/// Notes when it is put away.
class TracedTransition final : public AScreenTransition {
    REFLECTED(TracedTransition);

    Task<> OnOldScreenClosing(Ref<IScreenDetail>) override { return {}; }
    Task<> OnNewScreenLoaded(Ref<IScreenDetail>) override { return {}; }
    // Asks for the old screen to be disposed of before the animation. The steps of this transition
    // finish immediately, so the one thing that it adds to the trace is its cleanup.
    bool DisposeOldScreenBeforeAnimation() const override { return true; }
    Task<> Animate(bool) override { return {}; }
    void Cleanup() override {
        AScreenTransition::Cleanup();
        trace += "Cleanup ";
    }
};

REFLECT(TracedTransition, AScreenTransition) {}

/// Notes when the screen that it sits in is prepared.
class TracedPrepareListener final : public Component, public IOnScreenPrepareListener {
    REFLECTED(TracedPrepareListener);

    // Content sets the priority, and the trace repeats it after the name of the hook, which tells
    // several listeners apart.
    int GetScreenPreparePriority() const override { return _Priority; }
    void OnScreenAwake(BaseScreenController&) override { trace += "Awake" + std::to_string(_Priority) + " "; }
    void OnScreenStart(BaseScreenController&) override { trace += "Start" + std::to_string(_Priority) + " "; }

    int _Priority = 0;
};

REFLECT(TracedPrepareListener, Component) {
    FIELD(_Priority);
}

/// Notes each change of its three states.
class StateScreen final : public BaseScreenController {
    REFLECTED(StateScreen);

    void OnScreenActiveChange(bool active) override { trace += active ? "Active " : "Inactive "; }
    void OnScreenOccludedChange(bool occluded) override { trace += occluded ? "Occluded " : "Uncovered "; }
    void OnScreenFocusChange(bool hasFocus) override { trace += hasFocus ? "Focus " : "Unfocus "; }
    void OnScreenReady() override { trace += "Ready "; }
    void ShowScreen() override { trace += "Show "; }
    void HideScreen() override { trace += "Hide "; }
};

REFLECT(StateScreen, BaseScreenController) {}

// A requirement is authored inside an asset, so a test loads this holder and takes the requirement
// out of it.
class RequirementHolder final : public Asset {
    REFLECTED(RequirementHolder);

public:
    Ref<IRequirement> Requirement;
};

REFLECT(RequirementHolder, Asset) {
    FIELD(Requirement);
}

class ScreenManagerTest : public WindowTest {
protected:
    // The content has to be there before a test starts its managers. "Lost" names a scene that
    // does not exist, which gives a definition whose load fails.
    ScreenManagerTest() {
        trace.clear();
        Screen("A");
        Screen("B");
        AddContent("Lost", "!LegacyScreenDefinition {ScenePath: Nowhere}");
        Define("Window", "!BaseWindowController {}");
    }

    void Screen(const std::string& name, const std::string& controller = "", const std::string& definition = "") {
        // Scene and definition share a name, and the root object bears it too, so entries of the
        // trace begin with the name of their screen. The controller text sets fields of
        // TracedScreen; the definition text adds fields such as PreloadType.
        AddContent("Scenes/" + name, "scene: [{name: " + name + ", components: [!TracedScreen {" + controller + "}]}]");
        AddContent(name, "!AssetScreenDefinition {SceneAsset: Scenes/" + name + ", " + definition + "}");
    }

    // Without a transition text no TransitionManager is spawned, and the changes are plain cuts.
    void StartScreens(const std::string& transitions = "") {
        Start();
        AddService<ScreenManager>();
        if (!transitions.empty()) Spawn("components: [!TransitionManager {" + transitions + "}]");
    }

    static ScreenManager& Screens() { return *AGame::Service<ScreenManager>(); }
    static Ref<ScreenDefinition> Named(const std::string& name) { return Assets::Load<ScreenDefinition>(name); }
    // Returns what was noted and leaves the string empty, so that the next comparison does not see
    // it again.
    static std::string TakeTrace() { return std::exchange(trace, {}); }

    bool Change(const std::string& name, ScreenParams params = {}) {
        const bool changed = Await(Screens().ChangeScreenAsync(Named(name), std::move(params)));
        // Some hooks may run just after the task has ended, so two more frames pass before a test
        // looks at the trace or the focus.
        RunFrames(2);
        return changed;
    }
};

TEST_F(ScreenManagerTest, AChangeRunsTheHooksInOrderAndRefusesASecond) {
    StartScreens();
    Change("A");
    // A loaded screen is hidden first and shown only after its initialization; preparation follows
    // while it is already shown.
    EXPECT_EQ(TakeTrace(), "A.Hide A.Init A.Show A.Prepare A.Opened A.Ready ");

    const Task<bool> change = Screens().ChangeScreenAsync(Named("B"), {Boxed("text"), Boxed(7)});
    // A request during a running change returns false with a warning and is dropped, not queued:
    // the change to B goes on to its end.
    EXPECT_FALSE(Screens().ChangeScreen(Named("A")));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("to [A] while the screen is already being changed to [B]")));
    EXPECT_TRUE(Await(change));
    RunFrames();
    // A is told that it closes before B is initialized, but it is hidden only after B has been
    // shown and prepared.
    EXPECT_EQ(TakeTrace(), "A.Closing A.WillDestroy B.Hide B.Init B.Show B.Prepare7 A.Hide B.Opened B.Ready ");
    EXPECT_EQ(Scene::Find("A"), nullptr);
    EXPECT_EQ(Scene::Active().Name(), "B");
}

TEST_F(ScreenManagerTest, TheSameSceneReloadsAndTheSameIdWithAnotherSceneDoesNot) {
    StartScreens();
    Change("A");
    // The weak handle follows this one copy of the scene. A search by name could not tell the old
    // copy from the reloaded one.
    const Weak<Scene> first = Scene::Find("A");
    Change("A");
    EXPECT_FALSE(first);
    EXPECT_TRUE(Screens().ActiveSceneController()->HasFocus());

    // The id equals that of the current screen but the scene is another one, so the change goes
    // through: scene B becomes active under the id A.
    Await(Screens().ChangeScreenAsync(New<LegacyRuntimeScreenDefinition>("A", "B", ScreenPreloadType::UnloadOnExit)));
    EXPECT_EQ(Scene::Active().Name(), "B");
    EXPECT_EQ(Screens().CurrentScreenID(), "A");
}

TEST_F(ScreenManagerTest, TheStartOfAChangeNamesTheOldScreenUnlessItIsReloadedOrAlreadyGone) {
    StartScreens();
    std::vector<std::string> changes;
    Screens().OnScreenStartChangingSignal.AddListener(Self(), [&](const ScreenChangingData& data) {
        // Writes "-" where the change names no old screen. That is so for the very first change
        // and for the reload of B, whose old copy is about to be replaced by the same screen.
        changes.push_back((data.OldScreen() ? data.OldScreenID() : "-") + ">" + data.NewScreenID());
    });
    Change("A");
    Change("B");
    Change("B");
    EXPECT_THAT(changes, ElementsAre("->A", "A>B", "->B"));
}

// The scene order is Five, Low, Zero, but the trace runs -10, 0, 5, lowest first. The second
// listener on Low, at -20, does not run at all, since one per root object is used. The awake calls
// are finished before the first start call, and both come before the screen's own preparation.
TEST_F(ScreenManagerTest, PrepareListenersRunByPriorityOnePerRootObject) {
    AddContent("Scenes/P", R"(scene:
  - {name: P, components: [!TracedScreen {}]}
  - {name: Five, components: [!TracedPrepareListener {Priority: 5}]}
  - {name: Low, components: [!TracedPrepareListener {Priority: -10}, !TracedPrepareListener {Priority: -20}]}
  - {name: Zero, components: [!TracedPrepareListener {}]})");
    AddContent("P", "!AssetScreenDefinition {SceneAsset: Scenes/P}");
    StartScreens();
    Change("P");
    EXPECT_THAT(TakeTrace(), HasSubstr("P.Show Awake-10 Awake0 Awake5 Start-10 Start0 Start5 P.Prepare "));
}

TEST_F(ScreenManagerTest, ScreensMadeInCodeAreEqualByKindAndIdAndAuthoredOnesOnlyToThemselves) {
    using enum ScreenPreloadType;
    const auto a = New<LegacyRuntimeScreenDefinition>("A", "A", UnloadOnExit);
    const auto sameA = New<LegacyRuntimeScreenDefinition>("A", "B", Preload);
    const auto otherKind = New<AssetRuntimeScreenDefinition>("A", AssetReference<SceneAsset>(), UnloadOnExit);
    // The two differ in scene path and preload type and are still equal with equal hashes, because
    // kind and id decide. The third has the same id but is of another kind.
    EXPECT_TRUE(a->Equals(*sameA));
    EXPECT_EQ(a->GetHashCode(), sameA->GetHashCode());
    EXPECT_FALSE(a->Equals(*otherKind));
    EXPECT_EQ(New<LegacyRuntimeScreenDefinition>("", "A", UnloadOnExit)->GetHashCode(), 0);

    const auto first = LoadText<LegacyScreenDefinition>("!LegacyScreenDefinition {UniqueID: A, ScenePath: A}");
    const auto second = LoadText<LegacyScreenDefinition>("!LegacyScreenDefinition {UniqueID: A, ScenePath: A}");
    // A second authored definition with a taken id is reported when it loads. Equality between
    // authored ones goes by the object itself, so the two stay distinct despite equal ids.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("duplicate id 'A'")));
    EXPECT_TRUE(first->Equals(*first));
    EXPECT_FALSE(first->Equals(*second));
    EXPECT_NE(first->GetHashCode(), second->GetHashCode());
}

TEST_F(ScreenManagerTest, AnAuthoredScreenIsKnownByItsIdAndOpensItsBareSceneOnRequest) {
    AddContent("Named", "!AssetScreenDefinition {ID: Home, SceneAsset: Scenes/A}");
    AddContent("Older", "!LegacyScreenDefinition {UniqueID: Old, ScenePath: A}");
    AddContent("Empty", "!AssetScreenDefinition {}");
    StartScreens();
    // The id comes from ID, in the older form from UniqueID, and where neither is authored from
    // the name of the content, as for A.
    EXPECT_EQ(Named("Named")->ID(), "Home");
    EXPECT_EQ(Named("Older")->ID(), "Old");
    EXPECT_EQ(Named("A")->ID(), "A");
    const Ref<ScreenDefinition> renamed = Named("Named");
    // A save id that is set later replaces the authored id everywhere it is asked for, not just in
    // SaveID.
    renamed->SetSaveID("Elsewhere");
    EXPECT_EQ(renamed->ID(), "Elsewhere");
    EXPECT_EQ(renamed->SaveID(), "Elsewhere");

    // A save's id that no screen bears any more is a placeholder of that id, which no change opens.
    const Ref<ScreenDefinition> gone = New<ScreenDefinitionsTranslator>()->GetDefinition("Gone");
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->ID(), "Gone");
    EXPECT_FALSE(gone->IsValid());
    EXPECT_FALSE(Screens().ChangeScreen(gone));
    // The first error comes from the lookup, which makes the placeholder, and the second from the
    // change, which finds that it has no scene.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("id 'Gone' not found. - Creating Invalidated instance"),
                                          HasSubstr("screenDefinition.SceneAsset is null or empty!")));

    // With a copy open already, the legacy form yields the one that it opened itself.
    const Weak<Scene> first = Await(Named("Older")->LoadScene(LoadSceneMode::Additive));
    const Weak<Scene> second = Await(Named("Older")->LoadScene(LoadSceneMode::Additive));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(Scene::All().back(), second.Get());
    EXPECT_EQ(Await(Named("A")->LoadScene(LoadSceneMode::Additive))->Name(), "A");

    // Lost names a scene that cannot be found and Empty names none, which the message writes as
    // "NULL".
    for (const char* missing : {"Lost", "Empty"}) {
        Task<Weak<Scene>> load = Named(missing)->LoadScene(LoadSceneMode::Additive);
        RunFrames();
        ASSERT_TRUE(load.IsDone());
        EXPECT_EQ(load.Status(), TaskStatus::Failed);
        try {
            // Asking a failed task for its result throws the stored exception, so the line after
            // this one is reached only when the load wrongly succeeded.
            load.Result();
            ADD_FAILURE() << missing;
        } catch (const ScreenLoadingException& failure) {
            // The comparison goes through std::string because two character pointers would be
            // compared by address and not by their text.
            const std::string scene = missing == std::string("Lost") ? "Nowhere" : "NULL";
            EXPECT_STREQ(failure.what(), ("Cannot find loaded scene '" + scene + "' (ID:" + missing + ")").c_str());
        }
    }
}

TEST_F(ScreenManagerTest, EveryReloadOrderEndsWithOneFreshCopy) {
    StartScreens();
    Change("A");
    IScreenDetail& detail = *Screens().ActiveScreen();
    // Covers the four reload modes, 0 to 3, on one detail, so each mode starts from the copy that
    // the one before it loaded.
    for (int mode = 0; mode < 4; ++mode) {
        const Weak<Scene> old = detail.LoadedScene();
        Await(detail.ReloadScene(Screens(), static_cast<SceneReloadMode>(mode)));
        // In the mode that unloads asynchronously after loading, the old copy is still there when
        // the task ends. In the other three it is already gone by then.
        EXPECT_EQ(static_cast<bool>(old), mode == static_cast<int>(SceneReloadMode::LoadThenUnloadAsync));
        RunFrames();
        EXPECT_TRUE(detail.IsLoaded());
        EXPECT_EQ(Scene::Find("A"), detail.LoadedScene());
    }
}

// A reload needs a scene that is held and at rest; otherwise it says why and changes nothing. The scene is named by
// its key until its asset has been loaded.
TEST_F(ScreenManagerTest, AReloadIsRefusedWhileLoadingUnloadingOrWithNoScene) {
    StartScreens();
    const Ref<IScreenDetail> detail = Named("A")->GetNewScreenDetail();
    // A new detail holds no scene, so this reload is refused. The next one is refused because the
    // load is still running, and it leaves that load alone.
    Await(detail->ReloadScene(Screens(), SceneReloadMode::UnloadFullyBeforeLoad));
    ASSERT_TRUE(detail->TryStartLoading(Screens(), false));
    Await(detail->ReloadScene(Screens(), SceneReloadMode::UnloadFullyBeforeLoad));
    EXPECT_TRUE(detail->IsLoading());
    Await(detail->WaitForLoadingFinished());
    Scene* const loaded = detail->LoadedScene();
    // 4 is one past the last mode. The exception comes from the call itself, before anything is
    // awaited.
    EXPECT_THROW(detail->ReloadScene(Screens(), static_cast<SceneReloadMode>(4)), std::out_of_range);
    // The disposal is not awaited at first, so the reload meets a scene that is on its way out. It
    // is refused too, and the unloading finishes undisturbed.
    const Task<> unloading = detail->DisposeScreen(Screens(), true);
    Await(detail->ReloadScene(Screens(), SceneReloadMode::UnloadFullyBeforeLoad));
    Await(unloading);
    EXPECT_THAT(TakeErrors(),
                ElementsAre("[AssetScreenDetail] DoUnloadScene() called when no scene was loaded. Scene "
                            "'guid: Scenes/A (not loaded)' (ID:A)",
                            "[AssetScreenDetail] Couldn't unload scene 'guid: Scenes/A (not loaded)' (ID:A) because "
                            "scene is currently being loaded.",
                            "[AssetScreenDetail] Couldn't unload scene 'A' (ID:A) because scene is currently being "
                            "unloaded."));
    // The pointer may be compared with null but not followed, since its scene has been unloaded by
    // now.
    EXPECT_TRUE(loaded != nullptr && !detail->LoadedScene() && !detail->IsLoading());
}

TEST_F(ScreenManagerTest, ADetailFollowsItsLoadAndUnloadAndRefusesWhatItCannotDo) {
    AddContent("Scenes/Bare", "scene: [{name: Bare}]");
    AddContent("Bare", "!AssetScreenDefinition {SceneAsset: Scenes/Bare}");
    StartScreens();
    Change("A");
    EXPECT_EQ(Scene::BackgroundLoadingPriority(), ThreadPriority::High);
    const Ref<IScreenDetail> detail = Named("Bare")->GetNewScreenDetail();
    // An authored definition gives its detail no load priority of its own, so the call changes
    // nothing. The detail made at the end of the test with ThreadPriority::Low does carry one and
    // returns true.
    EXPECT_FALSE(detail->ChangeLoadPriority());
    EXPECT_EQ(detail->LoadProgress(), 0);
    // With no load running there is nothing to wait for, and the wait ends.
    Await(detail->WaitForLoadingFinished());

    ASSERT_TRUE(detail->TryStartLoading(Screens(), false));
    // A second start is refused while the scene loads, and again below once it is loaded, so one
    // detail never holds two copies.
    EXPECT_FALSE(detail->TryStartLoading(Screens(), false));
    Await(detail->WaitForLoadingFinished());
    EXPECT_EQ(detail->LoadProgress(), 1);
    EXPECT_FALSE(detail->TryStartLoading(Screens(), false));
    // A scene without a controller gets a plain one.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("ScreenController not found in scene 'Bare' (ID:Bare)! "
                                                      "DefaultScreenController was added.")));
    // The added controller sits on an object of its own, named ScreenController, not on the
    // authored root.
    EXPECT_EQ(detail->ScreenController()->Owner().Name(), "ScreenController");

    const Task<> unloading = detail->DisposeScreen(Screens(), true);
    EXPECT_TRUE(detail->IsUnloading());
    // The second disposal warns and joins the first instead of starting another: once it has been
    // awaited, the first is done as well.
    const Task<> again = detail->DisposeScreen(Screens(), true);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Scene 'Bare' (ID:Bare) is already being unloaded")));
    Await(again);
    EXPECT_TRUE(unloading.IsDone());
    EXPECT_EQ(Scene::Find("Bare"), nullptr);
    // Disposing of a detail without a scene is harmless: it warns, and the task still ends.
    Await(detail->DisposeScreen(Screens(), true));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr(") is not loaded. Probably currently being unloaded")));

    // Set up once, it shows half done from the start of its next load.
    ASSERT_TRUE(detail->TryStartLoading(Screens(), true));
    EXPECT_EQ(detail->LoadProgress(), 0.5f);
    Await(detail->WaitForLoadingFinished());
    EXPECT_TRUE(detail->IsLoaded());
    TakeWarnings();
    Await(detail->DisposeScreen(Screens(), true));

    const auto own = New<LegacyScreenDetail>(
        *New<LegacyRuntimeScreenDefinition>("L", "A", ScreenPreloadType::UnloadOnExit), ThreadPriority::Low);
    EXPECT_TRUE(own->ChangeLoadPriority());
    EXPECT_EQ(own->LoadThreadPriority(), ThreadPriority::Low);
}

TEST_F(ScreenManagerTest, AFailedLoadGivesTheOldScreenBackUncovered) {
    Screen("Broken", "FailIn: Init");
    StartScreens("UseDefaultTransition: true, DefaultTransition: {Transition: !FadeOutTransition {}}");
    // With the time scale at 0, the fades and waits of a change have to run on unscaled time, or
    // the awaited changes would never end.
    Time::SetTimeScale(0);
    Change("A");
    // Lost fails before any scene exists, while Broken has its scene loaded and throws during
    // initialization. In both cases A is still held, takes its focus back, and the fade image is
    // switched off.
    for (const char* failing : {"Lost", "Broken"}) {
        EXPECT_FALSE(Change(failing));
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("screen changing aborted")));
        EXPECT_EQ(Screens().CurrentScreenID(), "A");
        EXPECT_TRUE(Screens().ActiveSceneController()->HasFocus());
        EXPECT_FALSE(ScreenTransitionUtils::GetOrCreateImage().Enabled());
        EXPECT_EQ(Scene::Find(failing), nullptr);
    }
    // An aborted change leaves nothing behind that would refuse the next one.
    EXPECT_TRUE(Change("B"));
}

// A fade covers the old screen over its hide time, and clears only once the new one is there.
TEST_F(ScreenManagerTest, AFadeCoversTheWholeChangeAndClearsOnlyAfterIt) {
    StartScreens(
        "UseDefaultTransition: true, DefaultTransition: {Transition: !FadeOutTransition {HidingEase: Linear}}");
    Change("A");
    const Task<bool> change = Screens().ChangeScreenAsync(Named("B"));
    const Image& cover = ScreenTransitionUtils::GetOrCreateImage();
    int framesToCover = 0;
    bool clearedBeforeB = false;
    bool offDuringTheChange = false;
    // The limit of 300 frames, five seconds at sixty a second, keeps a change that hangs from
    // running the test forever; the assertion after the loop then fails.
    for (int frame = 1; !change.IsDone() && frame < 300; ++frame) {
        RunFrames();
        // Keeps the first frame with full cover. As 0 means "not yet", the loop counts its frames
        // from 1.
        if (!framesToCover && cover.GetColor().a == 1) framesToCover = frame;
        // Once full cover was reached, a lower alpha while B cannot be found means that the fade
        // cleared too early. The flag stays set, so one such frame is enough.
        clearedBeforeB |= framesToCover && cover.GetColor().a < 1 && !Scene::Find("B");
        offDuringTheChange |= !change.IsDone() && !cover.Enabled();
    }
    ASSERT_TRUE(change.IsDone());
    EXPECT_NEAR(framesToCover, 30, 2) << "half a second at sixty frames a second";
    EXPECT_FALSE(clearedBeforeB);
    EXPECT_FALSE(offDuringTheChange);
    EXPECT_FALSE(cover.Enabled());
}

TEST_F(ScreenManagerTest, OneTransitionControllerServesEveryChangeWithAFreshCopyOfTheTransition) {
    StartScreens(
        "UseDefaultTransition: true, DefaultTransition: {Transition: !FadeOutTransition {}, WaitFramesAfterLoad: 3}");
    IScreenTransitionManager& transitions = *AGame::Service<IScreenTransitionManager>();
    // The pair has to be prepared before the controller is asked for, as the preparation decides
    // which transition the controller gets.
    transitions.PrepareTransition("A", "B");
    const Ref<AScreenChangeController> first = transitions.GetCustomController(Screens());
    ASSERT_TRUE(first);
    // Read before the second preparation, because the same controller object comes back afterwards
    // with another transition in this field.
    const Ref<IScreenTransition> firstCopy = Cast<DefaultTransitionScreenChangeController>(first)->ScreenTransition;
    transitions.PrepareTransition("B", "A");
    const Ref<AScreenChangeController> second = transitions.GetCustomController(Screens());
    EXPECT_EQ(first, second);
    // The authored WaitFramesAfterLoad of 3 arrives as the controller's load delay.
    EXPECT_EQ(second->LoadDelay, 3);
    const Ref<IScreenTransition> secondCopy = Cast<DefaultTransitionScreenChangeController>(second)->ScreenTransition;
    EXPECT_TRUE(secondCopy && secondCopy != firstCopy);
}

TEST_F(ScreenManagerTest, TheFirstPresetForThePairWinsAndAnUnknownPairIsACut) {
    StartScreens(R"(TransitionPresets: [
      {FromScreen: A, ToScreen: B, Transition: !FadeOutTransition {}, WaitFramesAfterLoad: 2},
      {FromScreen: A, ToScreen: B, Transition: !SwipeTransition {}}])");
    IScreenTransitionManager& transitions = *AGame::Service<IScreenTransitionManager>();
    // Both presets match A to B; the two frames and the fade show that the first in the list was
    // taken, not the swipe.
    EXPECT_EQ(transitions.PrepareTransition("A", "B").WaitFramesAfterLoad(), 2);
    const auto controller = Cast<DefaultTransitionScreenChangeController>(transitions.GetCustomController(Screens()));
    ASSERT_TRUE(controller);
    EXPECT_TRUE(Cast<FadeOutTransition>(controller->ScreenTransition));

    // No preset names B to A and no default is switched on, so the result is a preset without a
    // transition, waiting for nothing. The manager then returns no controller, which makes the
    // change a cut.
    const TransitionPreset cut = transitions.PrepareTransition("B", "A");
    EXPECT_FALSE(cut.Transition());
    EXPECT_FALSE(cut.WaitForUnloadBeforeLoad());
    EXPECT_EQ(cut.WaitFramesAfterLoad(), 0);
    EXPECT_FALSE(transitions.GetCustomController(Screens()));
}

TEST_F(ScreenManagerTest, TheTransitionIsPutAwayOnlyOnceTheNewScreenHasOpenedAndTakenItsFocus) {
    StartScreens("UseDefaultTransition: true, DefaultTransition: {Transition: !TracedTransition {}}");
    Change("A");
    TakeTrace();
    Change("B");
    // The cleanup comes last, after "Ready", so the cover of a real transition would remain until
    // the new screen has its focus.
    EXPECT_THAT(TakeTrace(), testing::EndsWith("B.Opened B.Ready Cleanup "));
}

TEST_F(ScreenManagerTest, AThrowingPreparationLeavesOneScreen) {
    Screen("Broken", "FailIn: Prepare");
    StartScreens();
    Change("A");
    // Preparation runs when A has already been let go, so unlike a failed load this cannot return
    // to A. The change reports failure, the screen that threw remains the only one, and a further
    // change still works.
    EXPECT_FALSE(Change("Broken"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
    EXPECT_EQ(Scene::Find("A"), nullptr);
    EXPECT_TRUE(Change("B"));
}

TEST_F(ScreenManagerTest, PreloadedScreensStayUnlessThePlayerSaysNo) {
    Screen("Kept", "", "PreloadType: Preload");
    // A preload that fails is reported but does not stop the others, as the list of details shows.
    AddContent("LostToo", "!LegacyScreenDefinition {ScenePath: Nowhere, PreloadType: Preload}");
    StartScreens();
    Change("A");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot find loaded scene 'Nowhere' (ID:LostToo)")));
    // The preload gives every authored screen its detail, loaded or not, and one each.
    std::vector<std::string> detailed;
    for (const auto& detail : Screens().LoadedScreens()) detailed.push_back(detail->GetScreenDefinition().ID());
    EXPECT_THAT(detailed, IsSupersetOf({"A", "B", "Kept", "LostToo"}));
    // A set drops duplicates, so equal sizes mean that no id has two details.
    EXPECT_EQ(std::set(detailed.begin(), detailed.end()).size(), detailed.size());
    const Weak<Scene> kept = Scene::Find("Kept");
    Change("Kept");
    Change("A");
    // The weak handle still holds after Kept was opened and left again, so the preloaded copy
    // itself was used and kept.
    EXPECT_TRUE(kept);

    // With preloading switched off by the player, leaving the screen unloads it in spite of its
    // PreloadType.
    ScreenManager::SetPreloadUserTurnedOn(false);
    Change("Kept");
    Change("A");
    EXPECT_FALSE(kept);
}

TEST_F(ScreenManagerTest, WindowsTakeFocusAndCoverAScreenAlsoAcrossAChange) {
    Screen("Shy", "OcclusionMode: Hide");
    StartScreens();
    const Ref<IRequirement> onShy = LoadText<RequirementHolder>(R"(!RequirementHolder
Requirement: !ActiveScreenRequirement {ScreenDefinition: Shy, RequireFocus: true})")
                                        ->Requirement;
    int signals = 0;
    onShy->StartListening({Self(), [&] { ++signals; }});
    Change("A");
    const Ref<WindowDetail> window = Open("Window");
    EXPECT_FALSE(Screens().ActiveSceneController()->HasFocus());
    // The window stays open across the change, so Shy opens underneath it. As it hides when
    // covered, it is not visible, and without focus the requirement fails although its screen is
    // the current one.
    Change("Shy");
    EXPECT_FALSE(Screens().ActiveSceneController()->IsVisible());
    EXPECT_FALSE(onShy->Evaluate());

    TakeTrace();
    signals = 0;
    Windows().CloseWindow(*window);
    Await(window->WaitForClosed());
    // Shy was held back from showing and from being ready until the window closed. Both happen
    // now, and the focus that it gains makes the requirement hold.
    EXPECT_EQ(TakeTrace(), "Shy.Show Shy.Ready ");
    EXPECT_TRUE(onShy->Evaluate());
    EXPECT_GT(signals, 0);
}

TEST_F(ScreenManagerTest, AScreenRequirementWaitsForTheManagerAndHoldsOnlyOnItsScreen) {
    Screen("Shy", "OcclusionMode: Hide");
    Start();
    const Ref<IRequirement> onShy = LoadText<RequirementHolder>(R"(!RequirementHolder
Requirement: !ActiveScreenRequirement {ScreenDefinition: Shy})")
                                        ->Requirement;
    int signals = 0;
    // Listening begins before there is a manager. The requirement evaluates to false until then,
    // and signals once when the manager appears, although no screen is open yet.
    onShy->StartListening({Self(), [&] { ++signals; }});
    EXPECT_FALSE(onShy->Evaluate());
    AddService<ScreenManager>();
    EXPECT_EQ(signals, 1);
    EXPECT_FALSE(onShy->Evaluate());

    Change("A");
    EXPECT_FALSE(onShy->Evaluate());
    Change("Shy");
    EXPECT_TRUE(onShy->Evaluate());
    // One signal came with the manager, and the two changes must add at least one each. The exact
    // number is left open.
    EXPECT_GE(signals, 3);
}

TEST_F(ScreenManagerTest, AdditionalScenesAreMergedAndTheirRootsFollowTheScreen) {
    // The scenes nest: Outer pulls in Middle by its scene name, and Middle pulls in A through a
    // screen definition. The controller of the whole screen is therefore the TracedScreen of A,
    // two levels down.
    AddContent("Outer", "scene: [{name: L, components: [!AdditionalScenesLoader {AdditionalScenes: [Middle]}]}]");
    AddContent("Middle", R"(scene:
  - {name: L, components: [!AdditionalScenesLoader {AdditionalSceneDefinitions: [A]}]}
  - name: Side
    components: [!ScreenRootParentViewBehaviour {LinkType: External}]
    children: [{name: Eye, components: [!Camera {}, !ViewCameraBehaviour {}]}])");
    AddContent("Whole", "!AssetScreenDefinition {SceneAsset: Outer, PreloadType: StoreOnFirstLoad}");
    StartScreens();
    Await(Screens().PreloadScreen(Named("Whole")));
    // The additional scenes have been merged into Outer, so Middle no longer exists as a scene.
    // The screen is loaded but not shown, and so its camera is not yet the main one.
    EXPECT_EQ(Scene::Find("Middle"), nullptr);
    EXPECT_EQ(Camera::Main(), nullptr);

    Scene& scene = *Scene::Find("Outer");
    using Getter = AdditionalSceneRootComponentGetter;
    Getter::Create<TracedScreen>(scene, true, {Self(), [](TracedScreen&) { trace += "late "; }}, {}, -20);
    // Only root objects are searched. The camera sits on Eye, a child of Side, so the callback for
    // a missing component runs.
    Getter::Create<Camera>(scene, Action<Camera&>(), {Self(), [] { trace += "missing "; }});
    TakeTrace();
    Change("Whole");
    // There is no "Hide" or "Init" here, since those ran during the preload, whose notes were
    // taken just before. Both getters answer after the screen is shown and before it is prepared.
    EXPECT_EQ(TakeTrace(), "A.Show missing late A.Prepare A.Opened A.Ready ");
    EXPECT_NE(Camera::Main(), nullptr);
}

TEST_F(ScreenManagerTest, DestroyingTheManagerEndsAChangeUnderWay) {
    Screen("Slow", "FailIn: Hang");
    StartScreens("UseDefaultTransition: true, DefaultTransition: {Transition: !FadeOutTransition {}}");
    Change("A");
    const Task<bool> change = Screens().ChangeScreenAsync(Named("Slow"));
    // Gives the fade time to cover A and the load time to reach the initialization that never ends
    // by itself.
    RunSeconds(1);
    Await(Screens().DestroyManager());
    RunFrames(3);
    // Destroying the manager also ends the waiting change, so its caller is not left waiting, and
    // neither the old nor the half loaded scene remains.
    EXPECT_TRUE(change.IsDone());
    EXPECT_EQ(Scene::Find("A"), nullptr);
    EXPECT_EQ(Scene::Find("Slow"), nullptr);
}

TEST_F(ScreenManagerTest, ARebootUnloadsEveryScreen) {
    StartScreens();
    Change("A");
    Await(ScreenManager::OnReboot());
    RunFrames(3);
    EXPECT_EQ(Scene::Find("A"), nullptr);
    EXPECT_TRUE(Screens().LoadedScreens().empty());
}

TEST_F(ScreenManagerTest, UnloadingEveryScreenWaitsForOneThatIsAlreadyGoing) {
    // StoreOnFirstLoad keeps the scene after the screen is left, which is why it is still loaded
    // when A is open.
    Screen("Kept", "", "PreloadType: StoreOnFirstLoad");
    StartScreens();
    Change("Kept");
    Change("A");
    IScreenDetail& kept = Screens().GetOrCreateScreenDetail(*Named("Kept"));
    ASSERT_TRUE(kept.IsLoaded());
    const Task<> unloading = kept.DisposeScreen(Screens(), true);
    ASSERT_TRUE(kept.IsUnloading());
    // Unloading everything meets a scene whose unloading has begun. It warns and waits for that
    // one too, so the task begun earlier is done when this one is.
    const Task<> all = Screens().UnloadAllScreens();
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Scene 'Kept' (ID:Kept) is already being unloaded")));
    Await(all);
    EXPECT_TRUE(unloading.IsDone());
    EXPECT_EQ(Scene::Find("Kept"), nullptr);
    EXPECT_EQ(Scene::Find("A"), nullptr);
}

TEST_F(ScreenManagerTest, SwipesMoveBothScreensAndPutEverythingBack) {
    AddContent("Swiped", R"(scene:
  - name: Screen
    components: [!BaseScreenController {}, !CameraSwipeTransitionController {CameraCutout: "#Eye", RootCanvas: "#Canvas"}]
    children:
      - {name: Eye, components: [!Camera {Orthographic: true}, !CameraCutout {}]}
      - {name: Canvas, components: [!Canvas {Mode: Camera, Camera: "#Eye"}]})");
    AddContent("S", "!AssetScreenDefinition {SceneAsset: Swiped}");
    StartScreens(R"(TransitionPresets: [
      {FromScreen: A, ToScreen: S, Transition: !ScreenshotSwipeTransition {Direction: Right, Ease: Linear, Duration: 1}},
      {FromScreen: S, ToScreen: A, Transition: !SwipeTransition {}}])");
    Change("A");
    const Task<bool> change = Screens().ChangeScreenAsync(Named("S"));
    RunSeconds(0.3);
    const Weak<Camera> camera = Camera::Main();
    // Swiping right, the picture of the old screen leaves to the right, and its left anchor is the
    // share of the way covered: about 0.3 after 0.3 of one second, a little less for the frames
    // spent on loading.
    RawImage& picture = ScreenTransitionUtils::GetOrCreateRawImage();
    const float travelled = RectTransform::Of(picture.Owner()).AnchorMin().x;
    EXPECT_NEAR(travelled, 0.28f, 0.04f);
    // The new screen's viewport ends exactly where the picture begins, so there is neither a gap
    // nor an overlap at the seam.
    EXPECT_NEAR(camera->Viewport.XMax(), travelled, 0.001f);
    EXPECT_GT(camera->Owner().Position().x, 0) << "the right edge of the new screen comes in first";

    Await(change);
    EXPECT_FALSE(picture.Enabled());
    // After the swipe the camera fills the screen again, and the canvas is back in the mode that
    // it was authored with.
    EXPECT_EQ(camera->Viewport, (Rect{0, 0, 1, 1}));
    EXPECT_EQ(Scene::FindComponents<Canvas>().back()->Mode(), CanvasMode::Camera);

    // SwipeTransition needs a swipe controller on the screen that arrives, and A has none. That is
    // reported, but the change itself succeeds.
    EXPECT_TRUE(Change("A"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not found on new screen!")));
}

// Each swipe crops the live screen along its own axis only, as the table of directions and modes gives.
TEST_F(ScreenManagerTest, ACameraSwipeCropsAlongItsAxisAndKeepsTheOtherAsAuthored) {
    // The cutout is authored smaller than the full screen and different on each axis, so that an
    // axis left alone can be told from one reset to 0 and 1.
    SceneObject& screen = Spawn(R"(
components: [!CameraSwipeTransitionController {CameraCutout: "#Eye", RootCanvas: "#Canvas"}]
children:
  - {name: Eye, components: [!Camera {Orthographic: true}, !CameraCutout {ViewportCutoutRect: [0.1, 0.2, 0.8, 0.6], CameraCutoutRect: [0.1, 0.2, 0.8, 0.6]}]}
  - {name: Canvas, components: [!Canvas {Mode: Camera, Camera: "#Eye"}]})");
    auto& swipe = *screen.GetComponent<CameraSwipeTransitionController>();
    auto& cutout = *screen.Find("Eye")->GetComponent<CameraCutout>();
    // Viewport and cutout along the axis, at p = 0.25 (a = 0.75).
    const std::tuple<SwipeDirection, SwipeMode, Vector2, Vector2> cases[] = {
        {SwipeDirection::Left, SwipeMode::Leaving, {0, 0.75f}, {0.25f, 0.75f}},
        {SwipeDirection::Left, SwipeMode::Arriving, {0.75f, 0.25f}, {0, 0.25f}},
        {SwipeDirection::Right, SwipeMode::Leaving, {0.25f, 0.75f}, {0, 0.75f}},
        {SwipeDirection::Right, SwipeMode::Arriving, {0, 0.25f}, {0.75f, 0.25f}},
        {SwipeDirection::Down, SwipeMode::Leaving, {0, 0.75f}, {0.25f, 0.75f}},
        {SwipeDirection::Up, SwipeMode::Arriving, {0, 0.25f}, {0.75f, 0.25f}},
    };
    for (const auto& [direction, mode, viewport, shown] : cases) {
        swipe.SetDirection(direction);
        swipe.SetMode(mode);
        swipe.PrepareAnimation();
        // Leaving to the left at a quarter of the way, the viewport runs from 0 with width 0.75
        // and shows the cutout from 0.25 on: the screen has moved a quarter to the left, and its
        // left quarter is cut off.
        swipe.Animate(0.25f);
        const bool across = direction == SwipeDirection::Left || direction == SwipeDirection::Right;
        // Gives start and size on the axis of the swipe, x and width for left and right, y and
        // height for up and down, so that one table serves both axes. The lambda after it gives
        // the axis across.
        const auto along = [&](const Rect& rect) {
            return across ? Vector2(rect.x, rect.width) : Vector2(rect.y, rect.height);
        };
        const auto other = [&](const Rect& rect) {
            return across ? Vector2(rect.y, rect.height) : Vector2(rect.x, rect.width);
        };
        EXPECT_EQ(along(cutout.ViewportCutoutRect), viewport) << static_cast<int>(direction) << static_cast<int>(mode);
        EXPECT_EQ(along(cutout.CameraCutoutRect), shown) << static_cast<int>(direction) << static_cast<int>(mode);
        EXPECT_EQ(other(cutout.ViewportCutoutRect), across ? Vector2(0.2f, 0.6f) : Vector2(0.1f, 0.8f));
        swipe.CleanUpAfterAnimation();
        // Written back by hand so that the next case starts from the authored rectangles, whatever
        // the last swipe left.
        cutout.ViewportCutoutRect = cutout.CameraCutoutRect = {0.1f, 0.2f, 0.8f, 0.6f};
    }
    // 4 is one past the last direction, so no row of the table applies and Animate throws.
    swipe.SetDirection(static_cast<SwipeDirection>(4));
    EXPECT_THROW(swipe.Animate(0.5f), std::out_of_range);
}

// A picture of the old screen slides by its anchors: the leaving one out towards the direction, the arriving one in
// from the other side, a whole screen apart; across the swipe it stays stretched.
TEST_F(ScreenManagerTest, AnImageSwipeMovesThePictureByWholeScreensAndStretchesItBackAfter) {
    StartScreens();
    Change("A");
    const auto swipe = New<ImageSwipeTransitionController>();
    // The anchors along the axis at p = 0.25.
    const std::tuple<SwipeDirection, SwipeMode, Vector2> cases[] = {
        {SwipeDirection::Left, SwipeMode::Leaving, {-0.25f, 0.75f}},
        {SwipeDirection::Left, SwipeMode::Arriving, {0.75f, 1.75f}},
        {SwipeDirection::Right, SwipeMode::Leaving, {0.25f, 1.25f}},
        {SwipeDirection::Right, SwipeMode::Arriving, {-0.75f, 0.25f}},
        {SwipeDirection::Down, SwipeMode::Leaving, {-0.25f, 0.75f}},
        {SwipeDirection::Down, SwipeMode::Arriving, {0.75f, 1.75f}},
        {SwipeDirection::Up, SwipeMode::Leaving, {0.25f, 1.25f}},
        {SwipeDirection::Up, SwipeMode::Arriving, {-0.75f, 0.25f}},
    };
    RawImage& picture = ScreenTransitionUtils::GetOrCreateRawImage();
    const RectTransform& rect = RectTransform::Of(picture.Owner());
    // The anchors stay one apart in every row, so the picture keeps its full size. Leaving left at
    // 0.25 shifts 0 to 1 by -0.25, giving -0.25 to 0.75; arriving adds a whole screen, giving 0.75
    // to 1.75. Down uses the values of left, and up those of right.
    for (const auto& [direction, mode, along] : cases) {
        const std::string name = fmt::format("{} {}", static_cast<int>(direction), static_cast<int>(mode));
        swipe->SetDirection(direction);
        swipe->SetMode(mode);
        swipe->PrepareAnimation();
        EXPECT_TRUE(picture.Enabled()) << name;
        swipe->Animate(0.25f);
        const bool across = direction == SwipeDirection::Left || direction == SwipeDirection::Right;
        // Index 0 is x and 1 is y, so 1 - axis below is the axis across the swipe, where the
        // anchors must stay at 0 and 1.
        const int axis = across ? 0 : 1;
        EXPECT_FLOAT_EQ(rect.AnchorMin()[axis], along.x) << name;
        EXPECT_FLOAT_EQ(rect.AnchorMax()[axis], along.y) << name;
        EXPECT_EQ(rect.AnchorMin()[1 - axis], 0) << name;
        EXPECT_EQ(rect.AnchorMax()[1 - axis], 1) << name;
        // The picture is shared by all cases, so it has to be switched off and stretched over the
        // whole screen again before the next one.
        swipe->CleanUpAfterAnimation();
        EXPECT_FALSE(picture.Enabled()) << name;
        EXPECT_EQ(rect.AnchorMin(), Vector2(0, 0)) << name;
        EXPECT_EQ(rect.AnchorMax(), Vector2(1, 1)) << name;
    }
    swipe->SetDirection(static_cast<SwipeDirection>(4));
    EXPECT_THROW(swipe->Animate(0.5f), std::out_of_range);
}

TEST_F(ScreenManagerTest, FinalizersPassOverWhatDoesNotApplyOrDoesNotOpen) {
    StartScreens();
    // On a host other than iOS the intro without a screen is passed over, Lost fails with an
    // error, and the conditional finalizer skips the unmet condition and the empty record. Its
    // third record opens A with the window. That success ends the sequence, so the B at the end is
    // not opened.
    const auto setup = LoadText<LoadSetupDefinition>(R"(!LoadSetupDefinition
Finalizer: !SequentialLoadFinalizer
  Finalizers:
    - !IntroLoadFinalizer {}
    - !ScreenLoadFinalizer {Screen: Lost}
    - !ConditionalMultiLoadFinalizer
      ConditionalRecords:
        - {Condition: !IsIOSCondition {}, Finalizer: !ScreenLoadFinalizer {Screen: B}}
        - {}
        - {Finalizer: !WindowOnScreenLoadFinalizer {Screen: A, Window: Window}}
    - !ScreenLoadFinalizer {Screen: B}
)");
    EXPECT_TRUE(Await(setup->Finalizer()->TryFinalizeLoad()));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("[Lost]")));
    EXPECT_EQ(Screens().CurrentScreenID(), "A");
    EXPECT_TRUE(Windows().IsWindowOpened(*Definition("Window")));
}

TEST_F(ScreenManagerTest, TheIntroFinalizerCountsEachIntroThatItShows) {
    StartScreens();
    AddContent("Saves/File", "!DataContainerDefinition {UniqueFilePath: intros}");
    AddContent("Saves/Intros", "!PersistentIntVariable {SaveID: intros, DataContainerDefinition: Saves/File}");
    // Authored as the loader's content has it elsewhere: the finalizer's own field names, a record's underscored ones.
    const auto setup = LoadText<LoadSetupDefinition>(R"(!LoadSetupDefinition
Finalizer: !ConditionalMultiLoadFinalizer
  ConditionalRecords:
    - {Finalizer: !IntroLoadFinalizer {introPlayerIntVariable: Saves/Intros}}
    - {Condition: !IsIOSCondition {}, Finalizer: !ScreenLoadFinalizer {Screen: A}}
    - {Finalizer: !IntroLoadFinalizer {introScreen: B, introPlayerIntVariable: Saves/Intros}}
)");
    const auto intros = Assets::Load<PersistentIntVariable>("Saves/Intros");
    // Both runs reach the third record and show B. The first record has the same counter but no
    // screen, and it must not count: otherwise the value would be 2 after the first run.
    for (const int shown : {1, 2}) {
        EXPECT_TRUE(Await(setup->Finalizer()->TryFinalizeLoad()));
        EXPECT_EQ(Screens().CurrentScreenID(), "B");
        EXPECT_EQ(intros->Value(), shown);
    }
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(ScreenManagerTest, AButtonChangesTheScreenUnderAFadingPictureOfTheOldOne) {
    StartScreens("UseDefaultTransition: true, DefaultTransition: {Transition: !ScreenshotFadeOut {ShowDuration: 1}}");
    Change("A");
    SceneObject& button = Spawn("components: [!Button {}, !ChangeScreenButton {Definition: B}]");
    // Looks through the root canvases for a picture that is switched on and gives its alpha, or 0
    // when none is shown, which is the same as fully faded.
    const auto pictureAlpha = [] {
        for (Canvas* canvas : Canvas::Roots()) {
            const auto* picture = canvas->GetComponentInChildren<RawImage>();
            if (picture && picture->IsActiveAndEnabled()) return picture->GetColor().a;
        }
        return 0.0f;
    };
    // Switched off beforehand, so that finding it on afterwards can only come from the taking of
    // the picture.
    Shader::SetGlobalKeyword("GAMMA_CORRECTION", false);
    button.GetComponent<Button>()->Press();
    RunSeconds(0.6);
    // The old scene is already gone while its picture is still partly visible over the new screen,
    // so the picture does not depend on the scene that it was taken from.
    EXPECT_EQ(Scene::Find("A"), nullptr);
    EXPECT_NEAR(pictureAlpha(), 0.7f, 0.15f);
    EXPECT_TRUE(Shader::IsGlobalKeywordEnabled("GAMMA_CORRECTION")) << "the picture is taken with gamma correction";
    RunSeconds(1);
    EXPECT_EQ(Screens().CurrentScreenID(), "B");
    EXPECT_EQ(pictureAlpha(), 0);
}

TEST_F(ScreenManagerTest, TwoQuickClicksStartOneChangeAndAButtonWithoutADefinitionDoesNothing) {
    StartScreens();
    Change("A");
    TakeTrace();
    Button& bare = *Spawn("components: [!Button {}, !ChangeScreenButton {}]").GetComponent<Button>();
    // Without a definition the press starts no change and notes nothing.
    bare.Press();
    RunFrames(2);
    EXPECT_EQ(Screens().CurrentScreenID(), "A");
    EXPECT_EQ(TakeTrace(), "");

    Button& toB = *Spawn("components: [!Button {}, !ChangeScreenButton {Definition: B}]").GetComponent<Button>();
    toB.Press();
    // The second press comes in the same frame, while the first change is running, and is refused
    // with a warning. The trace below therefore holds a single run of the hooks.
    toB.Press();
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("to [B] while the screen is already being changed to [B]")));
    RunSeconds(1);
    EXPECT_EQ(Screens().CurrentScreenID(), "B");
    EXPECT_EQ(TakeTrace(), "A.Closing A.WillDestroy B.Hide B.Init B.Show B.Prepare A.Hide B.Opened B.Ready ");
}

TEST_F(ScreenManagerTest, AScreenButtonWithoutAButtonBringsItsOwn) {
    StartScreens();
    Change("A");
    SceneObject& object = Spawn("components: [!ChangeScreenButton {Definition: B}]");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // The object was authored without a Button, so the ChangeScreenButton has added one, and
    // exactly one, which then works like an authored button.
    ASSERT_EQ(object.GetComponents<Button>().size(), 1u);
    object.GetComponent<Button>()->Press();
    RunSeconds(1);
    EXPECT_EQ(Screens().CurrentScreenID(), "B");
}

// What older content authors of the screens is read, though no screen is found by it.
TEST_F(ScreenManagerTest, TheOlderPreloadListAndButtonIdsStillRead) {
    Start();
    auto& screens =
        *Spawn(
             "components: [!ScreenManager {RegInGlobalManager: false, ScreenPreloadSetting: [{ID: Scenes/A, "
             "ScreenID: Old, PreloadType: Preload}, {BaseSceneID: Scenes/B, ScreenID: B, PreloadType: "
             "StoreOnFirstLoad}]}]")
             .GetComponent<ScreenManager>();
    Spawn("components: [!Button {}, !ChangeScreenButton {Definition: B, ScreenID: B}]");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    // "Old" occurs only in the list, so it finds nothing: the list is read without errors but is
    // not searched for screens.
    EXPECT_EQ(screens.TryGetScreenDefinition("Old"), nullptr);
    // A definition's own id comes before the list's entry of the same id.
    EXPECT_EQ(screens.TryGetScreenDefinition("B"), Named("B"));
}

TEST_F(ScreenManagerTest, TheBackKeyPausesAndResumes) {
    SceneObject& pause = Spawn("components: [!Canvas {}, !PauseManager {}]");
    // Each pass is one whole press with a frame for the key going down and one for it coming up.
    // The first pauses and shows the canvas; the second resumes and hides it.
    for (const bool paused : {true, false}) {
        Input::Driver::PressKey(Key::Back);
        RunFrames();
        Input::Driver::ReleaseKey(Key::Back);
        RunFrames();
        EXPECT_EQ(Time::TimeScale() == 0, paused);
        EXPECT_EQ(pause.GetComponent<Canvas>()->Enabled(), paused);
    }

    // Names the method by text, as content would, so this also checks that "Pause" can be called
    // by name. It toggles like the key: the second call resumes.
    const AuthoredEvent control{{{pause.GetComponent<PauseManager>(), "Pause"}}};
    control.Invoke();
    EXPECT_EQ(Time::TimeScale(), 0) << "a control pauses through its authored event";
    control.Invoke();
    EXPECT_EQ(Time::TimeScale(), 1);
}

// A screen applies a state only when it changes; one that hides while covered shows only once it is both active and
// uncovered, and it is ready at its first focus after each opening.
TEST_F(ScreenManagerTest, AScreensStatesChangeOnlyWhenTheyDifferAndItIsReadyOncePerOpening) {
    Start();
    auto& shy = *Spawn("components: [!StateScreen {OcclusionMode: Hide}]").GetComponent<StateScreen>();
    auto& plain = *Spawn("components: [!StateScreen {}]").GetComponent<StateScreen>();
    // Brings both screens into the hidden state that they have after a load; what that notes is
    // dropped before the steps begin.
    shy.HideScreenAfterLoad();
    plain.HideScreenAfterLoad();
    TakeTrace();

    // The steps build on one another, so their order matters. Covered while inactive, shy notes no
    // "Hide", and becoming active while covered gives no "Show"; it appears only when it is
    // uncovered. The second focus brings no second "Ready" until OnScreenClosing has been called.
    // The plain screen stays shown when covered.
    const std::pair<std::function<void()>, std::string> steps[] = {
        {[&] { shy.SetOccluded(true); }, "Occluded "},
        {[&] { shy.SetActive(true); }, "Active "},
        {[&] { shy.SetOccluded(true); }, ""},
        {[&] { shy.SetOccluded(false); }, "Show Uncovered "},
        {[&] { shy.SetActive(true); }, ""},
        {[&] { shy.SetOccluded(true); }, "Hide Occluded "},
        {[&] { shy.SetFocus(true); }, "Focus Ready "},
        {[&] { shy.SetFocus(true); }, ""},
        {[&] { shy.SetFocus(false), shy.SetFocus(true); }, "Unfocus Focus "},
        {[&] { shy.OnScreenClosing(), shy.SetFocus(false), shy.SetFocus(true); }, "Unfocus Focus Ready "},
        {[&] { plain.SetActive(true); }, "Show Active "},
        {[&] { plain.SetOccluded(true); }, "Occluded "},
        {[&] { plain.SetActive(false); }, "Hide Inactive "},
    };
    for (const auto& [step, expected] : steps) {
        step();
        EXPECT_EQ(TakeTrace(), expected);
    }
    // Active, occluded and focused are held independently and may all be true at once. Visibility
    // follows from the first two: this screen hides when covered, so it is not visible even with
    // focus.
    EXPECT_TRUE(shy.IsActive() && shy.IsOccluded() && shy.HasFocus());
    EXPECT_FALSE(shy.IsVisible());
}

}  // namespace
}  // namespace Korrin
