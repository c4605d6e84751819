/*
 * Boots a small game from YAML text and checks how its loader orders, times, reports and finalizes
 * a load, and how a reboot takes the game down and brings it back. Content texts name the helper
 * types below by tag, and the LoaderTest fixture launches that content while the tests step frames
 * by hand. Several helpers append tokens to one shared trace, which a test takes and compares as a
 * whole string, so a changed token or frame count changes the expected strings too. The reboot
 * probes run in every reboot but stay inert until a test arms them. Later tests cover the frame
 * rate, the loading screen, its sliding panel and the define conditions.
 */
#include <set>
#include <unordered_set>

#include "Engine/Assets/Assets.h"
#include "Engine/Core/EngineLocal.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Signals/AuthoredEvent.h"
#include "Engine/Storage/Preferences.h"
#include "Engine/Text/Text.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Toggle.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Loader/ALoadItemDefinition.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/Loader/BaseLoaderController.h"
#include "Korrin/Loader/LoadSetupDefinition.h"
#include "Korrin/Loader/LoaderDisplay.h"
#include "Korrin/Loader/RuntimeDefines.h"
#include "Korrin/Utils/FrameRateSetting/FrameRateSetter.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Shared by all helpers below. Tokens end in a space, so expected strings do as well; TakeTrace
// hands the text over and empties it.
EngineLocal<std::string> trace;

/// Reports its progress, takes a while, and notes its start as "a(" and its end as "a)".
class SlowItem final : public ALoadItemDefinition {
    REFLECTED(SlowItem);

public:
    bool IsValid() const override { return !_Invalid; }

private:
    // Reports once before the first wait, so the value stands from the frame in which the item
    // starts. With _ReportsEachFrame the same value is sent again after each frame waited.
    Task<> LoadContent(ProgressCallback progress) override {
        *trace += AssetName() + "( ";
        progress(_Reports);
        for (int frame = 0; frame < _Frames; ++frame) {
            co_await Frames(1);
            if (_ReportsEachFrame) progress(_Reports);
        }
        // Thrown after the frames have passed and before the end note, so a failing item leaves
        // "a( " in the trace with no "a) " to match.
        if (_Fails) throw Exception("broken item");
        *trace += AssetName() + ") ";
    }

    int _Frames = 1;
    float _Reports = 0;
    bool _ReportsEachFrame = false;
    bool _Fails = false;
    bool _Invalid = false;
};
// Content texts set these fields by name without the underscore: "Frames: 5" fills _Frames. A
// field left out of a text keeps the initial value given in the class.
REFLECT(SlowItem, ALoadItemDefinition) {
    FIELD(_Frames);
    FIELD(_Reports);
    FIELD(_ReportsEachFrame);
    FIELD(_Fails);
    FIELD(_Invalid);
}

/// A loadable component that is not a manager; notes its start as "name(" and its end as "name)". A report below 0 is
/// none.
class Kiln final : public Component, public ILoadable {
    REFLECTED(Kiln);

public:
    Task<> Load(ProgressCallback progress) override {
        *trace += Owner().Name() + "( ";
        // Zero is a real report and counts in an average, so silence needs a value below the
        // range.
        if (_Reports >= 0) progress(_Reports);
        co_await Frames(_Frames);
        *trace += Owner().Name() + ") ";
    }

private:
    int _Frames = 1;
    float _Reports = -1;
};
REFLECT(Kiln, Component) {
    FIELD(_Frames);
    FIELD(_Reports);
}

// The service that Bakery asks for. Its three frames make the order matter: a Bakery started side
// by side with it would ask before this load has ended.
class Granary final : public ALoadableServiceManager<Granary> {
    REFLECTED(Granary);

    Task<> LoadRoutine(ProgressCallback) override { co_await Frames(3); }
};
REFLECT(Granary, ABaseServiceManager<>) {}

class Bakery final : public ALoadableServiceManager<Bakery> {
    REFLECTED(Bakery);

    // Needs Granary to be registered by the time it runs; the dependency between the groups in
    // SERVICES provides for that. It waits for nothing and returns a finished task.
    Task<> LoadRoutine(ProgressCallback) override {
        _granary = &*AGame::Service<Granary>();
        // Leaves a listener with the global aggregator, so the repeated reboots below also run
        // with a subscription that the service itself does not take back.
        AGame::GlobalEventAggregator().Register<int>(this, [] {});
        return {};
    }

    Ref<Granary> _granary;
};
REFLECT(Bakery, ABaseServiceManager<>) {}

/// Registers itself when it is told to, not when its load ends.
class Mill final : public ALoadableServiceManager<Mill> {
    REFLECTED(Mill);

public:
    // With true here the end of the load does not register the manager, and as nothing in this
    // class registers it either, a service lookup does not find it. Tests reach it through the
    // scene and read Loaded.
    bool OnLoadedCalledManually() const override { return true; }
    bool Loaded = false;

private:
    Task<> LoadRoutine(ProgressCallback) override {
        co_await Frames(2);
        Loaded = true;
    }
};
REFLECT(Mill, ABaseServiceManager<>) {}

// Waits a frame, then notes whether the root already counts as loaded. "late " in a trace would
// mean that the root was declared loaded before the finalizer had ended.
class NotingFinalizer final : public ILoadFinalizer {
    REFLECTED(NotingFinalizer);

    Task<bool> TryFinalizeLoad() override {
        co_await NextFrame();
        *trace += AGame::IsLoaded() ? "late " : "finalizer ";
        co_return true;
    }
};
REFLECT(NotingFinalizer, Object) {}

/// Notes each of its hooks, and takes three frames to end.
class NotingLoader final : public BaseLoaderController {
    REFLECTED(NotingLoader);

    // The frames are waited before the note, so "ending " marks the end of the hook. They also
    // make the hook long enough to show up in LoadTime.
    Task<> OnLoadEnding() override {
        co_await Frames(3);
        *trace += "ending ";
    }
    void OnLoadCompleted() override {
        // The base hook runs first, so the token tells whether a load time stands once the base
        // has done its part.
        BaseLoaderController::OnLoadCompleted();
        *trace += LoadTime() ? "completed " : "completed-untimed ";
    }
};
REFLECT(NotingLoader, BaseLoaderController) {}

class RestartingAsset final : public EnhancedDataAsset {
    REFLECTED(RestartingAsset);

    void PlayModeStarted() override { *trace += "started "; }
    void PlayModeEnded() override {
        *trace += "ended ";
        // The exchange clears the flag before the throw, so the asset fails at its first end and
        // at no later one. The "ended " note is already written by then.
        if (std::exchange(_FailsOnce, false)) throw Exception("broken asset");
    }

