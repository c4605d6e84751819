/*
 * Offers random ranges, distinct picks, weighted choices, adaptive sampling and normal draws on
 * top of two generators. Most functions take an optional source and fall back on the global one,
 * which can be replaced; RandomRange uses the system generator instead and is not affected by
 * that. Weighted choices end in IndexAt. Adaptive sampling first turns weights into shares, then
 * favours the slots that have been drawn less than their share, so that the counts stay closer to
 * the weights than independent draws would.
 */
#include "Korrin/Utils/Random/RandomHelper.h"

#include <cmath>
#include <numeric>

#include "Engine/Core/EngineLocal.h"
#include "Engine/Core/Log.h"
#include "Engine/Math/Math.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Utils/Random/RandomSources.h"

namespace Korrin::inline Utils::inline Helpers::inline Random::RandomHelper {

namespace {

constexpr float NEGLIGIBLE_WEIGHT = 0.00001f;

struct SystemGenerator : RandomGenerator {
    SystemGenerator() : RandomGenerator(Engine::Random::Ids().NextBits()) {}
};

EngineLocal<Ref<IRandom>> globalSource;
EngineLocal<SystemGenerator> systemRng;

std::vector<int> WholeRange(int minValue, int maxValue) {
    std::vector<int> values;
    for (int value = minValue; value < maxValue; ++value) values.push_back(value);
    return values;
}

/// The first index whose running total exceeds `target`. A draw of exactly 1 exceeds none, and takes the last entry
/// that has any weight.
int IndexAt(std::span<const float> weights, float target) {
    float total = 0;
    // Weights that are all zero therefore give the last index, and an empty list gives -1. A slot
    // without weight is passed over otherwise: with 1, 0, 3 a target of 1 gives index 2.
    auto fallback = static_cast<int>(weights.size()) - 1;
    for (int index = 0; index < std::ssize(weights); ++index) {
        total += weights[index];
        if (target < total) return index;
        if (weights[index] > 0) fallback = index;
    }
    return fallback;
}

using Sum = float (*)(std::span<const float>);

float PreciseSum(std::span<const float> weights) {
    // The 0.0 makes the sum run in double, so rounding to float happens once, at the end.
    return static_cast<float>(std::accumulate(weights.begin(), weights.end(), 0.0));
}

std::vector<float> Shares(std::span<const float> weights, Sum sum) {
    // The sum must not be zero, or the division gives no usable shares.
    const float total = sum(weights);
    std::vector<float> shares;
    for (const float weight : weights) shares.push_back(weight / total);
    return shares;
}

/// The chances of the next trial: each share, scaled by how far its slot is behind the one that is furthest ahead.
std::vector<float> AdaptedChances(std::span<const float> shares, std::span<const int> counts, float skew, Sum sum) {
    std::vector<float> ratios(shares.size());
    float lead = 0;
    for (size_t slot = 0; slot < std::min(shares.size(), counts.size()); ++slot) {
        // A slot without a share keeps the ratio 0, which avoids a division by zero; its chance
        // below is multiplied by 0 anyway.
        if (shares[slot] != 0) ratios[slot] = static_cast<float>(counts[slot]) / shares[slot];
        lead = std::max(lead, ratios[slot]);
    }
    std::vector<float> adjusted;
    for (size_t slot = 0; slot < shares.size(); ++slot) {
        // The 1 keeps the leading slot in play. Shares of 0.5 each with counts 3 and 1 have the
        // ratios 6 and 2; a skew of 2 gives the factors 1 and 25, so the chances are 1/26 and
        // 25/26. A skew of 0 leaves the plain shares.
        adjusted.push_back(std::pow(lead - ratios[slot] + 1, skew) * shares[slot]);
    }
    return Shares(adjusted, sum);
}

void RunTrial(std::span<const float> shares, std::vector<int>& counts, float skew) {
    const int slot = RandomWeighted(AdaptedChances(shares, counts, skew, PreciseSum));
    // The slot can lie outside when a weight getter returns more weights than there are slots;
    // that trial is logged and not counted.
    if (CollectionUtils::IsIndexInRange(counts, slot)) {
        ++counts[slot];
    } else {
        Debug::LogErrorFormat("Invalid index {0} generated for weighted random distribution", slot);
    }
}

}  // namespace

IRandom& GlobalRng() {
    if (!*globalSource) *globalSource = New<EngineRandom>();
    return **globalSource;
}

// After a null, the next GlobalRng call makes a fresh EngineRandom. A reference obtained from
// GlobalRng should not be kept across this call, since the Ref behind it is replaced.
void SetGlobalRng(Ref<IRandom> globalRng) {
    *globalSource = std::move(globalRng);
}

RandomGenerator& SystemRng() {
    return *systemRng;
}

int RandomRange(int min, int max) {
    return SystemRng().Range(min, max);
}

int64_t RandomRange(int64_t min, int64_t max) {
    // Saturating keeps a span wider than int64_t from overflowing. A draw of 0.57 from 10 to 20
    // gives 10 + 5 = 15.
    const auto width = static_cast<double>(Math::SaturatingSubtract(max, min));
    return Math::SaturatingAdd(min, Math::FloorToInt64(SystemRng().NextDouble() * width));
}

std::vector<int> RandomPositions(int size, int count, int startIndex, int endIndex, IRandom* customRng) {
    if (endIndex == -1) endIndex = size;
    // Widened to 64 bits because a very negative end less the start would overflow an int. An end
    // before the start fails here too, even for a count of 0.
    if (count < 0 || startIndex < 0 || endIndex > size || count > int64_t{endIndex} - startIndex) {
        throw std::invalid_argument(fmt::format("Cannot take {} random items from positions {} to {} of {}", count,
                                                startIndex, endIndex, size));
    }
    std::vector<int> positions;
    RandomIndexEnumerator offsets(endIndex - startIndex, customRng);
    while (std::ssize(positions) < count && offsets.MoveNext()) positions.push_back(startIndex + offsets.Current());
    return positions;
}

std::vector<int> RandomSortedUniqueRangedArray(int arrayLength, int minValue, int maxValue, IRandom* customRng) {
    const int64_t width = int64_t{maxValue} - minValue;
    // The result is then shorter than asked for when the range is too small. Without this return
    // the redrawing loop could never find enough different values.
    if (arrayLength >= width) return WholeRange(minValue, maxValue);
    if (arrayLength <= 0) return {};

    std::vector<int> values;
    // In a crowded range, drawing again until a value is new would take many tries.
    if (static_cast<float>(width) / static_cast<float>(arrayLength) < 2) {
        // Taking 10 of 15 values has the ratio 1.5 and comes here, which fills the list so that
        // the loop below is skipped; 10 of 100 is drawn by that loop alone.
        values = OptimizedUniqueRangedArray(arrayLength, minValue, maxValue, customRng);
    }
    while (std::ssize(values) < arrayLength) {
        const int value = GlobalRNGIfNull(customRng).NextInt(minValue, maxValue);
        if (CollectionUtils::IndexOf(values, value) < 0) values.push_back(value);
    }
    std::ranges::sort(values);
    return values;
}

std::vector<int> OptimizedUniqueRangedArray(int arrayLength, int minValue, int maxValue, IRandom* customRng) {
    std::vector<int> pool = WholeRange(minValue, maxValue), values;
    // This also keeps the pool from running empty in the loop, where the popped item is used
    // without a test.
    if (arrayLength > std::ssize(pool)) throw std::invalid_argument("The range has too few different values");
    while (std::ssize(values) < arrayLength) values.push_back(*TryPopRandomItem(pool, customRng));
    return values;
}

float SumWeightArray(std::span<const float> weights) {
    return std::accumulate(weights.begin(), weights.end(), 0.0f);
}

int RandomWeighted(std::span<const float> weights, IRandom* customRng) {
    return IndexAt(weights, SumWeightArray(weights) * GlobalRNGIfNull(customRng).NextFloat());
}

// Reports weights that add up to zero as -1, where the overload with an optional source would give
// the last index.
int RandomWeighted(IRandom& random, std::span<const float> weights) {
    return SumWeightArray(weights) == 0 ? -1 : RandomWeighted(weights, &random);
}

int RandomWeightedIndex(std::span<const float> weights, IRandom* customRng) {
    // An empty list gives 0 here, unlike RandomWeighted, so the caller has to check for it before
    // using the index.
    return weights.empty() ? 0 : IndexAt(weights, GlobalRNGIfNull(customRng).NextFloat(0, SumWeightArray(weights)));
}

std::vector<int> RandomAdaptiveUniformSampling(int slotCount, int trialCount, float skewCoefficient) {
    std::vector<int> counts(std::max(slotCount, 0));
    // Shares of 1 make each ratio a plain count: counts 3 and 1 with a skew of 2 give the factors
    // 1 and 9, so the chances are 0.1 and 0.9.
    const std::vector<float> shares(counts.size(), 1);
    for (int trial = 0; trial < trialCount; ++trial) RunTrial(shares, counts, skewCoefficient);
    return counts;
}

std::vector<int> RandomAdaptiveWeightedSampling(std::span<const float> weights, int trialCount, float skewCoefficient) {
    const auto sameWeights = [weights](const auto&) { return std::vector<float>(weights.begin(), weights.end()); };
    return RandomAdaptiveDynamicWeightedSampling(std::ssize(weights), sameWeights, trialCount, skewCoefficient);
}

std::vector<int> RandomAdaptiveDynamicWeightedSampling(
    int slotCount, const std::function<std::vector<float>(const std::vector<int>& counts)>& weightGetter,
    int trialCount, float skewCoefficient, bool breakIfZero) {
    std::vector<int> counts(std::max(slotCount, 0));
    for (int trial = 0; trial < trialCount; ++trial) {
        const std::vector<float> weights = weightGetter(counts);
        const bool negligible = std::ranges::all_of(weights, [](float weight) { return weight < NEGLIGIBLE_WEIGHT; });
        // The exact zero test applies even without breakIfZero, because Shares divides by this
        // sum. Stopping here returns the counts so far, which then add up to less than trialCount.
        if ((breakIfZero && negligible) || PreciseSum(weights) == 0) {
            Debug::LogError("All weights are close to zero, breaking the loop");
            break;
        }
        RunTrial(Shares(weights, PreciseSum), counts, skewCoefficient);
    }
    return counts;
}

int RandomAdaptiveWeighted(IRandom& random, std::span<const float> weights, std::span<const int> currentCounts,
                           float skewCoefficient) {
    if (SumWeightArray(weights) == 0) return -1;
    const std::vector<float> shares = Shares(weights, SumWeightArray);
    const int slot = RandomWeighted(random, AdaptedChances(shares, currentCounts, skewCoefficient, SumWeightArray));
    // A slot beyond the counts becomes -1, so any other answer can index them. The counts are only
    // read; adding the new draw is up to the caller.
    return CollectionUtils::IsIndexInRange(currentCounts, slot) ? slot : -1;
}

std::vector<int> RandomValueDistribution(int value, int bucketCount, IRandom* customRng) {
    if (bucketCount < 1) throw std::invalid_argument("A value cannot be split into fewer than one part");
    std::vector<float> draws(bucketCount);
    for (float& draw : draws) draw = GlobalRNGIfNull(customRng).NextFloat();
    const std::vector<float> shares = Shares(draws, SumWeightArray);

    std::vector<int> parts;
    int rest = value;
    for (int bucket = 0; bucket < bucketCount - 1; ++bucket) {
        // Shares that were rounded up must not hand out more than there is.
        const int part = Math::RoundToInt(shares[bucket] * static_cast<float>(value));
        // For a value of 2 and shares 0.3, 0.3, 0.3, 0.1 each of the first three rounds to 1; the
        // third is cut to 0 instead of leaving -1 for the last. Taking both limits from the rest
        // and 0 makes this work for negative values as well.
        parts.push_back(std::clamp(part, std::min(rest, 0), std::max(rest, 0)));
        rest -= parts.back();
    }
    parts.push_back(rest);
    return parts;
}

float NextGaussian(IRandom& random, float mu, float sigma) {
    constexpr float SMALLEST_DRAW = 0x1p-24f;  // Stands in for 0, whose logarithm is infinite.
    const float radial = random.NextFloat();
    const float angular = random.NextFloat();
    const float radius = std::sqrt(-2 * std::log(radial > 0 ? radial : SMALLEST_DRAW));
    // The Box-Muller transform, of which only the sine half is used. Each call takes exactly two
    // draws from the source, so a seeded sequence stays in step.
    return radius * std::sin(angular * (2 * Math::PI)) * sigma + mu;
}

Vector3 NextSphericalRandom() {
    Vector3 point;
    while (point == Vectors::ZERO) point = {NextGaussian(), NextGaussian(), NextGaussian()};
    // Three independent normal values favour no direction, so scaling them to length 1 spreads the
    // points evenly over the sphere. The loop above rules out the zero vector, which has no
    // direction.
    return point * (1 / Magnitude(point));
}

}  // namespace Korrin::inline Utils::inline Helpers::inline Random::RandomHelper
