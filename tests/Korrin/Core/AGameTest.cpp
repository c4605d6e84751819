/*
 * Exercises the AGame root: its service registry, the waits for a service, the handler lists of
 * the frame loop, actions posted for later, and the mapping from world to canvas. Probes append to
 * one string that the fixture owns, so a single comparison checks both which callbacks ran and in
 * what order. TakeTrace empties that string, so each comparison covers what happened since it was
 * last taken, and the log is read the same way through TakeErrors and TakeWarnings. A test that
 * expects an exact list therefore has to drain earlier messages first. Work that waits for a frame
 * shows up after RunFrames or Await.
 */
#include <thread>

#include "Engine/Reflection/Reflect.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Scene/ComponentRunner.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Core/EOFCallbacks.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The base is virtual so that a class which reaches IService along several virtual paths holds one
// IService, and converting to it stays unambiguous.
class IClock : public virtual IService {};

// Stands under the key IClock, the type given to its base, and not under its own type: the first
// test finds nothing at Service<ClockManager>.
class ClockManager final : public AServiceManager<IClock>, public IClock {
    REFLECTED(ClockManager);
};
REFLECT(ClockManager, ABaseServiceManager<>) {}

class IAlarm : public virtual IService {};

/// Also offers itself under a type it does not implement.
class StrayClock final : public AService<IClock>, public IClock {
    REFLECTED(StrayClock);

public:
    // Compiles although StrayClock does not derive from IAlarm. The mismatch is found at run time
    // and logged as an error, with no exception.
    void OfferAsAlarm() { RegisterService<IAlarm>(); }
    void WithdrawAsAlarm() { UnregisterService<IAlarm>(); }
    // Here the type fits, so the same object gains a second key beside IClock.
    void OfferAsItself() { RegisterService<StrayClock>(); }
};
REFLECT(StrayClock, ABaseService<>) {}

/// A service that is no component, so that nothing but its registration runs.
class PlainClock final : public IClock {};

/// Writes down whatever the root calls.
class Probe final : public virtual IService,
                    public IUpdateHandler,
                    public AEndOfFrameHandler,
                    public IApplicationPauseHandler,
                    public IApplicationQuitHandler,
                    public IServiceRegistrationHandler {
public:
    // The trace is held by reference, so the string must outlive the probe and every callback that
    // can still reach it.
    Probe(std::string& trace, std::string name) : _trace(trace), _name(std::move(name)) {}

    using AEndOfFrameHandler::SetEndOfFrameCallbackEnabled;
    void OnUpdate() override { Note("update"); }
    void OnEndOfFrame() override { Note("end"); }
    // The flag is dropped, so pausing and resuming both write "pause" and one cycle leaves two
    // notes.
    void OnAppPause(bool) override { Note("pause"); }
    void OnAppQuit() override { Note("quit"); }
    // Writes the key's type, not the object's class: a ClockManager registered under IClock gives
    // "+IClock".
    void OnServiceRegistered(Object&, const Type& type) override { Note("+" + type.Name()); }
    void OnServiceUnregistered(Object&, const Type& type) override { Note("-" + type.Name()); }
    // Overrides nothing. It is the member that tests hand to service waits and end-of-frame
    // callbacks as their target.
    void OnClock() { Note("clock"); }

    // Extra behaviour for one test, such as throwing or changing a list in the middle of a walk.
    // It stays set, so it runs again at each later call.
    std::function<void()> Then;

private:
    // The note is written before Then runs, so a callback that throws still appears in the trace.
    // Each note ends with a space, which is why the expected strings do too.
    void Note(const std::string& what) {
        _trace += _name + ":" + what + " ";
        if (Then) Then();
    }

    std::string& _trace;
    std::string _name;
};

class AGameTest : public KorrinTest {
protected:
    Ref<Probe> MakeProbe(std::string name) { return New<Probe>(_trace, std::move(name)); }
    // Returns the notes so far and leaves the string empty, so a second call straight after gives
    // "".
    std::string TakeTrace() { return std::exchange(_trace, {}); }