    bool _FailsOnce = false;
};
REFLECT(RestartingAsset, EnhancedDataAsset) {
    FIELD(_FailsOnce);
}

/// Reboot members that note what stands when their turn comes, and then fail; inert until a test arms them.
EngineLocal<bool> rebootProbesArmed;

// Writes one token such as "early:TMP+black+root+managers": the caller's name, the active scene,
// then a mark for each of the black cover, the root and the managers scene that still stands.
void NoteWhatStands(const char* when) {
    const Scene& active = Scene::Active();
    // Looks at the first root of the active scene alone, and copes with an empty scene and with a
    // root that has no camera; both give no "+black".
    const Camera* cover = active.Roots().empty() ? nullptr : active.Roots()[0]->GetComponent<Camera>();
    const bool black =
        cover && cover->Clear == CameraClear::Background && cover->Background == Color::BLACK && cover->Depth == 100;
    *trace +=
        fmt::format("{}:{}{}{}{} ", when, active.Name(), black ? "+black" : "", AGame::HasInstance() ? "+root" : "",
                    Scene::Find(BaseLoaderController::MANAGERS_SCENE_NAME) ? "+managers" : "");
}

// Probe for a plain member that throws directly. The guard matters because the member is
// registered for the whole program and so takes part in other tests' reboots.
void FailEarly() {
    if (!*rebootProbesArmed) return;
    NoteWhatStands("early");
    throw Exception("broken early member");
}

// Probe for a member that returns a task. It throws after a frame's wait, so the failure comes out
// of the awaited task and not out of the call.
Task<> FailBetween() {
    if (!*rebootProbesArmed) co_return;
    co_await NextFrame();
    NoteWhatStands("between");
    throw Exception("broken awaited member");
}

void NoteLate() {
    if (*rebootProbesArmed) NoteWhatStands("late");
}

// Lower orders run first. The three values put a probe on either side of two steps: the root goes
// between -1500 and -150, the managers scene between -150 and 1100. Moving a probe past one of
// these steps changes the trace its test expects.
const RebootMember failEarly{-1500, "LoaderTest.FailEarly", &FailEarly};
const RebootMember failBetween{-150, "LoaderTest.FailBetween", &FailBetween};
const RebootMember noteLate{1100, "LoaderTest.NoteLate", &NoteLate};

class LoaderTest : public EngineTest {
protected:
    // Every test starts with this content. A test that needs another first scene adds "Boot" again
    // before it launches.
    LoaderTest() {
        AddContent("Settings", "!Settings {Sections: [!ApplicationSettings {FirstScene: Boot}]}");
        AddContent("Boot", R"(
scene:
  - {name: Game, components: [!DefaultGame {}]}
  - {name: Loader, components: [!BaseLoaderController {Setup: Load/Setup}]}
)");
    }

    /// Launches with the given entries of the file "Load", of which one is the Setup.
    Weak<BaseLoaderController> Launch(const std::string& entries) {
        // The entries follow "assets:" directly, so a text has to begin with a line break and
        // indent its entries. An entry "a" is then reached as "Load/a".
        AddContent("Load", "assets:" + entries);
        // Content added before and stored preferences outlast the restart, so a test can prepare
        // both and then launch.
        Restart();
        App().Launch();
        // at() throws if the first scene brought up no loader. The result is weak because the
        // loader can go with its scene; tests that use it after the load set UnloadSceneOnComplete
        // to false.
        return Scene::FindComponents<BaseLoaderController>().at(0);
    }
    // Waits for two things, the root being loaded and the loader having given up its service
    // entry. It gives false when the limit runs out, so callers assert on it.
    bool RunUntilLoaded() {
        return RunUntil([] { return AGame::IsLoaded() && !AGame::IsServiceRegistered<IGameLoader>(); }, 5);
    }
    // Takes and clears in one step, so each expectation covers just what was noted since the last
    // take.
    static std::string TakeTrace() { return std::exchange(*trace, {}); }
    static std::string CrashKey(const std::string& key) { return UniversalCrashAnalytics::CustomKeys().GetOr(key); }
};

// Late stands before Early in Groups, so the Dependencies entry alone makes Granary load before
// Bakery asks for it. The provider of Town names Bakery and not Unlisted, so the second Granary is
// not among the loadables of that item.
constexpr const char* SERVICES = R"(
  Setup: !LoadSetupDefinition {Groups: [Load/Late, Load/Early], Finalizer: !NotingFinalizer {}}
  Early: !LoadGroupDefinition
    LoadItems:
      - !SerializedLoadItemDefinition {Target: !GlobalDataRuntimeLoader {}}
      - !TemplateLoadItemDefinition {Template: Load/Granary}
  Late: !LoadGroupDefinition
    Dependencies: [Load/Early]
    LoadItems: [!TemplateReferenceLoadItemDefinition {TemplateReference: Load/Town}]
  Granary: {components: [!Granary {DestroyProtectionType: MoveUnderGlobalManager}]}
  Town:
    components: [!TemplateChildLoadableProvider {LoadableObjects: ["#Bakery"]}]
    children:
      - {name: Bakery, components: [!Bakery {}]}
      - {name: Unlisted, components: [!Granary {}]}
)";

// Each pass checks a loaded game and then reboots it, so passes after the first look at a game
// that came out of a reboot. The trace holds a single "finalizer " per pass, which shows that each
// load was finalized once.
TEST_F(LoaderTest, BootsServicesThatNeedEachOtherAndRebootsWithoutGrowing) {
    Launch(SERVICES);
    size_t objectsAfterBoot = 0;
    for (int reboots = 0; reboots <= 10; ++reboots) {
        ASSERT_TRUE(RunUntilLoaded());
        RunFrames(2);
        EXPECT_EQ(TakeTrace(), "finalizer ");
        EXPECT_TRUE(GlobalData::IsRuntimeLoaded() && AGame::WhenLoadedPromise().Fulfilled());
        EXPECT_EQ(AGame::Service<Bakery>()->Owner().GetScene()->Name(), "Managers");
        // The one scene left is the managers scene that holds Bakery; the first scene has been
        // unloaded together with its loader.
        EXPECT_EQ(Scene::All().size(), 1u);
        // The first boot sets the measure. Later passes must match it exactly, so a single object
        // left over by a reboot fails the test, with the live objects listed in the message.
        if (reboots == 0) objectsAfterBoot = Object::LiveCount();
        EXPECT_EQ(Object::LiveCount(), objectsAfterBoot) << Object::DescribeLive();

        const Weak<Bakery> oldBakery = AGame::Service<Bakery>();
        const Task<> reboot = GameRebootUtility::RebootAsync();
        RunFrames(2);
        GameRebootUtility::Reboot();  // Ignored: one is under way.
        Await(reboot);
        // The awaited reboot ends before the new load does: the old service is gone, and the
        // promise that belongs to the new run is not resolved yet.
        EXPECT_FALSE(oldBakery || AGame::WhenLoadedPromise().Resolved());
    }
}

