/*
 * Tests how events, signals and promises deliver calls: in which order, to which listeners, at
 * which moment, and what is left after a failure. The listeners share one text trace and add their
 * name and the value they heard, so a string such as "a1 c1 b0 " states both who was called and in
 * which order. Each test takes the trace and empties it, which makes every expectation cover just
 * what happened since the last one. Changes made in the middle of a delivery are set up by giving
 * a listener a one-time follow-up action. Work put off to the end of a frame shows up once the
 * test has run frames.
 */
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Events/EventAggregator.h"
#include "Korrin/Core/Events/WaitForEvent.h"
#include "Korrin/Core/Signals/SafeSignal.h"
#include "Korrin/Core/Signals/SignalWithEOF.h"
#include "Korrin/Core/Signals/WeakPromise.h"
#include "Korrin/Data/SmallValues.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

struct Hit {
    int Damage = 0;
};
struct CriticalHit : Hit {};
struct Delivery : ICallbackEvent {
    int Parcel = 0;
};

// The aggregator's handlers and the sender-and-arguments handlers are two families of one name, in one program.
static_assert(std::is_same_v<Core::Events::EventHandler<Hit>, Action<const Hit&>>);
static_assert(std::is_same_v<EventHandler<>, Action<Object&, EventArgs>>);
static_assert(std::is_same_v<EventHandler<Hit>, Action<Object&, Hit>>);
static_assert(std::is_same_v<EventHandler<int, float>, Action<int, float>>);

// Writes its entry before it runs the follow-up, so a listener whose follow-up throws still
// appears in the trace.
class Listener final : public Object {
public:
    Listener(std::string& trace, char name) : _trace(trace), _name(name) {}

    void OnHit(const Hit& hit) { OnValue(hit.Damage); }
    void OnAnything() { OnValue(0); }
    void OnFail(std::exception_ptr) { OnValue(-1); }
    void OnProgress(float progress) { _trace += fmt::format("{}{} ", _name, progress); }
    void OnValue(int value) {
        _trace += fmt::format("{}{} ", _name, value);
        // The member is emptied before the call. A follow-up that triggers again and reaches this
        // same listener therefore does not run a second time, and one that throws is spent as
        // well.
        if (Then) std::exchange(Then, {})();
    }

    std::function<void()> Then;  ///< Runs once.

private:
    std::string& _trace;
    char _name;
};

/// Notes what it hears in the trace that it is given, and may then destroy another.
class Hearer final : public Component {
    REFLECTED(Hearer);

public:
    void OnValue(int value) {
        *Trace += fmt::format("{}{} ", Owner().Name(), value);
        if (Victim) Victim->Owner().DestroyImmediately();
    }

    std::string* Trace = nullptr;
    // Held weakly, so the test in OnValue turns false once the other component has been destroyed.
    Weak<Hearer> Victim;
};
REFLECT(Hearer, Component) {}

class EventsTest : public KorrinTest {
protected:
    std::string TakeTrace() { return std::exchange(_trace, {}); }
    // When the trigger throws, the trace is not taken. What was written up to then stays and leads
    // the next result, or has to be taken by hand.
    std::string Trigger(int damage) {
        _events->Trigger(Hit{damage});
        return TakeTrace();
    }
    // Registers a, b and c in that order at the default priority. The newest is called first, so
    // one trigger of 1 gives "c1 b1 a1 ".
    void RegisterAll() {
        for (const auto& listener : {_a, _b, _c}) _events->Register(listener, &Listener::OnHit);
    }
    static void Fail() { throw Exception("broken"); }

    // Declared before the listeners because they hold a reference to it. Members are destroyed in
    // reverse order, so the string outlives the listeners that this fixture holds.
    std::string _trace;
    Ref<EventAggregator> _events = New<EventAggregator>();
    Ref<Listener> _a = New<Listener>(_trace, 'a');
    Ref<Listener> _b = New<Listener>(_trace, 'b');
    Ref<Listener> _c = New<Listener>(_trace, 'c');
};

TEST_F(EventsTest, HighComesFirstThenTheNewestAndOnlyForTheExactType) {
    _events->Register(_a, &Listener::OnHit, HandlerPriority::High);
    _events->Register<Hit>(_b, &Listener::OnAnything);
    _events->RegisterOnce(Self(), [&](const Hit& hit) { _c->OnHit(hit); });
    // No handler hears the derived type, and the one-time registration is not used up by it: c
    // still answers the Hit that follows.
    _events->Trigger<CriticalHit>();
    EXPECT_EQ(Trigger(1), "a1 c1 b0 ");

    _events->Unregister<Hit>(_b, &Listener::OnAnything);
    // Sends the derived object under the base type. Only a is left to hear it, since c's single
    // call is spent and b has just been unregistered.
    _events->TriggerAs<Hit>(CriticalHit{{2}});
    EXPECT_EQ(TakeTrace(), "a2 ");
    // The registration does not keep its target alive. With the last reference gone and a frame
    // run, the handler no longer counts.
    _a = nullptr;
    RunFrames();
    EXPECT_EQ(_events->GetNumberOfHandlers(), 0);
    EXPECT_EQ(Trigger(3), "");
}

