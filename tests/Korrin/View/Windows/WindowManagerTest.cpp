/*
 * Drives windows through loading, opening, focus, occlusion, pooling, preloading and closing, and
 * checks what each step leaves behind. Where a test both authors windows and starts the service,
 * Define comes before Start; after that it opens windows by definition name and closes them
 * through the manager or through their own controller. The evidence is gathered in a few ways: a
 * controller that logs its hooks in order, a component beside it that logs states, task results
 * that carry the closing answer, and logged warnings and errors. Details are recycled between
 * windows, so numbers and waits that are needed later are taken before the closing.
 */
#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Material.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Korrin/Analytics/UniversalCrashAnalytics.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/AWindowBehaviour.h"
#include "Korrin/View/Windows/BaseErrorWindowController.h"
#include "Korrin/View/Windows/LowMemoryDetectionForPreload.h"
#include "Korrin/View/Windows/WindowDetailPool.h"
#include "Korrin/View/Windows/WindowPreloader.h"
#include "Korrin/View/Windows/WindowsStorage.h"
#include "WindowTest.h"

namespace Korrin {

/// Writes down its hooks, and can close itself from any of them.
class DiaryWindow final : public WindowController<> {
    REFLECTED(DiaryWindow);

public:
    // Emptying the diary as it is read makes each expectation cover only the hooks that ran since
    // the last reading.
    std::string TakeDiary() { return std::exchange(_diary, {}); }

private:
    // The hook is written down before it closes or throws, so the diary includes the hook that
    // caused the end. Fields that are not authored match no hook, because each hook passes a
    // non-empty word.
    void Note(const std::string& hook) {
        _diary += (_diary.empty() ? "" : " ") + hook;
        // The 7 is the answer that ClosingAtAnyMomentOfTheOpeningEndsItOnce looks for, which tells
        // a closing made from inside a hook from one made by the test.
        if (hook == _CloseIn) CloseWindowImmediately(Boxed(7));
        if (hook == _FailIn) throw Exception("on purpose");
    }
    void PrepareToOpenWindow() override { Note("prepare"); }
    void OnWindowOpening() override { Note("opening"); }
    // One hook gives two words, so a diary shows the direction of the change: "blur hide" is a
    // window that was covered, "show focus" one that came back.
    void OnWindowFocusChange(bool focus) override { Note(focus ? "focus" : "blur"); }
    void OnShow() override { Note("show"); }
    void OnHide() override { Note("hide"); }
    void OnWindowOpened() override { Note("opened"); }
    void OnWindowReady() override { Note("ready"); }
    void OnWindowClosing() override { Note("closing"); }
    // The same hook ends both a preload and a real closing. The flag keeps them apart, so a diary
    // of just "preloaded" proves that a window was built but not opened.
    void OnWindowClosed(bool onPreload) override { Note(onPreload ? "preloaded" : "closed"); }
    // Comes last, after "closed blur", and only for a window that is not kept. A pooled one ends
    // its diary at "blur".
    void OnWindowWillBeDestroyed() override { Note("destroy"); }

