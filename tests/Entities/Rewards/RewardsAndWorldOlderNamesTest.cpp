/*
 * Reads small YAML and JSON snippets written with older field names or type tags, and checks that
 * the values arrive in the fields and classes that now carry them. One test covers content, one
 * the view templates and one saved JSON. The first two keep their snippets in a table and take the
 * recorded errors after each one, so that a mistake is blamed on the snippet that caused it.
 * Content has to read without an error of any kind, while views are judged by their unknown fields
 * alone.
 */
#include <gmock/gmock.h>

#include "Entities/Base/Bestiary/BestiaryManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/OfferVisuals.h"
#include "Entities/Loadout/RedadSaveData.h"
#include "Entities/Profile/Views/ChangeNameWindowController.h"
#include "Entities/Quests/EventQuests.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"
#include "Entities/Rewards/Wrappers/RewardWrapper.h"
#include "Entities/Talents/TalentDefinition.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/WorldRequirements.h"
#include "Korrin/Conditions/Requirements.h"
#include "Korrin/KorrinTest.h"
#include "Korrin/Rewards/Claiming/ClaimMetaData.h"
#include "Korrin/Rewards/CurrencyRewardDefinition.h"
#include "Korrin/Rewards/Views/RewardInstanceDisplays.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/View/Windows/Util/WindowButtons.h"

namespace Entities {
namespace {

/// The game's types on its own content, without starting the game.
class RewardsAndWorldOlderNamesTest : public Korrin::KorrinTest {
public:
    RewardsAndWorldOlderNamesTest() : KorrinTest(true) {}

    /// The flag of a change-name window's context, written under that name on the button that opens the window.
    bool OpenedInLeaderboards(const std::string& name) {
        // The tested name becomes the key inside the context, so the same snippet serves both
        // spellings and the caller passes nothing but the name.
        const auto button = Spawn(
                                "components: [!OpenWindowButton {WindowDefinition: Profile/Windows/ChangeName, "
                                "Context: !ChangeNameWindowContext {" +
                                name + ": true}}]")
                                .GetComponent<OpenWindowButton>();
        // The button holds its context under a more general type, so it is cast to the change-name
        // one before the flag can be read.
        return Cast<ChangeNameWindowContext>(button->Context())->OpenedInLeaderboards();
    }

    // Reads a requirement by wrapping its YAML in a shared definition and taking it out again. T
    // need not match the tag by name: the !WorldIndexUnlockedRequirement case asks for a
    // StageIndexUnlockedRequirement, so the cast also shows which class the older tag now stands
    // for.
    template <class T>
    Ref<T> Requirement(const std::string& yaml) {
        return Cast<T>(LoadText<SharedRequirementDefinition>("!SharedRequirementDefinition {Requirement: " + yaml + "}")
                           ->Requirement());
    }