TEST_F(EventsTest, AOnceRegistrationEndsItselfAndLeavesAPermanentTwinInTheOtherLevel) {
    const Core::Events::EventHandler<Hit> handler(_a, &Listener::OnHit);
    _events->Register(handler);
    // The same handler now stands in both levels, so the first trigger calls it twice. Ending the
    // one-time entry must remove the High one and not the equal Normal one, which answers the
    // second trigger alone.
    _events->RegisterOnce(handler, HandlerPriority::High);
    EXPECT_EQ(Trigger(1), "a1 a1 ");
    EXPECT_EQ(Trigger(2), "a2 ");
    EXPECT_EQ(_events->GetNumberOfHandlers(), 1);
}

TEST_F(EventsTest, ATriggerOfTheTypeAloneHandsEveryHandlerTheOneKeptEvent) {
    std::vector<const Hit*> seen;
    _events->Register(Self(), [&](const Hit& hit) { seen.push_back(&hit); });
    _events->Trigger<Hit>();
    _events->Trigger<Hit>();
    // The kept event still exists here, so this temporary cannot share its address. That makes
    // comparing the pointers a sound test of identity.
    _events->Trigger(Hit{});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_NE(seen[0], seen[2]);
    _events->Dispose();
    EXPECT_THROW(_events->Trigger<Hit>(), Exception);
}

TEST_F(EventsTest, ChangesDuringAWalkKeepTheListRight) {
    RegisterAll();
    // Runs inside c's call, while the outer walk has yet to reach b and a. The nested trigger
    // finds a alone and writes "a2 ". The outer walk then skips the removed b, leaves out both new
    // entries of c, and ends with "a1 ".
    _c->Then = [&] {
        _events->Unregister(_b, &Listener::OnHit);
        _events->Register(_b, &Listener::OnHit);
        _events->Unregister(_b, &Listener::OnHit);
        _events->Unregister(_c, &Listener::OnHit);
        _events->Trigger(Hit{2});
        for (int i = 0; i < 2; ++i) _events->Register(_c, &Listener::OnHit);
    };
    EXPECT_EQ(Trigger(1), "c1 a2 a1 ");
    EXPECT_EQ(_events->GetNumberOfHandlers(), 3);
    // Equal registrations are kept side by side, and one call removes one of them. Of the three
    // handlers c, c and a, one c and a remain.
    _events->Unregister(_c, &Listener::OnHit);
    EXPECT_EQ(Trigger(3), "c3 a3 ");
}

// A walk of a level covers what that level holds as its walk begins, so a High handler's new Normal handler is called
// in the same trigger and its new High handler only from the next one.
TEST_F(EventsTest, ARegistrationDuringAWalkJoinsALevelThatHasNotBegun) {
    _events->Register(_a, &Listener::OnHit, HandlerPriority::High);
    _a->Then = [&] {
        _events->Register(_b, &Listener::OnHit);
        _events->Register(_c, &Listener::OnHit, HandlerPriority::High);
    };
    EXPECT_EQ(Trigger(1), "a1 b1 ");
    EXPECT_EQ(Trigger(2), "c2 a2 b2 ");
}

TEST_F(EventsTest, AStopEndsOneTriggerOnly) {
    _events->Register(_a, &Listener::OnHit);
    _events->Register(_b, &Listener::OnHit, HandlerPriority::High);
    _events->Register(_c, &Listener::OnHit, HandlerPriority::High);
    // The stop is asked for with a fresh Hit, so it goes by the event's type and not by the object
    // being delivered. The High level is finished, which lets b answer, and the Normal level with
    // a is skipped.
    _c->Then = [&] { _events->StopPropagation(Hit{}); };
    EXPECT_EQ(Trigger(1), "c1 b1 ");
    // The immediate form also cuts off the rest of the current level, so b is not called either.
    // The third trigger reaches everyone again, which shows that no stop carries over.
    _c->Then = [&] { _events->StopPropagationImmediately(Hit{}); };
    EXPECT_EQ(Trigger(2), "c2 ");
    EXPECT_EQ(Trigger(3), "c3 b3 a3 ");
}