    // Name of the hook, as passed to Note, that closes the window from inside itself. Templates
    // author it as CloseIn, without the underscore.
    std::string _CloseIn;
    // Name of the hook that throws after it has been noted, authored as FailIn. It stands in for a
    // window whose own code breaks during opening.
    std::string _FailIn;
    std::string _diary;
};

REFLECT(DiaryWindow, WindowController) {
    FIELD(_CloseIn);
    FIELD(_FailIn);
}

/// Notes the states of the window on its object.
class StateNotes final : public AWindowAttachedBehaviour {
    REFLECTED(StateNotes);

public:
    // Each word ends in a space, the last one too, so tests match "opening " as a prefix and
    // "opened " as a part, not the whole text.
    std::string Notes;

private:
    void OnWindowOpening() override { Notes += "opening "; }
    void OnWindowOpened() override { Notes += "opened "; }
};

REFLECT(StateNotes, AWindowAttachedBehaviour) {}

// Needs no code of its own: the int parameter is what matters, since opening it with no context or
// with a bool must fail, while Boxed(4) must arrive as CurrentContext.
class NumberWindow final : public WindowController<int> {
    REFLECTED(NumberWindow);
};

REFLECT(NumberWindow, WindowController) {}

namespace {

using WindowManagerTest = WindowTest;
using enum WindowState;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The returned reference reads as false once the window instance has been destroyed, which tests
// use to tell a destroyed window from a pooled one.
Ref<DiaryWindow> DiaryOf(const Ref<WindowDetail>& window) {
    return Cast<DiaryWindow>(window->GetWindowController());
}

TEST_F(WindowManagerTest, RunsHooksAndEventsInOrderWhileTheGameIsStopped) {
    // The arguments are the definition's name, the components at the template's root, then the
    // definition's own settings and the template's children, where a test needs them.
    Define("A", std::string("!DiaryWindow {}, ") + ANIMATED);
    Start();
    // With scaled time standing still, an animation or wait that counted scaled time would not
    // finish, and the awaits below would not come back.
    Time::SetTimeScale(0);
    std::vector<WindowEventType> events;
    Windows().WindowEventSignal().AddListener(Self(),
                                              [&](WindowEventType type, WindowDetail*) { events.push_back(type); });

    const auto window = Open("A");
    const auto diary = DiaryOf(window);
    EXPECT_EQ(diary->TakeDiary(), "prepare opening focus show opened ready");
    EXPECT_TRUE(diary->GetComponent<CanvasGroup>()->Interactable());
    EXPECT_EQ(UniversalCrashAnalytics::CustomKeys().at("Window"), "A");

    diary->CloseWindow(Boxed(3));
    // Input is cut off as soon as the closing begins, not when its animation ends, so a player
    // cannot press anything in a window that is on its way out.
    EXPECT_FALSE(diary->GetComponent<CanvasGroup>()->Interactable());
    EXPECT_EQ(Await(window->WaitForClosed()).TryCastResult<int>(), 3);
    EXPECT_EQ(diary->TakeDiary(), "closing hide closed blur destroy");
    // A has no preload setting, so its instance is destroyed after closing and the reference goes
    // dead.
    EXPECT_FALSE(diary);
    EXPECT_EQ(UniversalCrashAnalytics::CustomKeys().at("Window"), "None");
    // AllClosed follows Closed here because A was the only open window.
    EXPECT_EQ(events, (std::vector{WindowEventType::Opening, WindowEventType::Open, WindowEventType::Closing,
                                   WindowEventType::Closed, WindowEventType::AllClosed}));
}

TEST_F(WindowManagerTest, ARefusedCloseKeepsTheFirstAnswer) {
    Define("A", std::string("!DiaryWindow {}, ") + ANIMATED);
    Start();
    const auto window = Definition("A")->OpenWindow();
    const auto closed = window->WaitForClosed();
    // Five frames bring the window into its opening animation, where an ordinary close is refused
    // with false and the first of the two warnings.
    RunFrames(5);
    EXPECT_FALSE(Windows().CloseWindow(*window, Boxed(1)));
    Await(window->WaitForOpened());
    // From here the first request, true, is accepted and begins the animated closing. The second
    // is turned down with the other warning. The immediate one adds no warning, and the result is
    // read without running further frames, yet the answer is still the first one.
    window->GetWindowController()->CloseWindow(Boxed(true));
    window->GetWindowController()->CloseWindow(Boxed(false));
    window->GetWindowController()->CloseWindowImmediately(Boxed(false));

    EXPECT_TRUE(window->IsClosingOrClosed());
    EXPECT_EQ(closed.Result().TryCastResult<bool>(), true);
    EXPECT_EQ(TakeWarnings(),
              (std::vector<std::string>{"[WindowManager] Window 'A' (UID:1) is already being opened!",
                                        "[WindowManager] Window 'A' (UID:1) is already being closed!"}));
}

TEST_F(WindowManagerTest, ACloseRequestIsAnnouncedToAllAndAnsweredByTheManager) {
    Define("A", "!DiaryWindow {}");
    Start();
    // The manager listened first: by now the closed windows' details are free again.
    std::vector<std::pair<const WindowDetail*, bool>> requests;
    // Each entry pairs the address of the detail with the flag, so the comparison shows both which
    // window asked and in which manner.
    WindowDetail::WindowCloseRequest().AddListener(
        Self(), [&](WindowDetail& detail, bool immediately) { requests.emplace_back(&detail, immediately); });
    const auto first = Open("A");
    const auto second = Open("A");
    // CloseWindow must announce false and CloseWindowImmediately true. The addresses stay
    // comparable after the details have been freed, because the references are still held.
    const std::vector<std::pair<const WindowDetail*, bool>> expected{{first.Get(), false}, {second.Get(), true}};
    // The waits are taken before the closing, since a detail that has been given back no longer
    // carries the answer of its last window.
    const auto firstClosed = first->WaitForClosed();
    const auto secondClosed = second->WaitForClosed();
    first->GetWindowController()->CloseWindow(Boxed(1));
    second->GetWindowController()->CloseWindowImmediately(Boxed(2));
    EXPECT_EQ(Await(firstClosed).TryCastResult<int>(), 1);
    EXPECT_EQ(Await(secondClosed).TryCastResult<int>(), 2);
    EXPECT_EQ(requests, expected);
}

TEST_F(WindowManagerTest, AKeptWindowOpensAgainOnItsOwnDetailWithWaitsOfItsOwn) {
    // Each definition is named after the pooling behaviour it uses, so one string serves as name,
    // setting and trace.
    for (const std::string hiding : {"Hide", "Deactivate"})
        Define(hiding, std::string("!DiaryWindow {}, ") + ANIMATED,
               "PreloadSetting: LoadAndStore, PoolingBehaviour: " + hiding);
    Start();
    for (const std::string hiding : {"Hide", "Deactivate"}) {
        SCOPED_TRACE(hiding);
        const auto first = Open(hiding);
        const int number = first->UniqueID();
        // The number names the kept instance and survives reopening. The generation changes with
        // each opening and is what tells the old use of the detail from the new one.
        const int generation = first->Generation();
        const auto diary = DiaryOf(first);
        const auto firstClosed = first->WaitForClosed();
        Ref<WindowDetail> second;
        Task<> reopened;
        // The callback reopens the window from within its own closing. This is the tightest order
        // there is: the new wait is created while the old closing is still finishing, and must not
        // be completed by it.
        diary->CloseWindowImmediately(Boxed(1), {Self(), [&] {
                                                     // Hide leaves the object active and merely makes it
                                                     // invisible, while Deactivate switches the object
                                                     // off. Either way the window no longer counts as
                                                     // visible.
                                                     EXPECT_EQ(diary->Owner().ActiveSelf(), hiding == "Hide");
                                                     EXPECT_FALSE(diary->IsVisible());
                                                     second = Definition(hiding)->OpenWindow();
                                                     reopened = second->WaitForOpened();
                                                 }});
        EXPECT_EQ(firstClosed.Result().TryCastResult<int>(), 1);
        // The checks after this rest on both openings sharing one detail, so the test stops here
        // if they do not.
        ASSERT_EQ(second, first);
        EXPECT_NE(second->Generation(), generation);
        EXPECT_FALSE(reopened.IsDone()) << "the last closing ended only its own waits";
        Await(reopened);

        EXPECT_EQ(second->UniqueID(), number);
        EXPECT_EQ(second->GetWindowController(), diary);
        // Hiding took visibility, focus and raycasts away, so a reopened window must get each of
        // them back, or it would be seen but not react.
        EXPECT_TRUE(diary->IsVisible() && diary->HasFocus() && diary->GetComponent<CanvasGroup>()->BlocksRaycasts());
        EXPECT_EQ(second->State(), Opened);
        EXPECT_FALSE(second->WaitForClosing().IsDone());
        // Closes the reopened window before the next pass opens the other kind.
        Windows().CloseWindowImmediately(*second);
    }
}

TEST_F(WindowManagerTest, AWindowIsKnownByItsAuthoredIdOrElseByItsName) {
    Define("A", "!BaseWindowController {}", "ID: Pause");
    Define("B", "!BaseWindowController {}");
    Start();
    EXPECT_EQ(Definition("A")->ID(), "Pause");
    EXPECT_EQ(Definition("A")->UniqueID(), "Pause");
    EXPECT_EQ(Definition("B")->ID(), "B");
    const auto window = Open("A");
    // The lookup goes by the authored "Pause", not by the definition's name "A".
    EXPECT_EQ(Windows().GetOpenedWindow("Pause"), window);
}

TEST_F(WindowManagerTest, TheStorageListsEachInstanceOnceUnderItsDefinition) {
    for (const char* name : {"A", "B"}) Define(name, "!BaseWindowController {}");
    Start();
    const auto a = Open("A");
    const auto b = Open("B");
    const WindowDefinition* first = Definition("A").Get();
    const WindowDefinition* second = Definition("B").Get();
    WindowsStorage storage;
    // A's detail is added twice on purpose. The second time must change nothing, which is why its
    // list has one entry and not two.
    for (WindowDetail* detail : {a.Get(), a.Get(), b.Get()}) storage.AddWindowDetail(*detail);
    EXPECT_EQ(storage.WindowsDictionary().Keys(), (std::vector{first, second}));
    EXPECT_EQ(storage.WindowsDictionary().at(first).size(), 1u);
    EXPECT_EQ(storage.TryGetWindowDetail(first, WindowState::Opened), a);
    // A lookup must match both definition and state, so an opened window is not found when a
    // pooled one is asked for.
    EXPECT_EQ(storage.TryGetWindowDetail(first, WindowState::Pooled), nullptr);

    storage.RemoveWindowDetail(*a);
    // Removing the last detail of a definition removes its key as well, instead of leaving an
    // empty list behind.
    EXPECT_FALSE(storage.WindowsDictionary().contains(first));
    EXPECT_EQ(storage.TryGetWindowDetail(first, WindowState::Opened), nullptr);
}

TEST_F(WindowManagerTest, TheRestOfAClickThatClosedItsWindowLeavesTheReopenedOneAlone) {
    const std::string closes = "!CloseWindowButton {CloseImmediately: true, ReturnValue: Integer, ReturnInt: ";
    // The child carries one button and two close components, so a single press sends two close
    // requests, the first answering 1 and the second 2.
    Define("A", "!DiaryWindow {}", "PreloadSetting: LoadAndStore",
           "{name: Again, components: [!Button {}, " + closes + "1}, " + closes + "2}]}");
    Start();
    Ref<WindowDetail> second;
    Task<WindowReturnData> secondClosed;
    // This callback runs when the first opening is closed, in the middle of the press, so the
    // window is already being opened again when the second close component gets its turn.
    const auto first = Definition("A")->OpenWindow(nullptr, {Self(), [&] {
                                                                 second = Definition("A")->OpenWindow();
                                                                 secondClosed = second->WaitForClosed();
                                                             }});
    const auto firstClosed = first->WaitForClosed();
    Await(first->WaitForOpened());
    const int number = first->UniqueID();
    // The first component closes with 1 and the callback reopens. The second then asks for a
    // closing with 2, which belongs to the old opening and must not reach the new one.
    first->RootObject()->Find("Again")->GetComponent<Button>()->Press();
    EXPECT_EQ(firstClosed.Result().TryCastResult<int>(), 1);
    Await(second->WaitForOpened());
    // A few more frames give a late closing time to show itself before the state is checked.
    RunFrames(3);
    EXPECT_EQ(second->State(), Opened);
    EXPECT_EQ(second->UniqueID(), number);
    EXPECT_TRUE(DiaryOf(second)->IsVisible());
    second->GetWindowController()->CloseWindowImmediately();
    EXPECT_EQ(secondClosed.Result().Result, nullptr) << "neither the last answer nor the rest of its click";

    // One given up before its frame comes leaves the window in the pool.
    const auto abandoned = Definition("A")->OpenWindow();
    const auto abandonedClosed = abandoned->WaitForClosed();
    EXPECT_TRUE(Windows().CloseWindowImmediately(*abandoned));
    RunFrames(2);
    EXPECT_TRUE(abandonedClosed.IsDone());
    EXPECT_TRUE(Windows().OpenedWindows().empty());
    EXPECT_EQ(Open("A")->UniqueID(), number);
}

TEST_F(WindowManagerTest, ClosingAtAnyMomentOfTheOpeningEndsItOnce) {
    const std::vector<std::string> hooks = {"prepare", "opening", "focus", "show", "opened", "ready"};
    // One definition for each hook of the opening, named after it, so that the window closes
    // itself at exactly that moment.
    for (const std::string& hook : hooks) Define(hook, "!DiaryWindow {CloseIn: " + hook + "}, " + ANIMATED);
    Define("A", std::string("!DiaryWindow {}, ") + ANIMATED, "PreloadSetting: LoadAndStore");
    Start();
    int closings = 0;
    // Counts the closing callbacks of the whole test. Six hooks, one closing during loading and
    // one during the animation make the 8 expected at the end. A callback that ran twice, or not
    // at all, would change the sum.
    const WindowClosedCallback count{Self(), [&] { ++closings; }};
    for (const std::string& hook : hooks)
        EXPECT_EQ(Await(Definition(hook)->OpenWindow(nullptr, count)->WaitForClosed()).TryCastResult<int>(), 7) << hook;

    const auto loading = Definition("A")->OpenWindow(nullptr, count);
    // No controller yet means the window is still loading, which is the moment that this part is
    // about.
    ASSERT_EQ(loading->GetWindowController(), nullptr);
    // An ordinary close is accepted here, unlike during the opening animation, where it is
    // refused.
    EXPECT_TRUE(Windows().CloseWindow(*loading));
    EXPECT_TRUE(loading->WaitForOpened().IsDone());
    // Lets the load that was under way come to its end. No root may remain, so an instance that
    // arrives too late must not stay in the scene.
    RunFrames(3);
    EXPECT_EQ(WindowRoots(), 0);

    const auto animating = Definition("A")->OpenWindow(nullptr, count);
    RunFrames(5);
    Windows().CloseWindowImmediately(*animating);
    // Long enough for an animation that had not been stopped to carry on and report "opened".
    RunSeconds(2);
    EXPECT_EQ(animating->State(), Pooled);
    // "opened" and "ready" are missing because the opening was cut short, and "destroy" is missing
    // because the window went to the pool.
    EXPECT_EQ(DiaryOf(animating)->TakeDiary(), "prepare opening focus show closing hide closed blur");
    EXPECT_EQ(closings, 8);
    EXPECT_TRUE(Windows().OpenedWindows().empty());
}

TEST_F(WindowManagerTest, AWindowThatCannotOpenIsCleanedUpAndEndsItsWaits) {
    Define("Number", "!NumberWindow {}");
    Define("Headless", "");
    Define("Throws", "!DiaryWindow {FailIn: opening}");
    Define("Notice", "!AuthenticationNotificationWindowController {}");
    Start();
    // Each case holds the definition, the context it is opened with and a part of the first error
    // that must be logged.
    const std::tuple<const char*, Ref<Object>, const char*> cases[] = {
        {"Number", nullptr, "Context of type NULL cannot be used for this window. Required int!"},
        {"Number", Boxed(true), "cannot be used for this window"},
        {"Headless", nullptr, "does not contain WindowController"},
        {"Throws", nullptr, "on purpose"},
        {"Notice", Boxed(4), "Required notification!"},
    };
    for (const auto& [name, context, message] : cases) {
        const auto window = Open(name, context);
        RunFrames();
        // These waits are asked for after the failure and must read as done at once, so that a
        // caller who comes late does not wait for a window that will not appear.
        EXPECT_TRUE(window->WaitForClosing().IsDone() && window->WaitForClosed().IsDone());
        EXPECT_TRUE(Windows().OpenedWindows().empty());
        EXPECT_EQ(WindowRoots(), 0);
        // Taking the errors inside the loop keeps one case's message from being found by the next.
        // With nothing logged, at(0) throws instead of passing quietly.
        EXPECT_NE(TakeErrors().at(0).find(message), std::string::npos) << message;
    }
    // The definition that failed twice opens with a proper int, so a failed opening leaves nothing
    // behind that blocks a later one.
    EXPECT_EQ(Cast<NumberWindow>(Open("Number", Boxed(4))->GetWindowController())->CurrentContext(), 4);
}

TEST_F(WindowManagerTest, AWindowWithoutAContextThatIsGivenOneSaysSoAndOpensAllTheSame) {
    Define("A", "!DiaryWindow {}");
    Start();
    const auto window = Open("A", Boxed(5));
    EXPECT_EQ(window->State(), Opened);
    EXPECT_EQ(DiaryOf(window)->TakeDiary(), "prepare opening focus show opened ready");
    // Exactly one error is allowed: the surplus context is reported once and then ignored.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Context was expected empty, given Box<int>!")));
}

TEST_F(WindowManagerTest, TheErrorWindowWritesOnlyTheTextsThatItIsGiven) {
    const auto label = [](const char* name, const char* text) {
        // The doubled braces are fmt's way to write single ones. The title label becomes {name:
        // Title, components: [!RectTransform {}, !Text {Text: Oops}]}.
        return fmt::format("{{name: {}, components: [!RectTransform {{}}, !Text {{Text: {}}}]}}", name, text);
    };
    // The quotes around '#Title' and the others are needed, since YAML would otherwise read the #
    // after a space as the start of a comment. The names are those of the labels made below.
    Define("Error",
           "!BaseErrorWindowController {WindowTitleText: '#Title', ErrorMessageText: '#Message', "
           "ErrorDetailsText: '#Details'}",
           "", label("Title", "Oops") + ", " + label("Message", "Authored") + ", " + label("Details", "None"));
    Start();
    // A label that gets no text keeps its authored one. A context with one argument fills only the
    // message, and a plain string does the same. No context, or one of another type, shows
    // "Unknown error" between the authored title and details.
    const std::pair<Ref<Object>, std::vector<std::string>> cases[] = {
        {New<BaseErrorWindowContext>("Offline", "", "Code 7"), {"Offline", "Authored", "Code 7"}},
        {New<BaseErrorWindowContext>("The store is closed."), {"Oops", "The store is closed.", "None"}},
        {Boxed(std::string("No connection")), {"Oops", "No connection", "None"}},
        {nullptr, {"Oops", "Unknown error", "None"}},
        {Boxed(3), {"Oops", "Unknown error", "None"}},
    };
    for (const auto& [context, texts] : cases) {
        const auto window = Open("Error", context);
        std::vector<std::string> shown;
        for (const char* name : {"Title", "Message", "Details"})
            shown.push_back(window->RootObject()->Find(name)->GetComponent<Text>()->GetText());
        EXPECT_EQ(shown, texts);
        Windows().CloseWindowImmediately(*window);
        RunFrames();
    }
}

TEST_F(WindowManagerTest, AClosedWindowsDetailIsTakenByTheNextOpeningWithANewNumber) {
    Define("A", "!DiaryWindow {}");
    Define("Kept", "!DiaryWindow {}", "PreloadSetting: LoadAndStore");
    Define("Headless", "", "PreloadSetting: Preload");
    Start();
    const auto first = Open("A");
    const int number = first->UniqueID();
    Windows().CloseWindowImmediately(*first);
    EXPECT_TRUE(first->IsClosingOrClosed());
    // Without a kept window, closing gives the detail back at once: number, definition and
    // controller are gone, although the test still holds a reference to it.
    EXPECT_EQ(first->State(), Undefined);
    EXPECT_EQ(first->UniqueID(), 0);
    EXPECT_EQ(first->GetWindowDefinition(), nullptr);
    EXPECT_EQ(first->GetWindowController(), nullptr);
    EXPECT_TRUE(first->WaitForClosed().IsDone()) << "a free detail reads as closed";

    const auto kept = Open("Kept");
    EXPECT_EQ(kept, first) << "the detail given back last is taken first";
    // The detail is reused but the number is not: if the first window was 1, this one is 2. A
    // number remembered from before cannot be mistaken for the new window.
    EXPECT_EQ(kept->UniqueID(), number + 1);
    Windows().CloseWindowImmediately(*kept);
    // A pooled window still owns its detail, so it is Pooled and not Undefined, and the next
    // opening of A must use another one.
    EXPECT_EQ(kept->State(), Pooled);
    EXPECT_NE(Open("A"), kept) << "a kept window keeps its detail";

    // A preload that fails gives its detail back untouched, and the next opening takes it.
    Windows().CloseAllWindowsImmediately();
    // Opened and closed just to put a known detail on top of the free ones, where the failing
    // preload will pick it up.
    const auto another = Open("A");
    Windows().CloseWindowImmediately(*another);
    Await(Windows().PreloadWindowAsync(Definition("Headless")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("does not contain WindowController")));
    EXPECT_EQ(another->State(), Undefined);
    EXPECT_EQ(Open("A"), another);
}

TEST_F(WindowManagerTest, ThePoolHandsOutItsLastFreeDetailFirstAndRecyclesWhatComesBack) {
    Define("A", "!DiaryWindow {}");
    Start();
    WindowDetailPool pool(Windows());
    // Two details are made ahead of time, so the third request below finds the pool empty and must
    // still be answered with a new one.
    pool.InitWindowDetailsPool(2);
    const auto last = pool.GetWindowDetailFromPool();
    const auto first = pool.GetWindowDetailFromPool();
    const auto made = pool.GetWindowDetailFromPool();
    EXPECT_TRUE(last && first && made && last != first && made != first && made != last);

    // Given back with everything of its window on it.
    const auto window = New<WindowDetail>(Windows(), Definition("A"));
    std::string heard;
    window->OnOpened.Add({Self(), [&](WindowDetail&) { heard += "opened "; }});
    window->OnClosing.Add({Self(), [&](WindowDetail&, WindowReturnData) { heard += "closing "; }});
    window->OnClosed.Add({Self(), [&](WindowReturnData) { heard += "closed "; }});
    window->OnStateChange.Add({Self(), [&](WindowDetail&) { heard += "state "; }});
    const auto opened = window->WaitForOpened();
    const auto closing = window->WaitForClosing();
    const auto closed = window->WaitForClosed();
    window->SetUniqueID(4);
    window->SetHasFocus(true);
    window->SetWindowResult(Boxed(3));

    // Pending waits are cancelled, not completed, so whoever waited on the old window does not
    // take the recycling for an opening or a closing.
    pool.AddWindowDetailToPool(*window);
    EXPECT_EQ(opened.Status(), TaskStatus::Canceled);
    EXPECT_EQ(closing.Status(), TaskStatus::Canceled);
    EXPECT_EQ(closed.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(window->HasFocus());
    EXPECT_EQ(window->UniqueID(), 0);
    EXPECT_EQ(window->GetWindowDefinition(), nullptr);
    EXPECT_EQ(window->State(), Undefined);
    EXPECT_EQ(window->GetWindowReturnData().Result, nullptr);
    // Runs the recycled detail through states again. A callback left over from its former window
    // would now write into the text.
    window->SetState(Opened);
    window->SetState(Closing);
    window->DispatchOnClosed();
    EXPECT_EQ(heard, "") << "its callbacks went with it";
    EXPECT_EQ(pool.GetWindowDetailFromPool(), window);
}

TEST_F(WindowManagerTest, ClearingKeepsTheNumberAndCallbacksAndDroppingTheWaitsGivesNewOnes) {
    Define("A", "!DiaryWindow {}");
    Start();
    const auto window = Open("A");
    const int number = window->UniqueID();
    int closings = 0;
    window->OnClosing.Add({Self(), [&](WindowDetail&, WindowReturnData) { ++closings; }});
    const auto first = window->WaitForClosing();
    // Cancels the wait that was handed out and leaves the state alone. The next request gets a
    // fresh task that is still open.
    window->ResetStateChangeTasks();
    EXPECT_EQ(first.Status(), TaskStatus::Canceled);
    const auto second = window->WaitForClosing();
    EXPECT_FALSE(second.IsDone());

    // Both pointers are fetched first, because Clear removes them from the detail and the test
    // needs them to check the controller and to destroy the instance.
    BaseWindowController* controller = window->GetWindowController();
    SceneObject* root = window->RootObject();
    window->Clear();
    EXPECT_EQ(window->State(), Undefined);
    EXPECT_EQ(window->GetWindowController(), nullptr);
    EXPECT_EQ(window->RootObject(), nullptr);
    // The link is cut on both sides, so the controller no longer points at a detail that may soon
    // serve another window.
    EXPECT_EQ(controller->GetWindowDetail(), nullptr);
    EXPECT_EQ(window->UniqueID(), number);
    EXPECT_EQ(window->GetWindowDefinition(), Definition("A"));
    window->SetState(Closing);
    // The callback added before Clear still runs, and the wait requested before it ends with the
    // old number: Clear detaches the instance but not those who listen to the window.
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Await(second).UniqueID, number);
    // The instance is the test's to put away now.
    window->SetState(Closed);
    Windows().CloseWindowImmediately(*window);
    // The detail has forgotten its root, so closing cannot remove the object and the test has to
    // do so itself.
    root->Destroy();
}

TEST_F(WindowManagerTest, ResettingTheStaticSignalLetsGoOfEveryListener) {
    int heard = 0;
    WindowDetail::WindowCloseRequest().AddListener(Self(), [&](WindowDetail&, bool) { ++heard; });
    // Adding 10 here and 1 above tells which listener survived, should the count not be zero.
    WindowDetail::WindowCloseRequest().AddListener(Self(), [&](WindowDetail&, bool) { heard += 10; });
    WindowDetail::ResetStaticSignal();
    Define("A", "!DiaryWindow {}");
    Start();
    // Start has made the manager listen to the signal, and this second reset removes that listener
    // as well.
    WindowDetail::ResetStaticSignal();
    const auto window = Open("A");
    window->GetWindowController()->CloseWindow();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(window->State(), Opened) << "the manager's listener went too";
    // Puts the manager's listener back. The same call that did nothing above now closes the
    // window, so the close requests of a controller reach the manager through this signal alone.
    WindowDetail::WindowCloseRequest().AddListener(&Windows(), &WindowManager::OnWindowCloseRequest);
    window->GetWindowController()->CloseWindow();
    EXPECT_TRUE(window->IsClosingOrClosed());
}

TEST_F(WindowManagerTest, AnInstanceWithoutAControllerIsRefusedAndSaysWhy) {
    Define("Bare", "");
    Start();
    const auto detail = New<WindowDetail>(Windows(), Definition("Bare"));
    SceneObject& instance = SceneObject::Create("BareCopy");
    EXPECT_FALSE(detail->InitializeInstance(Definition("Bare"), instance));
    // The raw string needs its own delimiter x, because the text contains a closing bracket
    // followed by a quote, which would end a plain raw string.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(
                                  HasSubstr(R"x("Bare" template "guid: BareTemplate (not loaded)" does not contain)x")))
        << "the template is named by its reference, not by the instance";
    EXPECT_FALSE(detail->GetWindowController());
    // A refused instance uses up no number.
    EXPECT_EQ(detail->UniqueID(), 0);
}

