/*
 * Fixes the contracts of the collection helpers, above all at their edges: missing lists, empty
 * lists, empty functions and indices out of range. A missing list and an empty one often get
 * different answers, so many checks come in pairs that show both. Several tests count calls or
 * record the values asked about, because how far a helper walks is part of what is promised. The
 * lists are changed step by step in some tests, so later expectations there depend on the earlier
 * lines.
 */
#include <queue>

#include "Korrin/Utils/Collections/ListExtensions.h"
#include "Korrin/Utils/Helpers/StringHelper.h"
#include "Support/EngineTest.h"

namespace Korrin {
namespace {

using namespace CollectionUtils;
using testing::ElementsAre;
using testing::UnorderedElementsAre;
using CollectionsTest = EngineTest;
using Ints = std::vector<int>;

// Two levels, so that a typed search can meet an element that is present but is not a Dog.
struct Animal : Object {};
struct Dog : Animal {};

TEST_F(CollectionsTest, SearchesStopAtTheFirstMatch) {
    Ints asked;
    // Records each value before answering, which lets the test see the order of the questions and
    // where they stop.
    const auto isEven = [&](int value) { return asked.push_back(value), value % 2 == 0; };
    const Ints values{1, 2, 4, 5};
    EXPECT_EQ(TryGetFirst(values, isEven), 2);
    EXPECT_EQ(TryGetLast(values, isEven, [](int value) { return std::to_string(value); }), "4");
    // The forward search stops at 2, and the backward one starts from the end with 5 and stops at
    // 4; neither visits the rest.
    EXPECT_THAT(asked, ElementsAre(1, 2, 5, 4));
    EXPECT_EQ(ValueEnumerableUtils::TryGetFirst(Filter(values, isEven)), 2);
    // The getter maps only a found element, and only once.
    int mapped = 0;
    const auto describe = [&](int value) { return ++mapped, std::to_string(value); };
    EXPECT_FALSE(TryGetFirst(values, [](int value) { return value > 9; }, describe));
    EXPECT_EQ(mapped, 0);
    EXPECT_EQ(TryGetFirst(values, [](int value) { return value > 1; }, describe), "2");
    EXPECT_EQ(mapped, 1);
    EXPECT_EQ(TryGetIndexOf(values, 4), 2);
    // An absent value gives -1 here, not an empty result.
    EXPECT_EQ(IndexOf(values, 3), -1);
}

TEST_F(CollectionsTest, AMissingPredicateOrGetterFindsNothingWithoutWalking) {
    int walked = 0;
    // The view calls its function whenever an element is read, so walked shows whether a search
    // touched the list at all.
    const auto counted = Ints{1, 2} | std::views::transform([&](int value) { return ++walked, value; });
    const std::function<bool(int)> noPredicate;
    const std::function<std::string(int)> noGetter;
    // A null function pointer has to be recognised as missing, just like an empty std::function.
    bool (*noPointer)(int) = nullptr;
    EXPECT_FALSE(TryGetFirst(counted, noPredicate));
    EXPECT_FALSE(TryGetFirst(counted, noPointer));
    // The condition would accept the first element, so only a check of the getter before the walk
    // keeps the count at 0.
    EXPECT_FALSE(TryGetFirst(counted, [](int) { return true; }, noGetter));
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(TryGetFirst(counted, std::function<bool(int)>([](int value) { return value == 2; })), 2);
    // ForEach does not share this tolerance: it calls the empty function, which throws.
    EXPECT_THROW(ForEach(counted, std::function<void(int)>()), std::bad_function_call);
}

TEST_F(CollectionsTest, AnEmptyListHasNothingToGive) {
    // A search without a condition always answers: the default value of an empty list.
    EXPECT_EQ(TryGetFirst(Ints()), std::optional(0));
    // The default value of a Ref is null, so here the answer for an empty list looks like nothing
    // found.
    EXPECT_EQ(TryGetFirst(std::vector<Ref<Dog>>()), nullptr);
    EXPECT_THROW(TryGetClamp(Ints(), 0), std::out_of_range) << "a list that is there but empty has no end to read";
    EXPECT_THROW(GetClamp(Ints(), 0), std::out_of_range);
    EXPECT_TRUE(IsNullOrEmpty(static_cast<const Ints*>(nullptr)));
    EXPECT_TRUE(EmptyIfNull<Ints>(nullptr).empty());

    Ints values{7, 8};
    // The index is clamped, not the value: -5 becomes 0 and reads 7, while 9 becomes 1 and reads
    // 8.
    EXPECT_EQ(TryGetClamp(values, -5), 7);
    EXPECT_EQ(GetClamp(values, 9), 8);
    // Index 2 is one past the end. A refused write must neither grow the list nor change it.
    EXPECT_FALSE(TrySetValue(values, 2, 0) || TrySetValue(values, -1, 0));
    EXPECT_THAT(values, ElementsAre(7, 8));
    // Texts are asked too: ids, labels, results.
    EXPECT_TRUE(IsNullOrEmpty(std::string()) && IsNullOrEmpty(static_cast<const std::string*>(nullptr)));
    EXPECT_FALSE(IsNullOrEmpty(std::string("a")));

    const Ints* none = nullptr;
    // A missing list gives the default value where an empty one throws.
    EXPECT_EQ(GetClamp(none, 1), 0);
    EXPECT_FALSE(TryGetClamp(none, 0) || TryGetAtIndex(none, 0));
    EXPECT_EQ(GetClamp(&values, -5), 7);

    // A missing list has no first element, unlike an empty one, and no condition is asked about it.
    const auto never = [](int) -> bool { throw std::logic_error("asked about a missing list"); };
    EXPECT_FALSE(TryGetFirst(none));
    // The condition throws if it is called, so returning at all shows that it was not asked.
    EXPECT_FALSE(TryGetFirst(none, never) || TryGetLast(none, never));
    EXPECT_FALSE(TryGetFirst(none, never, [](int value) { return std::to_string(value); }));
    EXPECT_EQ(TryGetFirst(&values), 7);
    EXPECT_EQ(TryGetLast(&values, [](int value) { return value < 9; }), 8);
    const std::vector<Ref<Animal>>* noAnimals = nullptr;
    EXPECT_EQ(TryGetFirstT<Dog>(noAnimals, [](const Dog&) { return true; }), nullptr);
}

TEST_F(CollectionsTest, AFilterReadsItsSourceAnewAtEveryWalk) {
    int reads = 0;
    Ints values{1, 2, 3};
    const auto odd = Filter(values, [&](int value) { return ++reads, value % 2 == 1; });
    const auto walk = [](const auto& sequence) {
        Ints walked;
        ForEach(sequence, [&](int value) { walked.push_back(value); });
        return walked;
    };
    // Building the filter reads nothing; the condition runs only during a walk.
    EXPECT_EQ(reads, 0);
    EXPECT_THAT(walk(odd), ElementsAre(1, 3));
    // The filter refers to the list instead of copying it, so this change shows in the next walk.
    values[0] = 2;
    EXPECT_THAT(walk(odd), ElementsAre(3));
    // Two walks over three elements make six reads, so no result is kept between walks.
    EXPECT_EQ(reads, 6);
    // An empty condition lets everything through a filter, whereas in a search it finds nothing.
    EXPECT_THAT(walk(Filter(values, std::function<bool(int)>())), ElementsAre(2, 2, 3));
}

TEST_F(CollectionsTest, FiltersByTypePassOverNulls) {
    const Ref<Dog> dog = New<Dog>();
    // The null and the plain Animal come before the first Dog, so a typed search has to step over
    // both to reach it.
    const std::vector<Ref<Animal>> animals{nullptr, New<Animal>(), dog, New<Dog>()};
    EXPECT_EQ(TryGetFirstT<Dog>(animals, [](Dog&) { return true; }), dog.Get());
    Ints indices;
    ForEach(Filter<Dog>(animals, [](Dog&) { return true; }), [&](Dog&, int index) { indices.push_back(index); });
    // The indices count the matches, not positions in the source, where the dogs stand at 2 and 3.
    EXPECT_THAT(indices, ElementsAre(0, 1));
    // A filter of the base type sees every element, nulls and all, and leaves each as it is.
    const auto present = FilterT<Animal>(animals, [](const Ref<Animal>& animal) { return animal != nullptr; });
    EXPECT_EQ(std::ranges::distance(present), 3);
}

TEST_F(CollectionsTest, ComparesOrderAndContents) {
    EXPECT_TRUE(IsOrdered(Ints{1, 2, 2}) && IsOrdered(Ints{}) && IsOrdered(Ints{5}));
    EXPECT_FALSE(IsOrdered(Ints{2, 1}));
    // A function of one argument supplies a key: 1 and 2 become -1 and -2, which descend.
    EXPECT_FALSE(IsOrdered(Ints{1, 2}, [](int value) { return -value; }));
    // A function of two arguments compares instead, and b - a turns the order round, so a falling
    // list with equal neighbours passes.
    EXPECT_TRUE(IsOrdered(Ints{3, 3, 1}, [](int a, int b) { return b - a; }));
    const std::vector<std::string> names{"a2", "a10"};
    const StringHelper::AlphanumComparatorFast<> natural;
    // Digits are compared as numbers, so 2 comes before 10; plain text order would put "a10"
    // first.
    EXPECT_TRUE(IsOrdered(names, &natural));
    // Without a comparer there is no order to confirm, so the answer is false even for a list that
    // passed above.
    EXPECT_FALSE(IsOrdered(names, static_cast<const StringHelper::AlphanumComparatorFast<>*>(nullptr)));
    EXPECT_TRUE(HasSameContentsAs(Ints{1, 2, 2}, Ints{2, 1, 2}));
    // Order is ignored but repeats count: the first list has one 2 and the second has two.
    EXPECT_FALSE(HasSameContentsAs(Ints{1, 1, 2}, Ints{1, 2, 2}));
    // ListsEqual does not count repeats, so these lists of equal length pass. The next pair fails
    // because 2 does not occur in the first list.
    EXPECT_TRUE(ListExtensions::ListsEqual(Ints{1, 1, 2}, Ints{1, 2, 2}));
    EXPECT_FALSE(ListExtensions::ListsEqual(Ints{1, 1}, Ints{1, 2}));

    // A missing list is equal only to another missing one, and has no index in range.
    const Ints* none = nullptr;
    const Ints some{1, 2};
    EXPECT_TRUE(ListExtensions::ListsEqual(none, none));
    EXPECT_FALSE(ListExtensions::ListsEqual(&some, none));
    EXPECT_FALSE(ListExtensions::IsIndexInRange(none, 0) || ArrayHelper::IsIndexInRange(none, 0));
    EXPECT_TRUE(ListExtensions::IsIndexInRange(&some, 1));
    ListExtensions::InvokeAll(static_cast<const std::vector<std::function<void()>>*>(nullptr));
}

// Entries are matched by address: a, b and c all hold 0, so a comparison of the pointed-to values
// would remove too much.
TEST_F(CollectionsTest, RemoveUnionTakesOneOrAllDependingOnTheLengths) {
    int a = 0, b = 0, c = 0;
    std::vector<int*> list{&a, nullptr, &b, &a};
    // One entry against a list of four takes out only the first &a. The null goes as well and is
    // counted, which makes 2.
    EXPECT_EQ(ListExtensions::RemoveUnion(list, {&a}), 2);
    EXPECT_THAT(list, ElementsAre(&b, &a));
    list = {&a, &b, &a};
    // With as many entries as the list has elements, each &a is removed. The entries for &c match
    // nothing and do not add to the count.
    EXPECT_EQ(ListExtensions::RemoveUnion(list, {&a, &c, &c}), 2);
    EXPECT_THAT(list, ElementsAre(&b));
    const std::vector<int*> remove{&b};
    EXPECT_EQ(ListExtensions::RemoveUnion(&list, static_cast<const std::vector<int*>*>(nullptr)), 0);
    EXPECT_EQ(ListExtensions::RemoveUnion(static_cast<std::vector<int*>*>(nullptr), &remove), 0);
    EXPECT_THAT(list, ElementsAre(&b));
}

TEST_F(CollectionsTest, RearrangesLists) {
    // Padding to three elements with the value 3 gives 1, 2, 3, and the 0 put in front makes 0, 1,
    // 2, 3.
    Ints list = ArrayHelper::PrependToArray(Pad(Ints{1, 2}, 3, 3), 0);
    // Moves the element at the first index to the second and closes the gap: the 0 ends up at
    // index 2, and 1 and 2 each move one place forward.
    ListExtensions::Shift(list, 0, 2);
    EXPECT_THAT(list, ElementsAre(1, 2, 0, 3));
    ListExtensions::Shift(list, 3, 1);
    EXPECT_THAT(list, ElementsAre(1, 3, 2, 0));
    // The target must be an existing index; 4 is one past the end.
    EXPECT_THROW(ListExtensions::Shift(list, 0, 4), std::out_of_range);
    ListExtensions::Sort(list, [](int a, int b) { return a % 2 - b % 2; });
    EXPECT_THAT(std::vector(list.begin(), list.begin() + 2), UnorderedElementsAre(0, 2)) << "evens first, in any order";
    EXPECT_THAT(std::vector(list.begin() + 2, list.end()), UnorderedElementsAre(1, 3));
    // The first list sets the length, so the longer second one is cut to its first element. That
    // is read as list[0] because the sort leaves the order of the evens open.
    EXPECT_EQ(Unpack(Pack(Ints{5}, list)), std::pair(Ints{5}, Ints{list[0]}));
    // The second list must not be shorter than the first.
    EXPECT_THROW(Pack(list, Ints{5}), std::out_of_range);
    // The outer lists are the columns: row 2 takes the element at index 2 from each of them, and
    // column 1 is the second inner list whole.
    EXPECT_THAT(ArrayHelper::GetRow<int>({{1, 2, 3}, {4, 5, 6}}, 2), ElementsAre(3, 6));
    EXPECT_THAT(ArrayHelper::GetColumn<int>({{1, 2, 3}, {4, 5, 6}}, 1), ElementsAre(4, 5, 6));
    EXPECT_THROW(ArrayHelper::GetRow<int>({{1, 2, 3}, {4, 5, 6}}, 3), std::out_of_range);

    // A count is reached from either side, with default values; below zero it empties.
    Ints counted{7};
    ListExtensions::SetCount(counted, 3);
    EXPECT_THAT(counted, ElementsAre(7, 0, 0));
    ListExtensions::SetCount(counted, 1);
    EXPECT_THAT(counted, ElementsAre(7));
    ListExtensions::SetCount(counted, -1);
    EXPECT_TRUE(counted.empty());

    // Empty actions are passed over; one that fails stops those after it.
    std::string called;
    const std::vector<std::function<void()>> actions{[&] { called += '1'; }, nullptr, [&] { called += '2'; },
                                                     [] { throw std::runtime_error("stop"); }, [&] { called += '3'; }};
    // The null between the first two actions is skipped, while the exception reaches the caller
    // and '3' is never added.
    EXPECT_THROW(ListExtensions::InvokeAll(&actions), std::runtime_error);
    EXPECT_EQ(called, "12");
}

TEST_F(CollectionsTest, AnExistingCollectionIsEmptiedInPlaceAndKeepsItsRoom) {
    std::optional<Ints> missing;
    EXPECT_TRUE(CollectionHelper::ClearOrCreateNew(missing).empty());
    std::optional<Ints> held = Ints{1, 2, 3};
    Ints& cleared = CollectionHelper::ClearOrCreateNew(held);
    EXPECT_TRUE(cleared.empty());
    // The capacity shows that the held vector was cleared and not replaced by a new one.
    EXPECT_GE(cleared.capacity(), 3u);
    // std::queue has no clear(), so the helper needs another way to empty it.
    std::optional<std::queue<int>> queue = std::queue<int>({1, 2});
    EXPECT_TRUE(CollectionHelper::ClearOrCreateNew(queue).empty());
}

}  // namespace
}  // namespace Korrin