TEST_F(EventsTest, AFailureReachesTheCallerAndLeavesTheAggregatorSound) {
    RegisterAll();
    _b->Then = &Fail;
    EXPECT_THROW(Trigger(1), Exception);
    _events->Unregister(_b, &Listener::OnHit);
    // The first two entries are left from the trigger that threw before its trace was taken. It
    // ended at b, so a did not hear 1.
    EXPECT_EQ(Trigger(2), "c1 b1 c2 a2 ");

    // With the delay on, a failure ends its own level, the next level still runs, and the caller
    // gets the exception afterwards. The failure is logged too, hence the one error.
    _events->DelayExceptionsOnTrigger = true;
    _events->Register(_b, &Listener::OnHit, HandlerPriority::High);
    _b->Then = &Fail;
    EXPECT_THROW(Trigger(3), Exception);
    EXPECT_EQ(TakeTrace(), "b3 c3 a3 ");
    EXPECT_EQ(TakeErrors().size(), 1u);

    // A handler without a function is kept and counted, and fails as a broken one does, at every trigger.
    _events->Register(Core::Events::EventHandler<Hit>(), HandlerPriority::High);
    // Counts a and c at Normal, b at High, and the empty handler. Being the newest at High, the
    // empty one comes before b, which is why no "b4 " appears below.
    EXPECT_EQ(_events->GetNumberOfHandlers(), 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_THROW(Trigger(4), MissingObjectException);
        EXPECT_EQ(TakeTrace(), "c4 a4 ") << "it ends its own level only";
        EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("[EventAggregator] Exception caught: ")));
    }

    _events->Dispose();
    // After disposal an unregistration still passes quietly, so listeners can clean up late, while
    // triggering and asking about a stop both throw.
    _events->Unregister(_a, &Listener::OnHit);
    EXPECT_THROW(Trigger(4), Exception);
    EXPECT_THROW(_events->IsStoppedImmediately(Hit{}), Exception);
}

TEST_F(EventsTest, ARoutineWaitsForTheNextEvent) {
    // Sent before the wait exists, so it must not count: the routine is still unfinished two
    // frames later.
    AGame::GlobalEventAggregator().Trigger<Hit>();
    const Ref<WaitForEvent<Hit>> wait = New<WaitForEvent<Hit>>();
    const Task<> waiting = wait->AsWait();
    RunFrames(2);
    EXPECT_FALSE(waiting.IsDone());
    AGame::GlobalEventAggregator().Trigger<Hit>();
    // The wait itself is over as soon as the event arrives, but the routine is resumed by a frame,
    // so its success is checked after one more.
    EXPECT_FALSE(wait->KeepWaiting());
    RunFrames();
    EXPECT_TRUE(waiting.Succeeded());

    // Heard before its routine took it, it lets the routine straight through.
    const Ref<WaitForEvent<Hit>> early = New<WaitForEvent<Hit>>();
    AGame::GlobalEventAggregator().Trigger<Hit>();
    EXPECT_TRUE(early->AsWait().await_ready());
}

TEST_F(EventsTest, AWaitHearsNeitherADerivedRecordNorOneStoppedAtTheHighLevel) {
    IGlobalEventAggregator& events = AGame::GlobalEventAggregator();
    const Ref<WaitForEvent<Hit>> wait = New<WaitForEvent<Hit>>();
    events.Trigger(CriticalHit{});
    EXPECT_TRUE(wait->KeepWaiting());

    events.Register(_a, &Listener::OnHit, HandlerPriority::High);
    // The wait is not told of the first Hit, so it listens below the High level. The follow-up is
    // spent by then, which lets the second Hit through.
    _a->Then = [&] { events.StopPropagation(Hit{}); };
    events.Trigger(Hit{1});
    EXPECT_TRUE(wait->KeepWaiting());
    events.Trigger(Hit{2});
    EXPECT_FALSE(wait->KeepWaiting());
    EXPECT_EQ(TakeTrace(), "a1 a2 ");
}

TEST_F(EventsTest, ASafeSignalLogsAFailureAndGoesOn) {
    // Only the signal without arguments stands on the base that tells its failures to everyone.
    static_assert(std::is_base_of_v<BaseSafeSignal, SafeSignal<>>);
    static_assert(!std::is_base_of_v<BaseSafeSignal, SafeSignal<int>>);
    SafeSignal<> signal;
    int reported = 0;
    BaseSafeSignal::OnExceptionEvent().Add({Self(), [&] { ++reported; }});
    signal.AddListener(&Fail);
    signal.AddListener(_a, &Listener::OnAnything);
    signal.AddOnce(_b, &Listener::OnAnything);
    // b fails in its single call and is gone from the list all the same. The three errors are Fail
    // in both dispatches and b in the first.
    _b->Then = &Fail;
    signal.Dispatch();
    signal.Dispatch();
    EXPECT_EQ(TakeTrace(), "a0 b0 a0 ");
    EXPECT_EQ(TakeErrors().size(), 3u);
    EXPECT_EQ(reported, 3);
}