// Calls the root's method by its name, as an event set up in content does, so renaming that method
// breaks the call without a compile error.
TEST_F(LoaderTest, AControlWiredToTheRootRebootsTheGame) {
    Launch(SERVICES);
    ASSERT_TRUE(RunUntilLoaded());
    const Weak<Bakery> oldBakery = AGame::Service<Bakery>();
    const AuthoredEvent onClick{{{AGame::Instance(), "Reboot"}}};
    onClick.Invoke();
    // Invoke returns before the reboot is done. Waiting for the old service to go comes first,
    // since RunUntilLoaded could otherwise pass at once on the game that is still loaded.
    EXPECT_TRUE(RunUntil([&] { return !oldBakery; }, 5)) << "the root's services go with the reboot";
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(AGame::Service<Bakery>());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(LoaderTest, TheRebootStepUnloadsTheManagersSceneAndItsServices) {
    Launch(SERVICES);
    ASSERT_TRUE(RunUntilLoaded());
    const Weak<Bakery> bakery = AGame::Service<Bakery>();
    ASSERT_TRUE(bakery && Scene::Find(BaseLoaderController::MANAGERS_SCENE_NAME));
    // Calls the step by itself, outside a reboot, so what disappears here is this step's work and
    // not that of another reboot member.
    Await(BaseLoaderController::OnRebootGame());
    EXPECT_FALSE(bakery || Scene::Find(BaseLoaderController::MANAGERS_SCENE_NAME));
    // With no managers scene left there is nothing to wait for, and the task is done as soon as it
    // is returned.
    EXPECT_TRUE(BaseLoaderController::OnRebootGame().IsDone());
}

// The reboot is asked for right after the launch, with no wait for the load. A load that fails
// asks the application to quit, so the missing quit request shows that the broken-off load was not
// taken for a failed one.
TEST_F(LoaderTest, ARebootDuringLoadingStartsAfresh) {
    Launch(SERVICES);
    Await(GameRebootUtility::RebootAsync());
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_TRUE(AGame::Service<Bakery>());
    EXPECT_FALSE(Application::QuitRequest());
}

TEST_F(LoaderTest, RebootMembersAreFoundByTheKindOfTheirAttributeAndRunByItsOrder) {
    const auto names = [](const auto& found) {
        std::vector<std::string_view> named;
        for (const auto& [member, attribute] : found) named.push_back(member->Name);
        return named;
    };
    const auto cleared = GameRebootUtility::GetMembersWithAttribute<ClearOnRebootAttribute>();
    // Compared as a superset because other code of the program registers members of its own; a
    // full list here would break with each new one.
    EXPECT_THAT(names(cleared),
                testing::IsSupersetOf({"AGame._whenLoadedPromise", "AJsonDataStorage._jsonSerializer"}));
    EXPECT_THAT(names(cleared), testing::Not(testing::Contains("AGame.DestroyInstance")));
    // Asking for the base kind finds members of both derived kinds, so its count must be the sum
    // of the two. A member found under both kinds, or under neither, would upset the sum.
    const auto all = GameRebootUtility::GetMembersWithAttribute<ARebootAttribute>();
    EXPECT_EQ(all.size(),
              cleared.size() + GameRebootUtility::GetMembersWithAttribute<ExecuteOnRebootAttribute>().size());

    for (const auto& [member, attribute] : all) {
        if (member->Name == "AGame.DestroyInstance") EXPECT_EQ(attribute->Order, RebootPhase::GameInstanceDestroy);
        if (member->Name == "TweenUtility.OnGameReboot") EXPECT_EQ(attribute->Order, -1200);
    }
    EXPECT_EQ(ClearOnRebootAttribute().Order, 0);
    EXPECT_EQ(ExecuteOnRebootAttribute(RebootPhase::ScreensUnload).Order, -1000);

    const ClearOnRebootAttribute clear;
    const ExecuteOnRebootAttribute execute;
    EXPECT_EQ(GameRebootUtility::GetAttributeActionName(&clear), "Clear");
    EXPECT_EQ(GameRebootUtility::GetAttributeActionName(&execute), "Execute");
    EXPECT_EQ(GameRebootUtility::GetAttributeActionName(nullptr), "Unknown");
}

// The members run by their order under the black cover, a failing one is logged and the next one runs, and the first
// scene comes back.
TEST_F(LoaderTest, ARebootRunsItsMembersInOrderUnderTheCoverPastTheirFailures) {
    Launch(SERVICES);
    ASSERT_TRUE(RunUntilLoaded());
    // Drops the "finalizer " of the first load, so the trace below holds notes of the reboot
    // alone.
    TakeTrace();
    *rebootProbesArmed = true;
    Await(GameRebootUtility::RebootAsync());
    // Reads as the reboot's progress: at first all stands, then the root is gone, then the
    // managers scene too, with the black cover up throughout. That "between" and "late" appear at
    // all shows that a thrown error did not stop the run.
    EXPECT_EQ(TakeTrace(), "early:TMP+black+root+managers between:TMP+black+managers late:TMP+black ");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken early member"), HasSubstr("broken awaited member")));
    // The cover's scene lasts no longer than the reboot, and the first scene loads again after it.
    EXPECT_EQ(Scene::Find("TMP"), nullptr);
    ASSERT_TRUE(RunUntilLoaded());
}

TEST_F(LoaderTest, ARebootRestartsEveryAssetEvenIfOneFails) {
    Launch("\n  Setup: !LoadSetupDefinition {}");
    LoadText<RestartingAsset>("!RestartingAsset {FailsOnce: true}");
    LoadText<RestartingAsset>("!RestartingAsset {}");
    ASSERT_TRUE(RunUntilLoaded());
    TakeTrace();
    Await(GameRebootUtility::RebootAsync());
    // Both assets end before either starts again, and the one that threw while ending is still
    // started. Mixing the two rounds would give "ended started ended started ".
    EXPECT_EQ(TakeTrace(), "ended ended started started ");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken asset")));
}

// First asks for FULL and a blank define, which is ignored; Demo is off because FULL is present
// but inverted, and Stored is off by its stored flag. The two anonymous items would add tokens to
// the trace if their groups were loaded.
TEST_F(LoaderTest, ItemsWaitForTheirDependenciesSideBySideOrOneAtATime) {
    AddContent("Defines", "!GlobalRuntimeDefines {CurrentDefines: [FULL]}");
    const std::string entries = R"(
  Setup: !LoadSetupDefinition {Groups: [Load/Second, Load/First, Load/Demo, Load/Stored]}
  First: !LoadGroupDefinition {LoadItems: [Load/a, Load/b, Load/c], RequiredDefines: [FULL, " "]}
  Second: !LoadGroupDefinition {LoadItems: [Load/d], Dependencies: [Load/First]}
  Demo: !LoadGroupDefinition {LoadItems: [!SlowItem {}], RequiredDefines: [{Define: FULL, Invert: true}]}
  Stored: !LoadGroupDefinition {LoadItems: [!SlowItem {}], IsCurrentlyDisabledByDefines: true}
  a: !SlowItem {Dependencies: [Load/b]}
  b: !SlowItem {}
  c: !SlowItem {Frames: 5}
  d: !SlowItem {}
)";
    Launch(entries);
    ASSERT_TRUE(RunUntilLoaded());
    // a waits for b, while c runs beside them for five frames and ends after both. d starts when
    // the whole of First is done, though Second is listed ahead of it.
    EXPECT_EQ(TakeTrace(), "b( c( b) a( a) c) d( d) ");

    LoaderUtils::SetDisableParallelLoad(true);
    Await(GameRebootUtility::RebootAsync());
    ASSERT_TRUE(RunUntilLoaded());
    // One at a time, c no longer overlaps the others and starts after a has ended. The
    // dependencies still hold: b goes before a although a is listed first.
    EXPECT_EQ(TakeTrace(), "b( b) a( a) c( c) d( d) ");
}

