/*
 * Sets that hand out pieces of words: a syllable from a list, a zero-padded number from a range,
 * or whatever another set, picked by weight, gives. The caller supplies the random source, and a
 * set that picks another passes it on. A syllable set can also keep a shuffled order and its place
 * in it between calls, until ResetState drops both.
 */
#include "Korrin/Utils/WordGenerating/WordGenerationSets.h"

#include "Engine/Format/Strings.h"
#include "Engine/Math/Math.h"
#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Random/RandomHelper.h"

namespace Korrin::inline Utils::inline WordGenerating {

REFLECT(AWordGenerationSet, EnhancedDataAsset) {
    FIELD(_Identifier).Alias("TokenIdentifier");
}

REFLECT(SyllableSet, AWordGenerationSet) {
    type.With(AssetMenu("Random Words/Syllable Set"));
    FIELD(_MinimizeRepetition);
    FIELD(_Syllables);
}

REFLECT(RandomNumberSet, AWordGenerationSet) {
    type.With(AssetMenu("Random Words/Random Number Set"));
    FIELD(_MinDigits).Min(1).Max(8);
    FIELD(_FromTo);
}

REFLECT_STRUCT(WordGenerationPreset) {
    type.Shorthand("RandomGenerationSets");
    FIELD(_RandomGenerationSets);
    FIELD(_Frequency).Alias("ChanceToBeUsed");
}

REFLECT(MultiGenerationSet, AWordGenerationSet) {
    type.With(AssetMenu("Random Words/Multi Random Set"));
    FIELD(_Subsets).Alias("Subsets");
}

void SyllableSet::Parse(std::string_view stringToParse) {
    std::ranges::move(Strings::Split(stringToParse, ' '), std::back_inserter(_Syllables));
}

std::string AWordGenerationSet::GetExample(bool forceRefresh, IRandom& random) {
    // An empty part leaves the cache empty, so the next call draws again even without a refresh.
    if (forceRefresh || _exampleCache.empty()) _exampleCache = GetRandomWordPart(random);
    return _exampleCache.empty() ? "Undefined" : _exampleCache;
}

std::string SyllableSet::GetRandomWordPart(IRandom& random) {
    if (_Syllables.empty()) return {};
    if (!_MinimizeRepetition) return _Syllables[random.NextInt(static_cast<int>(_Syllables.size()))];
    if (_runtimeSyllables.empty()) {
        _runtimeSyllables = _Syllables;
        // The shared generator is put back to where it stood, so the shuffle has no effect on
        // later draws from it.
        const RandomGenerator::State shared = Engine::Random::Shared().GetState();
        RandomHelper::Shuffle(_runtimeSyllables, &random);
        Engine::Random::Shared().SetState(shared);
    }
    // The order repeats without a new shuffle: three syllables are read at 0, 1, 2 and then 0
    // again.
    return _runtimeSyllables[std::exchange(_currentIndex, (_currentIndex + 1) % _runtimeSyllables.size())];
}

void SyllableSet::ResetState() {
    _runtimeSyllables.clear();
    _currentIndex = 0;
}

std::string RandomNumberSet::GetRandomWordPart(IRandom& random) {
    // Halves round away from zero, and a minus sign stands before the leading zeros, as in a format of zeros.
    const int64_t number = Math::TruncateToInt64(std::round(random.NextFloat(_FromTo.x, _FromTo.y)));
    // Negating as unsigned also works for the lowest int64_t, whose positive counterpart does not
    // fit the signed type.
    const uint64_t magnitude = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    // With at least three digits, -7 becomes "-007" and 1234 stays "1234".
    return fmt::format("{}{:0{}}", number < 0 ? "-" : "", magnitude, std::clamp(_MinDigits, 1, 8));
}

std::string MultiGenerationSet::GetRandomWordPart(IRandom& random) {
    // The filter works on a copy and leaves the asset's own list alone. Weight is 0 for an entry
    // without a set, so whatever is left can be dereferenced below.
    std::vector<WordGenerationPreset> usable = _Subsets;
    std::erase_if(usable, [](const WordGenerationPreset& subset) { return subset.Weight() <= 0; });
    if (usable.empty()) return {};
    return RandomHelper::RandomWeightedItem(usable, {}, &random).RandomGenerationSets()->GetRandomWordPart(random);
}

}  // namespace Korrin::inline Utils::inline WordGenerating