TEST_F(WindowManagerTest, AServiceThatRethrowsEndsTheOpeningOnAFailedShowing) {
    Define("Throws", "!DiaryWindow {FailIn: show}");
    Start("RethrowErrorInWindows: true");
    int heard = 0;
    Windows().WindowErrorSignal.AddListener(Self(), [&](const std::exception_ptr&) { ++heard; });
    const auto window = Open("Throws", nullptr);
    RunFrames();
    // With rethrowing turned on, the one exception from the show hook is signalled at two levels,
    // which is why the listener hears it twice.
    EXPECT_EQ(heard, 2) << "once where it was caught, once more on its way out";
    EXPECT_NE(window->State(), Opened);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr(",  in method 'WindowDetail.OpenBehavior': Read exception above!")));
    EXPECT_THAT(errors, Contains("[WindowManager] ERROR caught in window Throws in method 'windowDetail.OpenBehavior' "
                                 "- Read previous exception!"));
}

TEST_F(WindowManagerTest, TheCheckerRefusesATemplateWithoutAWindowController) {
    Define("Number", "!NumberWindow {}");
    Define("Headless", "");
    // Runs without Start, on the authored definitions alone. Only Headless is reported, so
    // NumberWindow counts as a window controller although it derives from it indirectly.
    EXPECT_THAT(Assets::CheckAll(),
                testing::ElementsAre(testing::HasSubstr("Headless.yaml:1: the template 'HeadlessTemplate' has no "
                                                        "BaseWindowController at its root")));
    TakeErrors();
}

