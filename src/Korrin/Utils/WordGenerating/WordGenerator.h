#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Utils/WordGenerating/WordGenerationSets.h"

namespace Korrin::inline Utils::inline WordGenerating {

/// A change of case.
enum class WordModifier { Default, AllUpper, AllLower, FirstUpper, FirstLower };

namespace WordModifierExtensions {
std::string ApplyModifier(WordModifier modifier, std::string_view text);
std::string ToFirstUpper(std::string_view text);
std::string ToFirstLower(std::string_view text);
}  // namespace WordModifierExtensions

/// A change of case, and how often it is made.
struct WordModifierChance {
    REFLECTED_STRUCT(WordModifierChance);

    WordModifierChance() = default;
    explicit WordModifierChance(WordModifier modifier, float frequency = 1)
        : _Modifier(modifier), _Frequency(frequency) {}

    WordModifier Modifier() const { return _Modifier; }
    float Frequency() const { return _Frequency; }
    bool operator==(const WordModifierChance& other) const { return _Modifier == other._Modifier; }
    size_t HashCode() const { return static_cast<size_t>(_Modifier); }

private:
    WordModifier _Modifier = WordModifier::Default;
    float _Frequency = 1;
};

/// One place in a word.
struct WordGenerationUnit {
    REFLECTED_STRUCT(WordGenerationUnit);

    const Ref<AWordGenerationSet>& GenerationSet() const { return _GenerationSet; }
    float ChanceToUse() const { return _ChanceToUse; }

private:
    Ref<AWordGenerationSet> _GenerationSet;
    float _ChanceToUse = 0.5f;
};

/// One way to build a word: its parts in order.
struct WordGeneratorRule {
    REFLECTED_STRUCT(WordGeneratorRule);

    std::string GenerateRandomOutput(IRandom& random) const;
    bool IsSatisfactory(std::string_view token, std::span<const std::string> previousTokens) const;
    void ResetState() const;

    float Frequency() const { return _Frequency; }
    const std::vector<WordGenerationUnit>& Units() const { return _Units; }
    /// Only before a digit or a capital.
    float ChanceSeparateWithSymbols() const { return _ChanceSeparateWithSymbols; }
    const std::vector<std::string>& SpecialSymbols() const { return _SpecialSymbols; }
    bool PreventTokensTouchingWithSameLetter() const { return _PreventTokensTouchingWithSameLetter; }
    /// Similar: one contains the other.
    bool PreventSimilarTokens() const { return _PreventSimilarTokens; }
    /// Whether the symbols are in use at all.
    bool ShowSpecialSymbols() const { return _ChanceSeparateWithSymbols > 0; }
    /// The identifiers of the units' sets joined with " + ", a unit used only by chance in parentheses.
    std::string GetInspectorTitle() const;
    /// An example of each unit's set, from the shared generator, joined; a unit used only by chance in parentheses.
    std::string GetExample(bool forceRefresh) const;

private:
    float _Frequency = 1;
    std::vector<WordGenerationUnit> _Units;
    float _ChanceSeparateWithSymbols = 0;
    std::vector<std::string> _SpecialSymbols;
    bool _PreventTokensTouchingWithSameLetter = false;
    bool _PreventSimilarTokens = false;
};

/// Makes up words, such as names, by weighted rules.
class WordGenerator final : public Asset {
    REFLECTED(WordGenerator);

public:
    /// Nothing without rules. Without a seed it takes one from the clock.
    std::optional<std::string> GenerateRandomWord(std::optional<int> seed = {}) const;
    std::optional<std::string> GenerateRandomWord(IRandom& random) const;
    void ResetState() const;

private:
    void FillModifiersFromThresholds();

    std::vector<WordModifierChance> _Modifiers;
    std::vector<WordGeneratorRule> _GeneratorRules;
    // Running totals of chance, which stand in for an empty list of modifiers.
    float _ChanceThresholdForAllUpper = 0.3f;
    float _ChanceThresholdForAllLower = 0.6f;
    float _ChanceThresholdForFirstLower = 0.65f;
};

}  // namespace Korrin::inline Utils::inline WordGenerating