// Covers three waits without an end: for a group that is switched off, for an item that no group
// lists, and for a circle. The circle runs through the groups: a names b, but b's group waits for
// First, which holds a. Dropping a's wait for b breaks it, so a goes first.
TEST_F(LoaderTest, DependenciesThatCouldNeverFinishAreReportedAndNotWaitedFor) {
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/First, Load/Second, Load/Off]}
  First: !LoadGroupDefinition {LoadItems: [Load/a], Dependencies: [Load/Off]}
  Second: !LoadGroupDefinition {LoadItems: [Load/b], Dependencies: [Load/First]}
  Off: !LoadGroupDefinition {LoadItems: [!SlowItem {}], Disabled: true}
  a: !SlowItem {Dependencies: [Load/b, Load/stray]}
  b: !SlowItem {}
  stray: !SlowItem {}
)");
    for (const bool oneAtATime : {false, true}) {
        LoaderUtils::SetDisableParallelLoad(oneAtATime);
        // The launch already started a load for the first pass; the second pass needs a new load
        // to use the changed setting. The same three complaints must come again, so they are not
        // remembered from one load to the next.
        if (oneAtATime) Await(GameRebootUtility::RebootAsync());
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(TakeTrace(), "a( a) b( b) ");
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("'First' will not wait for 'Off'"),
                                              HasSubstr("'a' will not wait for 'b', which waits for it"),
                                              HasSubstr("'a' will not wait for 'stray'")));
    }
}

TEST_F(LoaderTest, MissingEntriesAreReportedEachTimeTheValidItemsAreListed) {
    const auto loader = Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/Off, ~, Load/First], UnloadSceneOnComplete: false}
  First: !LoadGroupDefinition {LoadItems: [Load/a, ~]}
  Off: !LoadGroupDefinition {LoadItems: [!SlowItem {}], Disabled: true}
  a: !SlowItem {}
)");
    ASSERT_TRUE(RunUntilLoaded());
    // The load has listed the items itself and reported the same gaps; those reports are dropped
    // so that each listing below is judged alone.
    TakeErrors();
    // A switched-off group is not counted.
    for (int listing = 0; listing < 2; ++listing) {
        EXPECT_EQ(loader->Setup()->GetValidLoadItems().size(), 1u);
        // The null group is second in the text but is reported at index 0, because Off is left out
        // before the groups are numbered. The messages are compared whole, including the space at
        // the end of the first.
        EXPECT_THAT(TakeErrors(),
                    ElementsAre("Group at index 0 is null ", "Load item at index 1 in group 'First' is null"));
    }
}

TEST_F(LoaderTest, ProgressIsWeightedAndReachesOneOnlyWhenLoaded) {
    const auto loader = Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All], UnloadSceneOnComplete: false}
  All: !LoadGroupDefinition {LoadItems: [!SlowItem {}, !SlowItem {LoadWeight: 3, Reports: 0.5, Frames: 10}]}
)");
    float progressAtCompletion = 0;
    loader->LoadCompletedSignal().AddListener(Self(), [&] { progressAtCompletion = loader->GetLoadingProgress(); });
    bool loadingWhenFinalized = true;
    loader->LoadFinalizedSignal().AddListener(Self(), [&] { loadingWhenFinalized = Application::Platform().Loading; });
    // Long enough for the first item to end and short enough for the second, with its ten frames,
    // to be still at its report of 0.5.
    RunFrames(5);
    // The first item is done with a weight of 1, the second is half done with a weight of 3: (1 *
    // 1 + 3 * 0.5) / 4 = 0.625.
    EXPECT_FLOAT_EQ(loader->GetLoadingProgress(), 0.625f);
    EXPECT_EQ(CrashKey("Loading"), "true");
    EXPECT_TRUE(Application::Platform().Loading);

    ASSERT_TRUE(RunUntilLoaded());
    RunFrames();
    // All items are done when this signal comes, yet the progress is held at 0.99; it becomes 1
    // once the load is finalized.
    EXPECT_FLOAT_EQ(progressAtCompletion, 0.99f);
    EXPECT_FALSE(loadingWhenFinalized) << "the loading screen leaves at the display's rate";
    EXPECT_EQ(loader->GetLoadingProgress(), 1);
    // The load time is in milliseconds and follows the longest item, ten frames here, since the
    // two run side by side. The 2 leaves room for rounding.
    EXPECT_NEAR(loader->LoadTime().value(), 10 * FRAME * 1000, 2);
    EXPECT_EQ(CrashKey("Loading") + " " + CrashKey("LoadingProgress"), "false 100");
}