TEST_F(WindowManagerTest, TheTopWindowHasFocusAndCoversTheRest) {
    Define("A", "!DiaryWindow {}");
    Define("Glass", "!DiaryWindow {WindowOccludesView: Never}");
    Start();
    const auto& bottom = *Windows().BottomUI().GetComponent<Canvas>();
    // What the occlusion's listeners see of the bottom layer: it follows them.
    std::vector<std::pair<bool, bool>> occlusions;
    // Each pair holds the reported occlusion and whether the bottom canvas was still enabled at
    // that moment.
    Windows().ViewOcclusionChangeSignal.AddListener(
        Self(), [&](bool occluded) { occlusions.emplace_back(occluded, bottom.Enabled()); });
    const auto glass = Open("Glass");
    EXPECT_TRUE(bottom.Enabled() && !Windows().ViewOccluded());
    // Throws away the hooks of the opening, so the next reading shows only what the cover did to
    // this window.
    DiaryOf(glass)->TakeDiary();

    const auto cover = Open("A");
    EXPECT_EQ(DiaryOf(glass)->TakeDiary(), "blur hide");
    EXPECT_TRUE(!bottom.Enabled() && Windows().ViewOccluded());
    // The cover is the topmost window but is itself an A, so naming A leaves it out and Glass is
    // the answer.
    EXPECT_EQ(Windows().GetTopWindow({"A"}), glass.Get());

    // A child opens right above its parent, so here behind the cover, which it must not hide.
    const auto child = Open("A", nullptr, glass.Get());
    EXPECT_TRUE(cover->HasFocus() && cover->GetWindowController()->IsVisible());
    // It opens without getting focus and is hidden right after. "ready" is missing too, because it
    // waits for the focus.
    EXPECT_EQ(DiaryOf(child)->TakeDiary(), "prepare opening show opened hide");
    Windows().CloseWindow(*cover);
    // Once the cover has gone the child is on top, and the "ready" held back until now follows the
    // focus.
    EXPECT_EQ(DiaryOf(child)->TakeDiary(), "show focus ready");

    std::vector<int> closed;
    // Children close before their parent. The numbers are read now because the details lose them
    // when they are given back.
    const std::vector expected{child->UniqueID(), glass->UniqueID()};
    for (const auto& window : {glass, child})
        window->OnClosed.Add({Self(), [&](const WindowReturnData& data) { closed.push_back(data.UniqueID); }});
    Windows().CloseWindowImmediately(*glass);
    EXPECT_EQ(closed, expected);
    EXPECT_TRUE(bottom.Enabled() && !Windows().WindowDetailInFocus());
    // Listeners are told before the bottom canvas changes: it is still enabled on true and still
    // disabled on false. Closing the cover adds no pair, since the child, another A, went on
    // covering the bottom layer.
    EXPECT_THAT(occlusions, ElementsAre(std::pair(true, true), std::pair(false, false)));
}