TEST_F(EventsTest, ASafeSignalsListenerPropertyGivesTheSharedDoNothingListenerAndReplacesTheList) {
    SafeSignal<int> signal;
    // A new signal already holds one entry, the do-nothing listener, so its list does not start
    // out empty.
    EXPECT_EQ(signal.GetListener().Entries().size(), 1u);
    EXPECT_TRUE(signal.Listener.Contains(SafeSignal<int>::DoNothing()));
    signal.AddListener(SafeSignal<int>::DoNothing());  // Refused: it is there already.
    EXPECT_EQ(signal.Listener.Entries().size(), 1u);
    EXPECT_FALSE(SafeSignal<int>::DoNothing() == SafeSignal<std::string>::DoNothing());

    signal.AddListener(_a, &Listener::OnAnything);
    // Replaces the whole list, do-nothing listener and a included, so the dispatch is heard by b
    // alone.
    signal.SetListener(Action<int>(_b, &Listener::OnAnything));
    signal.Dispatch(1);
    EXPECT_EQ(TakeTrace(), "b0 ");
    // A callable of another argument type is refused before the list is touched: b still answers
    // the next dispatch.
    EXPECT_THROW(signal.SetListener(Action<std::string>(_a, &Listener::OnAnything)), std::bad_cast);
    signal.Dispatch(2);
    EXPECT_EQ(TakeTrace(), "b0 ");
}

TEST_F(EventsTest, ASafeSignalHearsOnceListenersAddedByItsListenersAndLeavesItsBaseListenersUnshielded) {
    SafeSignal<int> signal;
    BaseSignal& base = signal;
    base.AddListener({Self(), [&](BaseSignal&, BaseSignal::Arguments args) {
                          _trace += fmt::format("base{} ", *args[0].As<int>());
                      }});
    // The one-time listener is added while the dispatch runs and is still called in it, ahead of
    // the base listeners. That gives "a1 base1 ".
    signal.AddListener(Self(), [&](int) { signal.AddOnce(_a, &Listener::OnValue); });
    signal.Dispatch(1);
    const int two = 2;
    // The base dispatch takes a type name and a pointer to the value, so the value has to live
    // until the dispatch returns.
    const SignalArgument argument{FullTypeName<int>(), &two};
    base.Dispatch({&argument, 1});  // The base dispatch alone.
    EXPECT_EQ(TakeTrace(), "a1 base1 base2 ");

    // Failures of typed listeners are logged and passed over, but one from a base listener reaches
    // the caller and leaves no logged error. It comes last here, so both a and the first base
    // listener have heard 3.
    base.AddOnce(&Fail);
    EXPECT_THROW(signal.Dispatch(3), Exception) << "a base listener's failure reaches the dispatcher";
    EXPECT_EQ(TakeTrace(), "a3 base3 ");
    EXPECT_TRUE(TakeErrors().empty());

    const auto listeners = SafeSignal<int>::AddUnique({}, {_b, &Listener::OnValue});
    EXPECT_EQ(SafeSignal<int>::AddUnique(listeners, {_b, &Listener::OnValue}).Entries().size(), 1u);
    SafeSignal<int>::InvokeSafe(SafeSignal<int>::AddUnique(listeners, &Fail), 4);
    EXPECT_EQ(TakeTrace(), "b4 ");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(EventsTest, ADispatchThatFailsQueuesNoPassButTheNextInItsFrameDoes) {
    SignalWithEOF<int> signal;
    signal.AddListener(_a, &Listener::OnValue);
    signal.AddEOFListener(_b, &Listener::OnValue);
    _a->Then = &Fail;
    EXPECT_THROW(signal.Dispatch(1), Exception);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a1 ");
    _a->Then = &Fail;
    EXPECT_THROW(signal.Dispatch(2), Exception);
    // The failed dispatch of 2 must not leave a mark that a pass is already queued, or this one
    // would queue none and b would miss 3.
    signal.Dispatch(3);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a2 a3 b3 ");
}

TEST_F(EventsTest, AFailedEndOfFramePassKeepsItsValueForTheNext) {
    SignalWithEOF<int> signal;
    signal.AddEOFListener(_a, &Listener::OnValue);
    _a->Then = &Fail;
    AGame::Instance()->Owner().DestroyImmediately();
    EXPECT_THROW(signal.Dispatch(7), Exception) << "without a root the pass runs at once";
    // The pass that threw did not clear its value, so this one repeats 7. Having succeeded, it
    // clears it, and the next pass hands out the default value 0.
    signal.DispatchOnEOF();
    signal.DispatchOnEOF();
    EXPECT_EQ(TakeTrace(), "a7 a7 a0 ");
}

TEST_F(EventsTest, AnEndOfFrameListenerHearsTheLastValueOnceAFrame) {
    SignalWithEOF<int> signal;
    signal.AddListener(_a, &Listener::OnValue);
    signal.Dispatch(1);
    signal.Dispatch(2);
    signal.AddEOFListener(_b, &Listener::OnValue);
    // A dispatch from within the pass belongs to the next frame. The plain listener hears 3 at
    // once, while b hears it a frame later, and just once although two frames are run.
    _b->Then = [&] { signal.Dispatch(3); };
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a1 a2 b2 a3 ");
    RunFrames(2);
    EXPECT_EQ(TakeTrace(), "b3 ");

    signal.Dispatch(4);
    // The pass queued for 4 goes down with the root. The dispatch of 5 finds no root and so calls
    // its end-of-frame listener directly.
    AGame::Instance()->Owner().DestroyImmediately();
    signal.Dispatch(5);
    EXPECT_EQ(TakeTrace(), "a4 a5 b5 ") << "at once without a root";
    SceneObject::Create("Next").AddComponent<DefaultGame>();
    signal.Dispatch(6);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a6 b6 ") << "a pass that was lost with the old root does not block the next";
}

TEST_F(EventsTest, PassesRunInTheOrderOfTheFirstDispatchesForTheListenersOfTheFramesEnd) {
    SignalWithEOF<int> first, second;
    first.AddEOFListener(_a, &Listener::OnValue);
    second.AddEOFListener(_b, &Listener::OnValue);
    second.Dispatch(1);
    first.Dispatch(2);
    // Replaces the value that second has waiting but keeps its place in the queue. Hence b hears 3
    // before a hears 2.
    second.Dispatch(3);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "b3 a2 ");

    // The pass reads the lists as they stand at the end of the frame.
    first.Dispatch(4);
    second.Dispatch(5);
    first.AddEOFListener(_c, &Listener::OnValue);
    second.RemoveAllListeners();
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a4 c4 ");
}

