#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <ranges>
#include <span>
#include <stdexcept>
#include <vector>

#include "Engine/Math/Random.h"
#include "Engine/Math/Vector.h"
#include "Korrin/Utils/Collections/CollectionUtils.h"
#include "Korrin/Utils/Random/IRandom.h"
#include "Korrin/Utils/Random/RandomIndexEnumerator.h"

namespace Korrin::inline Utils::inline Helpers::inline Random::RandomHelper {
/// An `EngineRandom` unless replaced.
IRandom& GlobalRng();
void SetGlobalRng(Ref<IRandom> globalRng);
/// The generator of RandomRange alone, seeded by chance once; no source draws from it.
RandomGenerator& SystemRng();
}  // namespace Korrin::inline Utils::inline Helpers::inline Random::RandomHelper

namespace Korrin::RandomExtensionMethods {
inline IRandom& GlobalRNGIfNull(IRandom* random) {
    return random ? *random : RandomHelper::GlobalRng();
}
}  // namespace Korrin::RandomExtensionMethods

/// Random choices. A null source means the global one. Seeded content depends on how many draws each choice makes.
namespace Korrin::inline Utils::inline Helpers::inline Random::RandomHelper {

using CollectionUtils::ElementOf;
using RandomExtensionMethods::GlobalRNGIfNull;

/// `max` is excluded. These two have a generator of their own, apart from the global source.
int RandomRange(int min, int max);
int64_t RandomRange(int64_t min, int64_t max);

/// The default value when there are no items.
template <class Range>
ElementOf<Range> RandomItem(Range&& items, IRandom* customRng = nullptr) {
    const auto count = static_cast<int>(std::ranges::distance(items));
    if (count == 0) return {};
    return *std::ranges::next(std::ranges::begin(items), GlobalRNGIfNull(customRng).NextInt(0, count));
}

template <class T>
Found<T> TryPopRandomItem(std::vector<T>& items, IRandom* customRng = nullptr) {
    if (items.empty()) return {};
    const auto drawn = items.begin() + GlobalRNGIfNull(customRng).NextInt(0, static_cast<int>(items.size()));
    Found<T> item = std::move(*drawn);
    items.erase(drawn);
    return item;
}

inline RandomIndexEnumerable RandomIndexEnumerate(int length, IRandom* customRandom = nullptr) {
    return {length, customRandom};
}
inline RandomIndexEnumerator GetRandomIndexEnumerator(uint16_t length) {
    return RandomIndexEnumerator(length);
}
/// The same for lists of up to 65535.
inline RandomUshortIndexEnumerable RandomUshortIndexEnumerate(uint16_t length, IRandom* customRandom = nullptr) {
    return {length, customRandom};
}
inline RandomUshortIndexEnumerator GetRandomUshortIndexEnumerator(uint16_t length) {
    return RandomUshortIndexEnumerator(length);
}

/// Every item once, in random order, lazily. The list must outlive the walk and keep its length.
template <class T>
auto RandomItemEnumerate(const std::vector<T>& items, IRandom* customRng = nullptr) {
    return RandomIndexEnumerate(static_cast<int>(items.size()), customRng) |
           std::views::transform([&items](int index) -> const T& { return items.at(index); });
}
template <class T>
void RandomItemEnumerate(std::vector<T>&&, IRandom* = nullptr) = delete;

/// `count` different positions from [startIndex, endIndex) of a list of `size`; an end of -1 is the list's.
/// Throws when there are not that many.
std::vector<int> RandomPositions(int size, int count, int startIndex, int endIndex, IRandom* customRng);

template <class List>
std::vector<ElementOf<List>> RandomItems(const List& items, int count, int startIndex = 0, int endIndex = -1,
                                         IRandom* customRng = nullptr) {
    std::vector<ElementOf<List>> picks;
    for (const int position : RandomPositions(std::ssize(items), count, startIndex, endIndex, customRng)) {
        picks.push_back(items[position]);
    }
    return picks;
}
template <class List>
void RandomItems(const List& items, int count, std::span<ElementOf<List>> destination, int destStartIndex = 0,
                 int sourceStartIndex = 0, int sourceEndIndex = -1, IRandom* customRng = nullptr) {
    if (destStartIndex < 0 || count > std::ssize(destination) - destStartIndex) {
        throw std::invalid_argument("The destination has no room for the random items");
    }
    std::ranges::move(RandomItems(items, count, sourceStartIndex, sourceEndIndex, customRng),
                      destination.begin() + destStartIndex);
}

/// Different values from [minValue, maxValue), ascending; all of them when there are no more than `arrayLength`.
std::vector<int> RandomSortedUniqueRangedArray(int arrayLength, int minValue, int maxValue,
                                               IRandom* customRng = nullptr);
/// The same in the order drawn, for a range not much wider than `arrayLength`. Throws when it is narrower.
std::vector<int> OptimizedUniqueRangedArray(int arrayLength, int minValue, int maxValue, IRandom* customRng = nullptr);

template <class List>
void Shuffle(List& list, IRandom* customRng = nullptr) {
    for (auto count = static_cast<int>(std::size(list)); count > 1; --count) {
        std::iter_swap(std::begin(list) + GlobalRNGIfNull(customRng).NextInt(count), std::begin(list) + count - 1);
    }
}
/// The order that `Shuffle` gives, for one more draw.
template <class List>
void ShuffleList(List& list, IRandom* customRng = nullptr) {
    if (std::size(list) < 2) return;
    Shuffle(list, customRng);
    GlobalRNGIfNull(customRng).NextInt(1);
}

/// An item that knows how likely it is. The weighted picks take any type with such a `Weight()`.
class IWeightedItem : public virtual Object {
public:
    virtual float Weight() const = 0;
};

/// Reads the `Weight()` of an item or of a handle to one.
struct OwnWeight {
    float operator()(const auto& item) const {
        if constexpr (requires { item->Weight(); }) {
            return item->Weight();
        } else {
            return item.Weight();
        }
    }
};

float SumWeightArray(std::span<const float> weights);
/// An index by weight. It always draws; with no weight at all it gives the last index, or -1 for none.
int RandomWeighted(std::span<const float> weights, IRandom* customRng = nullptr);
/// With no weight at all this one gives -1 and does not draw.
int RandomWeighted(IRandom& random, std::span<const float> weights);
/// Gives 0 for an empty list, without a draw.
int RandomWeightedIndex(std::span<const float> weights, IRandom* customRng = nullptr);

template <class List, std::invocable<const ElementOf<List>&> Getter = OwnWeight>
    requires(!std::same_as<ElementOf<List>, float> || !std::same_as<Getter, OwnWeight>)
int RandomWeightedIndex(const List& items, Getter weightGetter = {}, IRandom* customRng = nullptr) {
    std::vector<float> weights;
    for (const auto& item : items) weights.push_back(std::invoke(weightGetter, item));
    return RandomWeightedIndex(std::span<const float>(weights), customRng);
}
/// The default value when there are no items.
template <class List, std::invocable<const ElementOf<List>&> Getter = OwnWeight>
ElementOf<List> RandomWeightedItem(const List& items, Getter weightGetter = {}, IRandom* customRng = nullptr) {
    if (std::empty(items)) return {};
    return items[RandomWeightedIndex(items, weightGetter, customRng)];
}

// Adaptive sampling counts the hits of each slot over a number of trials, favouring the slots that are behind their
// share: not at all with a skew of 0, and more strongly as it grows. Weights that are all zero log an error.
std::vector<int> RandomAdaptiveUniformSampling(int slotCount, int trialCount, float skewCoefficient = 1);
std::vector<int> RandomAdaptiveWeightedSampling(std::span<const float> weights, int trialCount,
                                                float skewCoefficient = 1);
/// Asks for the weights before each trial, given the counts so far. `breakIfZero` also stops at negligible weights.
std::vector<int> RandomAdaptiveDynamicWeightedSampling(
    int slotCount, const std::function<std::vector<float>(const std::vector<int>& counts)>& weightGetter,
    int trialCount, float skewCoefficient = 1, bool breakIfZero = false);
/// One trial, which the caller records; -1 when there is nothing to choose.
int RandomAdaptiveWeighted(IRandom& random, std::span<const float> weights, std::span<const int> currentCounts,
                           float skewCoefficient = 1);

/// Splits `value` into random parts that add up to it.
std::vector<int> RandomValueDistribution(int value, int bucketCount, IRandom* customRng = nullptr);

float NextGaussian(IRandom& random, float mu = 0, float sigma = 1);
inline float NextGaussian(float mu = 0, float sigma = 1) {
    return NextGaussian(GlobalRng(), mu, sigma);
}
/// A unit vector; every direction is as likely.
Vector3 NextSphericalRandom();

}  // namespace Korrin::inline Utils::inline Helpers::inline Random::RandomHelper
