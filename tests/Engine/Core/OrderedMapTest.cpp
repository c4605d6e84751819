#include "Engine/Core/OrderedMap.h"

#include <gtest/gtest.h>

#include "Engine/Math/Random.h"

namespace Engine {
namespace {

struct Unhashable {
    int Value;
    bool operator==(const Unhashable&) const = default;
};

/// Grows past the size at which hashing begins, and shrinks below it again.
template <class Key>
void ExpectToBehaveLikeAList() {
    OrderedMap<Key, int> map;
    std::vector<std::pair<Key, int>> list;
    RandomGenerator random(1);
    for (int step = 0; step < 2000; ++step) {
        const Key key{random.Range(0, 60) * 1024};
        const auto listed = std::ranges::find(list, key, &std::pair<Key, int>::first);
        ASSERT_EQ(map.GetOr(key, -1), listed == list.end() ? -1 : listed->second);
        if (random.Value() < (step % 1000 < 500 ? 0.2f : 0.95f)) {
            ASSERT_EQ(map.erase(key), listed == list.end() ? 0u : 1u);
            if (listed != list.end()) list.erase(listed);
        } else {
            map[key] = step;
            (listed == list.end() ? list.emplace_back(key, 0) : *listed).second = step;
        }
        ASSERT_TRUE(std::ranges::equal(map, list));
    }
}

TEST(OrderedMapTest, KeepsInsertionOrderAtEverySize) {
    ExpectToBehaveLikeAList<int>();
    ExpectToBehaveLikeAList<Unhashable>();
}

}  // namespace
}  // namespace Engine
