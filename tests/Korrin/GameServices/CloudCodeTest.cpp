#include "Korrin/GameServices/CloudCode.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

class CloudCodeTest : public KorrinTest {};

TEST_F(CloudCodeTest, TheReleaseBadgeAndOverridesHoldOnlyWhenSwitchedOn) {
    struct Case {
        std::string Yaml;
        std::string Badge;
        bool Overridden;
    };
    for (const Case& each : {Case{"{ReleaseBadgeOverride: beta}", "latest", false},
                             Case{"{OverrideReleaseBadge: true, ReleaseBadgeOverride: beta}", "beta", false},
                             Case{"{EntryOverrides: [towers]}", "latest", true}}) {
        const auto config = LoadText<ContentDeliveryRemoteDataConfig>("!ContentDeliveryRemoteDataConfig " + each.Yaml);
        EXPECT_EQ(config->ReleaseBadge(), each.Badge) << each.Yaml;
        EXPECT_EQ(config->IsOverrideActive("towers"), each.Overridden) << each.Yaml;
    }
}

}  // namespace
}  // namespace Korrin
