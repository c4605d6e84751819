#pragma once

#include "Korrin/Prelude.h"
#include "Korrin/Utils/WordGenerating/WordGenerationSets.h"

namespace Korrin {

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

    bool operator==(const WordModifierChance& other) const { return Modifier == other.Modifier; }

    WordModifier Modifier = WordModifier::Default;
    float Frequency = 1;
};

/// One place in a word.
struct WordGenerationUnit {
    REFLECTED_STRUCT(WordGenerationUnit);

    Ref<AWordGenerationSet> GenerationSet;
    float ChanceToUse = 0.5f;
};

/// One way to build a word: its parts in order.
struct WordGeneratorRule {
    REFLECTED_STRUCT(WordGeneratorRule);

    std::string GenerateRandomOutput(IRandom& random) const;
    bool IsSatisfactory(std::string_view token, std::span<const std::string> previousTokens) const;
    void ResetState() const;

    float Frequency = 1;
    std::vector<WordGenerationUnit> Units;
    float ChanceSeparateWithSymbols = 0;  ///< Only before a digit or a capital.
    std::vector<std::string> SpecialSymbols;
    bool PreventTokensTouchingWithSameLetter = false;
    bool PreventSimilarTokens = false;  ///< Similar: one contains the other.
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

}  // namespace Korrin
