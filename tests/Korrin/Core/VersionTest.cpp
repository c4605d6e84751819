/*
 * Fixes the text, number, JSON and hash forms of a version, how versions are parsed and compared,
 * and how a label shows them. The asset that holds a version must answer just as the plain value
 * does, also through the interface they share. The display test sets the game's version before it
 * spawns the label, because the label takes its text from the running game.
 */
#include "Korrin/Core/Versions/Version.h"

#include "Korrin/Core/Versions/GameVersionDisplay.h"

#include "Engine/Json/JsonSerializer.h"
#include "Engine/Text/Text.h"
#include "Korrin/KorrinTest.h"

namespace Korrin {
namespace {

using VersionTest = KorrinTest;

TEST_F(VersionTest, IsWrittenInEachOfItsForms) {
    const Version version{1, 2, 3, 4};
    EXPECT_EQ(version.GetString({}), "1.2.003");
    // Depth 7 is cut to the four parts there are. Each digit of the last argument is the least
    // width of one part, so 0223 gives 1, 02, 03 and 004.
    EXPECT_EQ(version.GetString(7, "v.", "0223"), "v.1.02.03.004");
    EXPECT_EQ(version.GetString(3, "", "2"), "01.2.3");
    EXPECT_EQ(version.GetString(0, "v", ""), "v");
    std::string parts = "v";
    // Padding counts digits only and goes in front of the sign, so -5 at width 2 becomes "0-5".
    for (const auto& [part, fillZeros] : {std::pair{7, 0}, {7, 3}, {99, 3}, {100, 3}, {999, 4}, {1000, 4}, {-5, 2}}) {
        Version::WriteVersion(parts, part, fillZeros);
        parts += ' ';
    }
    EXPECT_EQ(parts, "v7 007 099 100 0999 1000 0-5 ");
    EXPECT_EQ(version.GetCode({}), 1'002'003);
    EXPECT_EQ(version.GetCode(5, -2), 3003);
    EXPECT_EQ(New<JsonSerializer>()->ToJson(version).Dump(), R"({"Maj":1,"Min":2,"P":3,"B":4})");
}

TEST_F(VersionTest, IsParsedAndCompared) {
    EXPECT_EQ(Version::FromBaseString("4"), Version{4});
    // Whatever follows the fourth part is ignored, even if it is no number, while an empty part
    // among the first four throws.
    EXPECT_EQ(Version::FromBaseString("1.2.3.4.x").ToBaseString(), "1.2.3.4");
    EXPECT_THROW(Version::FromBaseString("1..2"), Exception);
    const Version newer{1, 2, 9, 9};
    EXPECT_EQ(newer.CompareTo(Version{1, 2}, Version::Category::Minor), 0);
    EXPECT_EQ(newer.CompareTo(Version{1, 2}), 1);
    EXPECT_LT(newer, newer.WithMinor(10).WithPatch(0));
    // ((major * 397 ^ minor) * 397 ^ patch) * 397 ^ build, wrapping round in 32 bits.
    EXPECT_EQ((Version{1, 2, 3, 4}).GetHashCode(), 62'884'804);
    EXPECT_EQ((Version{INT_MAX, INT_MAX, INT_MAX, INT_MAX}).GetHashCode(), 62'413'560);
}

TEST_F(VersionTest, TheDisplayShowsTheRunningVersion) {
    AGame::Instance()->SetGameVersion(LoadText<GameVersion>("!GameVersion {Version: {Major: 2, Build: 7}}"));
    const Weak<Text> label = Spawn("components: [!Text {}, !GameVersionDisplay {}]").GetComponent<Text>();
    RunFrames();
    EXPECT_EQ(label->GetText(), "v.2.00.00.007");
    // Takes effect at once, with no frame run in between.
    label->GetComponent<GameVersionDisplay>()->SetVersion(nullptr);
    EXPECT_EQ(label->GetText(), "v.0.00.00.000") << "no version shows the zero version";

    // A depth in content is checked on loading, whereas GetString accepts 7.
    Spawn("components: [!Text {}, !GameVersionDisplay {VersionFormat: {Depth: 5}}]");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("Depth must be from 1 to 4")));
}

TEST_F(VersionTest, AnAssetAnswersAsTheVersionItHoldsAndChangesOnePartAtATime) {
    const Ref<GameVersion> asset = LoadText<GameVersion>("!GameVersion {Version: {Major: 1, Minor: 2, Patch: 3}}");
    asset->SetPatch(9);
    EXPECT_EQ(asset->GetVersion(), (Version{1, 2, 9}));
    EXPECT_EQ(std::tuple(asset->Major(), asset->Minor(), asset->Patch(), asset->Build()), std::tuple(1, 2, 9, 0));
    EXPECT_EQ(asset->GetString(3, "v", "02"), "v1.02.9");
    EXPECT_EQ(asset->GetCode(BundleCodeFormat{}), 1'002'009);
    EXPECT_EQ(asset->CompareTo(Version{1, 2, 0, 5}, Version::Category::Minor), 0);
    EXPECT_EQ(asset->CompareTo(Version{1, 2, 0, 5}), 1);
    EXPECT_TRUE((Version{1, 2, 9}).Equals(*asset)) << "a version equals an asset that holds the same parts";

    // Through the interface that both share, either way round.
    const IVersion& held = *asset;
    EXPECT_TRUE(Version(1, 2, 9).Equals(held) && held.Equals(Version(1, 2, 9)));
    EXPECT_FALSE(held.Equals(Version(1, 2, 9, 1)));
    EXPECT_EQ(Version(1, 3).CompareTo(held), 1);
    EXPECT_EQ(Version(held), (Version{1, 2, 9}));
    const Ref<GameVersion> copy = LoadText<GameVersion>("!GameVersion {}");
    copy->SetVersion(held);
    EXPECT_EQ(copy->GetString(4, "", ""), "1.2.9.0");
}

}  // namespace
}  // namespace Korrin
