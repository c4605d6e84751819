/*
 * Checks how signals and promises call their listeners. The tests add listeners bound to a
 * receiver, dispatch values, and read the result from sums or from a string to which each listener
 * adds its letter, so the string shows both who ran and in which order.
 */
#include "Engine/Signals/Promise.h"
#include "Support/EngineTest.h"

namespace Engine {
namespace {

using SignalTest = EngineTest;

struct Tally : Object {
    void Add(int amount) { Sum += amount; }
    // Takes no argument, which a listener of a signal with a value may do.
    void Count() { ++Calls; }

    int Sum = 0;
    int Calls = 0;
};

TEST_F(SignalTest, AListenerIsKnownByItsReceiverAndFunction) {
    const auto a = New<Tally>();
    const auto b = New<Tally>();
    Signal<int> signal;
    signal.AddListener(a, &Tally::Add);
    signal.AddListener(a, &Tally::Add);
    signal.AddListener(a, &Tally::Count);
    signal.AddListener(b, &Tally::Add);
    signal.Dispatch(1);
    signal.RemoveListener(a, &Tally::Add);
    signal.Dispatch(10);

    // The second Add of the same pair changed nothing, otherwise the first dispatch would give 2;
    // after its removal the 10 no longer arrives.
    EXPECT_EQ(a->Sum, 1);
    EXPECT_EQ(a->Calls, 2);
    EXPECT_EQ(b->Sum, 11);
}

TEST_F(SignalTest, ADispatchReachesThoseItBeganWithUnlessTheyDie) {
    std::string order;
    Signal<int> signal;
    SceneObject& victim = SceneObject::Create("Victim");
    signal.AddBaseListener(
        {Self(), [&](BaseSignal&, BaseSignal::Arguments args) { order += std::to_string(*args[0].As<int>()); }});
    signal.AddListener(Self(), [&] {
        order += "a";
        // The victim dies before its turn, so its "v" is left out.
        victim.DestroyImmediately();
        // Clearing does not stop the running dispatch, so "b" still comes. Base listeners stay, as
        // the "2" at the end shows.
        signal.Listener.Clear();
        signal.AddListener(Self(), [&] { order += "n"; });
        signal.AddOnce(Self(), [&] { order += "o"; });
    });
    signal.AddListener(&victim, [&] { order += "v"; });
    signal.AddListener(Self(), [&] { order += "b"; });

    signal.Dispatch(1);
    signal.Dispatch(2);

    // In the first dispatch the one-time listener joins in, but the lasting "n" waits for the
    // second. The base listener runs after the others both times.
    EXPECT_EQ(order, "abo1n2");
}

TEST_F(SignalTest, APromiseSettlesOnceAndServesLatecomers) {
    std::string order;
    const auto promise = New<Promise<int>>();
    promise->Finally({Self(), [&] { order += "f"; }});
    promise->Then(Self(), [&](int value) { order += std::to_string(value); });
    promise->Dispatch(1);
    promise->Dispatch(2);
    promise->Then(Self(), [&](int value) { order += std::to_string(value); });

    const auto failing = New<Promise<>>();
    failing->Then(Self(), [&] { order += "never"; });
    failing->ReportFail(std::make_exception_ptr(Exception("No")));
    failing->Dispatch();
    failing->Fail({Self(), [&] { order += "x"; }});

    // Then runs before Finally though it was added later. The late Then gets the 1 again, as the
    // second dispatch was ignored, and the late Fail runs at once.
    EXPECT_EQ(order, "1f1x");
}

}  // namespace
}  // namespace Engine