    std::string _trace;
};

TEST_F(AGameTest, AServiceStandsUnderExactlyItsKeyUntilItIsDestroyed) {
    // Looking up a missing service gives an empty handle; the exception comes only when it is
    // dereferenced.
    EXPECT_THROW(AGame::Service<IClock>()->TypeName(), MissingObjectException);
    auto& clock = AddService<ClockManager>("{DestroyProtectionType: MoveUnderGlobalManager}");
    EXPECT_EQ(AGame::Service<IClock>(), &clock);
    EXPECT_EQ((AGame::TryGetServiceAndCast<IClock, ClockManager>()), &clock);
    EXPECT_FALSE(AGame::Service<ClockManager>());
    // The walk filters by what a service is, not by its key: the clock stands under IClock and is
    // still counted as a Component.
    EXPECT_EQ(std::ranges::distance(AGame::ServicesOfType<Component>()), 1);
    // The effect of MoveUnderGlobalManager: the clock's owner now hangs below the root's owner.
    EXPECT_EQ(clock.Owner().Parent(), &AGame::Instance()->Owner());

    clock.Owner().DestroyImmediately();
    EXPECT_FALSE(AGame::IsServiceRegistered<IClock>());
    // This manager never enters the registry, and it is destroyed within the same statement.
    AddService<ClockManager>("{RegInGlobalManager: false}").Owner().DestroyImmediately();
    EXPECT_FALSE(AGame::IsServiceRegistered<IClock>());
    // Its end unregisters it all the same.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("'<b>IClock</b>' which is not registered")));
    // With a root in place a null service is refused with an exception. Once the application is
    // quitting the same call passes silently, as a later test shows.
    EXPECT_THROW(AGame::RegisterService<IClock>(nullptr), Exception);
}

TEST_F(AGameTest, ASecondServiceReplacesTheFirstWhichCannotUnregisterIt) {
    auto& first = AddService<ClockManager>();
    // The newcomer takes the key although its arrival is logged as an error, so the last
    // registration wins.
    auto& second = AddService<ClockManager>();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("IClock already registered"), HasSubstr("Tap to ping")));
    // Its end tries to free IClock, but the key now holds the second clock. Unregistering compares
    // the object as well as the key, so it warns and leaves the entry alone.
    first.Owner().DestroyImmediately();
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("'<b>IClock</b>' which is not registered")));
    EXPECT_TRUE(AGame::IsServiceRegisteredWith<IClock>(&second));
}

TEST_F(AGameTest, AServiceRegistersOnlyUnderTypesItIs) {
    auto& clock = AddService<StrayClock>();
    clock.OfferAsAlarm();
    clock.WithdrawAsAlarm();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Service cannot be registered as '"),
                                          HasSubstr("Service cannot be unregistered as '")));
    EXPECT_FALSE(AGame::IsServiceRegistered<IAlarm>());
    // A further key does not replace the first one: both lookups below return the same object.
    clock.OfferAsItself();
    EXPECT_EQ(AGame::Service<StrayClock>(), &clock);
    EXPECT_EQ(AGame::Service<IClock>(), &clock);
}

TEST_F(AGameTest, AManagerKeptAcrossSceneLoadsLeavesItsScene) {
    // Unlike MoveUnderGlobalManager, this mode gives the owner no parent and moves it to the
    // persistent scene.
    auto& clock = AddService<ClockManager>("{DestroyProtectionType: KeepAcrossSceneLoads}");
    EXPECT_EQ(clock.Owner().GetScene(), &Scene::Persistent());
    EXPECT_EQ(clock.Owner().Parent(), nullptr);
}

