#include "Korrin/Localization/LocalizedStringExtensions.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {

class GreetingDefinition final : public Asset {
    REFLECTED(GreetingDefinition);

public:
    std::vector<Ref<ILocalizedStringParam>> Params;
};

REFLECT(GreetingDefinition, Asset) {
    FIELD(Params);
}

namespace {

using LocalizedStringExtensionsTest = KorrinTest;
using namespace LocalizedStringExtensions;

TEST_F(LocalizedStringExtensionsTest, ParametersFillAString) {
    AddContent("Locales/en", "!Locale {EnglishName: English, NativeName: English}");
    AddContent("Strings/en/Gate", "!StringTable {Entries: {Hail: \"Hail, {title} {name}\", Keeper: Keeper}}");
    auto params = LoadText<GreetingDefinition>(R"(!GreetingDefinition
Params:
  - !StringLocalizedStringParam {Key: name, Value: Ada}
  - !TermLocalizedStringParam {Key: title, LocalizedString: Gate/Keeper})")
                      ->Params;
    LocalizedString hail("Gate/Hail"), empty;
    EXPECT_EQ(WithLocalizedParameters(hail, params), "Hail, Keeper Ada");
    EXPECT_EQ(WithLocalizedParameters(empty, params), "");
    EXPECT_TRUE(empty.Variables().empty());
    params.push_back(params[0]);
    EXPECT_THROW(WithLocalizedParameters(hail, params), std::invalid_argument);
}

}  // namespace
}  // namespace Korrin