// Whether they animate away or go at once, the windows go from the one opened last to the oldest.
TEST_F(WindowManagerTest, ClosingAllTakesTheNewestWindowFirst) {
    Define("A", "!DiaryWindow {}");
    Start();
    std::vector<int> closing;
    Windows().WindowEventSignal().AddListener(Self(), [&](WindowEventType type, WindowDetail* window) {
        // The number is read while the window is closing, because afterwards the detail may be
        // back in the pool with number 0.
        if (type == WindowEventType::Closing) closing.push_back(window->UniqueID());
    });
    for (const bool immediately : {false, true}) {
        const auto first = Open("A"), second = Open("A"), third = Open("A");
        const std::vector expected{third->UniqueID(), second->UniqueID(), first->UniqueID()};
        // The oldest window goes last, so waiting for this one covers the other two.
        const auto firstClosed = first->WaitForClosed();
        closing.clear();
        immediately ? Windows().CloseAllWindowsImmediately() : Windows().CloseAllWindows();
        // Checked before any further frame runs, so both ways of closing must start with every
        // window at once and not one after the other's end.
        EXPECT_EQ(closing, expected) << immediately;
        Await(firstClosed);
        EXPECT_TRUE(Windows().OpenedWindows().empty());
    }
}

TEST_F(WindowManagerTest, AWindowThatLoadsSlowlyStaysBelowThoseAskedForLater) {
    Define("Slow", "!DiaryWindow {}");
    // Preloading lets this window open without loading, so it overtakes Slow although it was asked
    // for second.
    Define("Ready", "!DiaryWindow {}", "PreloadSetting: Preload");
    Start();
    const auto slow = Definition("Slow")->OpenWindow();
    const auto ready = Definition("Ready")->OpenWindow();
    Await(slow->WaitForOpened());
    // The place in the stack follows the order of the requests: Slow finishes later, yet must slip
    // in below, occluded and without taking the focus.
    EXPECT_TRUE(ready->HasFocus() && ready->GetWindowController()->IsVisible() &&
                slow->GetWindowController()->IsOccluded());
}