TEST_F(AGameTest, AServiceThatWakesAfterTheQuitStaysOutQuietly) {
    // From here on registering and unregistering do nothing and log nothing, whereas ending an
    // unregistered clock before the quit gives a warning.
    ComponentRunner::NotifyQuit();
    auto& clock = AddService<ClockManager>();
    EXPECT_FALSE(AGame::IsServiceRegistered<IClock>());
    clock.Owner().DestroyImmediately();
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(AGameTest, ARootThatGoesForgetsItsServicesAndLeavesNoneToFind) {
    // The test's own Ref keeps the clock alive past the root, so that it can be offered to the
    // next root's registry further down.
    const auto clock = New<PlainClock>();
    AGame::RegisterService<IClock>(clock.Get());
    AGame::Instance()->Owner().DestroyImmediately();
    EXPECT_THAT(TakeWarnings(), ElementsAre("[DefaultGame]  Application is quitting!"));
    // The three queries before Instance() must stay silent, since the error list below allows one
    // entry and that one comes from Instance().
    EXPECT_FALSE(AGame::HasInstance());
    EXPECT_EQ(AGame::Services(), nullptr);
    EXPECT_FALSE(AGame::UnregisterService<IClock>(clock.Get()));
    EXPECT_FALSE(AGame::Instance());
    EXPECT_THAT(TakeErrors(), ElementsAre("[AGame] Instance called when uninitialized - Make sure AGame type "
                                          "component is in first loaded scene"));
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());

    // The next root starts empty, and the service that the last one held is a stranger to it.
    SceneObject::Create("Again").AddComponent<DefaultGame>();
    EXPECT_FALSE(AGame::IsServiceRegistered<IClock>());
    EXPECT_FALSE(AGame::UnregisterService<IClock>(clock.Get()));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("'<b>IClock</b>' which is not registered")));

    // With the quit announced first, asking for a destroyed root gives a different message, and as
    // a warning instead of an error.
    ComponentRunner::NotifyQuit();
    AGame::Instance()->Owner().DestroyImmediately();
    // Drops what the root's end has logged, so that the list below holds the one warning from
    // Instance().
    TakeWarnings();
    EXPECT_FALSE(AGame::Instance());
    EXPECT_THAT(TakeWarnings(), ElementsAre("[AGame] Instance already destroyed on application quit. Won't create "
                                            "again - returning null."));
}

TEST_F(AGameTest, ADuplicateRootLeavesOneThatWorks) {
    // Held weakly, so that the test can see the first root go without keeping it alive.
    const Weak<AGame> first = AGame::Instance();
    auto& second = SceneObject::Create("Second").AddComponent<DefaultGame>();
    EXPECT_THAT(TakeErrors(), ElementsAre("[DefaultGame] Instance was already created"));
    // The error is logged at once, but which root remains is checked after these frames: the newer
    // one stays and the older one is gone.
    RunFrames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(AGame::Instance(), &second);
    // The remaining root has its own event aggregator registered, so lookups do not lead back to
    // the old one.
    EXPECT_EQ(AGame::Service<IGlobalEventAggregator>(), &AGame::GlobalEventAggregator());
}