TEST_F(LoaderTest, TheCrashReportHearsOfProgressOnlyInStepsOfMoreThanATenth) {
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All]}
  All: !LoadGroupDefinition {LoadItems: [!SlowItem {FakeLoadingTime: true, Frames: 150}]}
)");
    std::vector<std::string> written;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string value = CrashKey("LoadingProgress");
            // Keeps a value when it differs from the last one kept, so the list holds the steps as
            // they were written and not one entry per frame.
            if (!value.empty() && (written.empty() || written.back() != value)) written.push_back(value);
            return value == "100";
        },
        5));
    // Each value written is rounded to two decimals.
    ASSERT_GE(written.size(), 6u);
    // A first step of more than 0.1 can lose up to 0.005 by rounding to two decimals, hence 0.095.
    // Between two rounded values the loss can reach 0.01, hence 0.09 below.
    EXPECT_GE(std::stof(written[0]), 0.095f);
    // The last entry is left out, as it is the closing "100", a percentage, while those before it
    // are fractions such as "0.12".
    for (size_t i = 1; i + 1 < written.size(); ++i) {
        EXPECT_GE(std::stof(written[i]) - std::stof(written[i - 1]), 0.09f) << written[i];
        EXPECT_LE(written[i].size(), 4u) << "at most two decimals";
    }
}

// With a total weight of 0 there is no average to take. The progress must still be a plain 0 while
// loading and 1 afterwards.
TEST_F(LoaderTest, ProgressWithNothingToWeighReachesOneWhenLoaded) {
    const auto loader = Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All], UnloadSceneOnComplete: false}
  All: !LoadGroupDefinition {LoadItems: [!SlowItem {LoadWeight: 0, Frames: 3}]}
)");
    RunFrames();
    EXPECT_EQ(loader->GetLoadingProgress(), 0);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(loader->GetLoadingProgress(), 1);
}

TEST_F(LoaderTest, AManagerThatRegistersItselfIsLoadedButLeftUnregistered) {
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All]}
  All: !LoadGroupDefinition {LoadItems: [!TemplateLoadItemDefinition {Template: Load/Mill}]}
  Mill: {components: [!Mill {}, !Granary {}]}
)");
    ASSERT_TRUE(RunUntilLoaded());
    // Looks through the scene because the service lookup does not know a Mill that was not
    // registered. Granary on the same object is registered as usual, so the exception holds for
    // the one manager and not for its item.
    const std::vector<Mill*> mills = Scene::FindComponents<Mill>();
    ASSERT_EQ(mills.size(), 1u);
    EXPECT_TRUE(mills[0]->Loaded);
    EXPECT_FALSE(AGame::IsServiceRegistered<Mill>());
    EXPECT_TRUE(AGame::IsServiceRegistered<Granary>());
    RunFrames(3);
    EXPECT_EQ(CrashKey("LoadingProgress"), "100");
}

// Faked progress rises towards 0.9 and stops there. A report above that mark stays as it is, so
// High keeps its 0.95 and is not pulled down. The 300 frames keep both items loading while they
// are measured.
TEST_F(LoaderTest, FakeProgressCreepsUpFromWhatWasReportedAndNeverTakesItBack) {
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All]}
  All: !LoadGroupDefinition {LoadItems: [Load/Low, Load/High]}
  Low: !SlowItem {FakeLoadingTime: true, Reports: 0.5, Frames: 300}
  High: !SlowItem {FakeLoadingTime: true, Reports: 0.95, Frames: 300}
)");
    const auto low = Assets::Load<ALoadItemDefinition>("Load/Low");
    const auto high = Assets::Load<ALoadItemDefinition>("Load/High");
    RunSeconds(1);
    // After a second three quarters of the way from the reported 0.5 to 0.9 are done: 0.5 + 0.75 *
    // 0.4 = 0.8.
    EXPECT_NEAR(low->GetLoadingProgress(), 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(high->GetLoadingProgress(), 0.95f);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(low->GetLoadingProgress(), 0.9f);
    EXPECT_FLOAT_EQ(high->GetLoadingProgress(), 0.95f);
}

TEST_F(LoaderTest, FakeProgressKeepsItsTimeWhateverTheReports) {
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All]}
  All: !LoadGroupDefinition {LoadItems: [Load/Chatty]}
  Chatty: !SlowItem {FakeLoadingTime: true, Reports: 0.5, ReportsEachFrame: true, Frames: 300}
)");
    const auto chatty = Assets::Load<ALoadItemDefinition>("Load/Chatty");
    RunSeconds(3);
    // Were the time started again by each report, the value would stay close to 0.5.
    EXPECT_FLOAT_EQ(chatty->GetLoadingProgress(), 0.9f) << "a report each frame does not start the time again";
}

TEST_F(LoaderTest, AFailedItemEndsTheLoadAsFailed) {
    const auto loader = Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All]}
  All: !LoadGroupDefinition {LoadItems: [Load/a, Load/b]}
  a: !SlowItem {Fails: true}
  b: !SlowItem {Dependencies: [Load/a]}
)");
    bool told = false;
    loader->LoadFailedSignal().AddListener(Self(), [&] { told = true; });
    // Runs a fixed number of frames, since RunUntilLoaded would wait in vain for a load that
    // fails.
    RunFrames(10);
    EXPECT_TRUE(told);
    EXPECT_FALSE(AGame::IsLoaded());
    // b depends on the failed item and is not started, so its name is missing from the trace; a
    // has started and not ended.
    EXPECT_EQ(TakeTrace(), "a( ");
    EXPECT_EQ(Application::QuitRequest(), 1);
    EXPECT_FALSE(Application::Platform().Loading) << "the failure is shown at the display's rate";
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken item")));
}

TEST_F(LoaderTest, TheHooksAndSignalsComeInTheirOrderAndTheRootIsLoadedLast) {
    // Takes the place of the fixture's first scene, with the noting loader instead of the plain
    // one, and so has to come before Launch.
    AddContent("Boot", R"(
scene:
  - {name: Game, components: [!DefaultGame {}]}
  - {name: Loader, components: [!NotingLoader {Setup: Load/Setup}]}
)");
    const auto loader = Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All], Finalizer: !NotingFinalizer {}, UnloadSceneOnComplete: false}
  All: !LoadGroupDefinition {LoadItems: [!SlowItem {}]}
)");
    // Listeners are added after Launch has returned and before a frame is run by hand, which is
    // early enough to hear all three events.
    loader->LoadCompletedSignal().AddListener(Self(), [] { *trace += "signal "; });
    loader->LoadFinalizedSignal().AddListener(Self(), [] { *trace += AGame::IsLoaded() ? "late " : "finalized "; });
    AGame::WhenLoadedPromise().Then(Self(), [] { *trace += "loaded "; });
    RunFrames();
    // The loader can be found as a service while it loads; RunUntilLoaded later waits for this
    // entry to go.
    EXPECT_TRUE(AGame::IsServiceRegisteredWith<IGameLoader>(loader.Get()));
    ASSERT_TRUE(RunUntilLoaded());
    // The item is written inside its group and has no entry of its own, so it goes by the entry's
    // name, "All". The overridden hook comes before the signal, the finalizer before the finalized
    // signal, and the root's promise last.
    EXPECT_EQ(TakeTrace(), "All( All) ending completed signal finalizer finalized loaded ");
    // One frame for the item and three for OnLoadEnding make four, less 2 ms for rounding.
    EXPECT_GE(loader->LoadTime().value(), 4 * FRAME * 1000 - 2) << "the end hook's frames are timed";
    EXPECT_TRUE(loader && Scene::Find("Boot")) << "the loader's scene stays";
}