TEST_F(WindowManagerTest, AChildWhoseParentClosedWhileItLoadedJoinsNoOtherWindow) {
    Define("A", "!DiaryWindow {}");
    Define("Child", "!DiaryWindow {}");
    Start();
    const auto parent = Open("A");
    const auto child = Windows().OpenWindow(Definition("Child"), parent.Get());
    Windows().CloseWindowImmediately(*parent);
    const auto other = Open("A");
    // The case exists only if the detail is really reused, since the child asked for its parent by
    // a pointer that now leads to another window.
    ASSERT_EQ(other, parent) << "the parent's detail went to the next window";
    Await(child->WaitForOpened());
    EXPECT_TRUE(other->GetWindowController()->ChildEventBehaviors().empty());
    Windows().CloseWindowImmediately(*other);
    // Closing a parent takes its children along, so the child staying open confirms that it did
    // not join the window that inherited the detail.
    EXPECT_EQ(child->State(), Opened);
}

TEST_F(WindowManagerTest, AViewClosesOnlyItsOwnWindowAndTheBackKeyGivesTheAuthoredResult) {
    Define("A", "!DiaryWindow {CloseWindowOnBackPress: true, ReturnValue: !StringReturnValue {Value: back}}", "",
           "{name: View, components: [!AWindowBehaviour {}]}");
    Start();
    const auto parent = Open("A");
    const auto child = Open("A", nullptr, parent.Get());
    const auto parentClosed = parent->WaitForClosed();
    const auto childClosed = child->WaitForClosed();
    // The view sits inside the child, and its request must end there. The parent stays open
    // although the child belongs to it.
    child->RootObject()->GetComponentInChildren<AWindowBehaviour>()->CloseWindow(false, Boxed(2));
    EXPECT_EQ(Await(childClosed).TryCastResult<int>(), 2);
    ASSERT_EQ(parent->State(), Opened);
    // Called on the parent's controller directly. The answer comes from the authored ReturnValue,
    // as the key press brings none of its own.
    parent->GetWindowController()->HandleBackKeyPress();
    EXPECT_EQ(Await(parentClosed).TryCastResult<std::string>(), "back");
}

