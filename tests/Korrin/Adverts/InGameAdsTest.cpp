/*
 * Checks how placement keys are looked up, overridden and carried through JSON, and how the
 * in-game ads loader passes pause and resume on to an ads service. The fixture loads one set of
 * assets, and the dictionary tests read its global data through two small helpers. Dictionary
 * entries are shared objects, so a change made through a copy shows up in the global data as well.
 * The loader test starts with no ads service and adds a counting one halfway.
 */
#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/InGameAds/InGameAds.h"
#include "Korrin/Adverts/Managers/MultiSourceAdsManager.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"

namespace Korrin {
namespace {

/// An ads service that counts how often it is told to silence the game.
class MutingAdsManager final : public MultiSourceAdsManager {
    REFLECTED(MutingAdsManager);

public:
    void MuteSoundsAndMusic() override { ++Muted; }
    void UnmuteSoundsAndMusic() override { --Muted; }

    // A balance, not a total: a mute matched by an unmute brings it back to 0, and a repeated or
    // missing call leaves it off by one.
    int Muted = 0;
};

REFLECT(MutingAdsManager, MultiSourceAdsManager) {}

class InGameAdsTest : public KorrinTest {
protected:
    InGameAdsTest() {
        // Billboard is listed twice and Unkeyed not at all, so this one dictionary covers both a
        // duplicate and a missing placement.
        AddContent("InGame", R"(
assets:
  Billboard: !InGameAdPlacementReference {UniqueID: billboard}
  Banner: !InGameAdPlacementReference {UniqueID: banner}
  Unkeyed: !InGameAdPlacementReference {UniqueID: unkeyed}
  Settings: !InGameAdsGlobalData
    GameKey: game-key
    PlacementsDictionary:
      Entries:
        - {Placement: InGame/Billboard, PlacementKey: first}
        - {Placement: InGame/Banner, PlacementKey: banner-key}
        - {Placement: InGame/Billboard, PlacementKey: second})");
        // Has to follow AddContent, which supplies the asset that the global data comes from.
        LoadGlobalData();
    }

    static const InGameAdPlacementsDictionary& Keys() {
        return *InGameAdsGlobalData::Instance()->PlacementsDictionary();
    }
    static InGameAdPlacementReference* Placement(const std::string& name) {
        return Assets::Load<InGameAdPlacementReference>("InGame/" + name).Get();
    }
};

TEST_F(InGameAdsTest, APlacementGivesTheKeyOfItsFirstEntry) {
    EXPECT_EQ(InGameAdsGlobalData::Instance()->GameKey(), "game-key");
    EXPECT_EQ(Keys().TryGetPlacementKey(Placement("Billboard")), "first");
    EXPECT_EQ(Keys().TryGetPlacementKey(Placement("Banner")), "banner-key");
    EXPECT_EQ(Keys().TryGetPlacementKey(Placement("Unkeyed")), std::nullopt);
    // A null placement is answered like an unlisted one, with no key and no exception.
    EXPECT_EQ(Keys().TryGetPlacementKey(nullptr), std::nullopt);

    const auto older = LoadText<InGameAdsGlobalData>(
        "!InGameAdsGlobalData {PlacementsDictionary: {PlacementKeys: [{Placement: InGame/Banner, PlacementKey: "
        "old}]}}");
    EXPECT_EQ(older->PlacementsDictionary()->TryGetPlacementKey(Placement("Banner")), "old")
        << "content of the former field name";
    // In JSON the former name carries a leading underscore, and the placement is given by its
    // UniqueID instead of its asset path.
    const auto json = JsonDataStorageUtils::Deserialize<Ref<InGameAdPlacementsDictionary>>(
        R"({"_PlacementKeys": [{"Placement": "banner", "PlacementKey": "older"}]})");
    EXPECT_EQ(json->TryGetPlacementKey(Placement("Banner")), "older") << "JSON of the former field name";
}

TEST_F(InGameAdsTest, OverridingSharesTheOtherEntriesAndNothingLeavesItEmpty) {
    const auto copy = New<InGameAdPlacementsDictionary>();
    // An entry put in beforehand shows that overriding replaces the list: 3 entries afterwards,
    // where appending would give 4.
    copy->Add(New<InGameAdPlacementsDictionary::Entry>());
    copy->OverrideFrom(&Keys());
    ASSERT_EQ(copy->Entries().size(), 3u);
    EXPECT_EQ(copy->Entries()[0], Keys().Entries()[0]) << "the same entry, not a copy";
    // Entry 0 is the first Billboard entry, the one a lookup picks, so writing to it through the
    // copy turns the global answer from "first" into "changed".
    copy->Entries()[0]->SetPlacementKey("changed");
    EXPECT_EQ(Keys().TryGetPlacementKey(Placement("Billboard")), "changed");

    copy->OverrideFrom(nullptr);
    EXPECT_TRUE(copy->Entries().empty());
}

TEST_F(InGameAdsTest, JsonNamesEachPlacementByItsId) {
    using namespace JsonDataStorageUtils;
    const std::string text = Serialize(Ref<InGameAdsGlobalData>(InGameAdsGlobalData::Instance().Get()));
    EXPECT_THAT(text, testing::HasSubstr(R"("GameKey":"game-key")"));
    // The asset InGame/Billboard is written as its UniqueID, billboard.
    EXPECT_THAT(text, testing::HasSubstr(R"({"Placement":"billboard","PlacementKey":"first"})"));

    const auto read = Deserialize<Ref<InGameAdPlacementsDictionary>>(
        R"({"Entries":[{"Placement":"banner","PlacementKey":"remote"}]})");
    EXPECT_EQ(read->TryGetPlacementKey(Placement("Banner")), "remote") << "the id finds the placement again";
}

TEST_F(InGameAdsTest, TheLoaderRegistersAtOnceAndSilencesTheGameOnlyThroughAnAdsManager) {
    auto& loader = AddService<InGameAdsManagerLoader>();
    EXPECT_EQ(AGame::TryGetService<InGameAdsManagerLoader>().Get(), &loader);
    loader.CallbackPauseGame();  // No ads service: nothing to tell.
    loader.CallbackResumeGame();

    // Added after the loader, so the loader cannot rely on an ads service that was there when it
    // was created.
    auto& ads = AddService<MutingAdsManager>();
    loader.CallbackPauseGame();
    EXPECT_EQ(ads.Muted, 1);
    loader.CallbackResumeGame();
    EXPECT_EQ(ads.Muted, 0);
}

}  // namespace
}  // namespace Korrin
