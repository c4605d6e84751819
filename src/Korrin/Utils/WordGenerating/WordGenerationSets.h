#pragma once

#include "Korrin/Core/EnhancedDataAsset.h"
#include "Korrin/Prelude.h"

namespace Korrin {

inline namespace Utils {
inline namespace Helpers {
inline namespace Random {
class IRandom;
}  // namespace Random
}  // namespace Helpers
}  // namespace Utils
}  // namespace Korrin

namespace Korrin::inline Utils::inline WordGenerating {

/// Where the parts of a word come from. Its state is shared by every generator that uses it.
class AWordGenerationSet : public EnhancedDataAsset {
    REFLECTED(AWordGenerationSet);

public:
    std::string Identifier() const { return _Identifier.empty() ? "UnnamedRule" : _Identifier; }
    /// Empty when it has nothing to give.
    virtual std::string GetRandomWordPart(IRandom& random) = 0;
    virtual void ResetState() {}
    /// A part to preview the set by, kept until asked to refresh; "Undefined" when the set gives nothing.
    std::string GetExample(bool forceRefresh, IRandom& random);

private:
    void PlayModeEnded() override {
        ResetState();
        EnhancedDataAsset::PlayModeEnded();
    }

    std::string _Identifier;
    std::string _exampleCache;
};

/// One of a list of syllables.
class SyllableSet final : public AWordGenerationSet {
    REFLECTED(SyllableSet);

public:
    /// Adds what stands between the spaces.
    void Parse(std::string_view stringToParse);
    std::string GetRandomWordPart(IRandom& random) override;
    void ResetState() override;

private:
    bool _MinimizeRepetition = false;  ///< Shuffles them once, and then goes round.
    std::vector<std::string> _Syllables;

    std::vector<std::string> _runtimeSyllables;
    size_t _currentIndex = 0;
};

/// A whole number, with leading zeros.
class RandomNumberSet final : public AWordGenerationSet {
    REFLECTED(RandomNumberSet);

public:
    std::string GetRandomWordPart(IRandom& random) override;

private:
    int _MinDigits = 1;
    Vector2 _FromTo{0, 10000};
};

/// A set, and how often it is chosen.
struct WordGenerationPreset {
    REFLECTED_STRUCT(WordGenerationPreset);

    float Weight() const { return _RandomGenerationSets ? _Frequency : 0; }
    const Ref<AWordGenerationSet>& RandomGenerationSets() const { return _RandomGenerationSets; }
    float Frequency() const { return _Frequency; }

private:
    Ref<AWordGenerationSet> _RandomGenerationSets;
    float _Frequency = 1;
};

/// A part from one of several sets.
class MultiGenerationSet final : public AWordGenerationSet {
    REFLECTED(MultiGenerationSet);

public:
    std::string GetRandomWordPart(IRandom& random) override;

private:
    std::vector<WordGenerationPreset> _Subsets;
};

}  // namespace Korrin::inline Utils::inline WordGenerating
