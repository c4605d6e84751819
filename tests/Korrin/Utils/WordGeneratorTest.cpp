/*
 * Checks how words are generated by loading small generators from text and comparing what comes
 * out with the exact expected words. Most tests join unit texts into a rule, load it and collect
 * the distinct words of two hundred seeds; those about thresholds and chances hand in a FixedDraw,
 * so that the test sets the draw instead of a seed. LoneRule serves the tests that question a rule
 * directly, without a generator around it. The last test draws from a syllable set on its own.
 */
#include "Korrin/Utils/WordGenerating/WordGenerator.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Random/RandomSources.h"
#include "Support/EngineTest.h"
#include "Support/FixedDraw.h"

namespace Korrin {
namespace {

using testing::UnorderedElementsAre;

/// One rule, authored by itself.
class LoneRule final : public Asset {
    REFLECTED(LoneRule);

public:
    WordGeneratorRule Rule;
};
// The field has to be listed here for a text to set it under the key Rule.
REFLECT(LoneRule, Asset) {
    FIELD(Rule);
}

class WordGeneratorTest : public EngineTest {
public:
    /// Every word that one rule gives in two hundred tries.
    std::set<std::string> Words(const std::string& rule, const std::string& modifiers = "Default") {
        // Both arguments land between the brackets of a list, so empty modifiers give an empty
        // list, and an empty rule text gives a generator without rules.
        const auto generator = LoadText<WordGenerator>(
            fmt::format("!WordGenerator {{Modifiers: [{}], GeneratorRules: [{}]}}", modifiers, rule));
        std::set<std::string> words;
        // A generator that yields no word is noted as "none", which keeps that case apart from an
        // empty word. With this many seeds, an outcome as likely as one half is practically
        // certain to turn up.
        for (int seed = 0; seed < 200; ++seed) words.insert(generator->GenerateRandomWord(seed).value_or("none"));
        return words;
    }
    // The trailing comma lets several units be joined with +, and the list around them may close
    // right after it.
    static std::string Unit(const std::string& syllables, float chance = 1) {
        return fmt::format("{{GenerationSet: !SyllableSet {{Syllables: [{}]}}, ChanceToUse: {}}},", syllables, chance);
    }
};

TEST_F(WordGeneratorTest, JoinsItsPartsByChanceWithSymbolsBeforeCapitalsAndDigits) {
    // The one uncertain unit is "ro", hence two words. With a symbol chance of 1 the underscore
    // still goes only before "Mi" and the digits: "ro" begins in lower case and is joined
    // directly, as in "Karo_Mi_007".
    const std::string units = Unit("Ka") + Unit("ro", 0.5f) + Unit("never", 0) + Unit("Mi") +
                              "{GenerationSet: !RandomNumberSet {MinDigits: 3, FromTo: [7, 7]}, ChanceToUse: 1}";
    EXPECT_THAT(Words("{ChanceSeparateWithSymbols: 1, SpecialSymbols: [_], Units: [" + units + "]}"),
                UnorderedElementsAre("Ka_Mi_007", "Karo_Mi_007"));
    // With an empty modifier list the casing varies by seed, and the umlaut shows that the change
    // of case reaches beyond ASCII.
    EXPECT_THAT(Words("{Units: [" + Unit("Ölig") + "]}", ""), UnorderedElementsAre("Ölig", "ÖLIG", "ölig"));
}

// As a format of zeros writes it: halves away from zero, a minus sign before the leading zeros.
TEST_F(WordGeneratorTest, ANumberIsRoundedAndPaddedAsAFormatOfZerosWritesIt) {
    // Equal ends fix the number, so a single text is possible. 2.5 rounds to 3 and pads to "003";
    // the minus sign of "-007" does not count towards the three digits; 1234 has more than three
    // and is not cut.
    for (const auto& [range, text] : std::vector<std::pair<std::string, std::string>>{
             {"[2.5, 2.5]", "003"}, {"[-7, -7]", "-007"}, {"[1234, 1234]", "1234"}}) {
        EXPECT_THAT(
            Words("{Units: [{GenerationSet: !RandomNumberSet {MinDigits: 3, FromTo: " + range + "}, ChanceToUse: 1}]}"),
            UnorderedElementsAre(text))
            << range;
    }
}

TEST_F(WordGeneratorTest, LeavesOutWhatIsMissing) {
    // Between "Ka" and "Mi" stand a set without syllables and a unit without a set, and a subset
    // without a set follows. They add nothing, and as no symbols are authored, the certain
    // separator adds nothing either.
    const std::string units = Unit("Ka") + Unit("") + "{ChanceToUse: 1}, " + Unit("Mi") +
                              "{GenerationSet: !MultiGenerationSet {Subsets: [{Frequency: 1}]}, ChanceToUse: 1}";
    EXPECT_THAT(Words("{ChanceSeparateWithSymbols: 1, Units: [" + units + "]}"), UnorderedElementsAre("KaMi"));
    EXPECT_THAT(Words(""), UnorderedElementsAre("none"));
}

// The older thresholds become Default 35 %, AllUpper 30 %, AllLower 30 % and FirstLower 5 %; weights that are all 0
// choose the last rule and the last modifier; a rule whose units all fail their chance gives an empty word.
TEST_F(WordGeneratorTest, WeightsChooseByRunningTotalsAndOlderThresholdsBecomeModifiers) {
    const auto migrated = LoadText<WordGenerator>("!WordGenerator {GeneratorRules: [{Units: [" + Unit("aB") + "]}]}");
    // The running totals are 0.35, 0.65, 0.95 and 1, and the draws lie just on either side of the
    // first three. A draw of 0.36 has passed Default and so gives AllUpper, "AB".
    for (const auto& [draw, word] : std::vector<std::pair<float, std::string>>{
             {0.34f, "aB"}, {0.36f, "AB"}, {0.64f, "AB"}, {0.66f, "ab"}, {0.94f, "ab"}, {0.96f, "aB"}}) {
        EXPECT_EQ(migrated->GenerateRandomWord(*New<FixedDraw>(draw)), word) << draw;
    }
    // FirstLower leaves "aB" as it is; "Ab" shows it.
    const auto capital = LoadText<WordGenerator>("!WordGenerator {GeneratorRules: [{Units: [" + Unit("Ab") + "]}]}");
    EXPECT_EQ(capital->GenerateRandomWord(*New<FixedDraw>(0.96f)), "ab");

    const auto weightless = LoadText<WordGenerator>(
        "!WordGenerator {Modifiers: [{Modifier: AllLower, Frequency: 0}, {Modifier: AllUpper, Frequency: 0}], "
        "GeneratorRules: [{Frequency: 0, Units: [" +
        Unit("first") + "]}, {Frequency: 0, Units: [" + Unit("last") + "]}]}");
    EXPECT_EQ(weightless->GenerateRandomWord(*New<FixedDraw>(0.5f)), "LAST");

    // The draw equals both chances, and neither unit is used: a unit needs a draw below its
    // chance.
    const auto unused = LoadText<WordGenerator>("!WordGenerator {GeneratorRules: [{Units: [" + Unit("ka", 0.5f) +
                                                Unit("ro", 0.5f) + "]}]}");
    EXPECT_EQ(unused->GenerateRandomWord(*New<FixedDraw>(0.5f)), "") << "a word, if an empty one";
}

TEST_F(WordGeneratorTest, RejectsPartsThatTouchOrRepeatButUsesOneInTheEnd) {
    const WordGeneratorRule& rule =
        LoadText<LoneRule>("!LoneRule {Rule: {PreventTokensTouchingWithSameLetter: true, PreventSimilarTokens: true}}")
            ->Rule;
    // "ka" and "Al" touch with the same letter once case is ignored. The next three pairs meet in
    // different letters, so it is their shared "ra" that refuses them, whichever of the two is the
    // longer.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"ka", "Al", false}, {"bora", "rato", false}, {"bran", "ra", false}, {"ra", "bran", false}, {"ka", "ro", true}};
    for (const auto& [earlier, token, accepted] : cases) {
        EXPECT_EQ(rule.IsSatisfactory(token, std::vector{earlier}), accepted) << earlier << token;
    }
    // The second unit has no syllable but the one already used, so no draw can satisfy the rule.
    // The repeated part is then taken anyway, and the word is not left short.
    EXPECT_THAT(Words("{PreventSimilarTokens: true, Units: [" + Unit("ka") + Unit("ka") + "]}"),
                UnorderedElementsAre("kaka"));
}

// The previews name the sets, and show a part of each that stays until refreshed; a unit used only by chance is in
// parentheses, and a set that gives nothing shows "Undefined".
TEST_F(WordGeneratorTest, ARulePreviewsItsSetsByNameAndByExample) {
    const WordGeneratorRule& rule =
        LoadText<LoneRule>(
            "!LoneRule {Rule: {Units: [{GenerationSet: !SyllableSet {Identifier: First, Syllables: [ka]}, "
            "ChanceToUse: 1}, {ChanceToUse: 1}, {GenerationSet: !SyllableSet {Syllables: []}, "
            "ChanceToUse: 0.5}, {GenerationSet: !RandomNumberSet {Identifier: Number, FromTo: [3, 9]}, "
            "ChanceToUse: 1}]}}")
            ->Rule;
    EXPECT_EQ(rule.GetInspectorTitle(), "First + (UnnamedRule) + Number");
    const std::string example = rule.GetExample(false);
    ASSERT_THAT(example, testing::MatchesRegex("ka\\(Undefined\\)[3-9]"));
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rule.GetExample(false), example) << "kept until refreshed";
    std::set<std::string> refreshed;
    // Only the digit can vary here, from 3 to 9, so more than one distinct example proves that a
    // refresh draws again.
    for (int i = 0; i < 50; ++i) refreshed.insert(rule.GetExample(true));
    EXPECT_GT(refreshed.size(), 1u);
}

TEST_F(WordGeneratorTest, ASetThatMinimizesRepetitionGoesRoundInOneOrder) {
    const auto set = LoadText<SyllableSet>("!SyllableSet {MinimizeRepetition: true}");
    set->Parse("a b c d");
    const auto random = New<StandaloneRandom>(3);
    std::string drawn;
    // Eight draws go twice through the four syllables. The first four must hold each syllable
    // once, in whatever order the random source gives, and the next four must repeat that very
    // order.
    for (int i = 0; i < 8; ++i) drawn += set->GetRandomWordPart(*random);
    EXPECT_THAT(drawn.substr(0, 4), UnorderedElementsAre('a', 'b', 'c', 'd'));
    EXPECT_EQ(drawn.substr(0, 4), drawn.substr(4));
}

}  // namespace
}  // namespace Korrin
