/*
 * Follows a link from its URL to what it sets off: parsing into parameters, delivery through an
 * adapter, and the action named by the act parameter, which first prepares the app's state and
 * then runs its steps in order. The tests author actions, setups and windows as text, so the
 * classes used there need their REFLECT entries. Steps, preparers and a screen write marks into
 * one shared string, and comparing it shows what ran, in which order and where it stopped. Tasks
 * advance as the tests run frames, so a check placed before RunFrames or Await sees the part that
 * runs at once.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Korrin/DeepLinking/AppStatePreparers.h"
#include "Korrin/DeepLinking/BaseDeepLinkManager.h"
#include "Korrin/DeepLinking/ViewDeepLinkSubActions.h"
#include "Korrin/View/Screens/BaseScreenController.h"
#include "Korrin/View/Screens/ScreenDefinition.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Shared by the test classes below, so a fixture that reads it empties it in its constructor.
// Taking it with an exchange empties it as well, and each expectation then covers just the marks
// made since the one before.
std::string trace;

/// Notes its start and its end, some frames apart.
class TracingSubAction final : public ADeepLinkSubAction {
    REFLECTED(TracingSubAction);

public:
    Task<> Execute(DeepLinkData data) override {
        // Comes before the first wait, so the mark is there as soon as the step has started,
        // before a frame has run.
        trace += _Name + "(" + data.GetOr("act") + ")";
        co_await Frames(_Frames);
        // Thrown after the wait, so a failing step leaves its start mark but no end mark.
        if (_Fail) throw Exception("broken");
        trace += "/" + _Name + " ";
    }

private:
    std::string _Name;
    int _Frames = 2;
    bool _Fail = false;
};

REFLECT(TracingSubAction, ADeepLinkSubAction) {
    FIELD(_Name);
    FIELD(_Frames);
    FIELD(_Fail);
}

class AnsweringPreparer final : public AAppStatePreparer {
    REFLECTED(AnsweringPreparer);

public:
    Task<bool> TryPrepareState() override {
        co_await NextFrame();
        trace += _Name + (_Answer ? "+ " : "- ");
        co_return _Answer;
    }

private:
    std::string _Name;
    bool _Answer = true;
};

REFLECT(AnsweringPreparer, AAppStatePreparer) {
    FIELD(_Name);
    FIELD(_Answer);
}

/// A source whose link waits for the service, as the one that started the game does.
class WaitingAdapter final : public ADeepLinkAdapter {
    REFLECTED(WaitingAdapter);

public:
    // Static because adapters are made from authored text, which gives a test no instance to fill
    // beforehand. It has to be set before the service starts, as Initialize looks for it once.
    static inline std::optional<DeepLinkData> waiting;
    static inline Weak<WaitingAdapter> last;

    void Initialize() override {
        last = this;
        // Emptied before it is dispatched, so a link is delivered once, even if another adapter
        // starts later.
        if (waiting) DeepLinkReceived.Dispatch(*std::exchange(waiting, std::nullopt));
    }
    void Terminate() override { last = nullptr; }
    std::string GetDisplayName() const override { return "Waiting"; }
};

REFLECT(WaitingAdapter, ADeepLinkAdapter) {}

/// Shows the text parameters that it was given.
class ParamScreen final : public BaseScreenController {
    REFLECTED(ParamScreen);

public:
    void PrepareScreen(const ScreenParams& params) override {
        trace += "params:";
        for (const Ref<Object>& param : params) {
            const std::string* text = Unbox<std::string>(param);
            trace += " " + (text ? *text : "?");
        }
    }
};

REFLECT(ParamScreen, BaseScreenController) {}

/// A screen step whose screen and parameters come from the link.
class LinkedScreenSubAction final : public AScreenDeepLinkSubAction {
    REFLECTED(LinkedScreenSubAction);

protected:
    Ref<IScreenDefinition> GetScreen(const DeepLinkData& data) override {
        return Assets::Load<ScreenDefinition>(data.at("screen"));
    }
    void PopulateParams(const DeepLinkData& data, ScreenParams& parameters) override {
        // The order is fixed here and not taken from the link. A key that the link lacks adds no
        // placeholder, so a link with only b hands over one parameter.
        for (const char* key : {"a", "b"}) {
            if (const std::string* value = data.Find(key)) parameters.push_back(Boxed(*value));
        }
    }
};

REFLECT(LinkedScreenSubAction, AScreenDeepLinkSubAction) {}

/// Refuses whatever it is opened with.
class RefusingWindow final : public BaseWindowController {
    REFLECTED(RefusingWindow);

    // Fails before the window opens, which lets a test see how a step takes a window that ends
    // without having opened.
    void PrepareToOpenWindow(const Ref<Object>&) override { throw Exception("refused"); }
};

REFLECT(RefusingWindow, BaseWindowController) {}

class NeedsText final : public WindowController<std::string> {
    REFLECTED(NeedsText);
};

REFLECT(NeedsText, AWindowController) {}

class MakesText final : public WindowController<std::string> {
    REFLECTED(MakesText);

public:
    // This default is what lets the window open when a link brings no context.
    Ref<Object> DefaultContext() override { return Boxed(std::string("made")); }
};

REFLECT(MakesText, AWindowController) {}

/// Has a sample to show when it is looked at, but shows only what the game hands it.
class ShowsGivenText final : public WindowController<std::string> {
    REFLECTED(ShowsGivenText);

public:
    Ref<Object> DefaultContext() override { return Boxed(std::string("sample")); }
    // Overrules the default above, which alone would let the window open without a context.
    bool NeedsGivenContext() const override { return true; }
};

REFLECT(ShowsGivenText, AWindowController) {}

// Links.

struct ParseCase {
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Parameters;
    std::string Refusal;  ///< Empty for a link that is taken.
};

TEST(DeepLinkUrlTest, TakesOurLinksAndRefusesMalformedOnes) {
    // The taken links show the rules: the scheme matches in either case, host, path and fragment
    // are dropped, empty pieces between & are skipped, and a name without = gets an empty value.
    // Escapes are decoded after the split, so module=a%3Db gives the value a=b.
    const std::vector<ParseCase> cases = {
        {"lanternkeep://open?act=Shop&section=Gems", {{"act", "Shop"}, {"section", "Gems"}}, ""},
        {"LanternKeep://x/y/z?act=Hero#top", {{"act", "Hero"}}, ""},
        {"lanternkeep://open", {}, ""},
        {"lanternkeep://open?", {}, ""},
        {"lanternkeep://open?&&act=A&&flag", {{"act", "A"}, {"flag", ""}}, ""},
        {"lanternkeep://open?act=Window&id=%20Daily+Rewards%21", {{"act", "Window"}, {"id", " Daily Rewards!"}}, ""},
        {"lanternkeep://open?module=a%3Db&act=", {{"module", "a=b"}, {"act", ""}}, ""},
        {"https://example.com/?act=Shop", {}, "does not begin with lanternkeep://"},
        {"lanternkeep:open?act=Shop", {}, "does not begin with lanternkeep://"},
        {"", {}, "does not begin with lanternkeep://"},
        {"lanternkeep://open?act=Shop&act=Base", {}, "gives 'act' more than once"},
        {"lanternkeep://open?act=%G1", {}, "broken %-escape"},
        {"lanternkeep://open?act=%4", {}, "broken %-escape"},
        {"lanternkeep://open?act=Shop%", {}, "broken %-escape"},
        {"lanternkeep://open?=Shop", {}, "has no name"},
        {"lanternkeep://open?act=Two words", {}, "a space or a control character"},
        {"lanternkeep://open?act=Shop\n", {}, "a space or a control character"},
        {"lanternkeep://open?act=" + std::string(2100, 'x'), {}, "longer than 2048"},
    };
    for (const ParseCase& each : cases) {
        std::string reason;
        const std::optional<DeepLinkData> data = DeepLinkUrl::TryParse(each.Url, &reason);
        if (!each.Refusal.empty()) {
            EXPECT_FALSE(data) << each.Url;
            EXPECT_THAT(reason, HasSubstr(each.Refusal)) << each.Url;
            continue;
        }
        ASSERT_TRUE(data) << each.Url << ": " << reason;
        // Compared in sequence. One case gives module before act and expects them so, hence the
        // parameters have to keep the link's order and not be sorted by name.
        std::vector<std::pair<std::string, std::string>> parameters(data->begin(), data->end());
        EXPECT_EQ(parameters, each.Parameters) << each.Url;
    }
}

// The service and its actions.

class DeepLinkServiceTest : public WindowTest {
protected:
    DeepLinkServiceTest() {
        trace.clear();
        // The ~ is an empty entry between two steps; it has to be passed over without ending the
        // action.
        AddContent("Links/Steps", R"(!DeepLinkAction
Segments: [!TracingSubAction {Name: one}, ~, !TracingSubAction {Name: two, Frames: 1}])");
        AddContent("Links/Refused", R"(!DeepLinkAction
PrepareSetup: {use: Links/Setups/Refusing}
Segments: [!TracingSubAction {Name: never}])");
        // Preparer b answers false, so c stands there to show, by its missing mark, that the rest
        // are not asked.
        AddContent("Links/Setups", R"(assets:
  Refusing: !AppStatePrepareSetup
    Preparers: [!AnsweringPreparer {Name: a}, ~, !AnsweringPreparer {Name: b, Answer: false}, !AnsweringPreparer {Name: c}]
)");
        AddContent("Links/Failing", R"(!DeepLinkAction
Segments: [!TracingSubAction {Name: one, Fail: true}, !TracingSubAction {Name: never}])");
    }

    void StartService() {
        Start();
        AddService<BaseDeepLinkManager>("{Adapters: [!WaitingAdapter {}, ~]}");
    }
    static BaseDeepLinkManager& Links() { return *AGame::Service<BaseDeepLinkManager>(); }
    static void Receive(DeepLinkData data) { WaitingAdapter::last->DeepLinkReceived.Dispatch(data); }
    /// What a source that hands over no parameters at all delivers.
    static void ReceiveNothing() {
        // A protected member may be named through a derived class, and the pointer got that way
        // belongs to the base. So it can be called on the running service, which is no Receiving.
        struct Receiving : BaseDeepLinkManager {
            static void Nothing(BaseDeepLinkManager& links) { (links.*&Receiving::OnDeepLinkReceived)(nullptr); }
        };
        Receiving::Nothing(Links());
    }
    static std::string TakeTrace() { return std::exchange(trace, {}); }
};

TEST_F(DeepLinkServiceTest, AnActionPreparesThenRunsItsStepsOneAfterAnother) {
    WaitingAdapter::waiting = DeepLinkData{{"act", "Steps"}};
    StartService();
    EXPECT_EQ(TakeTrace(), "one(Steps)") << "the waiting link is handled as its adapter starts";
    // Step one waits two frames and step two one, so four are enough for both.
    RunFrames(4);
    EXPECT_EQ(TakeTrace(), "/one two(Steps)/two ");

    Receive({{"act", "Refused"}});
    // Preparers a and b take a frame each; the frames left over would show c or the step if either
    // still ran.
    RunFrames(5);
    EXPECT_EQ(TakeTrace(), "a+ b- ") << "the first false stops the setup, and the action";

    Receive({{"act", "Failing"}});
    RunFrames(4);
    EXPECT_EQ(TakeTrace(), "one(Failing)");
    // The exception ends the action before its second step and comes out as a logged error, not as
    // a throw into the test.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));
}

// Stray links come from outside in any number: their errors are logged short, without a stack trace.
TEST_F(DeepLinkServiceTest, LinksWithoutAKnownActionRunNothing) {
    StartService();
    std::vector<LogEntry> entries;
    const Log::Listener listener([&](const LogEntry& entry) { entries.push_back(entry); });
    ReceiveNothing();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[DeepLink] Received data is null")));
    for (const DeepLinkData& data : {DeepLinkData{}, DeepLinkData{{"section", "Gems"}}}) {
        Receive(data);
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[DeepLink] Could not parse action id from received data")));
    }
    Receive({{"act", "Nothing"}});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[DeepLink] No action activated for id 'Nothing'")));
    // One for the null, two from the loop and one for the unknown id: each delivery logs a single
    // entry.
    ASSERT_EQ(entries.size(), 4u);
    for (const LogEntry& entry : entries) EXPECT_TRUE(entry.StackTrace.empty()) << entry.Message;
}

TEST_F(DeepLinkServiceTest, DynamicActionsGiveWayToAuthoredOnesAndMayRunOnce) {
    StartService();
    int runs = 0;
    // Has no co_await or co_return, so it is a plain function that returns a default-made task. It
    // counts during Receive itself, and no frames have to be run.
    const auto count = [&runs](DeepLinkData) -> Task<> {
        ++runs;
        return {};
    };
    // The id is taken by the authored Links/Steps, though no dynamic action has been registered
    // yet.
    EXPECT_FALSE(Links().RegisterDynamicAction("Steps", New<DynamicDeepLinkAction>(false, count)));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Dynamic action with id 'Steps' already registered.")));

    EXPECT_TRUE(Links().RegisterDynamicAction("Once", New<DynamicDeepLinkAction>(true, count)));
    // A taken id is refused, not replaced: the one registered first, which runs once, stays in
    // force.
    EXPECT_FALSE(Links().RegisterDynamicAction("Once", New<DynamicDeepLinkAction>(false, count)));
    TakeWarnings();
    Receive({{"act", "Once"}});
    // The first link used the action up, so this one finds nothing under the id and logs an error.
    Receive({{"act", "Once"}});
    EXPECT_EQ(runs, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("No action activated for id 'Once'")));

    EXPECT_TRUE(Links().RegisterDynamicAction("Often", New<DynamicDeepLinkAction>(false, count)));
    Receive({{"act", "Often"}});
    Receive({{"act", "Often"}});
    EXPECT_EQ(runs, 3);
    Links().UnregisterDynamicAction("Often");
    // Unregistering frees the id for another action. Without a function the new one runs nothing,
    // so the count stays at 3.
    EXPECT_TRUE(Links().RegisterDynamicAction("Often", New<DynamicDeepLinkAction>(false, nullptr)));
    Receive({{"act", "Often"}});
    EXPECT_EQ(runs, 3);

    // A null action is accepted here; the error comes only when a link asks for it.
    EXPECT_TRUE(Links().RegisterDynamicAction("Empty", nullptr));
    Receive({{"act", "Empty"}});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[DeepLink] Action is null")));
}

/// The system's links, as a test hands them over.
class TestAppLinks final : public IAppLinks {
public:
    Signal<DeepLinkData>& LinkActivatedSignal() override { return activated; }
    std::optional<DeepLinkData> TakeLaunchLink() override { return std::exchange(launch, std::nullopt); }

    Signal<DeepLinkData> activated;
    std::optional<DeepLinkData> launch;
};

TEST_F(DeepLinkServiceTest, TheSystemsLinksArriveTheLaunchingOneFirstAndOnce) {
    const auto links = New<TestAppLinks>();
    links->launch = DeepLinkData{{"act", "Steps"}};
    // Installed before the service starts, since the adapter asks for the launching link at that
    // point. It is shared by the whole program, hence the reset at the end.
    IAppLinks::Installed() = links;
    Start();
    AddService<BaseDeepLinkManager>("{Adapters: [!SystemDeepLinkAdapter {}]}");
    EXPECT_EQ(TakeTrace(), "one(Steps)");
    EXPECT_FALSE(links->launch);
    RunFrames(4);
    TakeTrace();
    links->activated.Dispatch({{"act", "Failing"}});
    RunFrames(4);
    EXPECT_EQ(TakeTrace(), "one(Failing)");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("broken")));

    // One for an editor hears nothing, in a game that has none.
    AGame::Service<BaseDeepLinkManager>()->Owner().Destroy();
    // The first service has to be gone by now, or its adapter would still hear the signal below
    // and run Steps.
    RunFrames();
    links->launch = DeepLinkData{{"act", "Steps"}};
    AddService<BaseDeepLinkManager>("{Adapters: [!SystemDeepLinkAdapter {EditorOnly: true}]}");
    links->activated.Dispatch({{"act", "Steps"}});
    RunFrames(4);
    EXPECT_EQ(TakeTrace(), "");
    // The editor-only adapter did not even take the launching link, so it is still there.
    EXPECT_TRUE(links->launch);
    IAppLinks::Installed() = nullptr;
}

TEST(DeepLinkAdapterTest, AdaptersOfOneKindAreTheSameSource) {
    // Two separate objects are equal when they are of one type, and then need equal hash codes as
    // well.
    EXPECT_TRUE(New<WaitingAdapter>()->Equals(*New<WaitingAdapter>()));
    EXPECT_FALSE(New<WaitingAdapter>()->Equals(*New<SystemDeepLinkAdapter>()));
    EXPECT_EQ(New<WaitingAdapter>()->GetHashCode(), New<WaitingAdapter>()->GetHashCode());
    EXPECT_EQ(New<SystemDeepLinkAdapter>()->ToString(), "App links");
}

// Preparers.

class PreparerTest : public WindowTest {
protected:
    PreparerTest() {
        Define("Plain", "!BaseWindowController {}");
        Define("Animated", std::string("!BaseWindowController {}, ") + ANIMATED);
    }

    Task<bool> Prepare(const std::string& preparers) {
        return LoadText<AppStatePrepareSetup>("!AppStatePrepareSetup {Preparers: [" + preparers + "]}")
            ->TryPrepareState();
    }
};

TEST_F(PreparerTest, LoadingPassesLinksAsRequireLoadingSays) {
    Start();
    for (const bool requireLoading : {false, true}) {
        AGame::SetIsLoaded(false);
        const Task<bool> duringLoading =
            Prepare(fmt::format("!AppLoadedPreparer {{RequireLoading: {}}}", requireLoading));
        RunFrames(3);
        EXPECT_FALSE(duringLoading.IsDone());
        AGame::SetIsLoaded(true);
        EXPECT_TRUE(Await(duringLoading));
        // Once the game is loaded, the preparer lets a link through or, with RequireLoading,
        // answers false: that setting admits only links that came during loading.
        EXPECT_EQ(Await(Prepare(fmt::format("!AppLoadedPreparer {{RequireLoading: {}}}", requireLoading))),
                  !requireLoading);
    }
}

TEST_F(PreparerTest, ClosingAllWindowsEndsOnceTheLastHasClosed) {
    Start();
    // Nothing open: at once.
    EXPECT_TRUE(Prepare("!CloseAllWindowsPreparer {WaitForCloseAnimation: true}").IsDone());

    // Taken before the closing starts, one task per window, so that each can be checked on its own
    // halfway through.
    const auto plain = Open("Plain")->WaitForClosed();
    const auto first = Open("Animated")->WaitForClosed();
    const auto second = Open("Animated")->WaitForClosed();
    const Task<bool> waiting = Prepare("!CloseAllWindowsPreparer {WaitForCloseAnimation: true}");
    RunSeconds(0.5);
    EXPECT_TRUE(plain.IsDone()) << "one without an animation closed at once";
    EXPECT_FALSE(first.IsDone() || second.IsDone() || waiting.IsDone());
    EXPECT_TRUE(Await(waiting));
    EXPECT_TRUE(first.IsDone() && second.IsDone());

    Open("Animated");
    // Immediately wins over the wait: the task is done before a frame has run.
    const Task<bool> immediately = Prepare("!CloseAllWindowsPreparer {Immediately: true, WaitForCloseAnimation: true}");
    EXPECT_TRUE(immediately.IsDone());
    EXPECT_THAT(Windows().OpenedWindows(), IsEmpty());
}

TEST_F(PreparerTest, AWindowThatIsStillOpeningIsClosedAsWell) {
    Start();
    const Ref<WindowDetail> opening = Windows().OpenWindowOnRoot(Definition("Animated"));
    // Has to end within the opening animation; the assertion on the state guards that, as the test
    // would otherwise close a window that is already open.
    RunSeconds(0.3);
    ASSERT_EQ(opening->State(), WindowState::Opening);
    EXPECT_TRUE(Await(Prepare("!CloseAllWindowsPreparer {WaitForCloseAnimation: true}")));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("is already being opened")));
    EXPECT_TRUE(opening->IsClosingOrClosed());
    EXPECT_THAT(Windows().OpenedWindows(), IsEmpty());
}

// Steps that open a window or a screen.

class ViewSubActionTest : public WindowTest {
protected:
    ViewSubActionTest() {
        trace.clear();
        Define("Plain", "!BaseWindowController {}");
        // Preloaded, so it has opened by the time the step first looks. The case that expects the
        // step to be done at once relies on it.
        Define("Kept", "!BaseWindowController {}", "PreloadSetting: Preload");
        Define("Animated", std::string("!BaseWindowController {}, ") + ANIMATED);
        Define("Refusing", "!RefusingWindow {}");
        Define("NeedsText", "!NeedsText {}");
        Define("MakesText", "!MakesText {}");
        Define("ShowsGivenText", "!ShowsGivenText {}");
        // The names serve twice, for the scene and for the screen definition, and the definition's
        // name is the id that CurrentScreenID reports.
        for (const char* name : {"A", "B"}) {
            AddContent(std::string("Scenes/") + name,
                       std::string("scene: [{name: ") + name + ", components: [!ParamScreen {}]}]");
            AddContent(name, std::string("!AssetScreenDefinition {SceneAsset: Scenes/") + name + "}");
        }
    }

    Task<> OpenWith(const std::string& window) {
        return LoadText<DeepLinkAction>("!DeepLinkAction {Segments: [!WindowDeepLinkSubAction " + window + "]}")
            ->Execute({});
    }
    Task<> ChangeTo(const DeepLinkData& data) {
        return LoadText<DeepLinkAction>("!DeepLinkAction {Segments: [!LinkedScreenSubAction {}]}")->Execute(data);
    }
};

struct WindowCase {
    std::string Name;
    std::string Window;
    std::function<void()> Meanwhile;  ///< Right after the step has started.
    bool DoneAtOnce = false;
    WindowState State = WindowState::Opened;
    // Left empty, it demands that no warning came; an empty Error is not checked.
    std::string Warning;
    std::string Error;
};

TEST_F(ViewSubActionTest, AWindowStepEndsWhenItsWindowHasOpenedOrIsGone) {
    Start();
    const std::vector<WindowCase> cases = {
        {"opened", "Animated", {}, false, WindowState::Opened, "", ""},
        {"already open", "Kept", {}, true, WindowState::Opened, "", ""},
        {"refused", "Refusing", {}, false, WindowState::Closed, "closed without having opened", "refused"},
        {"abandoned", "Animated", [] { Windows().CloseAllWindowsImmediately(); }, true, WindowState::Closed,
         "closed without having opened", ""},
    };
    for (const WindowCase& each : cases) {
        const Task<> step = OpenWith(each.Window);
        if (each.Meanwhile) each.Meanwhile();
        EXPECT_EQ(step.IsDone(), each.DoneAtOnce) << each.Name;
        Await(step);
        // A window that is refused or closed early still lets the step succeed; it leaves just a
        // warning.
        EXPECT_TRUE(step.Succeeded()) << each.Name;
        const auto opened =
            std::ranges::find(Windows().OpenedWindows(), Definition(each.Window),
                              [](const Ref<WindowDetail>& window) { return window->GetWindowDefinition(); });
        EXPECT_EQ(opened != Windows().OpenedWindows().end(), each.State == WindowState::Opened) << each.Name;
        const std::vector<std::string> warnings = TakeWarnings();
        if (each.Warning.empty()) EXPECT_THAT(warnings, IsEmpty()) << each.Name;
        if (!each.Warning.empty()) EXPECT_THAT(warnings, ElementsAre(HasSubstr(each.Warning))) << each.Name;
        if (!each.Error.empty()) EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr(each.Error))) << each.Name;
        Windows().CloseAllWindowsImmediately();
        RunFrames(2);
    }
}

TEST_F(ViewSubActionTest, AStepWithoutAWindowFailsItsAction) {
    Start();
    const Task<> step =
        LoadText<DeepLinkAction>("!DeepLinkAction {Segments: [!WindowDeepLinkSubAction {}]}")->Execute({});
    // Unlike a window that closes early, a step with no window to open throws, and the action
    // passes that on to whoever awaits it.
    EXPECT_THROW(Await(step), Exception);
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("parameter windowDefinition is null")));
}

TEST_F(ViewSubActionTest, OnlyWindowsThatNeedNoContextOpenWithoutOne) {
    Start();
    EXPECT_TRUE(OpensWithoutContext(*Definition("Plain")));
    EXPECT_TRUE(OpensWithoutContext(*Definition("MakesText")));
    EXPECT_FALSE(OpensWithoutContext(*Definition("NeedsText")));
    EXPECT_FALSE(OpensWithoutContext(*Definition("ShowsGivenText"))) << "its default is only a sample";
    // Types are compared by address, so TypeOf has to give one object for each type; a window that
    // takes no context gives null.
    EXPECT_EQ(ContextTypeOf(*Definition("NeedsText")), &TypeOf<std::string>());
    EXPECT_EQ(ContextTypeOf(*Definition("Plain")), nullptr);
}

TEST_F(ViewSubActionTest, AScreenStepWaitsForTheServiceAndHandsOverEachParameter) {
    Start();
    // The service does not exist yet, so the step waits for it; three frames show that it neither
    // fails nor gives up.
    const Task<> step = ChangeTo({{"screen", "A"}, {"a", "first"}, {"b", "second"}});
    RunFrames(3);
    EXPECT_FALSE(step.IsDone());
    AddService<ScreenManager>();
    Await(step);
    EXPECT_TRUE(step.Succeeded());
    EXPECT_EQ(std::exchange(trace, {}), "params: first second");
    EXPECT_EQ(AGame::Service<ScreenManager>()->CurrentScreenID(), "A");
}

TEST_F(ViewSubActionTest, ARefusedScreenChangeFailsTheStep) {
    Start();
    AddService<ScreenManager>();
    // Not awaited, so the change to A is still under way when the step asks for B. The refusal
    // hits the step alone: A is completed and stays the current screen.
    const Task<bool> running = AGame::Service<ScreenManager>()->ChangeScreenAsync(Assets::Load<ScreenDefinition>("A"));
    const Task<> step = ChangeTo({{"screen", "B"}});
    EXPECT_THROW(Await(step), Exception);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("while the screen is already being changed")));
    EXPECT_TRUE(Await(running));
    EXPECT_EQ(AGame::Service<ScreenManager>()->CurrentScreenID(), "A");
}

}  // namespace
}  // namespace Korrin