TEST_F(WindowManagerTest, AnAttachedViewFollowsTheStatesUntilItIsDestroyedAndClosesItsOwnWindow) {
    Define("A", "!DiaryWindow {}, !StateNotes {}");
    Start();
    const auto window = Open("A");
    auto& notes = *window->RootObject()->GetComponent<StateNotes>();
    EXPECT_THAT(notes.Notes, testing::StartsWith("opening "));
    EXPECT_THAT(notes.Notes, testing::HasSubstr("opened "));
    notes.DestroyComponentImmediately();
    // A destroyed component must take its listener off the controller, or the next change of state
    // would call into an object that is gone.
    EXPECT_TRUE(window->GetWindowController()->WindowStateChanged.IsEmpty());

    // Its close request reaches the controller beside it.
    const auto other = Open("A");
    const auto otherClosed = other->WaitForClosed();
    other->RootObject()->GetComponent<StateNotes>()->CloseWindow(true, Boxed(5));
    EXPECT_EQ(otherClosed.Result().TryCastResult<int>(), 5);
    // The first window is still open, so the request went to the controller on the same object and
    // to no other window.
    EXPECT_EQ(window->State(), Opened);

    // The event stops at the window whatever its parameter: without one it closes nothing, and one that is no close
    // request goes back to its sender as a failed cast.
    const auto third = Open("A");
    auto& sender = *third->RootObject()->GetComponent<StateNotes>();
    sender.SendGameEvent(CloseWindowEvent::EventName, nullptr);
    EXPECT_EQ(third->State(), Opened);
    EXPECT_THROW(sender.SendGameEvent(CloseWindowEvent::EventName, Boxed(5)), std::bad_cast);
    EXPECT_EQ(third->State(), Opened);
}

TEST_F(WindowManagerTest, PreloadsOnceAndKeepsNothingWhenTurnedOff) {
    Define("A", "!DiaryWindow {}", "PreloadSetting: Preload");
    Define("B", "!DiaryWindow {}", "PreloadSetting: Preload");
    Define("C", "!DiaryWindow {}");
    // Preloading at the start is turned off so that the passes below are the only ones and their
    // reports can be counted.
    Start("PreloadWindowsOnLoad: false");
    std::vector<float> progress;
    for (int pass = 0; pass < 2; ++pass)
        Await(Windows().PreloadWindows({Self(), [&](float at) { progress.push_back(at); }}));
    // A and B give 1/2 and 2/2; C has no preload setting and is not counted. Three reports for two
    // passes show that the second pass did not load the windows again.
    EXPECT_EQ(progress, (std::vector{0.5f, 1.0f, 1.0f}));
    EXPECT_EQ(DiaryOf(Windows().TryGetPreloadedWindow(*Definition("A")))->TakeDiary(), "preloaded");
    EXPECT_FALSE(Windows().IsWindowPreloaded(*Definition("C")));

    WindowManager::SetPreloadUserTurnedOn(false);
    // Opening uses up the preloaded instance. With preloading turned off by the user, closing does
    // not put it back.
    Windows().CloseWindow(*Open("A"));
    EXPECT_FALSE(Windows().IsWindowPreloaded(*Definition("A")));
}