// A template item loads every loadable of its object and of the objects that its provider lists, side by side.
TEST_F(LoaderTest, ATemplateItemLoadsItsListedLoadablesTogetherAndAveragesTheirReports) {
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All], UnloadSceneOnComplete: false}
  All: !LoadGroupDefinition {LoadItems: [Load/Item]}
  Item: !TemplateLoadItemDefinition {Template: Load/Workshop}
  Workshop:
    name: Workshop(Clone)
    components:
      - !Kiln {Frames: 2, Reports: 0.2}
      - !Kiln {Frames: 6, Reports: 0.6}
      - !TemplateChildLoadableProvider {LoadableObjects: [~, "#Listed"]}
    children:
      - {name: Listed, components: [!Kiln {Frames: 4}]}
      - {name: Unlisted, components: [!Kiln {}]}
)");
    const auto item = Assets::Load<ALoadItemDefinition>("Load/Item");
    RunFrames(3);
    // Three loads have started before the first one ends, so they run side by side. Unlisted is
    // absent, and the empty entry in the provider's list does no harm. The names lack "(Clone)"
    // already here, so the object is renamed before its loadables start.
    EXPECT_EQ(TakeTrace(), "Workshop( Workshop( Listed( Workshop) ");
    // (0.2 + 0.6) / 2 = 0.4. Counting the silent one as 0 would give about 0.27. The first Kiln
    // has ended by now, and its last report still counts as it was.
    EXPECT_FLOAT_EQ(item->GetLoadingProgressRaw(), 0.4f) << "the silent loadable is left out of the average";
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(TakeTrace(), "Listed) Workshop) ");
    EXPECT_EQ(Scene::FindComponents<Kiln>().at(0)->Owner().Name(), "Workshop");
}

// a names the invalid item as a dependency and loads all the same. Both ways of loading give the
// same trace but differ in what they report, which the branch below spells out.
TEST_F(LoaderTest, AnInvalidItemIsNeitherLoadedNorWaitedForAndOnlyAGroupSaysSo) {
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/All], UnloadSceneOnComplete: false}
  All: !LoadGroupDefinition {LoadItems: [Load/a, Load/broken]}
  a: !SlowItem {Dependencies: [Load/broken]}
  broken: !SlowItem {Invalid: true}
)");
    const auto broken = Assets::Load<ALoadItemDefinition>("Load/broken");
    for (const bool oneAtATime : {false, true}) {
        LoaderUtils::SetDisableParallelLoad(oneAtATime);
        if (oneAtATime) Await(GameRebootUtility::RebootAsync());
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(TakeTrace(), "a( a) ");
        // The item was passed over and not marked as done or failed.
        EXPECT_EQ(broken->CurrentState(), LoadItemState::Pending);
        if (oneAtATime) {
            EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << "one at a time drops it silently";
        } else {
            EXPECT_THAT(TakeErrors(),
                        ElementsAre("[LoadGroupDefinition] Load item at index 1 'broken' in group 'All' is not "
                                    "valid"));
        }
    }
    // Loading the invalid item directly takes another path: it complains, runs none of the
    // content, as the empty trace shows, and then counts as loaded.
    broken->Initialize();
    Await(broken->Load());
    EXPECT_THAT(TakeErrors(), ElementsAre("Load item 'broken' isn't valid!"));
    EXPECT_TRUE(broken->IsLoaded());
    EXPECT_EQ(TakeTrace(), "");
}

// The sort follows the items' own dependencies and their groups'; an item that no group lists comes in as a
// dependency, with a complaint. CompareTo looks at the items' own dependencies only.
TEST_F(LoaderTest, TheSortPutsEachItemAfterWhatItAndItsGroupDependOn) {
    Launch(R"(
  Setup: !LoadSetupDefinition {}
  First: !LoadGroupDefinition {LoadItems: [Load/a, Load/b]}
  Second: !LoadGroupDefinition {LoadItems: [Load/c], Dependencies: [Load/First]}
  a: !SlowItem {Dependencies: [Load/stray]}
  b: !SlowItem {}
  c: !SlowItem {}
  stray: !SlowItem {}
)");
    const auto item = [](const std::string& name) { return Assets::Load<ALoadItemDefinition>("Load/" + name); };
    // The groups are handed over in the wrong order, so First comes ahead of Second in the result
    // because of the dependency. Within First, a keeps its place before b once stray has been put
    // before it.
    const auto sorted = LoaderUtils::SortLoadItems(
        {Assets::Load<LoadGroupDefinition>("Load/Second"), Assets::Load<LoadGroupDefinition>("Load/First")});
    std::vector<std::string> names;
    for (const auto& each : sorted) names.push_back(each->AssetName());
    EXPECT_THAT(names, ElementsAre("stray", "a", "b", "c"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Load item 'stray has no prepared sorting group, is it assigned to a "
                                          "group?']"));

    // An item that depends on the other compares as less: a against stray gives -1, although the
    // sort puts stray first. c and a compare equal because only their groups depend on each other.
    // Null compares as less than an item, hence the 1 below.
    const std::tuple<std::string, std::string, int> comparisons[] = {
        {"a", "a", 0}, {"a", "stray", -1}, {"stray", "a", 1}, {"c", "a", 0}, {"b", "c", 0}};
    for (const auto& [left, right, expected] : comparisons) {
        EXPECT_EQ(item(left)->CompareTo(item(right).Get()), expected) << left << " " << right;
    }
    EXPECT_EQ(item("a")->CompareTo(nullptr), 1);
}