TEST_F(EventsTest, AnEndOfFrameSignalHeldAsAPlainOneStillPassesOnceToEachOfItsListenersAtTheEnd) {
    SignalWithEOF<int> signal;
    Signal<int>& plain = signal;
    signal.AddEOFListener(_a, &Listener::OnValue);
    // A repeated end-of-frame registration adds nothing: a is called once in the pass.
    signal.AddEOFListener(_a, &Listener::OnValue);
    signal.AddEOFListener(_b, &Listener::OnValue);
    plain.AddOnce(_c, &Listener::OnValue);
    // The end-of-frame pass is queued even when the dispatch goes through the base reference. The
    // one-time plain listener is called right away.
    plain.Dispatch(1);
    EXPECT_EQ(TakeTrace(), "c1 ");
    signal.RemoveEOFListener(_b, &Listener::OnValue);
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a1 ");
}

TEST_F(EventsTest, PostponedDispatchesMergeAndDieWithTheirSignal) {
    Signal<> plain;
    plain.AddListener(_a, &Listener::OnAnything);
    for (int i = 0; i < 2; ++i) SignalExtensions::DispatchOnEOF(*Self(), plain);
    auto shortLived = std::make_unique<SignalWithEOF<>>();
    shortLived->AddEOFListener(_b, &Listener::OnAnything);
    shortLived->Dispatch();
    // The signal is destroyed with a pass still queued. The frame must drop that pass and not
    // touch the freed signal.
    shortLived.reset();
    RunFrames();
    EXPECT_EQ(TakeTrace(), "a0 ");
}