// A pass that finds preloading off leaves no mark, so that one after preloading is back still runs; one with nothing to
// preload waits its frame, reports that it is done and says so.
TEST_F(WindowManagerTest, APassWithNothingToPreloadEndsAndOneThatIsOffLeavesNoMark) {
    Define("C", "!DiaryWindow {}");
    Start("PreloadWindowsOnLoad: false");
    int preloaded = 0;
    Windows().WindowsPreloadedSignal.AddListener(Self(), [&] { ++preloaded; });
    std::vector<float> progress;
    const ProgressCallback report{Self(), [&](float at) { progress.push_back(at); }};

    WindowManager::SetPreloadUserTurnedOn(false);
    EXPECT_TRUE(Windows().PreloadWindows(report).IsDone());
    EXPECT_FALSE(Windows().WindowsPreloadDone());

    WindowManager::SetPreloadUserTurnedOn(true);
    const Task<> pass = Windows().PreloadWindows(report);
    EXPECT_FALSE(pass.IsDone()) << "it waits a frame";
    Await(pass);
    // A pass after a finished one is done at once and reports nothing, which is why a single 1.0
    // is expected below.
    EXPECT_TRUE(Windows().PreloadWindows(report).IsDone());
    EXPECT_EQ(progress, std::vector{1.0f});
    EXPECT_TRUE(Windows().WindowsPreloadDone());
    EXPECT_EQ(preloaded, 1);
}

TEST_F(WindowManagerTest, PreparesOnlyAWindowThatStaysLoadedAndOnlyOnce) {
    Define("Kept", "!DiaryWindow {}", "PreloadSetting: LoadAndStore");
    Define("Dropped", "!DiaryWindow {}");
    Start("PreloadWindowsOnLoad: false");
    for (int pass = 0; pass < 2; ++pass) {
        Await(Windows().PrepareWindow(Definition("Kept")));
        Await(Windows().PrepareWindow(Definition("Dropped")));
    }
    // One "preloaded" after two passes: the second call found the window ready and did not build
    // it anew.
    EXPECT_EQ(DiaryOf(Windows().TryGetPreloadedWindow(*Definition("Kept")))->TakeDiary(), "preloaded");
    EXPECT_FALSE(Windows().IsWindowPreloaded(*Definition("Dropped")));
    const auto opened = Open("Kept");
    // Opening takes the prepared instance out of the store, so the definition counts as not
    // preloaded while its window is open.
    EXPECT_FALSE(Windows().IsWindowPreloaded(*Definition("Kept")));
    Await(Windows().PrepareWindow(Definition("Kept")));
    EXPECT_TRUE(Windows().IsWindowPreloaded(*Definition("Kept"))) << "a second is built while the first is open";
    Windows().CloseWindow(*opened);
}

TEST_F(WindowManagerTest, PreloadProgressCountsEachWindowOnceUntilDisposed) {
    Define("A", "!DiaryWindow {}");
    Define("B", "!DiaryWindow {}");
    std::vector<float> progress;
    WindowsPreloadProgressHandler handler(2, {Self(), [&](float at) { progress.push_back(at); }});
    for (const char* window : {"A", "A", "B"}) handler.Report(*Definition(window));
    handler.Dispose();
    handler.Report(*Definition("B"));
    // The total is 2, so A gives 1/2, A again still 1/2, and B 2/2. Disposing forgets the windows
    // that were counted, so B alone gives 1/2 again.
    EXPECT_EQ(progress, (std::vector{0.5f, 0.5f, 1.0f, 0.5f}));
}

TEST_F(WindowManagerTest, LowMemoryTurnsPreloadingOffUnlessThePlayerHasChosen) {
    Spawn("components: [!LowMemoryDetectionForPreload {}]");
    AddContent("Spare", "!Material {}");
    RunFrames();
    // The case with a choice has to come first: there the signal changes nothing, so the settings
    // must still be on. The other case turns both off, and nothing here turns them back on.
    for (const bool chosen : {true, false}) {
        // Loaded in each pass and held by nobody, so whether it is still loaded shows if the
        // signal led to unused assets being released.
        Assets::Load<Material>("Spare");
        LowMemoryDetectionForPreload::SetPreloadUserOverride(chosen);
        Application::LowMemorySignal().Dispatch();
        EXPECT_EQ(WindowManager::PreloadUserTurnedOn(), chosen);
        EXPECT_EQ(ScreenManager::PreloadUserTurnedOn(), chosen);
        EXPECT_EQ(Assets::IsLoaded("Spare"), chosen) << "what nothing holds is let go of";
        EXPECT_THAT(
            TakeWarnings(),
            testing::ElementsAre(chosen ? "Low memory detected! User had overriden the preload setting. -> No action"
                                        : "Low memory detected! Setting preloads to false."));
    }
}

TEST_F(WindowManagerTest, ItsEndCancelsTheWaitsAndTakesTheWindowsAlong) {
    Define("A", std::string("!DiaryWindow {}, ") + ANIMATED);
    Start();
    const auto window = Definition("A")->OpenWindow();
    RunFrames(5);
    // Destroys the manager's object while a window is in its opening animation. The frames after
    // it give leftover work the chance to run against the destroyed objects.
    Windows().Owner().Destroy();
    RunFrames(3);
    // Even a wait requested after the end is canceled, so a caller who comes late learns that no
    // answer will follow.
    EXPECT_EQ(window->WaitForClosed().Status(), TaskStatus::Canceled);
    EXPECT_EQ(window->GetWindowController(), nullptr);
}

}  // namespace
}  // namespace Korrin