    /// Only the names are judged here: the views' references to their parts are not filled in.
    std::vector<std::string> UnknownFields() {
        std::vector<std::string> unknown;
        // The strings are bound as non-const references so that the matching ones can be moved
        // into the result.
        for (std::string& error : TakeErrors()) {
            // The filter hangs on the wording of the loader's message. If that wording changes,
            // this phrase must change with it, or the list would be empty for any template.
            if (error.find("has no field") != std::string::npos) unknown.push_back(std::move(error));
        }
        return unknown;
    }
};

// Content written under the names that fields and classes had before still reads, each value into its field, and the
// content checker finds nothing in it.
TEST_F(RewardsAndWorldOlderNamesTest, ContentUnderAnOlderNameReadsIntoTheField) {
    // Pairs a snippet with a check that loads it and reads the value back. The first two entries
    // hold just a field name, which OpenedInLeaderboards puts into YAML of its own; the others are
    // complete definitions. std::function is needed because each lambda has a type of its own.
    const std::pair<const char*, std::function<bool(const std::string&)>> cases[] = {
        {"_CloseOnChange", [&](const std::string& yaml) { return OpenedInLeaderboards(yaml); }},
        {"CloseOnChange", [&](const std::string& yaml) { return OpenedInLeaderboards(yaml); }},
        {"!RewardWrapperDefinition {RewardGenerator: !BundleDefinition {}, _RewardWrapperSkin: {Icon: Icons/Lock}}",
         [&](const std::string& yaml) {
             // The skin's icon is looked for among the presets of the visual bundle, the present
             // home of _RewardWrapperSkin.
             return !LoadText<RewardWrapperDefinition>(yaml)->VisualBundle().EnumeratePresets().empty();
         }},
        {"!BestiaryConfig {Groups: [{EnemyClassDefinition: EnemyClasses/Normal, _TieredBundleDefinition: "
         "!TieredBundleDefinition {}}]}",
         [&](const std::string& yaml) {
             // What the group names _TieredBundleDefinition is read back as its kill rewards.
             return LoadText<BestiaryConfig>(yaml)->Groups().at(0).KillRewards() != nullptr;
         }},
        {"!WorldIndexUnlockedRequirement {ActivationVal: 3}",
         [&](const std::string& yaml) { return Requirement<StageIndexUnlockedRequirement>(yaml)->StageIndex() == 3; }},
        {"!WorldProgressRequirement {value: {_WorldIndex: 4}}",
         [&](const std::string& yaml) {
             // The older key sits one level down, inside the requirement's value, so this case
             // covers renamed fields of nested data: _WorldIndex 4 comes back as StageIndex 4.
             return Requirement<WorldProgressRequirement>(yaml)->ActivationValue().StageIndex() == 4;
         }},
        {"!ChestDefinition {RewardGenerator: !BundleDefinition {}, _Name: Chests/Wooden}",
         [&](const std::string& yaml) { return !LoadText<ChestDefinition>(yaml)->NameLocalized().IsEmpty(); }},
        {"!ChestDefinition {RewardGenerator: !BundleDefinition {}, OverrideClaimMetaData: true, ClaimMetaData: "
         "!OpenWindowClaimMetaData {_AllowTripleAdRewards: true, ClaimWindowBehavior: ShowBoth}}",
         [&](const std::string& yaml) {
             // Two levels are read here: the chest's metadata, then the renamed flag inside it.
             const auto metaData = Cast<OpenWindowClaimMetaData>(LoadText<ChestDefinition>(yaml)->ClaimMetaData());
             // The pointer is tested first in the chain, so metadata of another kind fails the
             // case instead of being dereferenced.
             return metaData && metaData->AllowToTripleRewards() &&
                    metaData->ClaimWindowBehavior() == ClaimWindowBehavior::ShowBoth;
         }},
        {"!OfferDefinitionProvider {UniqueID: pack, VisualBundle: {_SaleProductID: pack.sale}}",
         [&](const std::string& yaml) {
             // The sale product is written as a bare string, pack.sale, and read back as the ID of
             // a product object.
             return LoadText<OfferDefinitionProvider>(yaml)->VisualBundle()->AdditionalProductID().ID() == "pack.sale";
         }},
        {"!TestStageDefinition {IsTestStage: false}",
         [&](const std::string& yaml) { return LoadText<TestStageDefinition>(yaml) != nullptr; }},
        {"!CampaignStageDefinition {_StarRequirements: !StarRequirementDefinition {}}",
         [&](const std::string& yaml) {
             // The older field has no mode in its name; its requirements are looked for under
             // Normal.
             return LoadText<CampaignStageDefinition>(yaml)->GetStarChestRequirements(StageDiffMode::Normal) != nullptr;
         }},
        {"!TalentDefinition {analyticsID: swift}",
         [&](const std::string& yaml) {
             return LoadText<TalentDefinition>(yaml)->GetAnalyticsID().ToString() == "swift";
         }},
        {"!CompleteRunsQuestDefinition {_Condition: !IsIOSCondition {}}",
         [&](const std::string& yaml) {
             // The case passes while the iOS condition evaluates to false, so it counts on the
             // test not running on iOS.
             return !LoadText<CompleteRunsQuestDefinition>(yaml)->EvaluateAvailabilityCondition();
         }},
    };
    // The check runs before the errors are taken, because the loading happens inside it.
    for (const auto& [yaml, holds] : cases) {
        EXPECT_TRUE(holds(yaml)) << yaml;
        // For the test stage, whose check asks just for a non-null result, this empty list is what
        // shows that IsTestStage is still accepted.
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << yaml;
    }
}

// A view's older field names: a template that names them loads without an unknown field.
TEST_F(RewardsAndWorldOlderNamesTest, ViewsUnderAnOlderFieldNameLoadWithoutAMistake) {
    // Adjacent literals join into one string. The last entry relies on that to spread one template
    // over several lines, and a comma dropped between two entries would fuse them into a single
    // broken one.
    const char* views[] = {
        "components: [!DailyRewardItemDisplay {_ButtondMultiState: \"#\"}]",
        "components: [!StageDisplay {_StageChestDisplays: [], _ToggleWorldCleared: \"#\", _BestTimeDisplay: \"#\"}]",
        "components: [!StageInfoWindowController {_WorldDisplay: \"#\"}]",
        "components: [!StageDiffModeSwitcher {StageModeTabs: [{_StageMode: Hard, Button: \"#\"}]}]",
        "components: [!UnclaimedStarChestNotificationController {_WorldScroller: \"#\", _Button: \"#\"}]",
        "components: [!RewardInstanceDisplayController {AvailableDisplays: Ui/Rewards/Tiles, parentTransform: \"#\"}]",
        "components: [!RewardDefinitionDisplayController {availableDisplays: {}, parentTransform: \"#\"}]",
        "components: [!RewardDefinitionDisplayController {_availableDisplays: {}, parentTransform: \"#\"}]",
        "components: [!RewardDefinitionDisplayController {_AvailableDisplays: {}, _ParentTransform: \"#\"}]",
        "components: [!SingleRDDisplayController {_RewardDefinitionDisplay: \"#\"}]",
        "components: [!RewardGeneratorDisplayController {parentTransform: \"#\"}]",
        "components: [!MultiRewardInstanceDisplay {CustomParentTransform: \"#\"}]",
        "components: [!RewardWrapperRewardDisplay {ValueText: \"#\"}]",
        "components: [!ProfileLvlUpRewardScrollerController {_RewardsConfig: \"#\"}]",
        "components: [!CurrencyRewardInstanceDisplay {currencyDefinitionDisplay: \"#\", CurrencyValueDisplay: \"#\"}]",
        "components: [!CurrencyRewardInstanceDisplay {currencyDisplay: \"#\"}]",
        "components: [!CurrencyRewardDefinitionDisplay {currencyDisplay: \"#\", randomAmountDisplay: {}}]",
        "components: [!CurrencyRewardDefinitionDisplay {CurrencyDefinitionDisplay: \"#\", Display: {}}]",
        "components: [!BaseOfferManager {RegInGlobalManager: false, _SingleOfferWindow: {}, claimWindow: {}}]",
        "components: [!VCOfferExchangeDisplay {ExchangeOfferID: pack}]",
        "components: [!IAPPurchaseDisplay {_ProductID: pack}]",
        "components: [!SpecialOfferDisplay {RewardsDisplay: \"#\", PurchaseIAPButton: \"#\"}]",
        "components: [!RedadMaterialRewardInstanceDisplay {Amount: {_firstText: \"#\", _firstFormat: \"{0}\", "
        "_secondText: \"#\", _secondFormat: \"{1}\", _exactAmountText: \"#\", _exactAmountFormat: \"{0}\", "
        "_useThousandsSeparator: false, _hideWhenAmountIsOne: true, UseMinMaxToggle: \"#\", _exactAmountToggle: "
        "\"#\", _term2: Battle/Wave, _term3: Battle/Wave, _term4: Battle/Wave}}]",
    };
    for (const char* yaml : views) {
        // The loaded object is dropped, since the errors recorded while reading it are all that is
        // judged.
        LoadText<SceneObject>(yaml);
        EXPECT_THAT(UnknownFields(), testing::IsEmpty()) << yaml;
    }
    // A display preset is not a view, so its older names are checked by value: MaxPooledInstances
    // 3 has to come back as MaxPoolSize 3.
    EXPECT_EQ(LoadText<RewardInstanceDisplayPreset>("!RewardInstanceDisplayPreset {DisplayTemplate: Ui/Rewards/"
                                                    "CurrencyTile, MaxPooledInstances: 3}")
                  ->MaxPoolSize,
              3);
    // This older key differs from the one above by its underscore and small letter, and its path
    // has to resolve to a template.
    EXPECT_TRUE(LoadText<RewardInstanceDisplayPreset>("!RewardInstanceDisplayPreset {_displayTemplate: Ui/Rewards/"
                                                      "CurrencyTile}")
                    ->DisplayTemplate());
}

// Saved JSON reads them the same way.
TEST_F(RewardsAndWorldOlderNamesTest, SavedJsonUnderAnOlderNameReadsIntoTheField) {
    // The coin reward below names its currency by id, so the content with the currencies is loaded
    // before any JSON is read.
    LoadGlobalData();
    JsonSerializer& json = JsonDataStorageUtils::GetJsonSerializer();
    EXPECT_EQ(json.FromJson<WorldProgress>(Json::Parse(R"({"_WorldIndex": 6})")).StageIndex(), 6);
    EXPECT_EQ(json.FromJson<Ref<RedadSaveData>>(Json::Parse(R"({"_CurrentLevel": 3})"))->CurrentLoadoutLevel(), 3);
    // Rewards are read through their interface, so $type picks the class, and the cast shows
    // whether the short tag still leads to the right one.
    const auto drawn = Cast<RandomMultiCurrencyRewardDefinition>(json.FromJson<Ref<IRewardDefinition>>(Json::Parse(
        R"({"$type": "RndMultiCrcRewDef", "_randomMode": "PercentChance", "_probability": 25, "CrcDef": [{"_weight": 3}]})")));
    const auto coins = Cast<CurrencyIntRewardDefinition>(json.FromJson<Ref<IRewardDefinition>>(
        Json::Parse(R"({"$type": "crcIRewDef", "_currencyDefinition": "Coins", "V": 5})")));
    // The currency is dereferenced on the next line, so a missing one has to stop the test here.
    ASSERT_TRUE(coins && coins->CurrencyDefinition());
    EXPECT_EQ(coins->CurrencyDefinition()->UniqueID(), "Coins");
    ASSERT_TRUE(drawn);
    // The mode is saved under the enumerator's name, so the text PercentChance has to turn into
    // the enum value.
    EXPECT_EQ(drawn->RandomMode(), RandomMode::PercentChance);
    EXPECT_EQ(drawn->Probability(), 25);
    EXPECT_EQ(drawn->CurrencyDefinitions.at(0).Weight(), 3);
    // This JSON carries no value at all: what is tested is that the older tag still creates a
    // StageIndexUnlockedRequirement.
    EXPECT_TRUE(Cast<StageIndexUnlockedRequirement>(
        json.FromJson<Ref<IRequirement>>(Json::Parse(R"({"$type": "WorldIndexUnlockedRequirement"})"))));
}

}  // namespace
}  // namespace Entities
