#pragma once

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "Korrin/Utils/Collections/CollectionUtils.h"
#include "Korrin/Utils/Random/IRandom.h"

namespace Korrin {

/// The part of a bag that does not depend on what it holds.
class BaseWeightedRandomBag {
public:
    /// Draws from an `EngineRandom` of its own; replacing the helpers' global source does not reach it.
    BaseWeightedRandomBag() : BaseWeightedRandomBag(OwnRandom()) {}
    explicit BaseWeightedRandomBag(Ref<IRandom> randomGenerator) : _randomGenerator(std::move(randomGenerator)) {}

    /// A source set to null is replaced by a new `EngineRandom` when it is next asked for.
    IRandom& GetRandomGenerator();
    void SetRandomGenerator(Ref<IRandom> randomGenerator) { _randomGenerator = std::move(randomGenerator); }

protected:
    static Ref<IRandom> OwnRandom();

private:
    Ref<IRandom> _randomGenerator;
};

// What fills a bag: the weight of a value, whether a value goes in, and the value that a wrapper holds.
template <class T>
using WeightGetter = std::function<float(const T&)>;
template <class T>
using ValueFilter = std::function<bool(const T&)>;
template <class TWrapper, class T>
using ValueGetter = std::function<T(const TWrapper&)>;

/// Draws items with a chance proportional to their weights. Every attempt takes exactly one number from the source.
template <class T>
class WeightedRandomBag : public BaseWeightedRandomBag {
public:
    /// One addition to the bag.
    struct Entry {
        float AccumulatedWeight = 0;  ///< Of this entry and all before it.
        float Weight = 0;
        T Item;

        bool operator==(const Entry&) const = default;
    };
    using WeightGetter = Korrin::WeightGetter<T>;
    using ValueFilter = Korrin::ValueFilter<T>;

    using BaseWeightedRandomBag::BaseWeightedRandomBag;
    template <std::ranges::range Values>
    WeightedRandomBag(Values&& values, const WeightGetter& weightGetter, const ValueFilter& filter = {})
        : WeightedRandomBag(OwnRandom(), values, weightGetter, filter) {}
    template <std::ranges::range Values>
    WeightedRandomBag(Ref<IRandom> randomGenerator, Values&& values, const WeightGetter& weightGetter,
                      const ValueFilter& filter = {})
        : BaseWeightedRandomBag(std::move(randomGenerator)) {
        for (const auto& value : values) {
            if (!filter || filter(value)) AddEntry(value, weightGetter(value));
        }
    }

    /// Both getters are given the wrapper, the filter its value. Null wrappers are skipped.
    template <std::ranges::range Wrappers, class ValueGetter, class WrapperWeight>
    static WeightedRandomBag GenerateFrom(Ref<IRandom> randomGenerator, Wrappers&& wrappers, ValueGetter valueGetter,
                                          WrapperWeight weightGetter, const ValueFilter& filter = {}) {
        using Wrapper = CollectionUtils::ElementOf<Wrappers>;
        WeightedRandomBag bag(std::move(randomGenerator));
        for (const auto& wrapper : wrappers) {
            if constexpr (AnyHandle<Wrapper> || std::is_pointer_v<Wrapper>) {
                if (!wrapper) continue;
            }
            const T value = std::invoke(valueGetter, wrapper);
            if (!filter || filter(value)) bag.AddEntry(value, std::invoke(weightGetter, wrapper));
        }
        return bag;
    }
    template <std::ranges::range Wrappers, class ValueGetter, class WrapperWeight>
    static WeightedRandomBag GenerateFrom(Wrappers&& wrappers, ValueGetter valueGetter, WrapperWeight weightGetter,
                                          const ValueFilter& filter = {}) {
        return GenerateFrom(OwnRandom(), wrappers, valueGetter, weightGetter, filter);
    }

    int Count() const { return static_cast<int>(_entries.size()); }
    const std::vector<Entry>& Entries() const { return _entries; }

    void AddEntry(T item, float weight) {
        _accumulatedWeight += weight;
        _entries.push_back({_accumulatedWeight, weight, std::move(item)});
    }
    /// Each item takes the weight at its place; weights beyond the items are left. Throws when they run out first.
    template <class Items, std::ranges::input_range Weights>
        requires std::convertible_to<std::ranges::range_reference_t<Weights>, float>
    void AddRange(Items&& items, Weights&& weights) {
        auto weight = std::ranges::begin(weights);
        for (const auto& item : items) {
            if (weight == std::ranges::end(weights)) throw std::out_of_range("There are fewer weights than items");
            AddEntry(item, *weight);
            ++weight;
        }
    }
    template <class Items>
    void AddRange(Items&& items, const WeightGetter& weightGetter) {
        for (const auto& item : items) AddEntry(item, weightGetter(item));
    }

    /// The running totals are summed again even when no entry matched.
    void RemoveEntry(const Entry& entry) { Remove(std::ranges::find(_entries, entry)); }
    /// Removes the first entry that holds the item.
    bool TryRemoveEntry(const T& item) { return Remove(std::ranges::find(_entries, item, &Entry::Item)); }
    void Clear() {
        _entries.clear();
        _accumulatedWeight = 0;
    }

    Found<T> TryGetRandom() { return Draw<Found<T>>(false); }
    Found<T> TryGetRandomAndRemove() { return Draw<Found<T>>(true); }
    /// These two give the default value when nothing is drawn.
    T GetRandom() { return Draw<T>(false); }
    T GetRandomAndRemove() { return Draw<T>(true); }

private:
    template <class Result>
    Result Draw(bool remove) {
        const float target = GetRandomGenerator().Next() * _accumulatedWeight;
        const auto drawn =
            std::ranges::find_if(_entries, [&](const Entry& e) { return target <= e.AccumulatedWeight; });
        if (drawn == _entries.end()) return {};
        Result result = drawn->Item;
        if (remove) Remove(drawn);
        return result;
    }

    bool Remove(typename std::vector<Entry>::iterator position) {
        const bool found = position != _entries.end();
        if (found) _entries.erase(position);
        float total = 0;
        for (Entry& entry : _entries) entry.AccumulatedWeight = total += entry.Weight;
        _accumulatedWeight = total;
        return found;
    }

    std::vector<Entry> _entries;
    float _accumulatedWeight = 0;  ///< Summed in the same order as the entries, so equal to the last one's total.
};

}  // namespace Korrin