// The default rate takes effect while nothing has been chosen, and it is not stored: the saved
// value is still the one that stands for no choice.
TEST_F(LoaderTest, AChosenFrameRateOutlastsTheLaunchAndTheDefault) {
    FrameRateSetter::SetDefaultFrameRate(45);
    EXPECT_EQ(FrameRateSetter::GetTargetFps(), 45);
    EXPECT_EQ(FrameRateSetter::GetDefaultSavedFPSValue(), FrameRateSetter::DefaultSaveValue);
    FrameRateSetter::SetTargetFps(30);
    Launch("\n  Setup: !LoadSetupDefinition {}");
    FrameRateSetter::SetDefaultFrameRate(45);
    // The 30 was stored before the launch. It is applied again afterwards, and a default set later
    // does not replace it.
    EXPECT_EQ(FrameRateSetter::GetTargetFps(), 30);

    std::vector<int> heard;
    FrameRateSetter::OnTargetFpsChanged().AddListener(Self(), [&](int rate) { heard.push_back(rate); });
    FrameRateSetter::SetTargetFps(60);
    FrameRateSetter::SetTargetFps(60);
    EXPECT_THAT(heard, ElementsAre(60, 60)) << "the same rate again is told again";
}

TEST_F(LoaderTest, AStoredRateOfZeroOrLessIsNotAppliedYetCountsAsTheChoice) {
    const int engineDefault = FrameRateSetter::GetTargetFps();
    FrameRateSetter::SetDefaultFrameRate(45);
    Launch("\n  Setup: !LoadSetupDefinition {}");
    // Shows that 45 was applied to the running game alone: after the launch the engine's own rate
    // is back.
    EXPECT_EQ(FrameRateSetter::GetTargetFps(), engineDefault) << "a default rate is not stored";
    for (const int stored : {0, -5}) {
        // Writes the value past the setter and saves it, so that it is there to be read after the
        // restart.
        Preferences::SetInt(FrameRateSetter::TargetFpsID, stored);
        Preferences::Save();
        Restart();
        App().Launch();
        EXPECT_EQ(FrameRateSetter::GetTargetFps(), engineDefault) << stored;
        FrameRateSetter::SetDefaultFrameRate(45);
        // The default is refused because a stored value exists, even one that is not applied
        // itself. So the engine's rate stays, and the stored 0 or -5 is given back unchanged.
        EXPECT_EQ(FrameRateSetter::GetTargetFps(), engineDefault) << stored;
        EXPECT_EQ(FrameRateSetter::GetDefaultSavedFPSValue(), stored);
    }
}

// One display keeps its report behind a toggle, which starts off; the other has none and reports every frame.
TEST_F(LoaderTest, TheLoadingScreenShowsProgressAndReportsWhileItsToggleAllows) {
    // The slider is authored with a maximum of 10 and whole numbers, and the toggle as on. The
    // checks below show that the display overrides these settings.
    AddContent("Boot", R"(
scene:
  - {name: Game, components: [!DefaultGame {}]}
  - {name: Loader, components: [!BaseLoaderController {Setup: Load/Setup}]}
  - name: Toggled
    components:
      - !Canvas {}
      - !LoaderDisplay
        {LoaderController: "#Loader", ProgressSlider: "#Bar", LoadPercentageText: "#Percentage",
         LoadReportRoot: "#Report", LoadReportTextArea: "#Lines", LoadReportToggle: "#Switch"}
    children:
      - {name: Bar, components: [!RectTransform {}, !Image {}, !Slider {MaxValue: 10, WholeNumbers: true}]}
      - {name: Percentage, components: [!Text {}]}
      - {name: Report, children: [{name: Lines, components: [!Text {}]}]}
      - {name: Switch, components: [!Image {}, !Toggle {IsOn: true}]}
  - name: Plain
    components:
      - !Canvas {}
      - !LoaderDisplay {LoaderController: "#Loader", ProgressSlider: "#PlainBar", LoadReportTextArea: "#PlainLines"}
    children:
      - {name: PlainBar, components: [!RectTransform {}, !Image {}, !Slider {}]}
      - {name: PlainLines, components: [!Text {}]}
)");
    Launch(R"(
  Setup: !LoadSetupDefinition {Groups: [Load/Group]}
  Group: !LoadGroupDefinition {LoadItems: [Load/a, Load/b]}
  a: !SlowItem {Frames: 40, Reports: 0.5}
  b: !SlowItem {Frames: 10, Reports: 0.25}
)");
    RunFrames(3);
    // Takes the text before the first slash as the name of a root object and looks for the rest
    // below it, in all scenes. Gives null when no root has that name; the callers use the result
    // without a check, so a mistyped path fails hard.
    const auto find = [](std::string_view path) -> SceneObject* {
        const size_t slash = path.find('/');
        for (const Ref<SceneObject>& top : Scene::AllRoots()) {
            if (top->Name() == path.substr(0, slash)) return top->Find(path.substr(slash + 1));
        }
        return nullptr;
    };
    const auto text = [&](std::string_view path) { return find(path)->GetComponent<Text>()->GetText(); };
    auto* bar = find("Toggled/Bar")->GetComponent<Slider>();
    EXPECT_EQ(bar->MinValue(), 0);
    EXPECT_EQ(bar->MaxValue(), 1);
    // A value strictly between 0 and 1 could not be shown by a slider bound to whole numbers.
    EXPECT_GT(bar->Value(), 0);
    EXPECT_LT(bar->Value(), 1);
    EXPECT_EQ(text("Toggled/Percentage"), fmt::format("{}%", Math::RoundToInt(bar->Value() * 100)));
    EXPECT_FALSE(find("Toggled/Report")->ActiveSelf()) << "the report starts hidden";
    EXPECT_EQ(text("Toggled/Report/Lines"), "");
    // One line per item in the order of the group, each with the letter of its state, its
    // percentage and its name. The pattern has to match the whole text, so ".*" takes in the
    // colour tags around them.
    EXPECT_THAT(text("Plain/PlainLines"), testing::MatchesRegex(".*>L<.* 50% - .*>a<.*\n.*>L<.* 25% - .*>b<.*"));

    auto* toggle = find("Toggled/Switch")->GetComponent<Toggle>();
    toggle->SetIsOn(true);
    RunFrames(1);
    EXPECT_TRUE(find("Toggled/Report")->ActiveSelf());
    EXPECT_EQ(text("Toggled/Report/Lines"), text("Plain/PlainLines"));
    toggle->SetIsOn(false);
    // Kept at the moment of switching off. The item b is then run to its end, so a refresh of the
    // hidden text would be bound to differ.
    const std::string shown = text("Toggled/Report/Lines");
    const auto b = Assets::Load<ALoadItemDefinition>("Load/b");
    ASSERT_TRUE(RunUntil([&] { return b->CurrentState() == LoadItemState::Completed; }, 5));
    RunFrames(1);
    EXPECT_FALSE(find("Toggled/Report")->ActiveSelf());
    EXPECT_EQ(text("Toggled/Report/Lines"), shown) << "a hidden report is not refreshed";
    // b has turned from L at 25% to C at 100%, while a with its 40 frames is still loading, which
    // proves that the visible report did move on.
    EXPECT_THAT(text("Plain/PlainLines"), testing::MatchesRegex(".*>L<.* 50% - .*>a<.*\n.*>C<.*>100%<.*>b<.*"));
}