TEST_F(AGameTest, WaitsEndInOrderAtTheNextRegistrationAndOnlyOnce) {
    // The waits are begun in the order handler, event, weak, promise, which is the reverse of the
    // order expected in the trace. The order therefore depends on the kind of wait and not on when
    // it began.
    const auto promised = MakeProbe("promise"), weak = MakeProbe("weak"), event = MakeProbe("event");
    const auto withdrawn = MakeProbe("withdrawn"), handler = MakeProbe("handler");
    AGame::AddServiceRegistrationHandler(handler.Get());
    AGame::OnServiceWeak<IClock>({event, &Probe::OnClock});
    AGame::WhenServiceWeak<IClock>()->Then(weak, &Probe::OnClock);
    AGame::AddOnServiceCallback<IClock>({promised, &Probe::OnClock});
    AGame::OnServiceWeak<IClock>({withdrawn, &Probe::OnClock});
    AGame::AddOnServiceCallback<IClock>({withdrawn, &Probe::OnClock});
    // A wait is found again by comparing object and member, so a newly built callback is enough to
    // withdraw it and no handle has to be kept.
    AGame::CancelOnServiceWeak<IClock>({withdrawn, &Probe::OnClock});
    AGame::RemoveOnServiceCallback<IClock>({withdrawn, &Probe::OnClock});
    const auto task = AGame::WaitForService<IClock>();
    const Task<> routine = New<WaitForService<IClock>>()->AsWait();
    // Frames alone end no wait; only a registration does.
    RunFrames(2);
    EXPECT_FALSE(task.IsDone() || routine.IsDone());

    auto& clock = AddService<ClockManager>();
    // Callbacks of the promise come first, then those of the weak promise, then the weak event,
    // and the registration handlers come last.
    EXPECT_EQ(TakeTrace(), "promise:clock weak:clock event:clock handler:+IClock ");
    EXPECT_EQ(task.Result(), &clock);
    // With the service in place, a new wait has succeeded by the time the call returns.
    EXPECT_TRUE(AGame::WaitForService<IClock>().Succeeded());
    Await(routine);

    clock.Owner().DestroyImmediately();
    AddService<ClockManager>();
    // The waits were used up by the first clock, so its end and the second clock reach the lasting
    // handler alone.
    EXPECT_EQ(TakeTrace(), "handler:-IClock handler:+IClock ");
}

TEST_F(AGameTest, WaitersOfOneTypeShareOnePromiseUntilItRegistersAndThenEachGetsAResolvedOne) {
    // The strong and the weak promise are each shared among their own callers for as long as they
    // are pending.
    const auto first = AGame::WhenService<IClock>();
    const auto firstWeak = AGame::WhenServiceWeak<IClock>();
    EXPECT_EQ(AGame::WhenService<IClock>(), first);
    EXPECT_EQ(AGame::WhenServiceWeak<IClock>(), firstWeak);
    EXPECT_TRUE(first->Pending());

    AddService<ClockManager>();
    EXPECT_TRUE(first->Fulfilled() && firstWeak->Fulfilled());
    const auto later = AGame::WhenService<IClock>();
    EXPECT_NE(later, first);
    EXPECT_TRUE(later->Fulfilled());
    // Once the type is registered nothing is shared any more: each call returns a new promise that
    // is already fulfilled.
    EXPECT_NE(AGame::WhenService<IClock>(), later);
}

TEST_F(AGameTest, AFailingWaiterCutsItsRegistrationShortOnceTheServiceIsStored) {
    const auto handler = MakeProbe("handler"), event = MakeProbe("event"), failing = MakeProbe("failing");
    failing->Then = [] { throw std::runtime_error("waiter broke"); };
    AGame::AddServiceRegistrationHandler(handler.Get());
    // The promise's callbacks run first, so this one throws before the weak event and the handlers
    // get their turn.
    AGame::AddOnServiceCallback<IClock>({failing, &Probe::OnClock});
    AGame::OnServiceWeak<IClock>({event, &Probe::OnClock});

    const auto clock = New<PlainClock>();
    // The exception leaves RegisterService itself, but the service was stored before any waiter
    // ran, so the lookup below finds it.
    EXPECT_THROW(AGame::RegisterService<IClock>(clock.Get()), std::runtime_error);
    EXPECT_EQ(TakeTrace(), "failing:clock ");
    EXPECT_EQ(AGame::Service<IClock>(), clock.Get());

    // The waits it did not reach go on waiting; the one that failed has ended.
    EXPECT_TRUE(AGame::UnregisterService<IClock>(clock.Get()));
    const auto again = New<PlainClock>();
    AGame::RegisterService<IClock>(again.Get());
    // The first note comes from the unregistering above. The event then fires for the new clock,
    // while the failed waiter does not run a second time.
    EXPECT_EQ(TakeTrace(), "handler:-IClock event:clock handler:+IClock ");
}

