/*
 * Pins down the numbers behind modifiers, modifications and noise. Most tests run a table of
 * inputs and expected results through one loop: fixed-point limits and rounding first, then
 * modifiers and modifications with their stored JSON, and last the noise with its filters. The
 * expected values are exact where the arithmetic is exact and carry a tolerance where floats are
 * compared after longer calculations.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Korrin/EffectSystem/Modifications.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Modifiers/SimpleModifiers.h"
#include "Korrin/Utils/NoiseGen/NoiseFilters.h"

namespace Korrin {
namespace {

TEST(Fixed64Test, SaturatesAndRounds) {
    using F = Fixed64;
    // One is 4294967296 raw units, so a third is 1431655765.33 and is stored as 1431655765. Minus
    // two thirds is -2863311530.67 and becomes -2863311531, which rules out cutting towards zero.
    // The product of raw -1 and raw 1 is a tiny negative amount and goes down to raw -1, not to 0.
    // Results beyond either end stay at that end, and Round takes 2.5 to the even 2.
    for (const auto& [result, expected] : std::vector<std::pair<F, F>>{{F::MaxValue + F::FromRaw(1), F::MaxValue},
                                                                       {F::MinValue - 1, F::MinValue},
                                                                       {F(1.5) * 2, 3},
                                                                       {F::FromRaw(-1) * F::FromRaw(1), F::FromRaw(-1)},
                                                                       {F(-2) * F::MaxValue, F::MinValue},
                                                                       {F::MaxValue * 2, F::MaxValue},
                                                                       {F::MinValue * F::One, F::MinValue},
                                                                       {F(-7) / 2, F(-3.5)},
                                                                       {F(1) / 3, F::FromRaw(1431655765)},
                                                                       {F(-2) / 3, F::FromRaw(-2863311531)},
                                                                       {F::MinValue / -1, F::MaxValue},
                                                                       {F(2.5).Round(), 2},
                                                                       {F(-1.5).Floor(), -2},
                                                                       {F::FromJson("6442450944"), F(1.5)}}) {
        // Comparing raw values makes a difference of a single unit count and prints it on failure.
        EXPECT_EQ(result.RawValue(), expected.RawValue());
    }
    // Division by zero has no end of the range to saturate to, so it throws.
    EXPECT_THROW(F(7) / 0, std::domain_error);
    // A text, so that no reader of JSON rounds the raw value through a double.
    EXPECT_EQ(F::One.ToJson().Dump(), R"("4294967296")");
    EXPECT_EQ(F::FromJson(F::MinValue.ToJson()), F::MinValue);
    // Only text holding a whole raw value is accepted: a JSON number is refused, and "1.5" is not
    // read as one and a half.
    EXPECT_THROW(F::FromJson(1), JsonException);
    EXPECT_THROW(F::FromJson("1.5"), JsonException);
}

using ArithmeticTest = KorrinTest;

TEST_F(ArithmeticTest, ModifiersAndModifications) {
    EXPECT_EQ(New<FloatSimpleModifier>(FloatSimpleModifier::ModificationType::Division, 4)->ApplyModification(10),
              2.5f);
    // A modifier built without a type and value refuses to apply instead of handing the input
    // back.
    EXPECT_THROW(New<Fixed64SimpleModifier>()->ApplyModification(1), std::out_of_range);
    // Lower priorities first, whichever comparison is asked.
    const auto early = New<FloatSimpleModifier>(FloatSimpleModifier::ModificationType::Subtraction, 2.0f);
    const auto late = New<FloatSimpleModifier>();
    early->SetItemPriority(-1);
    late->SetItemPriority(5);
    // The interface reference selects the comparison against another float modifier, while late is
    // compared below as a plain Object; both routes must agree on the order.
    const IFloatSimpleModifier& earlyModifier = *early;
    EXPECT_EQ(earlyModifier.ApplyModification(10), 8);
    EXPECT_LT(earlyModifier.CompareTo(static_cast<const ISimpleModifier<float>&>(*late)), 0);
    EXPECT_GT(late->CompareTo(static_cast<const Object&>(*early)), 0);
    // Modifiers of different value types have no order between them and compare as equal, whatever
    // priority was set on late.
    EXPECT_EQ(late->CompareTo(static_cast<const Object&>(*New<Fixed64SimpleModifier>())), 0);
    const auto half = New<IntModificationMultiply>(1.5f)->GetCopy();
    // The copy must keep the factor: 3 * 1.5 is 4.5, cut to 4.
    EXPECT_EQ(half->ApplyToValue(3), 4);
    // The first argument is the current value and the second the base. Only the base is scaled,
    // and its gain is added: 100 + 3 * 0.5 = 101.5, cut to 101.
    EXPECT_EQ(half->ApplyToBaseValue(100, 3), 101);
}

// Each kind's four operations on the value 3 with the base value 10, and its stored form, which a copy read back from
// JSON keeps.
TEST_F(ArithmeticTest, EachModificationActsOnTheValueOrTheBaseAndKeepsItsStoredForm) {
    using Mode = MathHelper::RoundingMode;
    // The expected results are floats so that one table serves both the integer and the float
    // kinds; the loop finds out which kind it holds by casting.
    struct Case {
        Ref<Object> modification;
        float apply, applyToBase, diff, diffWithBase;
        const char* json;
    };
    // The columns are worked out for value 3 and base 10. A factor of 1.5 gives 4.5, then 3 + 10 *
    // 0.5 = 8, and gains of 1.5 and 5; the integer kind cuts 4.5 to 4 and 1.5 to 1. A gain is
    // rounded on its own, so with factor 2.5 and Nearest the value becomes 8 while the gain is 4,
    // not 5. An override ignores the base: both gains are 7 - 3 = 4.
    const Case cases[] = {
        {New<IntModificationAdd>(2), 5, 5, 2, 2, R"({"$type":"IntModAdd","V":2})"},
        {New<IntModificationMultiply>(1.5f), 4, 8, 1, 5, R"({"$type":"IntModMult","V":1.5,"RM":0})"},
        // Halves go to the even neighbour: 7.5 to 8 and 4.5 to 4.
        {New<IntModificationMultiply>(2.5f, Mode::Nearest), 8, 18, 4, 15, R"({"$type":"IntModMult","V":2.5,"RM":1})"},
        {New<IntModificationOverride>(7), 7, 7, 4, 4, R"({"$type":"IntModOvrd","V":7})"},
        {New<FloatModificationAdd>(2), 5, 5, 2, 2, R"({"$type":"FloatModAdd","V":2.0})"},
        {New<FloatModificationMultiply>(1.5f), 4.5f, 8, 1.5f, 5, R"({"$type":"FloatModMult","V":1.5})"},
        {New<FloatModificationOverride>(7), 7, 7, 4, 4, R"({"$type":"FloatModOvrd","V":7.0})"},
    };
    const auto serializer = New<JsonSerializer>();
    for (const Case& c : cases) {
        const Json json = serializer->ToJson(c.modification);
        EXPECT_EQ(json.Dump(), c.json);
        // The original and the copy read back go through the same checks, so a field lost in
        // storage shows up as a wrong result.
        for (const Ref<Object>& modification : {c.modification, serializer->FromJson<Ref<Object>>(json)}) {
            if (const auto* ints = Cast<AIntModification>(modification.Get())) {
                EXPECT_EQ(ints->ApplyToValue(3), c.apply) << c.json;
                EXPECT_EQ(ints->ApplyToBaseValue(3, 10), c.applyToBase) << c.json;
                EXPECT_EQ(ints->GetValueDiff(3), c.diff) << c.json;
                EXPECT_EQ(ints->GetValueDiffWithBaseValue(3, 10), c.diffWithBase) << c.json;
            } else {
                // Whatever is not an integer modification is taken to be a float one, so a case
                // added to the table must belong to one of these two families.
                const auto& floats = *Cast<AFloatModification>(modification.Get());
                EXPECT_FLOAT_EQ(floats.ApplyToValue(3), c.apply) << c.json;
                EXPECT_FLOAT_EQ(floats.ApplyToBaseValue(3, 10), c.applyToBase) << c.json;
                EXPECT_FLOAT_EQ(floats.GetValueDiff(3), c.diff) << c.json;
                EXPECT_FLOAT_EQ(floats.GetValueDiffWithBaseValue(3, 10), c.diffWithBase) << c.json;
            }
        }
    }
}

TEST_F(ArithmeticTest, NoiseIsContinuousSeededAndWithinItsFiltersMaximum) {
    const Vector3 point(0.3f, -1.7f, 2.2f);
    EXPECT_EQ(Noise().Evaluate({}), 0);
    // Worked out by hand from the published formulation, apart from this code.
    for (const auto& [seed, at, value] : {std::tuple(0, point, 0.83795273f),
                                          {0, Vector3(12.5f, 3.25f, -7.75f), 0.24947830f},
                                          {0, Vector3(-0.9f, 0.1f, 0.45f), 0.43417543f},
                                          {1234, point, -0.40037146f},
                                          {1234, Vector3(12.5f, 3.25f, -7.75f), -0.0075186086f},
                                          {1234, Vector3(-0.9f, 0.1f, 0.45f), 0.84805846f}}) {
        EXPECT_NEAR(Noise(seed).Evaluate(at), value, 1e-6f) << seed << " at " << at.x;
    }
    // Different seeds need not give different noise: 1 and 256 coincide, while 1 and 2 do not.
    EXPECT_EQ(Noise(1).Evaluate(point), Noise(256).Evaluate(point));
    EXPECT_NE(Noise(1).Evaluate(point), Noise(2).Evaluate(point));
    for (const auto& [kind, maximum] : {std::pair("Simple", 1.75f), std::pair("Rigid", 1.56f)}) {
        // The doubled brace is how fmt writes a literal one, giving for example
        // "!SimpleNoiseSettings {NumLayers: 3}". Other settings keep their defaults, on which the
        // expected maximum also depends.
        const auto settings = LoadText<ABaseNoiseSettings>(fmt::format("!{}NoiseSettings {{NumLayers: 3}}", kind));
        const auto filter = NoiseFilterFactory::CreateNoiseFilter(settings.Get());
        EXPECT_FLOAT_EQ(filter->MaxPossibleValue(), maximum);
        // Walks a line through the origin in about 4000 steps. The assertions end the test at the
        // first bad sample instead of reporting thousands.
        for (float t = -2; t < 2; t += 0.001f) {
            ASSERT_LE(filter->Evaluate(point * t), maximum);
            // The two samples lie about 0.0003 apart in space, so a jump of more than 0.05 between
            // them would mean a break in the noise.
            ASSERT_NEAR(filter->Evaluate(point * t), filter->Evaluate(point * (t + 0.0001f)), 0.05f);
        }
    }
    // Authored settings stay within eight layers and an amplitude that never grows.
    const auto wild = LoadText<ABaseNoiseSettings>("!SimpleNoiseSettings {NumLayers: 12, Persistence: 2}");
    EXPECT_EQ(wild->NumLayers, 8);
    EXPECT_EQ(wild->Persistence, 1);
    // Each of the two corrected fields reports one error, so a clamp is never silent here.
    EXPECT_EQ(TakeErrors().size(), 2u);
}

}  // namespace
}  // namespace Korrin
