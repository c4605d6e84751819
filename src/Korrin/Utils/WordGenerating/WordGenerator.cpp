/*
 * Makes a word in three steps: a rule is chosen by weight, its units give their parts in order,
 * and a change of case, also chosen by weight, is applied to the whole. One random source runs
 * through all of it, so adding, dropping or moving a draw changes the words a given seed leads to.
 * The sets behind the units may keep state between words, so a repeated seed need not repeat the
 * word.
 */
#include "Korrin/Utils/WordGenerating/WordGenerator.h"

#include "Engine/Format/Strings.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Random/RandomHelper.h"
#include "Korrin/Utils/Random/RandomSources.h"

namespace Korrin::inline Utils::inline WordGenerating {

REFLECT_STRUCT(WordModifierChance) {
    type.Shorthand("Modifier");
    FIELD(_Modifier);
    FIELD(_Frequency);
}

REFLECT_STRUCT(WordGenerationUnit) {
    FIELD(_GenerationSet).Alias("_RandomGenerationSet").Alias("_RandomGenerationSets").Alias("RandomGenerationSets");
    FIELD(_ChanceToUse).Alias("ChanceToBeUsed");
}

REFLECT_STRUCT(WordGeneratorRule) {
    FIELD(_Frequency).Alias("ChanceToUseThisRule").Alias("chanceToUseThisRule");
    FIELD(_Units).Alias("WordGeneratorTokenUnits");
    FIELD(_ChanceSeparateWithSymbols).Alias("_chanceToPutSymbolsBetweenParts");
    FIELD(_SpecialSymbols).Alias("specialSymbols");
    FIELD(_PreventTokensTouchingWithSameLetter);
    FIELD(_PreventSimilarTokens);
}

REFLECT(WordGenerator, Asset) {
    type.With(AssetMenu("Random Words/Random Word Generator"));
    type.AfterLoad(&WordGenerator::FillModifiersFromThresholds);
    FIELD(_Modifiers);
    FIELD(_GeneratorRules);
    FIELD(_ChanceThresholdForAllUpper).Alias("_chanceThresholdForAllUpper");
    FIELD(_ChanceThresholdForAllLower).Alias("_chanceThresholdForAllLower");
    FIELD(_ChanceThresholdForFirstLower).Alias("_chanceThresholdForFirstLower");
}

namespace {

constexpr int MAX_REDRAWS = 5;

std::string WithFirstLetter(std::string_view text, std::string (*change)(std::string_view)) {
    // The rest is cut at the size of what Left returned, not at 1, so nothing is lost or doubled
    // if the first letter takes several bytes.
    const std::string_view first = Strings::Left(text, 1);
    return change(first).append(text.substr(first.size()));
}

std::string Comparable(std::string_view token) {
    return Strings::ToLower(Strings::Trim(token));
}

bool StartsWithDigitOrCapital(std::string_view part) {
    // The part must not be empty, because its first byte is read here; GenerateRandomOutput drops
    // empty parts beforehand.
    const std::string_view first = Strings::Left(part, 1);
    return std::isdigit(static_cast<unsigned char>(first[0])) || Strings::ToLower(first) != first;
}

}  // namespace

std::string WordModifierExtensions::ApplyModifier(WordModifier modifier, std::string_view text) {
    switch (modifier) {
        case WordModifier::AllUpper: return Strings::ToUpper(text);
        case WordModifier::AllLower: return Strings::ToLower(text);
        case WordModifier::FirstUpper: return ToFirstUpper(text);
        case WordModifier::FirstLower: return ToFirstLower(text);
        default: return std::string(text);
    }
}

std::string WordModifierExtensions::ToFirstUpper(std::string_view text) {
    return WithFirstLetter(text, &Strings::ToUpper);
}

std::string WordModifierExtensions::ToFirstLower(std::string_view text) {
    return WithFirstLetter(text, &Strings::ToLower);
}

std::string WordGeneratorRule::GetInspectorTitle() const {
    std::vector<std::string> parts;
    for (const WordGenerationUnit& unit : _Units) {
        if (!unit.GenerationSet()) continue;
        const std::string identifier = unit.GenerationSet()->Identifier();
        parts.push_back(unit.ChanceToUse() < 1 ? "(" + identifier + ")" : identifier);
    }
    return fmt::format("{}", fmt::join(parts, " + "));
}

std::string WordGeneratorRule::GetExample(bool forceRefresh) const {
    EngineRandom shared;
    std::string example;
    for (const WordGenerationUnit& unit : _Units) {
        if (!unit.GenerationSet()) continue;
        const std::string part = unit.GenerationSet()->GetExample(forceRefresh, shared);
        example += unit.ChanceToUse() < 1 ? "(" + part + ")" : part;
    }
    return example;
}

std::string WordGeneratorRule::GenerateRandomOutput(IRandom& random) const {
    std::string word;
    std::vector<std::string> parts;
    // The chance is drawn for each unit, even one that is sure to be used or has no set, so the
    // later draws do not depend on that. A chance of 0 always skips, since no draw lies below it.
    for (const WordGenerationUnit& unit : _Units) {
        // A draw may be exactly 1, and a chance of 1 means always.
        const bool skipped = random.NextFloat(0, 1) >= unit.ChanceToUse() && unit.ChanceToUse() < 1;
        if (skipped || !unit.GenerationSet()) continue;

        std::string part = unit.GenerationSet()->GetRandomWordPart(random);
        // Up to five redraws make six draws in all. The last part is kept even if it is still not
        // satisfactory, so rules that cannot be met do not hang the loop.
        for (int redraws = 0; redraws < MAX_REDRAWS && !IsSatisfactory(part, parts); ++redraws) {
            part = unit.GenerationSet()->GetRandomWordPart(random);
        }
        // Drawn before the test for an empty part, so the number of draws does not depend on
        // whether the part turned out empty.
        const bool separated = random.NextFloat(0, 1) < _ChanceSeparateWithSymbols;
        if (part.empty()) continue;
        // A symbol stands only between two parts: with "-" as the symbol, "Ka" and "42" can give
        // "Ka-42", but "Ka" and "ro" give "Karo".
        if (separated && !parts.empty() && !_SpecialSymbols.empty() && StartsWithDigitOrCapital(part)) {
            word += _SpecialSymbols[random.NextInt(static_cast<int>(_SpecialSymbols.size()))];
        }
        word += parts.emplace_back(std::move(part));
    }
    return word;
}

bool WordGeneratorRule::IsSatisfactory(std::string_view token, std::span<const std::string> previousTokens) const {
    const std::string candidate = Comparable(token);
    const auto isSimilar = [&](const std::string& previous) {
        const std::string earlier = Comparable(previous);
        return Strings::Contains(earlier, candidate) || Strings::Contains(candidate, earlier);
    };
    // Compares with all the earlier parts, ignoring case: "an" is refused after "Lana", and "Lana"
    // after "an".
    if (_PreventSimilarTokens && std::ranges::any_of(previousTokens, isSimilar)) return false;
    if (!_PreventTokensTouchingWithSameLetter || previousTokens.empty() || candidate.empty()) return true;

    // Only the part just before matters here. After "Lan", "na" is refused for its first letter,
    // and "ant" because its first two letters repeat the ending.
    const std::string last = Strings::ToLower(previousTokens.back());
    return !last.ends_with(Strings::Left(candidate, 1)) && !last.ends_with(Strings::Left(candidate, 2));
}

void WordGeneratorRule::ResetState() const {
    // The rule is const, but the sets it points at do change, and with them the state seen by
    // other generators that use the same sets.
    for (const WordGenerationUnit& unit : _Units) {
        if (unit.GenerationSet()) unit.GenerationSet()->ResetState();
    }
}

std::optional<std::string> WordGenerator::GenerateRandomWord(std::optional<int> seed) const {
    return GenerateRandomWord(*New<StandaloneRandom>(seed));
}

std::optional<std::string> WordGenerator::GenerateRandomWord(IRandom& random) const {
    if (_GeneratorRules.empty()) return std::nullopt;
    // If no unit gives a part, the word is empty, which is still a result, unlike the nullopt for
    // having no rules.
    const std::string word = RandomHelper::RandomWeightedItem(_GeneratorRules, &WordGeneratorRule::Frequency, &random)
                                 .GenerateRandomOutput(random);
    const auto chance = RandomHelper::RandomWeightedItem(_Modifiers, &WordModifierChance::Frequency, &random);
    return WordModifierExtensions::ApplyModifier(chance.Modifier(), word);
}

void WordGenerator::ResetState() const {
    for (const WordGeneratorRule& rule : _GeneratorRules) rule.ResetState();
}

void WordGenerator::FillModifiersFromThresholds() {
    if (!_Modifiers.empty()) return;
    // Added whatever its weight, so the list is not empty afterwards.
    _Modifiers.emplace_back(WordModifier::Default, 1 - _ChanceThresholdForFirstLower);
    const auto add = [this](WordModifier modifier, float weight) {
        if (weight > 0) _Modifiers.emplace_back(modifier, weight);
    };
    add(WordModifier::AllUpper, _ChanceThresholdForAllUpper);
    add(WordModifier::AllLower, _ChanceThresholdForAllLower - _ChanceThresholdForAllUpper);
    add(WordModifier::FirstLower, _ChanceThresholdForFirstLower - _ChanceThresholdForAllLower);
}

}  // namespace Korrin::inline Utils::inline WordGenerating