TEST_F(AGameTest, WaitsBegunWhileQuittingNeverEnd) {
    // Must precede the waits: the test is about waits that begin when the quit is already known.
    ComponentRunner::NotifyQuit();
    const auto promise = AGame::WhenService<IClock>();
    const auto weak = AGame::WhenServiceWeak<IClock>();
    const auto task = AGame::WaitForService<IClock>();
    const auto callback = MakeProbe("callback");
    AGame::OnServiceWeak<IClock>({callback, &Probe::OnClock});
    AGame::AddOnServiceCallback<IClock>({callback, &Probe::OnClock});
    AGame::RegisterService<IClock>(New<PlainClock>().Get());
    RunFrames(2);
    EXPECT_TRUE(promise->Pending() && weak->Pending());
    // Nothing holds the wait's source, so its awaiter unwinds instead of resuming.
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(AGameTest, AWaitThatTheRootDoesNotOutliveIsCancelled) {
    const auto task = AGame::WaitForService<IClock>();
    // The task's wait ends with the root, and the task reports Canceled instead of staying open.
    AGame::Instance()->Owner().DestroyImmediately();
    RunFrames(2);
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
}

TEST_F(AGameTest, AWeakCallbackRunsAtOnceWhenItCanOnlyOnceAndNeverForAReleasedObject) {
    // The probe's only Ref is a temporary that ends with this statement. The weak callback does
    // not keep the object, so the clock that arrives later calls nobody.
    AGame::OnServiceWeak<IClock>({MakeProbe("gone"), &Probe::OnClock});
    RunFrames();
    auto& clock = AddService<ClockManager>();
    // The clock is already registered, so the callback runs inside the call, while the temporary
    // probe is still alive. That uses it up, and the second clock leaves no note.
    AGame::OnServiceWeak<IClock>({MakeProbe("late"), &Probe::OnClock});
    EXPECT_EQ(TakeTrace(), "late:clock ");
    clock.Owner().DestroyImmediately();
    AddService<ClockManager>();
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
}

TEST_F(AGameTest, RegistrationHooksAServiceIntoTheLoop) {
    const auto probe = MakeProbe("a");
    // Without a type argument the key is the argument's own class, here Probe. The probe is hooked
    // in before the news goes round, so it hears of itself.
    AGame::RegisterService(probe.Get());
    RunFrames();
    // Switches off the end of the frame alone: the second frame still brings an update.
    probe->SetEndOfFrameCallbackEnabled(false);
    RunFrames();
    App().SetPaused(true);
    App().SetPaused(false);
    EXPECT_EQ(AGame::UnregisterService<Probe>(), probe);
    // The probe has left the registry by now, so switching the callback on again does not bring it
    // back into the loop.
    probe->SetEndOfFrameCallbackEnabled(true);
    RunFrames();
    // The first frame gives update and end, the second update alone, and the pause cycle two
    // notes. No "-Probe" follows, because the probe is off the handlers' list before its removal
    // is announced.
    EXPECT_EQ(TakeTrace(), "a:+Probe a:update a:end a:update a:pause a:pause ");
}

TEST_F(AGameTest, AnObjectUnderTwoKeysIsHookedInTwiceButEndsTheFrameOnce) {
    const auto probe = MakeProbe("a");
    AGame::RegisterService<Probe>(probe.Get());
    AGame::RegisterService<IService>(probe.Get());
    EXPECT_EQ(AGame::Service<Probe>(), probe);
    EXPECT_EQ(AGame::Service<IService>(), probe);
    // Two entries in the update list give two updates, but the end of the frame is kept once per
    // object.
    RunFrames();
    // It hears its own second registration from both of its entries in the handlers' list.
    EXPECT_EQ(TakeTrace(), "a:+Probe a:+IService a:+IService a:update a:update a:end ");

    // Leaving one key takes one entry out of each list, and the one entry of the end of the frame.
    EXPECT_TRUE(AGame::UnregisterService<IService>(probe.Get()));
    EXPECT_EQ(AGame::Service<Probe>(), probe);
    RunFrames();
    // One "-IService" is heard, from the entry that remains, and the frame then brings a single
    // update and no end.
    EXPECT_EQ(TakeTrace(), "a:-IService a:update ");
}

TEST_F(AGameTest, ClearingTheServicesForgetsThemQuietlyAndDestroysTheComponentsLaterInTheFrame) {
    const auto probe = MakeProbe("a");
    AGame::RegisterService(probe.Get());
    const Weak<ClockManager> clock = &AddService<ClockManager>();
    // Discards the notes of both registrations, so that the last comparison covers the clearing
    // and the frame after it.
    TakeTrace();

    AGame::ClearAllServices();
    EXPECT_TRUE(AGame::Services()->empty());
    // The entry the root made for itself goes as well.
    EXPECT_FALSE(AGame::Service<IGlobalEventAggregator>());
    EXPECT_TRUE(clock) << "destroyed at the frame's end, not inside the call";
    RunFrames();
    EXPECT_FALSE(clock);
    EXPECT_EQ(TakeTrace(), "a:update a:end ") << "nobody hears of it, and the probe stays hooked in";
    // The clock's delayed end still tries to unregister it, from a registry that was emptied
    // earlier.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("'<b>IClock</b>' which is not registered")));
}

TEST_F(AGameTest, TheRootsOwnListTakesAHandlerTwiceAndGivesUpOneEntryAtATime) {
    const auto probe = MakeProbe("a");
    AGame::Instance()->RegisterUpdateHandler(probe.Get());
    // The instance method and the static one feed the same list, and neither refuses a duplicate.
    // The three frames give two, one and no updates, three in all.
    AGame::AddUpdateHandler(probe.Get());
    RunFrames();
    AGame::Instance()->UnregisterUpdateHandler(probe.Get());
    RunFrames();
    AGame::RemoveUpdateHandler(probe.Get());
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a:update a:update a:update ");

    auto& clock = AddService<ClockManager>();
    auto found = AGame::Instance()->GameServicesOfType<IClock>();
    ASSERT_EQ(std::ranges::distance(found), 1);
    // The walk yields pairs of key and service, so the object is the second member.
    EXPECT_EQ((*found.begin()).second, &clock);
    EXPECT_EQ(AGame::Services(), &AGame::Instance()->GameServices());
}

TEST_F(AGameTest, TheWalkFollowsChangesAndOutlivesFailures) {
    const auto a = MakeProbe("a"), b = MakeProbe("b"), c = MakeProbe("c"), d = MakeProbe("d");
    for (const auto& probe : {a, b, c}) AGame::AddUpdateHandler(probe.Get());
    // Runs once, as the probe takes itself off the list. Its own removal must not make the walk
    // skip b, c must not run after being removed ahead of its turn, and d joins the walk in
    // progress.
    a->Then = [&] {
        AGame::RemoveUpdateHandler(a.Get());
        AGame::RemoveUpdateHandler(c.Get());
        AGame::AddUpdateHandler(d.Get());
    };
    b->Then = [] { throw Exception("broken"); };
    RunFrames(2);
    // The first frame gives a, b and d, the second b and d. The exception from b is logged in both
    // and does not keep d from its turn.
    EXPECT_EQ(TakeTrace(), "a:update b:update d:update b:update d:update ");
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(AGameTest, EveryQuitHandlerRunsAndFindsTheRootInactive) {
    // Starts as true, so a handler that never ran would fail the test too.
    bool foundRoot = true;
    {
        const auto broken = MakeProbe("a"), saver = MakeProbe("b");
        AGame::AddApplicationQuitHandler(broken.Get());
        AGame::RegisterService(saver.Get());
        broken->Then = [] { throw Exception("broken"); };
        // Capturing broken by value keeps it alive through saver, since both local Refs end with
        // this block. The registration in turn is what keeps saver until the quit.
        saver->Then = [&, broken] { foundRoot = AGame::HasInstance() || AGame::Service<Probe>(); };
    }
    Restart();
    EXPECT_EQ(TakeTrace(), "b:+Probe a:quit b:quit ");
    EXPECT_FALSE(foundRoot);
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AGameTest, APauseHandlerThatFailsLeavesTheOthersTheirTurn) {
    const auto a = MakeProbe("a"), b = MakeProbe("b");
    for (const auto& probe : {a, b}) AGame::AddApplicationPauseHandler(probe.Get());
    a->Then = [] { throw Exception("broken"); };
    App().SetPaused(true);
    App().SetPaused(false);
    EXPECT_EQ(TakeTrace(), "a:pause b:pause a:pause b:pause ");
    // Pausing and resuming each walk the whole list, and a fails in both walks.
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(AGameTest, PostedActionsRunInOrderAfterTheUpdateHandlers) {
    const auto probe = MakeProbe("a");
    AGame::AddUpdateHandler(probe.Get());
    EXPECT_TRUE(AGame::IsMainThread());
    // The thread is joined before the main thread goes on, so all three actions are queued by
    // then. Their bodies run on the main thread, so the trace needs no lock.
    std::thread([&] {
        EXPECT_FALSE(AGame::IsMainThread());
        AGame::CallOnMainThread([&] { _trace += "first "; });
        AGame::CallOnMainThread([] { throw Exception("broken"); });
        AGame::CallOnMainThread([&] { _trace += "last "; });
    }).join();
    // Called from the main thread, the action runs at once and is not queued, which puts "now"
    // ahead of the frame and of the actions posted earlier.
    AGame::CallOnMainThread([&] { _trace += "now "; });
    RunFrames();
    EXPECT_EQ(TakeTrace(), "now a:update first last ");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AGameTest, EndOfFrameActionsRunOnceAndThoseTheyQueueWaitAFrame) {
    const auto a = MakeProbe("a"), b = MakeProbe("b");
    // Queues b while the end-of-frame actions are running, so it has to wait for the next frame.
    a->Then = [&] { AGame::AddEOFCallback({b, &Probe::OnClock}); };
    AGame::AddEOFCallback({Self(), [] { throw Exception("broken"); }});
    // a is queued twice but leaves one note in the frame. b is taken out again below, so its later
    // note can come only from the action that a queues.
    for (const auto& probe : {a, b, a}) AGame::AddEOFCallback({probe, &Probe::OnClock});
    EXPECT_TRUE(AGame::RemoveEOFCallback({b, &Probe::OnClock}));
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a:clock ");
    EXPECT_TRUE(AGame::ContainsEOFCallback({b, &Probe::OnClock}));
    // Two frames but one note: an action is dropped once it has run.
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "b:clock ");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(AGameTest, EndOfFrameActionsWaitingForARootThatGoesAreDroppedAndANewRootServesNewOnes) {
    const auto a = MakeProbe("a"), b = MakeProbe("b");
    AGame::AddEOFCallback({a, &Probe::OnClock});
    // The action for a waits with the first root and is dropped with it. The one for b is added
    // before any frame has run, yet it reaches the new root.
    SceneObject::Create("Second").AddComponent<DefaultGame>();
    TakeErrors();
    AGame::AddEOFCallback({b, &Probe::OnClock});
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "b:clock ");
}

TEST_F(AGameTest, ARemovalTakesOneWaitingEntryAndTheLastTakesTheHolderOutOfTheFrame) {
    const auto a = MakeProbe("a");
    AGame::EOFCallbacks& callbacks = *AGame::EndOfFrameCallbacks();
    // Added straight to the holder, both equal entries are kept: one removal leaves the other to
    // be found.
    callbacks.Add({a, &Probe::OnClock});
    callbacks.Add({a, &Probe::OnClock});
    EXPECT_TRUE(callbacks.Remove({a, &Probe::OnClock}));
    EXPECT_TRUE(callbacks.Contains({a, &Probe::OnClock}));
    EXPECT_TRUE(callbacks.EndOfFrameCallbackEnabled());
    EXPECT_TRUE(callbacks.Remove({a, &Probe::OnClock}));
    // The holder takes part in the end of the frame only while something waits, and the last
    // removal switches it off.
    EXPECT_FALSE(callbacks.EndOfFrameCallbackEnabled());
    EXPECT_FALSE(callbacks.Remove({a, &Probe::OnClock}));
    RunFrames();
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(AGameTest, TheLoadedFlagResolvesItsPromiseOnceAndTheFrontFindsNothingOnceQuitting) {
    int resolved = 0;
    const auto counter = MakeProbe("loaded");
    counter->Then = [&] { ++resolved; };
    AGame::SetIsLoaded(true);
    AGame::SetIsLoaded(true);
    // The promise is already resolved, so the callback runs inside this call and no frame is
    // needed before the count is checked.
    AGame::WhenLoadedPromise().Then(counter, &Probe::OnClock);
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(AGame::IsLoaded());

    // Naming no object, the call fails because the key is empty, and it warns in other words than
    // the form that is given the object.
    EXPECT_FALSE(AGame::UnregisterService<IClock>());
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Trying to unregister a service (<b>IClock</b>)")));
    // The walk is lazy: it is made while the root is active but looks at the services when it is
    // iterated, so after the quit it is empty.
    auto walkBegunLater = AGame::ServicesOfType<IService>();
    ComponentRunner::NotifyQuit();
    EXPECT_EQ(std::ranges::distance(walkBegunLater), 0);
    EXPECT_FALSE(AGame::IsLoaded());
    EXPECT_FALSE(AGame::HasInstance());
    // A quitting front returns before it looks at the argument, so null does not throw here.
    AGame::RegisterService<IClock>(nullptr);
    EXPECT_EQ(AGame::Services(), nullptr);
}

TEST_F(AGameTest, APointOfTheWorldLandsOnTheCanvasWhereTheWorldCameraShowsIt) {
    const Camera& world = *Spawn("{position: [3, 4, -10], components: [!Camera {}]}").GetComponent<Camera>();
    // The second camera differs in position and projection, so world coordinates or raw screen
    // coordinates passed through unchanged would miss the expected point.
    Camera& ui =
        *Spawn("{position: [50, -20, 0], components: [!Camera {Orthographic: true, Depth: 1}]}").GetComponent<Camera>();
    Canvas& canvas = *Spawn("{position: [0, 0, 7], components: [!Canvas {}]}").GetComponent<Canvas>();
    const Vector3 point{1, 2, 20};
    const Vector3 seen = world.WorldToScreenPoint(point);

    canvas.SetWorldCamera(&ui);
    // The result is a world position, chosen so that the canvas's camera projects it to the pixel
    // where the world camera shows the point.
    const Vector3 placed = AGame::TransformPositionToUISpace(point, world, canvas);
    const Vector3 shown = ui.WorldToScreenPoint(placed);
    EXPECT_NEAR(shown.x, seen.x, 1e-3f);
    EXPECT_NEAR(shown.y, seen.y, 1e-3f);
    // As deep in front of the canvas's camera as the canvas stands in its parent.
    EXPECT_NEAR(shown.z, canvas.Owner().LocalPosition().z, 1e-3f);
    EXPECT_NE(Vector2(placed), Vector2(seen));

    canvas.SetWorldCamera(nullptr);
    // Without a camera on the canvas the screen coordinates are themselves the answer, with the
    // depth set to 0.
    EXPECT_EQ(AGame::TransformPositionToUISpace(point, world, canvas), Vector3(seen.x, seen.y, 0));
}

}  // namespace
}  // namespace Korrin