TEST_F(EventsTest, WeakEventsAndPromisesCallTheNewestFirstAndRefuseLambdas) {
    // Weak events of every listener type share one base, and those of one listener type their list.
    static_assert(std::is_base_of_v<ABaseWeakEvent<Action<int>>, WeakEvent<int>>);
    static_assert(std::is_base_of_v<ABaseWeakEvent<>, WeakEvent<>>);
    WeakEvent<int> event;
    const auto promise = New<WeakPromise<int>>();
    // The event keeps a's second entry, while the promise refuses it and leaves a in its first
    // place. So the event later calls a, c, a and the promise calls c, a.
    for (const auto& listener : {_a, _b, _c, _a}) {
        event.Register({listener, &Listener::OnValue});
        promise->Then(listener, &Listener::OnValue);
    }
    EXPECT_THROW(event.Register({Self(), [] {}}), Exception);
    EXPECT_THROW(promise->Then(Self(), [] {}), Exception);
    int disposed = 0;
    // The wrapper does not keep b alive. Called after b has gone, it runs the given callback
    // instead of the method.
    const auto wrapped = AWeakDelegate::Wrap(Action<int>(_b, &Listener::OnValue), [&] { ++disposed; });
    wrapped(9);
    _b = nullptr;
    RunFrames();
    wrapped(9);
    EXPECT_EQ(disposed, 1);
    EXPECT_THROW(AWeakDelegate::Wrap(Action<int>(_a, &Listener::OnValue), {}), Exception) << "ifDisposed is required";
    static_assert(std::is_same_v<decltype(WeakDelegate<Action<int>>::Wrap({}, {})), std::function<void(int)>>);

    event.Dispatch(1);
    // Removes both entries of a, where the aggregator takes one equal entry at a time. The live c
    // remains.
    event.Unregister({_a, &Listener::OnValue});
    EXPECT_EQ(event.LiveListenerCount(), 1);
    promise->Dispatch(2);
    EXPECT_EQ(TakeTrace(), "b9 a1 c1 a1 c2 a2 ");
}

TEST_F(EventsTest, ACallbackEventTravelsAsAnyOtherAndItsHandlerCanReportBack) {
    Delivery delivery{.Parcel = 4};
    // The callback is handed the event as its base type. The downcast holds because the handler
    // below passes on the Delivery that it received.
    delivery.OnComplete.Add({Self(), [&](const ICallbackEvent& done) {
                                 _trace += fmt::format("done{} ", static_cast<const Delivery&>(done).Parcel);
                             }});
    _events->Register(Self(), [&](const Delivery& received) {
        _trace += fmt::format("got{} ", received.Parcel);
        received.OnComplete(received);
    });
    _events->Trigger(delivery);
    EXPECT_EQ(TakeTrace(), "got4 done4 ");
}

TEST_F(EventsTest, AWeakDelegateIsItsTargetAndMethodAndAnEventCopiesOnlyTheLiveOnes) {
    const WeakDelegate<Action<int>> weak(Action<int>(_a, &Listener::OnValue));
    EXPECT_TRUE(weak.IsSameAs({_a, &Listener::OnValue}));
    EXPECT_FALSE(weak.IsSameAs({_b, &Listener::OnValue})) << "another object of the same class";
    EXPECT_FALSE(weak.IsSameAs({_a, &Listener::OnAnything}));
    EXPECT_FALSE(weak.IsSameAs(Action<>(_a, &Listener::OnAnything))) << "a callable of another type";
    EXPECT_THROW(WeakDelegate<Action<int>>(Action<int>(Self(), [](int) {})), Exception);

    WeakEvent<int> event;
    event.Register({_a, &Listener::OnValue});
    event.Register({_b, &Listener::OnValue});
    EXPECT_FALSE(event.RegisterUnique({_a, &Listener::OnValue}));
    event.Register(&EventsTest::Fail);  // No target: dead from the start.
    EXPECT_EQ(event.ListenerCount(), 3);
    // Taking the copy also drops dead entries from the event's own list, so the count falls from
    // three to two.
    const auto copy = event.CopyDelegates();
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_TRUE(copy[0].IsSameAs({_b, &Listener::OnValue})) << "the newest first";
    EXPECT_EQ(event.ListenerCount(), 2) << "the copy leaves the dead behind";

    _a = nullptr;
    RunFrames();
    EXPECT_FALSE(weak.IsAlive());
    // Both sides lack a target by now, and still they do not match: a dead delegate equals
    // nothing.
    EXPECT_FALSE(weak.IsSameAs({_a, &Listener::OnValue}));
    try {
        weak.Invoke();
        ADD_FAILURE() << "a gone target is not called";
    } catch (const MissingObjectException& error) {
        EXPECT_STREQ(error.what(), "Weak Target");
    }
    // An entry whose target has gone stays in the list until something clears it out, so the two
    // counts differ here.
    EXPECT_EQ(event.ListenerCount(), 2);
    EXPECT_EQ(event.LiveListenerCount(), 1);
}