// The fade takes half the slide; asking again for where the panel is going does not start it over.
TEST_F(LoaderTest, TheHiderSlidesAndFadesThePanelOnceAndAtOnceWhenAsked) {
    SceneObject& panel = Spawn(R"(
components:
  - !RectTransform {}
  - !CanvasGroup {}
  - !LoaderDisplayHider
    {Root: "#", RootCanvasGroup: "#", ActivePosition: [0, 100], DisabledPosition: [0, 0], HideDuration: 1,
     HideEase: Linear}
)",
                               &Spawn("components: [!Canvas {}]"));
    auto& hider = *panel.GetComponent<LoaderDisplayHider>();
    auto& root = *panel.GetComponent<RectTransform>();
    auto& group = *panel.GetComponent<CanvasGroup>();
    // Moves the panel off both of its places and half fades it, so the first frame has something
    // to correct.
    root.SetAnchoredPosition({0, 40});
    group.SetAlpha(0.5f);
    RunFrames(1);
    EXPECT_EQ(root.AnchoredPosition(), Vector2(0, 100)) << "the first frame shows it at once";
    EXPECT_EQ(group.Alpha(), 1);

    // Hiding takes 1 second for the slide and 0.5 for the fade. At 0.55 seconds the fade is over
    // and the linear slide stands near 45. Had the request at 0.3 started over, the alpha would
    // still be about a half.
    hider.SetVisible(false);
    RunSeconds(0.3);
    hider.SetVisible(false);
    RunSeconds(0.25);
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_GT(root.AnchoredPosition().y, 5);
    EXPECT_LT(root.AnchoredPosition().y, 95);
    EXPECT_FALSE(group.BlocksRaycasts());
    // Brings the total to 1.05 seconds, just past the slide. Counted from the second request it
    // would be 0.75, with the panel still near 25.
    RunSeconds(0.5);
    EXPECT_EQ(root.AnchoredPosition(), Vector2(0, 0)) << "the second request did not start the slide over";

    // The panel is already hidden and is moved by hand. The immediate request must still put it in
    // place, so it is not skipped as a repeated one.
    root.SetAnchoredPosition({0, 70});
    group.SetAlpha(1);
    hider.SetVisible(false, true);
    EXPECT_EQ(root.AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(group.Alpha(), 0);
}

TEST_F(LoaderTest, TheReportColoursEachStateAndKnowsTheBuildsOwnDefines) {
    using enum LoadItemState;
    // The short letter has a green of its own, which differs from the colour that GetColor gives
    // for the same state in the table below.
    EXPECT_EQ(LoadItemStateExtensions::GetColoredShortString(Completed).ToString(), "<color=#00ff00ff>C</color>");
    const std::pair<LoadItemState, std::string> colours[] = {{Undefined, "#0DBFE6"},
                                                             {Pending, "#E6730D"},
                                                             {Loading, "#FFFF00"},
                                                             {Completed, "#4AE60D"},
                                                             {LoadItemState(9), "#00000000"}};
    for (const auto& [state, hex] : colours) EXPECT_EQ(LoadItemStateExtensions::GetColor(state).ToHex(), hex);

    const auto& symbols = RuntimeDefineUtils::BUILT_IN_SYMBOLS;
    // The set drops repeats, so this counts distinct symbols; replacing one symbol by another
    // passes, adding or losing one does not.
    EXPECT_EQ(std::set(symbols.begin(), symbols.end()).size(), 40u);
    EXPECT_EQ(std::ranges::find(symbols, "REMOVE_IAPS"), symbols.end());
    // A pointer cast gives null when the type does not implement the interface, which makes the
    // check fail instead of throwing.
    EXPECT_TRUE(dynamic_cast<IRuntimeDefineRefreshable*>(New<LoadSetupDefinition>().Get()));
    EXPECT_TRUE(dynamic_cast<IRuntimeDefineRefreshable*>(New<GlobalRuntimeDefines>().Get()));
}

// Two conditions are one when the define and its inversion agree, in a set as by ==; the case of a define counts.
TEST_F(LoaderTest, DefineConditionsAreEqualAndHashAlikeByDefineAndInversion) {
    const std::unordered_set<ScriptingDefineCondition> conditions = {{"FULL", false}, {"FULL", false}, {"FULL", true},
                                                                     {"full", false}, {"", false},     {"", true}};
    // Six conditions go in and the repeated one is dropped. Two blank defines with different
    // inversion remain distinct, although blank ones have no effect when a state is resolved.
    EXPECT_EQ(conditions.size(), 5u);
    EXPECT_TRUE(conditions.contains({"FULL", true}));
    EXPECT_FALSE(conditions.contains({"DEMO", true}));
    EXPECT_NE(ScriptingDefineCondition("FULL", true), ScriptingDefineCondition("FULL", false));
}

TEST_F(LoaderTest, DefineConditionsSwitchOffOnAMissingRequiredOrAPresentForbiddenDefine) {
    const std::vector<std::string> current = {"REMOVE_IAPS", "FULL"};
    // The second value is true when the conditions switch the thing off. An empty list and blank
    // defines leave it on. In the last row the first two conditions are met, and the present
    // REMOVE_IAPS alone, being forbidden, is enough to switch it off.
    const std::pair<std::vector<ScriptingDefineCondition>, bool> cases[] = {
        {{}, false},
        {{{"", false}, {"  ", true}}, false},
        {{{"FULL", false}}, false},
        {{{"DEMO", false}}, true},
        {{{"DEMO", true}}, false},
        {{{"FULL", true}}, true},
        {{{"remove_iaps", false}}, true},
        {{{"DEMO", true}, {"FULL", false}, {"REMOVE_IAPS", true}}, true},
    };
    for (size_t row = 0; row < std::size(cases); ++row) {
        EXPECT_EQ(RuntimeDefineUtils::ResolveState(cases[row].first, current), cases[row].second) << "row " << row;
    }
}

}  // namespace
}  // namespace Korrin
