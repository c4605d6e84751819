/*
 * Checks observable values, lists kept in priority order and animator parameters, each group under
 * its own alias of EngineTest. The observable tests attach a callback or a ChangeLog component,
 * write values, and compare what was heard as pairs of new and old value, so a signal too many or
 * too few fails the test. The list tests add items and read back their order, which rests on both
 * the priority and the search that places ties. The temporary lists share pooled storage, so there
 * each statement depends on what the statements before it gave back.
 */
#include <bit>
#include <limits>

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Data/SmallValues.h"
#include "Korrin/DataStructures/Observer.h"
#include "Korrin/DataStructures/PriorityList.h"
#include "Support/EngineTest.h"

namespace Korrin {
namespace {

using testing::ElementsAre;
using testing::Pair;

class ChangeLog final : public ObserverBehaviour<int> {
public:
    std::vector<std::pair<int, int>> Changes;

private:
    void OnValueChanged(int newValue, int oldValue) override { Changes.emplace_back(newValue, oldValue); }
};

class Chore final : public AIntPriorityItem<Chore> {
public:
    explicit Chore(int priority) : _priority(priority) {}
    int ItemPriority() const override { return _priority; }

private:
    int _priority;
};

/// An asset that an author gives an animator parameter by name.
class DoorAnimation final : public Asset {
    REFLECTED(DoorAnimation);

public:
    AnimatorParameter _OpenParameter;
};
REFLECT(DoorAnimation, Asset) {
    FIELD(_OpenParameter);
}

using ObservableTest = EngineTest;
using SmallValuesTest = EngineTest;
using PriorityListTest = EngineTest;

TEST_F(ObservableTest, AnObserverHearsOneObservableUntilEitherEnds) {
    const auto first = New<OInt>(5);
    const auto second = New<OInt>(7);
    const Ref<ChangeLog> log = &SceneObject::Create("Log").AddComponent<ChangeLog>();
    log->Observe(first);
    // Observing the same value again must not subscribe twice, or the write of 6 would be logged
    // twice.
    log->Observe(first);
    first->SetValue(5);
    log->TrySetObservedValue(6);
    log->Observe(second);
    first->SetValue(1);
    second->ForceNotify();
    // Disposing resets the value to 0 without logging a (0, 7), and leaves the observer with
    // nothing to observe.
    second->Dispose();
    EXPECT_EQ(second->Value(), 0);
    EXPECT_FALSE(log->TryGetObservedValue());

    log->Observe(first);
    // Destroying the owner ends the observation too, so the 2 is not logged. The Ref still lets
    // the test read Changes afterwards.
    log->Owner().DestroyImmediately();
    first->SetValue(2);
    EXPECT_THAT(log->Changes, ElementsAre(Pair(6, 5), Pair(7, 7)));
}

// Whoever holds either kind through its contract hears the same changes, and is told of its disposal before it ends.
TEST_F(ObservableTest, EitherKindIsHeardThroughItsContract) {
    float stored = 1;
    const Ref<IObservable<float>> kinds[] = {
        New<OFloat>(1.0f), New<OPFloat>(OPFloat::Getter(Self(), [&] { return stored; }),
                                        OPFloat::Setter(Self(), [&](float value) { stored = value; }))};
    for (const Ref<IObservable<float>>& observable : kinds) {
        std::vector<std::string> heard;
        observable->AddOnChange(
            {Self(), [&](float now, float before) { heard.push_back(fmt::format("{}<{}", now, before)); }});
        // Runs while the observable can still be read: it sees the last value, 2, and IsDisposed
        // is still false.
        observable->AddOnDisposed({Self(), [&](IObservable<float>& disposed) {
                                       heard.push_back(
                                           fmt::format("end {} {}", disposed.Value(), disposed.IsDisposed()));
                                   }});
        observable->SetValue(2);
        observable->ForceNotify();
        observable->Dispose();
        EXPECT_THAT(heard, ElementsAre("2<1", "2<2", "end 2 false"));
        EXPECT_TRUE(observable->IsDisposed());
    }
}

/// Whether an observable of O counts with numbers of T, giving itself back.
template <class O, class T>
concept Counts = requires(O& observable, T number) {
    { observable + number } -> std::same_as<AObservable<T>&>;
    ++observable;
    observable /= number;
};

TEST_F(ObservableTest, WholeNumbersWrapAndSurviveAnyDivisor) {
    const auto number = New<OInt>(std::numeric_limits<int>::max());
    // Adding 1 to the largest int wraps to the smallest, where plain signed arithmetic would be
    // undefined.
    EXPECT_EQ((++*number).Value(), std::numeric_limits<int>::min());
    // The true quotient, 2147483648, does not fit an int, so the value stays at the minimum.
    EXPECT_EQ((*number /= -1).Value(), std::numeric_limits<int>::min());
    EXPECT_EQ((*number /= 0).Value(), 0);
    // From 0 the steps are -7 and then -7 / 2, cut toward zero to -3. The operators return the
    // observable, which is what lets them be chained.
    EXPECT_EQ(((*number -= 7) /= 2).Value(), -3);
    const int read = *number;
    EXPECT_EQ(read, -3) << "an observable reads as its value";

    std::vector<std::pair<int, int>> changes;
    const auto counted =
        New<OInt>(Action<int, int>(Self(), [&](int now, int before) { changes.emplace_back(now, before); }));
    // The plain operators change the observable itself and hand it back, so this raises counted
    // from its starting 0 to 10.
    AObservable<int>& sum = *counted + 10;
    EXPECT_EQ(&sum, counted.Get());
    EXPECT_EQ((*counted / 0).Value(), 0);
    *counted * 2;
    // The last step, 0 * 2, leaves the value at 0 and so adds no third pair.
    EXPECT_THAT(changes, ElementsAre(Pair(10, 0), Pair(0, 10)));

    static_assert(!Counts<OBool, bool> && !Counts<OPBool, bool>, "a flag takes no arithmetic");
    static_assert(Counts<OInt, int> && Counts<OPDouble, double>);
}

// With plain `==` a NaN would be new at every write, and a sign flip of zero would not be.
TEST_F(ObservableTest, AFloatTakesNaNAndEitherZeroAsNoChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float Held, Written;
        bool Changes;
    } cases[] = {{nan, nan, false}, {0.0f, -0.0f, false}, {-0.0f, 0.0f, false}, {nan, 1, true}, {1, nan, true}};
    for (const auto& [held, written, changes] : cases) {
        int heard = 0;
        const auto value = New<OFloat>(held, Action<float, float>(Self(), [&] { ++heard; }));
        value->SetValue(written);
        EXPECT_EQ(heard, changes ? 1 : 0) << held << " then " << written;
    }
}

TEST_F(ObservableTest, APropertySignalsEveryWriteAndMayBeDisposedTwice) {
    float stored = 2;
    int changes = 0;
    const auto property = New<OPFloat>(OPFloat::Getter(Self(), [&] { return stored; }),
                                       OPFloat::Setter(Self(), [&](float value) { stored = value; }));
    property->OnChange.Add({Self(), [&] { ++changes; }});
    property->SetValue(2);
    property->TrySetValue(3);
    property->Dispose();
    // Only the setter writes stored, so the 0 found below shows that disposal writes through it. A
    // second disposal must pass quietly.
    property->Dispose();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(stored, 0);
    EXPECT_THROW(property->Value(), MissingObjectException);

    // One that can only be read ends as well, and lets go of its getter.
    const auto readOnly = New<OPFloat>(OPFloat::Getter(Self(), [&] { return stored; }), OPFloat::Setter());
    EXPECT_NO_THROW(readOnly->Dispose());
    EXPECT_TRUE(readOnly->IsDisposed());
    EXPECT_THROW(readOnly->Value(), MissingObjectException);
}

TEST_F(PriorityListTest, ATieGoesBeforeTheFirstEqualThatTheSearchMeets) {
    IntPriorityListT<char> list;
    // With equal priorities the place depends on which equal item a binary search meets first.
    // Taking the lower middle, the list grows as a, ba, cba, cdba, cedba: d meets b in the middle
    // of cba and goes before it, then e meets d.
    for (const char name : std::string("abcde")) list.Add({name, 5});
    list.Add({'<', 1});
    list.Add({'>', 9});
    std::string order;
    for (const auto& pair : list) order += pair.Item;
    EXPECT_EQ(order, "<cedba>");

    // A list made from a collection places each item as Add does.
    const std::vector<IntPriorityItemT<char>> pairs{{'x', 3}, {'y', 1}, {'z', 2}};
    std::string made;
    for (const auto& pair : IntPriorityListT<char>(pairs)) made += pair.Item;
    EXPECT_EQ(made, "yzx");
    EXPECT_GE(IntPriorityListT<char>(size_t{40}).capacity(), 40u);
}

TEST_F(PriorityListTest, ObjectsSortHighestFirstAndNaNLowest) {
    IntPriorityList<Chore> chores;
    // The null is left out, so four entries make a list of three.
    chores.AddRange(std::vector<Ref<Chore>>{New<Chore>(10), nullptr, New<Chore>(20), New<Chore>(5)});
    ASSERT_EQ(chores.size(), 3u);
    EXPECT_EQ(chores[0]->ItemPriority(), 20);
    EXPECT_EQ(chores[2]->ItemPriority(), 5);

    // A negative result means that the left one sorts first: among these objects 20 comes before
    // 5.
    EXPECT_EQ(chores[0]->CompareTo(static_cast<const Object&>(*chores[2])), -1);
    EXPECT_EQ(chores[0]->CompareTo(*New<Object>()), 0);

    // A pair compares its own priority with an object item's, and is even with nothing or another kind.
    const IntPriorityItemT<char> pair{'p', 7};
    // Pairs run the other way, lowest first, so 7 goes before the chore's 20.
    EXPECT_EQ(pair.CompareTo(static_cast<const Object&>(*chores[0])), -1);
    EXPECT_EQ(pair.CompareTo(static_cast<const IIntPriorityItem<>*>(nullptr)), 0);
    EXPECT_EQ(pair.CompareTo(*New<Object>()), 0);

    const FloatPriorityListT<char> pairs{{'a', -1}, {'n', std::numeric_limits<float>::quiet_NaN()}, {'b', 1}};
    EXPECT_EQ(pairs[0].Item, 'n');
}

TEST_F(PriorityListTest, TemporaryListsReuseAllButLargeStorage) {
    using List = TempFloatPriorityListT<int>;
    // The temporary ends with the statement and gives its storage back, which the next list made
    // picks up.
    List(512).Add({1, 1});
    EXPECT_EQ(List().capacity(), 512u);
    // This list takes the pooled one and outgrows the 512 that may be kept, so it is let go and
    // the pool is left empty.
    EXPECT_TRUE(List(513).empty());
    EXPECT_EQ(List().capacity(), 0u);

    List early = List::GetList(std::vector<FloatPriorityItemT<int>>{{3, 3}, {1, 1}, {2, 2}});
    EXPECT_EQ(early[0].Item, 1);
    const size_t grown = early.capacity();
    early.Dispose();
    EXPECT_TRUE(early.empty());
    EXPECT_EQ(List::GetList().capacity(), grown);
    EXPECT_EQ(List::GetList(100).capacity(), std::max<size_t>(grown, 100));

    // The pool keeps ten idle lists of a type, and lets the eleventh go.
    {
        std::vector<std::unique_ptr<List>> held;
        // All eleven have to be alive together, or one list would be reused again and again and
        // the pool would not fill.
        for (int i = 0; i < 11; ++i) held.push_back(std::make_unique<List>(8));
    }
    std::vector<std::unique_ptr<List>> taken;
    // Kept alive for the same reason: each takes another pooled list, and the eleventh finds none
    // and starts without capacity.
    for (int i = 0; i < 11; ++i) taken.push_back(std::make_unique<List>());
    EXPECT_EQ(std::ranges::count_if(taken, [](const auto& list) { return list->capacity() > 0; }), 10);
}

TEST_F(SmallValuesTest, AnAuthoredAnimatorParameterIsHashedFromItsName) {
    // The field is authored without its leading underscore and as a bare name; loading has to work
    // out the hash as the constructor does.
    const auto door = LoadText<DoorAnimation>("!DoorAnimation {OpenParameter: isOpen}");
    EXPECT_EQ(door->_OpenParameter.Name, "isOpen");
    EXPECT_EQ(static_cast<int>(door->_OpenParameter), static_cast<int>(AnimatorParameter("isOpen")));
}

TEST_F(SmallValuesTest, AnAnimatorParameterIsItsNameAndAStableHash) {
    const AnimatorParameter open("isOpen");
    EXPECT_EQ(std::string_view(open), "isOpen");
    // FNV-1a of "a": the same in every run.
    EXPECT_EQ(static_cast<int>(AnimatorParameter("a")), std::bit_cast<int>(0xe40c292cu));
    EXPECT_EQ(static_cast<int>(open), static_cast<int>(AnimatorParameter("isOpen")));
    EXPECT_NE(static_cast<int>(open), static_cast<int>(AnimatorParameter("isClosed")));
    EXPECT_EQ(AnimatorParameter().AnimatorHash, 0);
}

}  // namespace
}  // namespace Korrin