TEST_F(EventsTest, AWeakEventsDispatchRunsOverItsCopyAndAFailureStopsIt) {
    WeakEvent<int> event;
    event.Unregister({_a, &Listener::OnValue});
    event.UnregisterAll();
    event.Dispatch(0);
    EXPECT_EQ(event.ListenerCount() + event.LiveListenerCount(), 0);
    EXPECT_EQ(TakeTrace(), "");

    // Changes made by a listener count from the next dispatch on.
    event.Register({_a, &Listener::OnValue});
    event.Register({_b, &Listener::OnValue});
    // The change is made while b is called, but the dispatch goes through the copy taken at its
    // start. So a still hears 1, and c, though newer, starts with 2.
    _b->Then = [&] {
        event.Unregister({_a, &Listener::OnValue});
        event.Register({_c, &Listener::OnValue});
    };
    event.Dispatch(1);
    event.Dispatch(2);
    EXPECT_EQ(TakeTrace(), "b1 a1 c2 b2 ");

    // The newest listener fails: the older ones are not called, and the list stays as it was.
    _c->Then = &Fail;
    EXPECT_THROW(event.Dispatch(3), Exception);
    EXPECT_EQ(TakeTrace(), "c3 ");
    EXPECT_EQ(event.ListenerCount(), 2);

    // A registration first lets go of the listeners whose targets have gone.
    _b = nullptr;
    _c = nullptr;
    RunFrames();
    EXPECT_EQ(event.ListenerCount(), 2);
    event.Register({_a, &Listener::OnValue});
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST_F(EventsTest, ASecondDispatchOfAPromiseWithoutValuesLetsGoOfTheListenersGivenSinceItSettled) {
    const auto bare = New<WeakPromise<>>();
    const auto valued = New<WeakPromise<int>>();
    bare->Then(_a, &Listener::OnAnything);
    bare->Dispatch();
    valued->Dispatch(1);
    bare->Fail({_a, &Listener::OnFail});  // Kept: a fulfilled promise can still fail.
    valued->Fail({_b, &Listener::OnFail});
    const Ref<WeakBasePromise> weakBase = bare;
    EXPECT_FALSE(weakBase->Fulfill()) << "settled already";
    EXPECT_EQ(weakBase->ListenerCount(), 0);

    // Settled already, so no listener is called, yet the promise without values closes again and
    // drops the fail listener given since. The promise with a value ignores its second dispatch
    // and keeps b.
    static_cast<Promise<>&>(*bare).Dispatch();  // As the library's promise, too.
    valued->Dispatch(2);
    const auto lost = std::make_exception_ptr(Exception("lost"));
    bare->ReportFail(lost);
    valued->ReportFail(lost);
    EXPECT_EQ(TakeTrace(), "a0 b-1 ") << "only the promise with a value still held its fail listener";
}

TEST_F(EventsTest, AFailedWeakPromiseTellsItsFailListenersThenItsFinallyOnesAndLaterOnlyThose) {
    const auto promise = New<WeakPromise<int>>();
    promise->Fail({_a, &Listener::OnFail});
    promise->Fail({_b, &Listener::OnFail});
    promise->Finally({_c, &Listener::OnAnything});
    promise->Then(_c, &Listener::OnValue);
    // Fail listeners go newest first, then the finally listener. The Then listener on c is not
    // called, so c writes 0 and not a value.
    promise->ReportFail(std::make_exception_ptr(Exception("lost")));
    EXPECT_EQ(TakeTrace(), "b-1 a-1 c0 ");
    EXPECT_TRUE(promise->Failed() && promise->Resolved());

    // On a failed promise a Then is discarded, while Fail and Finally call their listeners at
    // once.
    promise->Then(_a, &Listener::OnValue);
    promise->Fail({_a, &Listener::OnFail});
    promise->Finally({_b, &Listener::OnAnything});
    promise->Dispatch(1);
    EXPECT_EQ(TakeTrace(), "a-1 b0 ") << "a late Then is dropped, and the failure stays";
    EXPECT_TRUE(promise->Failed());
}

TEST_F(EventsTest, AWeakPromiseKeepsOneEntryPerLiveTargetAndMethodAndAFailingListenerLeavesItFulfilled) {
    const auto promise = New<WeakPromise<int>>();
    for (const auto& listener : {_a, _a, _b, _c}) promise->Then(listener, &Listener::OnValue);
    // Four calls leave a, b and c, one entry each. Removing b leaves two, and the loss of c leaves
    // one.
    promise->RemoveListener(_b, &Listener::OnValue);
    EXPECT_EQ(promise->ListenerCount(), 2);
    _c = nullptr;
    RunFrames();
    EXPECT_EQ(promise->ListenerCount(), 1);

    promise->Finally({_b, &Listener::OnAnything});
    _a->Then = &Fail;
    // The exception leaves before the closing step, but the promise has already taken its value.
    // The late Then gets 5 at once, and its own closing step then calls b's finally listener.
    EXPECT_THROW(promise->Dispatch(5), Exception);
    EXPECT_EQ(TakeTrace(), "a5 ") << "the finally listener waits for a closing step";
    EXPECT_TRUE(promise->Fulfilled());
    int heard = 0;
    promise->Then(Self(), [&](int value) { heard = value; });
    EXPECT_EQ(heard, 5) << "a settled promise calls even a lambda at once";
    EXPECT_EQ(TakeTrace(), "b0 ");

    promise->Fail({_b, &Listener::OnFail});
    // A failure reported after fulfilment still takes effect and replaces the fulfilled state.
    promise->ReportFail(std::make_exception_ptr(Exception("lost")));
    EXPECT_TRUE(promise->Failed() && !promise->Fulfilled());
    EXPECT_EQ(TakeTrace(), "b-1 ");
}

// Progress is no settlement: it is heard in every state, and only a closing step or a removal ends a listener.
TEST_F(EventsTest, AWeakPromiseTellsProgressInEveryStateUntilAClosingStepLetsGoOfItsListeners) {
    const auto promise = New<WeakPromise<int>>();
    for (const auto& listener : {_a, _b, _a}) promise->Progress({listener, &Listener::OnProgress});
    EXPECT_THROW(promise->Progress({Self(), [](float) {}}), Exception);
    promise->ReportProgress(0.25f);
    EXPECT_EQ(TakeTrace(), "b0.25 a0.25 ");

    promise->RemoveProgressListeners();
    promise->ReportProgress(0.3f);
    // Nobody heard 0.3, and it is not kept for later: c starts with the next report.
    promise->Progress({_c, &Listener::OnProgress});
    promise->ReportProgress(0.5f);
    EXPECT_EQ(TakeTrace(), "c0.5 ") << "the promise keeps working after its progress listeners went";

    promise->Fail({_a, &Listener::OnFail});
    promise->Dispatch(1);
    promise->ReportProgress(0.6f);
    EXPECT_EQ(TakeTrace(), "") << "fulfilment closes the promise, progress listeners and all";

    promise->Progress({_a, &Listener::OnProgress});
    promise->ReportProgress(0.75f);
    promise->Then(_b, &Listener::OnValue);
    promise->ReportProgress(0.8f);
    EXPECT_EQ(TakeTrace(), "a0.75 b1 ") << "a late Then's closing step lets go of the listener given since";

    promise->Fail({_c, &Listener::OnFail});
    // Clears the fail listeners without settling anything. The report below finds nobody to call
    // but still marks the promise as failed.
    promise->RemoveFailListeners();
    promise->ReportFail(std::make_exception_ptr(Exception("lost")));
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_TRUE(promise->Failed());
}

// Takes the reference by value, so the routine's own frame keeps the promise alive while it is
// suspended.
Task<> WaitOn(Ref<BasePromise> promise) {
    co_await New<WaitForPromise>(*promise)->AsWait();
}

TEST_F(EventsTest, AWaitOnAPromiseHoldsUntilItSettlesAndNotAtAllOnceItHas) {
    for (const bool settledFirst : {false, true}) {
        const auto promise = New<WeakPromise<int>>();
        if (settledFirst) promise->ReportFail(std::make_exception_ptr(Exception("lost")));
        EXPECT_EQ(New<WaitForPromise>(*promise)->KeepWaiting(), !settledFirst);
        const Task<> waiting = WaitOn(promise);
        RunFrames();
        EXPECT_EQ(waiting.IsDone(), settledFirst);
        // On the promise that has failed this changes nothing. On the open one it settles the
        // promise, and the routine ends with the next frame.
        promise->Dispatch(3);
        RunFrames();
        EXPECT_TRUE(waiting.IsDone());
    }
}

TEST_F(EventsTest, AWeakTargetDestroyedDuringADispatchIsSkippedAndTheOthersAreCalled) {
    // Makes a fresh set for each use, since the first dispatch destroys y of its set. The promise
    // needs its own y to lose.
    const auto hearers = [&] {
        std::vector<Hearer*> made;
        for (const char* name : {"x", "y", "z"}) {
            made.push_back(&SceneObject::Create(name).AddComponent<Hearer>());
            made.back()->Trace = &_trace;
        }
        made[2]->Victim = made[1];  // The newest is called first, and destroys the next.
        return made;
    };
    WeakEvent<int> event;
    for (Hearer* hearer : hearers()) event.Register({hearer, &Hearer::OnValue});
    // z is called first and destroys y before its turn. The dispatch must look at each target
    // again right before calling it, then goes on to x.
    event.Dispatch(1);
    EXPECT_EQ(event.LiveListenerCount(), 2);

    const auto promise = New<WeakPromise<int>>();
    for (Hearer* hearer : hearers()) promise->Then(hearer, &Hearer::OnValue);
    promise->Dispatch(2);
    EXPECT_EQ(TakeTrace(), "z1 x1 z2 x2 ");
}

}  // namespace
}  // namespace Korrin
