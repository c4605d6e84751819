/*
 * Checks that definitions reported to analytics can be looked up by id, current or older, that
 * their grouping attribute passes to derived types, and that an AnalyticsID compares by exact text
 * and type. The definitions and their translator are registered with REFLECT so that the yaml tags
 * in the test content can name them.
 */
#include "Engine/Assets/Assets.h"
#include "Engine/Core/Box.h"
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Analytics/AnalyticsIDDefinitions.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Utils/Reflection/TypeExtensions.h"

namespace Korrin {
namespace {

class CoinDefinition : public AAnalyticsDefinition {
    REFLECTED(CoinDefinition);
};

// Carries no attribute of its own, so whatever the test finds on it must come from CoinDefinition.
class OldCoinDefinition final : public CoinDefinition {
    REFLECTED(OldCoinDefinition);
};

class CoinTranslator final : public AAnalyticsIDDefinitionsTranslator<CoinDefinition, CoinTranslator> {
    REFLECTED(CoinTranslator);
};

class PlainDefinition final : public SavedDefinition {
    REFLECTED(PlainDefinition);
};

static_assert(AnalyticsIDSavedDefinition<CoinDefinition>);
static_assert(!AnalyticsIDSavedDefinition<PlainDefinition>, "only definitions that analytics report");

REFLECT(CoinDefinition, AAnalyticsDefinition) {
    type.With(AnalyticsBaseTypeOverrideAttribute{&TypeOf<AAnalyticsDefinition>()});
}
REFLECT(OldCoinDefinition, CoinDefinition) {}
REFLECT(CoinTranslator, AAnalyticsIDDefinitionsTranslator) {}
REFLECT(PlainDefinition, SavedDefinition) {}

class AnalyticsIDDefinitionsTest : public KorrinTest {};

TEST_F(AnalyticsIDDefinitionsTest, ATranslatorOfReportedDefinitionsReadsIdsAndTheGroupingIsInherited) {
    // Copper is found by its asset name, while Penny is no asset at all and resolves through the
    // migration preset alone.
    AddContent("Coins", R"(assets:
  Copper: !CoinDefinition {}
  Translator: !CoinTranslator {MigrationPresets: [{OriginalID: Penny, Definition: Coins/Copper}]})");
    const auto translator = Assets::Load<CoinTranslator>("Coins/Translator");
    const auto copper = Assets::Load<CoinDefinition>("Coins/Copper");
    EXPECT_TRUE(translator->GetDefinition("Copper") == copper);
    EXPECT_TRUE(translator->GetDefinition("Penny") == copper) << "older ids migrate as in any translator";

    // The `true` asks for inherited attributes too; exactly one result means that the base's
    // attribute is found once and not repeated per level.
    const auto grouping =
        ReflectionExtensions::GetAttributes<AnalyticsBaseTypeOverrideAttribute>(TypeOf<OldCoinDefinition>(), true);
    ASSERT_EQ(grouping.size(), 1u);
    EXPECT_EQ(grouping[0]->BaseType, &TypeOf<AAnalyticsDefinition>());
}

TEST_F(AnalyticsIDDefinitionsTest, AnIdEqualsTheSameIdBoxedAndNothingElse) {
    const AnalyticsID copper("copper");
    EXPECT_TRUE(copper.Equals(Boxed(AnalyticsID("copper")).Get()));
    // Differs from the id above in the case of one letter, which is enough to make it another id.
    EXPECT_FALSE(copper.Equals(Boxed(AnalyticsID("Copper")).Get())) << "ordinal";
    EXPECT_FALSE(copper.Equals(Boxed(std::string("copper")).Get())) << "a text in a box is not an id";
    EXPECT_FALSE(copper.Equals(nullptr));
    EXPECT_EQ(std::hash<AnalyticsID>()(AnalyticsID()), 0u);
}

}  // namespace
}  // namespace Korrin
