/*
 * Exercises the rules of a level against small pieces of authored content: number displays,
 * rewards and refunds, spawning, level contexts, experience, difficulty scaling and state changes.
 * Tests on LevelRulesTest begin without a running game: they register YAML through AddContent
 * first, then call Boot, StartBattle or OpenLevel, and after that load and instantiate what they
 * registered. Tests on FieldTest, under the names ScalingTest and LevelStateTest, skip these calls
 * and build objects straight from YAML text with Load. Mistakes in content are expected as logged
 * errors, which TakeErrors hands over for comparison in the order they came. One small level
 * context is defined here, so that runs can be made on an endless flow without a stage.
 */
#include <numeric>

#include "Engine/Core/BuildInfo.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/Screen.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Storage/Files.h"
#include "Engine/Text/Text.h"
#include "Engine/Time/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Level/BattleTest.h"
#include "Entities/Level/ChallengeLevelContext.h"
#include "Entities/Level/Feedback/VitalNumberController.h"
#include "Entities/Level/Feedback/WorldUIComponents.h"
#include "Entities/Level/Feedback/WorldUIController.h"
#include "Entities/Level/Flow/DifficultyScaling.h"
#include "Entities/Level/Flow/InGameLevelDefinition.h"
#include "Entities/Level/Flow/LevelFlowDefinitions.h"
#include "Entities/Level/Flow/NormalizedScalingPresets.h"
#include "Entities/Level/GameplayGlobalData.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/RunEvents.h"
#include "Entities/Level/Spawning/SpawnPoints.h"
#include "Entities/Level/StageLevelContext.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Entities/Level/Units/EnemyID.h"
#include "Entities/Level/Units/FieldTest.h"
#include "Entities/Level/Views/RunDisplays.h"
#include "Entities/Level/Windows/AfterLevelWindowContext.h"
#include "Entities/Level/WorldPlane.h"
#include "Entities/Loadout/RedadMaterialRewardInstance.h"
#include "Entities/Modifiers/ModifierConstraints.h"
#include "Entities/Skills/SkillChoiceWindowContext.h"
#include "Entities/Skills/SkillManager.h"
#include "Entities/View/Camera/LevelPositionTranslator.h"
#include "Entities/WorldProgress/StageDefinitions.h"
#include "Entities/WorldProgress/StageInstance.h"
#include "Entities/WorldProgress/StageTranslators.h"
#include "Entities/WorldProgress/WorldManager.h"
#include "Entities/WorldProgress/WorldUnitRecord.h"
#include "Korrin/Modifiers/IModifier.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Rewards/CurrencyRewardInstance.h"
#include "Korrin/Rewards/Generators/ARewardGenerator.h"
#include "Korrin/Serialization/JsonDataStorageUtils.h"
#include "Korrin/Tutorials/TutorialSteps.h"
#include "Korrin/Utils/Random/RandomSources.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {
namespace {

using testing::ElementsAre;
using testing::Pair;

using LevelRulesTest = BattleTest;

// Up to 9999 a value keeps all its digits. Above that it loses three digits for a K and, if more
// than four are still left, three more for an M: 12345678 becomes 12345 and then 12M, while
// 9999999 stops at 9999K. Digits are cut off, not rounded, and the sign is dropped.
TEST(VitalNumberTest, LargeValuesAreShortenedToGlyphsOfTheStrip) {
    // Glyphs 0 to 9 are the digits themselves, so the two suffixes take the next indexes, 10 and
    // 11.
    constexpr float K = 10, M = 11;
    // The smallest 64-bit value is here because its magnitude, 9223372036854775808, does not fit
    // into int64_t, so negating it in that type would overflow. It is also the longest case: M is
    // the last suffix, which leaves 13 digits and the M, 14 glyphs in all.
    const std::pair<int64_t, std::vector<float>> cases[] = {
        {0, {0}},
        {-42, {4, 2}},
        {9999, {9, 9, 9, 9}},
        {10000, {1, 0, K}},
        {9999999, {9, 9, 9, 9, K}},
        {12345678, {1, 2, M}},
        {2147483647, {2, 1, 4, 7, M}},
        {INT64_MIN, {9, 2, 2, 3, 3, 7, 2, 0, 3, 6, 8, 5, 4, M}},
    };
    for (const auto& [value, expected] : cases) {
        const auto [count, glyphs] = VitalNumberUtils::FormatDigits(value);
        std::vector<float> padded = expected;
        // FormatDigits returns an array of fixed length beside the count, and the places past the
        // count must be zero, so the expected glyphs are filled up to the same length before they
        // are compared.
        padded.resize(VitalNumberUtils::MAX_DIGIT_COUNT, 0);
        EXPECT_EQ(count, expected.size()) << value;
        EXPECT_THAT(glyphs, testing::ElementsAreArray(padded)) << value;
    }
}

// Each number draws with a copy of its renderer's material, so that numbers shown together keep their own glyphs.
TEST_F(LevelRulesTest, ANumberWritesItsGlyphsIntoAMaterialOfItsOwn) {
    // The object is twice as high as it is wide, so the widths expected at the end can only come
    // from its height. The "#" makes the number resize its own object.
    AddContent("Test", R"(
scale: [1, 2, 1]
components:
  - !MeshRenderer {Mesh: Battle/Numbers/Quad, Material: Battle/Numbers/Digits}
  - !VitalNumberController {ModifiedTransform: "#"})");
    Boot();
    const Ref<Material> shared = Assets::Load<Material>("Battle/Numbers/Digits");
    SceneObject& first = Instantiate(*Assets::Load<SceneObject>("Test"));
    SceneObject& second = Instantiate(*Assets::Load<SceneObject>("Test"));
    auto& firstNumber = *first.GetComponent<VitalNumberController>();
    auto& secondNumber = *second.GetComponent<VitalNumberController>();
    ASSERT_TRUE(firstNumber.GetMaterial() && secondNumber.GetMaterial());
    // Three materials have to be distinct here: one for each number and the loaded asset. If two
    // were the same, setting one number would change the glyphs of the other.
    EXPECT_NE(firstNumber.GetMaterial(), secondNumber.GetMaterial());
    EXPECT_NE(firstNumber.GetMaterial(), shared.Get());
    EXPECT_EQ(&first.GetComponent<MeshRenderer>()->GetMaterial(), firstNumber.GetMaterial());
    // The copy keeps the program of the asset, so only the values set on it differ.
    EXPECT_EQ(firstNumber.GetMaterial()->Program, shared->Program);

    firstNumber.SetValue(10000);
    secondNumber.SetValue(-7);
    // Just the first _DigitCount entries are glyphs to show. The array itself stays MAX_DIGITS
    // long whatever the value, so a reader has to cut it at the count.
    const auto digitsOf = [](const VitalNumberController& number) {
        const std::vector<float>& digits = number.GetMaterial()->FloatArrays.at(VitalNumberController::DIGITS_PROPERTY);
        return std::vector(digits.begin(), digits.begin() + number.GetMaterial()->Ints.at("_DigitCount"));
    };
    EXPECT_THAT(digitsOf(firstNumber), ElementsAre(1, 0, 10));
    EXPECT_THAT(digitsOf(secondNumber), ElementsAre(7));
    EXPECT_EQ(firstNumber.GetMaterial()->FloatArrays.at("_Digits").size(), VitalNumberController::MAX_DIGITS);
    // Setting the values left no trace on the loaded asset, which a later number would otherwise
    // inherit through its copy.
    EXPECT_FALSE(shared->Ints.contains("_DigitCount"));
    // Three characters wide, at the quad's height.
    EXPECT_FLOAT_EQ(first.LocalScale().x, 2 * 0.66f * 3);
    EXPECT_FLOAT_EQ(second.LocalScale().x, 2 * 0.66f);
    EXPECT_FLOAT_EQ(first.LocalScale().y, 2);
}

// The plate's width is the glyph count times CharacterWidth: 10000 shows as 1, 0, K and gives 3 *
// 0.5 = 1.5, 7 gives 0.5, and -123456 shows as 123K and gives 4 * 0.5 = 2. The values go from wide
// to narrow to wide again, so the row has to be laid out anew on each change and not just the
// first time.
TEST_F(LevelRulesTest, ANumbersPlateWidensWithItsGlyphsAndItsRowFollows) {
    AddContent("Test", R"(
components: [!VitalNumberController {ModifiedTransform: "#Plate", CharacterWidth: 0.5, Layout: "#Row"}]
children: [{name: Row, components: [!HorizontalLayout3D {}], children: [{name: Plate}, {name: Icon}]}])");
    Boot();
    SceneObject& number = Instantiate(*Assets::Load<SceneObject>("Test"));
    const SceneObject& plate = *number.Find("Row/Plate");
    const SceneObject& icon = *number.Find("Row/Icon");
    for (const auto& [value, width] : {std::pair(10000, 1.5f), {7, 0.5f}, {-123456, 2.0f}}) {
        number.GetComponent<VitalNumberController>()->SetValue(value);
        EXPECT_FLOAT_EQ(plate.LocalScale().x, width) << value;
        EXPECT_FLOAT_EQ(plate.LocalScale().y, 1);
        // The row of the plate and a unit-wide icon is centred on the number.
        EXPECT_FLOAT_EQ(plate.LocalPosition().x, -0.5f) << value;
        // The row is width + 1 long and starts at -(width + 1) / 2. The plate's middle is half its
        // width further on, which is -0.5 for every width, and the icon's middle lies half a unit
        // before the end, at width / 2.
        EXPECT_FLOAT_EQ(icon.LocalPosition().x, width / 2) << value;
    }
}

// Loading the object is enough to run the check; nothing is instantiated. The Damage template has
// a pool entry and goes unmentioned, while Heal and Coin get an error each, in that order.
TEST_F(LevelRulesTest, TheNumbersCheckNamesEachTemplateThatItsPoolLeavesOut) {
    AddContent("Test", R"(
components:
  - !Camera {}
  - !PoolGroup {TemplatePools: [{Template: Battle/Numbers/Damage}]}
  - !VitalNumberSpawnerService
    SpawnPool: "#"
    Camera: "#"
    Templates: {Default: Battle/Numbers/Damage, Heal: Battle/Numbers/Heal, Coin: Battle/Numbers/Coin})");
    Boot();
    Assets::Load<SceneObject>("Test");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("no entry for the template of Heal numbers"),
                                          testing::HasSubstr("no entry for the template of Coin numbers")));
}

// A display over an object of the level stands over it at its scale, goes back to the pool when it asks, and says
// so in every frame in which it has nothing to follow.
TEST_F(LevelRulesTest, AWorldDisplayFollowsItsObjectUntilItGoesBackToThePool) {
    AddContent("Test", "components: [!RectTransform {Size: [10, 10]}, !WorldUIComponent {}]");
    StartBattle();
    const auto displays = AGame::Service<WorldUIController>();
    // The loaded component serves as the template in both requests below. Asking with the same
    // template is what lets the second request find the display that the first one gave back.
    const WorldUIComponent& original = *Assets::Load<SceneObject>("Test")->GetComponent<WorldUIComponent>();
    EnemyController& enemy = Spawn("Enemies/Gloom", {2, 0, 12});
    // The last argument is the scale of the display, checked after one frame together with its
    // place on the screen.
    WorldUIComponent& display = displays->GetWorldUIComponent(original, enemy.Owner(), 2);
    Play().RunFrames(1);
    EXPECT_EQ(display.Owner().LocalScale(), Vector3(2));
    const Vector3 screen = AGame::Service<LevelPositionTranslator>()->WorldToScreen(enemy.Owner().Position());
    // The middle of the display's rectangle has to lie within one pixel of the enemy's projected
    // position, as the two are reached by different calculations.
    EXPECT_NEAR(Distance(Vector2(RectTransform::Of(display.Owner()).ScreenRect().Center()), Vector2(screen)), 0, 1);

    // Despawn switches the object off but does not destroy it, so the reference stays usable and
    // can be compared with the next display handed out.
    display.Despawn();
    EXPECT_FALSE(display.Owner().ActiveSelf()) << "back in the pool";
    WorldUIComponent& again = displays->GetWorldUIComponent(original, enemy.Owner(), 1);
    EXPECT_EQ(&again, &display) << "the pool hands out the same one";
    // The object is destroyed while the display still follows it. It lives through the frame that
    // is running, so the first frame logs nothing, and the two frames after it log one error each.
    enemy.Owner().Destroy();
    Play().RunFrames(1);
    EXPECT_THAT(TakeErrors(), ElementsAre()) << "the enemy goes at the end of the frame";
    Play().RunFrames(2);
    EXPECT_THAT(TakeErrors(), ElementsAre("No transform to follow set for WorldUIComponent",
                                          "No transform to follow set for WorldUIComponent"));
}

// A unit's sprites learn when it was last hurt: the authored ones and, from its second frame, those below the objects
// it names; a heal, or a sprite elsewhere on the unit, is not told.
TEST_F(LevelRulesTest, AHurtUnitsSpritesAreToldWhenItWasHurt) {
    // The sprites cover the ways a sprite can be reached: Named is listed directly, Left and Right
    // are found below the listed parent Look, and Elsewhere is covered by neither list and so must
    // stay untouched.
    AddContent("Test/FlashingBody", R"(
use: Units/Creatures/Gloom
components: [!FlashMaterialController {RenderersToFlash: ["#Named"], ParentTransformsToCollect: ["#Look"]}]
children:
  - {name: Named, components: [!SpriteRenderer {}]}
  - {name: Look, children: [{name: Left, components: [!SpriteRenderer {}]}, {name: Right, components: [!SpriteRenderer {}]}]}
  - {name: Elsewhere, components: [!SpriteRenderer {}]})");
    AddContent("Test/Flashing",
               "!EnemyDefinition {use: Enemies/_Enemy, with: {Xp: 0}, Health: 100, Behaviours: [], "
               "Template: Test/FlashingBody}");
    StartBattle();
    // Only the test hurts it.
    Level().GetGridController()->CurrentTowers().at(0)->DisableBehaviour();
    EnemyController& enemy = Spawn("Test/Flashing", {0, 0, 30});
    const auto startTime = [&](std::string_view path) {
        return enemy.Owner().Find(path)->GetComponent<SpriteRenderer>()->GetFloat("_StartTime");
    };
    const std::string_view told[] = {"Named", "Look/Left", "Look/Right"};

    // Sprites below a named parent are known only from the second frame on, so hurting the enemy
    // any earlier would miss Left and Right. The wait then moves the clock well past zero, the
    // value that a sprite never told about a hit still holds.
    Play().RunFrames(3);
    Play().Wait(0.5);
    enemy.TakeDamage(10);
    // The time is narrowed to float because the sprite property is a float; with the same rounding
    // on both sides the times can be compared exactly.
    const auto hurtAt = static_cast<float>(Time::GameTime());
    ASSERT_GT(hurtAt, 0);
    for (const std::string_view path : told) EXPECT_EQ(startTime(path), hurtAt) << path;
    EXPECT_EQ(startTime("Elsewhere"), 0);

    // Time has to pass before the heal. Otherwise a heal that wrongly wrote its own time would
    // write the same number and go unnoticed.
    Play().Wait(0.5);
    enemy.Heal(5);
    for (const std::string_view path : told) EXPECT_EQ(startTime(path), hurtAt) << path << " after a heal";
}

TEST(StageEnergyCostTest, RisesInStepsUpToItsMaximum) {
    // The cost starts at 5 and gains 1 for every 10 full stages, up to 8. Stage 9 still costs 5
    // and stage 10 costs 6, while stage 100 would reach 5 + 10 = 15 and is held at 8.
    const StageEnergyCostConfig rising{5, 10, 1, 8};
    for (const auto& [stage, cost] : {std::pair(0, 5), {9, 5}, {10, 6}, {100, 8}})
        EXPECT_EQ(rising.GetEnergyCostForStage(stage), cost);
    // With a step of zero the cost stays at its base of 5, even though the maximum is also zero
    // and would cut it to nothing if it were applied.
    EXPECT_EQ((StageEnergyCostConfig{5, 10, 0, 0}.GetEnergyCostForStage(100)), 5);
}

TEST_F(LevelRulesTest, EachModePaysItsOwnRunRewardAndNoOtherModeHasOne) {
    Boot();
    EXPECT_EQ(GameplayGlobalData::GetRunRewardGenerator(StageDiffMode::Normal),
              Assets::Load<ARewardGenerator>("Rewards/Run/Normal"));
    EXPECT_EQ(GameplayGlobalData::GetRunRewardGenerator(StageDiffMode::Hard),
              Assets::Load<ARewardGenerator>("Rewards/Run/Hard"));
    // The value 2 is neither Normal nor Hard. The lookup throws for it instead of falling back to
    // the reward of another mode.
    EXPECT_THROW(GameplayGlobalData::GetRunRewardGenerator(static_cast<StageDiffMode>(2)), std::out_of_range);
}

// Each range runs from its own level to the next one's; a level below them all takes the first, one past them the last.
TEST_F(LevelRulesTest, ATowerIsRefundedByTheRangeThatHoldsItsLevel) {
    // The refund table is appended to the real gameplay file, so that everything else in that file
    // keeps its authored values while the test replaces the content under the same key.
    std::string gameplay = Files::Read(BuildInfo::SourceDirectory() / "content/Battle/Gameplay.yaml").value();
    gameplay += R"(
RedadLevelRefund:
  - {Index: 2, RefundValue: {Currency: Currencies/Coins, Amount: 10}}
  - {Index: 5, RefundValue: {Currency: Currencies/Coins, Amount: 20}}
  - {Index: 9, RefundValue: {Currency: Currencies/Coins, Amount: 30}})";
    AddContent("Battle/Gameplay", gameplay);
    Boot();
    // The levels stand on both sides of each border: 4 still pays 10 and 5 pays 20, 8 still pays
    // 20 and 9 pays 30. Levels 0 and 100 lie outside the table at either end.
    for (const auto& [level, refund] : {std::pair(0, 10), {2, 10}, {4, 10}, {5, 20}, {8, 20}, {9, 30}, {100, 30}}) {
        const CurrencyAmount amount = GameplayGlobalData::GetRefundForLevel(level);
        EXPECT_EQ(amount.CurrencyDefinition(), CurrencyGlobalData::Instance()->SoftCurrency) << level;
        EXPECT_EQ(amount.Value(), refund) << level;
    }
}

TEST_F(LevelRulesTest, TheWorldPlaneIsHitOnlyInFrontOfTheCamera) {
    AddContent("Test", R"(
children:
  - {name: Ground, position: [0, 1, 0], components: [!WorldPlane {Camera: "#Eye"}]}
  - {name: Eye, components: [!Camera {NearClip: 0.5}]})");
    Boot();
    SceneObject& rig = Instantiate(*Assets::Load<SceneObject>("Test"));
    const WorldPlane& plane = *rig.Find("Ground")->GetComponent<WorldPlane>();
    SceneObject& eye = *rig.Find("Eye");
    // The ray through the middle of the screen runs straight along the camera's view, so a camera
    // looking down hits the point directly below itself.
    const Vector2 middle(Screen::Width() / 2.0f, Screen::Height() / 2.0f);
    struct Case {
        Vector3 Position, Rotation, Expected;
    };
    // A miss is reported as the zero vector. It cannot be mistaken for a hit here, because the
    // plane lies at height 1 and each real hit has y = 1. In the last case the near plane is 0.5
    // below a camera at 1.5, exactly on the ground, and that distance of zero counts as a miss
    // too.
    const Case cases[] = {
        {{2, 6, 3}, {90, 0, 0}, {2, 1, 3}},  // looking down on it
        {{2, 1, 3}, {0, 0, 0}, {}},          // looking along it
        {{2, -4, 3}, {90, 0, 0}, {}},        // below it, looking away
        {{2, 1.5f, 3}, {90, 0, 0}, {}},      // its near plane on it
    };
    for (const Case& c : cases) {
        eye.SetPosition(c.Position);
        eye.SetRotation(FromEuler(c.Rotation));
        const Vector3 hit = plane.ScreenToWorld(middle);
        EXPECT_LT(Distance(hit, c.Expected), 1e-3f) << c.Position.y << " " << c.Rotation.x;
    }
}

TEST_F(LevelRulesTest, LevelsShareWhatTheStagePays) {
    // The definitions share one base through "use" and differ only in the number of levels and in
    // whether the first requirements are given, so a difference in the results comes from those
    // two alone.
    AddContent("Test", R"(
assets:
  Line: !NormalizedScalingPresetSO {}
  _Levels: !InGameLevelDefinition {CurrencyDefinition: Currencies/RunXP, ScalingPreset: Test/Line, FirstDefaultValues: [100, 150]}
  Four: !InGameLevelDefinition {use: Test/_Levels, MaximalLevel: 4}
  OneComputed: !InGameLevelDefinition {use: Test/_Levels, MaximalLevel: 3}
  NoneGiven: !InGameLevelDefinition {use: Test/_Levels, MaximalLevel: 3, FirstDefaultValues: []}
)");
    Boot();
    // Lists what each level asks for out of the same stage total of 1000. Levels count from zero,
    // so MaximalLevel itself is not asked for.
    const auto requirements = [](const char* key) {
        const auto levels = Assets::Load<InGameLevelDefinition>(key);
        std::vector<int> required;
        for (int level = 0; level < levels->MaximalLevel(); ++level)
            required.push_back(levels->GetRequiredXpForLevel(level, 1000).Value());
        return required;
    };
    // The given 100 and 150 are taken as they are, and the level after them asks for no less than
    // the last given one. Together the four levels ask for 950, within the 1000 that the stage
    // pays.
    EXPECT_THAT(requirements("Test/Four"), ElementsAre(100, 150, 150, 550));
    EXPECT_THAT(requirements("Test/OneComputed"), ElementsAre(100, 150, 150));
    // With nothing given, the straight curve weighs the three levels 0, 1/2 and 1. Their shares of
    // 1000 are 0, 333 and 667, which appear cut down to whole fifties.
    EXPECT_THAT(requirements("Test/NoneGiven"), ElementsAre(0, 300, 650));
}

TEST_F(LevelRulesTest, TheLevelCurvesBendBetweenTheirLeastWeightAndOne) {
    // Rising and Easing leave CurveFactor out and so also pin its defaults: the expected values
    // below use 2 for the exponential curve and 20 for the logarithmic one. Line has no inner
    // preset at all.
    AddContent("Test", R"(
assets:
  Rising: !NormalizedScalingPresetSO {NormalizedFPScalingPreset: !ExponentialScalingPreset {MinNormalized: 0.2}}
  Straight: !NormalizedScalingPresetSO {NormalizedFPScalingPreset: !ExponentialScalingPreset {CurveFactor: 1}}
  Flat: !NormalizedScalingPresetSO {NormalizedFPScalingPreset: !ExponentialScalingPreset {CurveFactor: 0}}
  Easing: !NormalizedScalingPresetSO {NormalizedFPScalingPreset: !LogNormalizedScalingPreset {}}
  Floored: !NormalizedScalingPresetSO {NormalizedFPScalingPreset: !LogNormalizedScalingPreset {CurveFactor: -5}}
  Line: !NormalizedScalingPresetSO {}
)");
    Boot();
    struct Case {
        const char* Key;
        float X;
        float Expected;
    };
    // Rising at 0.5 is 0.2 + 0.8 * 1.718 / 6.389, about 0.415. Factors 0 and 1 both give a
    // straight line; with 0 the exponential quotient would be 0 / 0. The factor of -5 is raised to
    // 0.01, as the logarithm of 1 - 5 * 0.5 does not exist. Without an inner preset the input
    // comes back unchanged.
    for (const Case& test :
         {Case{"Rising", 0, 0.2f}, Case{"Rising", 1, 1},
          Case{"Rising", 0.5f, 0.2f + 0.8f * std::expm1(1.0f) / std::expm1(2.0f)}, Case{"Straight", 0.3f, 0.3f},
          Case{"Flat", 0.3f, 0.3f}, Case{"Easing", 0, 0}, Case{"Easing", 0.5f, std::log10(11.0f) / std::log10(21.0f)},
          Case{"Floored", 0.5f, std::log10(1.005f) / std::log10(1.01f)}, Case{"Line", 0.7f, 0.7f}}) {
        const auto curve = Assets::Load<NormalizedScalingPresetSO>(std::string("Test/") + test.Key);
        EXPECT_NEAR(curve->Evaluate(test.X), test.Expected, 1e-5f) << test.Key << " at " << test.X;
    }
}

TEST_F(LevelRulesTest, TheWaveCounterReadsNoWaveBeforeTheFirstAndTheClockShowsWholeSeconds) {
    OpenLevel("[{Duration: 600}, {Duration: 600}, {Duration: 600}]");
    // Finds the first visible text whose object has the given name. A hidden or absent text gives
    // a readable placeholder, so a failed comparison says what happened instead of following a
    // null pointer.
    const auto shown = [](std::string_view name) -> std::string {
        for (const Text* text : Canvases::VisibleTexts()) {
            if (text->Owner().Name() == name) return text->PlainText();
        }
        return "(not shown)";
    };
    EXPECT_EQ(shown("Current"), "0");
    EXPECT_EQ(shown("Total"), "3");

    // The battle does not begin in the same frame as the tap, so the state is awaited before the
    // counter is read again.
    Play().Tap("Fight");
    ASSERT_TRUE(Play().RunUntil([] { return State() == LevelStateType::Battle; }));
    EXPECT_EQ(shown("Current"), "1");
    // Seconds are cut off, not rounded: 59.9 shows as 00:59, where rounding would show 01:00.
    Level().GetTimeProgressDisplay()->SetTime(59.9f);
    EXPECT_EQ(shown("Clock"), "00:59");
}

TEST_F(LevelRulesTest, GroupsSpreadOverTheirTicks) {
    Boot();
    // Spreads a group over its range in ticks of 2 and returns how many enemies each tick
    // releases. Each call makes a new random source from the same seed, so equal groups give equal
    // results. A limit of zero means that the group has no cap.
    const auto spread = [](Vector2 range, int count, float limit = 0) {
        const EnemyDispersion group{nullptr, count, range, false, limit > 0, limit};
        return EnemySpawnerController::Distribute(group, 2, *New<StandaloneRandom>(3));
    };
    // The range is only 1 long, shorter than a tick, so there is a single release and it takes the
    // whole group.
    EXPECT_THAT(spread({2, 3}, 7), ElementsAre(7));
    // From 0 to 10 there are six ticks, both ends included. Five enemies go to five different
    // ticks and one tick stays empty; which one is left to chance, so the order is not compared.
    EXPECT_THAT(spread({0, 10}, 5), testing::UnorderedElementsAre(0, 1, 1, 1, 1, 1));
    EXPECT_EQ(spread({0, 30}, 5), spread({0, 30}, 5));
    for (int attempt = 0; attempt < 20; ++attempt) {
        // The cap is a share of the group: 0.25 * 12 = 3 in one release. Six ticks with one to
        // three enemies each can hold between 6 and 18, so all twelve find a place, and the sum
        // shows that the cap loses none.
        const std::vector<int> capped = spread({0, 10}, 12, 0.25f);
        EXPECT_THAT(capped, testing::Each(testing::AllOf(testing::Ge(1), testing::Le(3))));
        EXPECT_EQ(std::accumulate(capped.begin(), capped.end(), 0), 12);
    }
}

// A stage spreads its groups by its own index on every play, and the floors of a challenge all by one seed of theirs.
TEST_F(LevelRulesTest, GroupsSpreadBySeedsOfTheirLevel) {
    Boot();
    EXPECT_EQ(EnemySpawnerController::SpreadSeed(New<StageLevelContext>(New<StageInstance>(nullptr, 4)).Get()), 4);
    EXPECT_EQ(EnemySpawnerController::SpreadSeed(New<StageLevelContext>().Get()), 0);
    // The floor's index of 6 does not come through. The seed of -1 also differs from the 0 used
    // for a missing stage or a missing context.
    EXPECT_EQ(EnemySpawnerController::SpreadSeed(New<ChallengeLevelContext>(nullptr, 6).Get()), -1);
    EXPECT_EQ(EnemySpawnerController::SpreadSeed(nullptr), 0);
}

// A run's context is stored under the short names that saved runs hold, and reads back to the same stage.
TEST_F(LevelRulesTest, AStageContextIsSavedUnderItsShortNames) {
    Boot();
    const Ref<StageInstance> stage = AGame::Service<WorldManager>()->GetOrCreateStageInstance(1);
    const auto context = New<StageLevelContext>(stage, StageDiffMode::Hard);
    context->CurrentWaveIndex = 3;
    context->RemainingPlayerHpPct = 0.5f;
    // The context is written and read back as its base type, so the $type entry in the text is
    // what tells the reader which class to build. The whole text is compared, and renaming a
    // stored field or moving it therefore fails here before it can make older saves unreadable.
    const std::string saved = JsonDataStorageUtils::Serialize(Ref<ALevelContext>(context));
    EXPECT_EQ(saved, R"({"$type":"WorldLvlCtx","currWaveIndex":3,"remainingPlayerHpPct":0.5,"world":")" +
                         stage->Definition()->UniqueID() + R"(","worldIndex":1,"mode":1})");

    const auto read = Cast<StageLevelContext>(JsonDataStorageUtils::Deserialize<Ref<ALevelContext>>(saved));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->StageDefinition(), stage->Definition());
    // The stage index is counted from zero and the shown number from one, so the stored worldIndex
    // of 1 reads as stage 2.
    EXPECT_EQ(read->StageNumber(), 2);
    EXPECT_EQ(read->GameModeAnalyticsID(), "campaign_hard");
    EXPECT_EQ(read->CurrentWaveIndex, 3);
    EXPECT_EQ(read->RemainingPlayerHpPct, 0.5f);
    EXPECT_EQ(read->SkillChoiceContext()->SkillOptionCount(), 3) << "made afresh, not stored";
}

// The faster speeds are offered on a stage already cleared, on a hard stage and on every challenge floor.
TEST_F(LevelRulesTest, ChallengesAndHardStagesMaySpeedUpAFreshStageMayNot) {
    Boot();
    // The instance has just been made and is therefore not cleared. Both modes use this same one,
    // so the mode alone decides between the first two answers.
    const auto stage = New<StageInstance>(nullptr, 4);
    EXPECT_FALSE(New<RunInstance>(New<StageLevelContext>(stage))->CanSpeedupTime());
    EXPECT_TRUE(New<RunInstance>(New<StageLevelContext>(stage, StageDiffMode::Hard))->CanSpeedupTime());
    EXPECT_TRUE(New<RunInstance>(New<ChallengeLevelContext>(nullptr, 6))->CanSpeedupTime());
}

// A won stage has a star for each requirement that the wall's health met, and three when it met them all, however
// many there are, or when it names none; a lost one has none, and an undefined wave result changes nothing.
TEST_F(LevelRulesTest, AWonStageCountsItsStarsByTheWallLeftStanding) {
    // Each stage has a single empty wave, so one Finished result is enough to win it. The
    // requirements stand at 0.2 and 0.8 to leave room for a health value below, between and above
    // them.
    AddContent("Test", R"(
assets:
  None: !StarRequirementDefinition {Entries: []}
  Two: !StarRequirementDefinition
    Entries:
      - {HealthFractionRequirement: 0.2, ChestDefinition: Chests/Stars/Wooden}
      - {HealthFractionRequirement: 0.8, ChestDefinition: Chests/Stars/Silver}
  Open: !CampaignStageDefinition {StarChestRequirements: Test/None, Flow: {WavePresets: [{}]}}
  Guarded: !CampaignStageDefinition {StarChestRequirements: Test/Two, Flow: {WavePresets: [{}]}}
  Bare: !CampaignStageDefinition {Flow: {WavePresets: [{}]}})");
    Boot();
    struct Case {
        const char* Stage;
        float Health;
        bool Won;
        int Stars;
    };
    // For Guarded, a health of 0.9 meets both requirements and gives the full three stars, 0.5
    // meets only 0.2 and gives one, and 0.1 meets none. The same 0.9 on a lost run gives none, so
    // the result is weighed before the health.
    const Case cases[] = {
        {"Test/Open", 0.1f, true, 3},    {"Test/Guarded", 0.9f, true, 3},  {"Test/Guarded", 0.5f, true, 1},
        {"Test/Guarded", 0.1f, true, 0}, {"Test/Guarded", 0.9f, false, 0}, {"Test/Bare", 0.1f, true, 3},
        {"Test/Bare", 0.1f, false, 0},
    };
    for (const Case& c : cases) {
        const auto context = New<StageLevelContext>(New<StageInstance>(Assets::Load<AStageDefinition>(c.Stage), 0));
        context->RemainingPlayerHpPct = c.Health;
        const auto run = New<RunInstance>(context);
        // The undefined result is sent first and must leave the run on wave 0, or the real result
        // after it would be counted against the wrong wave.
        run->SetWaveResult(WaveResultType::Undefined);
        EXPECT_EQ(run->WaveIndex(), 0);
        run->SetWaveResult(c.Won ? WaveResultType::Finished : WaveResultType::Failure);
        EXPECT_EQ(run->IsWin(), c.Won);
        EXPECT_EQ(run->EvaluateAchievedStars(), c.Stars) << c.Stage << " at " << c.Health;
    }
}

// Each drone is written with its wave and whether it fell; the run's end joins the magic button's result and the
// drones', leaving out what is empty, with no comma to spare.
TEST_F(LevelRulesTest, TheRunsEndJoinsTheEncountersThatItHad) {
    Boot();
    // The registration gets this object only as a plain pointer, so the reference is held here
    // until the test ends.
    const Ref<Object> listener = New<Object>();
    std::vector<std::string> bonuses;
    AGame::GlobalEventAggregator().Register(listener.Get(),
                                            [&](const RunEndedEvent& ended) { bonuses.push_back(ended.BonusBs); });
    const struct {
        const char* magic;
        std::vector<bool> drones;
        const char *droneResult, *bonus;
    } cases[] = {
        {"", {}, "", ""},
        {"", {true, false}, "Drone:0:1,Drone:1:0", "Drone:0:1,Drone:1:0"},
        {"MagicButton:2:1", {}, "", "MagicButton:2:1"},
        {"MagicButton:2:0", {false}, "Drone:0:0", "MagicButton:2:0,Drone:0:0"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "'" << each.magic << "' and " << each.drones.size() << " drones");
        const auto stage = AGame::Service<WorldManager>()->GetOrCreateStageInstance(0);
        const auto run = New<RunInstance>(New<StageLevelContext>(stage));
        for (const bool killed : each.drones) {
            // The drone is recorded before the wave moves on, because its entry carries the index
            // of the wave current at that moment. Two drones, the first killed and the second not,
            // therefore read Drone:0:1 and Drone:1:0.
            run->AddDroneResult(killed);
            run->SetWaveResult(WaveResultType::AllUnitsSpawned);
        }
        if (*each.magic) run->SetMagicButtonResult(each.magic);
        // The listener serves every case, so what the last one left is removed first. Expecting
        // exactly one entry afterwards also shows that the event is sent once per run.
        bonuses.clear();
        run->DispatchRunEndedEvent(nullptr);
        EXPECT_EQ(run->DroneResult(), each.droneResult);
        EXPECT_THAT(bonuses, ElementsAre(each.bonus));
    }
}

// A stage context made without a stage has nothing to show rather than failing.
TEST_F(LevelRulesTest, AStageContextWithoutAStageHasNoLooks) {
    Boot();
    const auto context = New<StageLevelContext>();
    EXPECT_EQ(context->StageDefinition(), nullptr);
    // A missing stage counts as index 0, so code that works with the index needs no check of its
    // own, while the definition and the looks come back null or empty.
    EXPECT_EQ(context->StageIndex(), 0);
    EXPECT_TRUE(context->GetVisualBundle().empty());
    EXPECT_EQ(context->GetBackgroundScrollerPreset(), nullptr);
    EXPECT_EQ(context->LevelFlowDefinition(), nullptr);
}

TEST(EnemyStockTest, AGroupsLargestReleaseIsItsLineItsCapOrTwiceItsEvenShare) {
    struct Case {
        Vector2 Range;
        int Count;
        float Limit;
        int Largest;
    };
    // With a tick of 2, the range from 0 to 10 holds six releases. Twelve enemies under a cap of
    // 0.25 give at most 3 at once. Thirty without a cap share out as 5 each, and twice that is 10.
    // For eight, one goes to each release and the other two may land in the same one, which makes
    // 3.
    const Case cases[] = {
        {{2, 3}, 7, 0, 7},        // one release
        {{0, 10}, 5, 0, 1},       // fewer than the releases: one at a time
        {{0, 10}, 12, 0.25f, 3},  // the cap
        {{0, 10}, 30, 0, 10},     // spread at random, without a cap
        {{0, 10}, 8, 0, 3},       // one in each release, and the two left over in one
        {{0, 10}, 0, 0, 0},
    };
    for (const Case& group : cases) {
        const EnemyDispersion dispersion{nullptr, group.Count, group.Range, false, group.Limit > 0, group.Limit};
        EXPECT_EQ(EnemySpawnerController::LargestRelease(dispersion, 2), group.Largest) << group.Count;
    }
}

TEST_F(LevelRulesTest, AReleaseWakesEnemiesCopiedWhileTheLevelLoadedAndTheStockIsRefilledAfterIt) {
    // The walkers come in one line at second 1, so all four are released together. The next wave
    // spreads two splitters over a range of 10, so it never needs more than one at a time.
    OpenLevel(R"([{Duration: 60, Enemies: [{EnemyType: Roles/Walker, Count: 4, Range: [1, 1], SpawnInLine: true}]},
                  {Enemies: [{EnemyType: Roles/Splitter, Count: 2, Range: [30, 40]}]},
                  {Enemies: [{EnemyType: Roles/Splitter, Count: 6, Range: [0, 0], SpawnInLine: true}]}])");
    const EnemySpawnerController& spawner = *Level().GetEnemySpawnerController();
    EXPECT_EQ(spawner.Stock().Waiting(), 5) << "the first wave's line of walkers, and one splitter for the next";

    Play().Tap("Fight");
    ASSERT_TRUE(Play().RunUntil([] { return CurrentRun().Enemies().size() == 4; }));
    // The four walkers came out of the stock, which leaves the one splitter. Had they been copied
    // at release, the stock would still hold five.
    EXPECT_EQ(spawner.Stock().Waiting(), 1);
    // Four frames bring the stock from 1 back to 5, so refilling takes place over the frames after
    // the release and does not add its cost to the release itself.
    Play().RunFrames(4);
    EXPECT_EQ(spawner.Stock().Waiting(), 5);
    // Copies wait switched off, so each released enemy has to be active together with all its
    // parents.
    for (const Ref<EnemyController>& walker : CurrentRun().Enemies()) EXPECT_TRUE(walker->Owner().ActiveInHierarchy());

    CurrentRun().Surrender();
    ASSERT_TRUE(Play().RunUntil([] { return State() != LevelStateType::Battle; }));
    EXPECT_EQ(spawner.Stock().Waiting(), 0) << "the copies go with the battle";
}

TEST_F(LevelRulesTest, ABattleWithoutAnEliteBuildsNoEliteChoiceWindowWhileItLoads) {
    OpenLevel("[{Enemies: [{EnemyType: Roles/Walker, Count: 3, Range: [0, 4]}]}]");
    const auto& windows = *AGame::Service<WindowManager>();
    const auto& skills = *AGame::Service<SkillManager>();
    // The level-up window is expected to be ready, which proves that preloading took place.
    // Without this line the next check would also pass if nothing had been preloaded at all.
    EXPECT_TRUE(windows.IsWindowPreloaded(*skills.GetSkillChoiceWindowDefinition(SkillChoiceType::DefaultOnLevelUp)));
    EXPECT_FALSE(windows.IsWindowPreloaded(*skills.GetSkillChoiceWindowDefinition(SkillChoiceType::Elite)));
}

TEST_F(LevelRulesTest, ALineFillsTheRoadAndThenSpawnsBesideItRatherThanAtTheWall) {
    Boot();
    auto& points = *Instantiate(*Assets::Load<SceneObject>("Battle/SpawnPoints")).GetComponent<SpawnPointsController>();
    // The caller keeps the list of points its group has taken and hands it to each call. That list
    // is how a line avoids putting two enemies on the same point.
    std::vector<int> used;
    std::set<float> places;
    for (int enemy = 0; enemy < 7; ++enemy) places.insert(points.GetSpawnPoint(SpawnPointTypeEnum::All, used, true).x);
    // A set drops repeated values, so seven entries mean seven different positions across the
    // road.
    EXPECT_EQ(places.size(), 7u);
    // The eighth enemy finds the line full. Its place must still lie far up the road, beyond z =
    // 20.
    EXPECT_GT(points.GetSpawnPoint(SpawnPointTypeEnum::All, used, true).z, 20);
    // An emptied list starts a new group, for which the points taken by the line are free again.
    used.clear();
    EXPECT_EQ(points.GetSpawnPoint(SpawnPointTypeEnum::Center, used, false).x, 0);
}

// A point rests for its cooldown after it is used. When every point rests, the one used longest ago takes the next
// enemy; a kind that no point has goes to the fallback point.
TEST_F(LevelRulesTest, ARestedPointComesFirstAndElseTheOneUsedLongestAgo) {
    Boot();
    // Radius and height range are zero so that an enemy lands exactly on its point, and positions
    // can be compared without a tolerance. F is named only as the fallback and is missing from
    // SpawnPoints.
    Assets::AddText("Test/Points", R"(
components:
  - !SpawnPointsController
    {SpawnPoints: ["#A", "#B"], FallbackSpawnPoint: "#F", SpawnRadius: 0, SpawnHeightRange: 0, SpawnCooldown: 2}
children:
  - {name: A, position: [-1, 0, 0], components: [!SpawnPoint {Type: Center}]}
  - {name: B, position: [1, 0, 0], components: [!SpawnPoint {Type: Center}]}
  - {name: F, position: [0, 0, 9], components: [!SpawnPoint {Type: InnerEdge}]}
)");
    auto& points = *Instantiate(*Assets::Load<SceneObject>("Test/Points")).GetComponent<SpawnPointsController>();
    // The list of used points is new on every call, so nothing but the cooldown keeps a point from
    // being chosen twice in a row.
    const auto next = [&](SpawnPointTypeEnum type = SpawnPointTypeEnum::Center) {
        std::vector<int> used;
        return points.GetSpawnPoint(type, used, false);
    };
    const Vector3 first = next();
    Play().Wait(0.5);
    const Vector3 second = next();
    EXPECT_NE(second, first) << "the first point rests";
    Play().Wait(0.5);
    // The cooldown is 2 seconds. After 1 second the first point was used 1 second ago and the
    // second 0.5 seconds ago, so neither is ready and the first has waited longer. Half a second
    // later the second one is the older, at 1 second against 0.5.
    EXPECT_EQ(next(), first) << "both rest";
    Play().Wait(0.5);
    EXPECT_EQ(next(), second);

    // F has the wanted kind, but as it is not among the listed points it does not count as a
    // match. The enemy still gets a place, and the error reports that it came from the fallback.
    EXPECT_EQ(next(SpawnPointTypeEnum::InnerEdge), Vector3(0, 0, 9));
    EXPECT_THAT(TakeErrors(), ElementsAre("No valid spawn points available"));
}

TEST_F(LevelRulesTest, MistakesInAFlowAreLoggedAndPassedOver) {
    // The flow holds two mistakes that must not hold the run up: an enemy type that the stage has
    // no unit for, and a wave without enemies.
    StartBattle("[{Enemies: [{EnemyType: Roles/Boss, Count: 1}]}, {}]");
    Play().WaitFor("AfterLevel");
    EXPECT_TRUE(CurrentRun().IsWin());
    // The run's index has moved on to 3, past both waves, so there is no current wave and null
    // comes back. The errors are taken only after this query.
    EXPECT_FALSE(CurrentRun().GetCurrentWave());
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Unit preset not found for enemy type: Boss", "Wave index 3 is out of range."));
}

TEST_F(LevelRulesTest, EveryStageCastsAllTheRolesOfItsWaves) {
    Boot();
    const auto& stages = StageDefinitionsTranslator::Instance()->Definitions();
    // An empty or shortened table would let the loop below pass without checking anything, so the
    // number of stages is asserted first.
    ASSERT_GE(stages.size(), 3u);
    for (const auto& stage : stages)
        EXPECT_THAT(stage->GetMissingRequiredEnemyIds(), testing::IsEmpty()) << stage->UniqueID();
}

TEST_F(LevelRulesTest, DifficultyReachesEnemiesAloneAndEndsWithItsProvider) {
    StartBattle();
    const auto modifiers = AGame::Service<ModifierManager>();
    // The run already brings its own difficulty. It is taken off first, so that the health read
    // next is that of the bare definition.
    modifiers->RemoveProvider(CurrentRun().LevelDifficultyScaling);
    EnemyController& gloom = Spawn("Enemies/Gloom", {0, 0, 20});
    // Converting to float copies the number as it is now. A reference to the stat would change
    // along with the modifiers and always equal itself.
    const float plain = gloom.MaxHealth();

    const auto scaling = Levels().GetDifficultyScalingPresetForMode(StageDiffMode::Hard)->GetModifiersForStageIndex(2);
    modifiers->AddProvider(scaling);
    // The enemy was spawned before the provider was added, so the modifiers reach enemies that are
    // already on the field. The base keeps its 500 meanwhile.
    EXPECT_GT(gloom.MaxHealth().CurrentValue(), plain);
    EXPECT_EQ(Base().MaxHealth().CurrentValue(), 500);
    modifiers->RemoveProvider(scaling);
    EXPECT_EQ(gloom.MaxHealth().CurrentValue(), plain);
}

TEST_F(LevelRulesTest, CoinsAndMaterialsDoubleButExperienceDoesNot) {
    Boot();
    const auto currencies = CurrencyGlobalData::Instance();
    const auto context = New<AfterLevelWindowContext>();
    // The Mortar entry has an amount of 0 and appears in neither list. The remainder is what
    // doubling adds: 200 - 100 = 100 coins and 10 - 5 = 5 materials. Experience stays at 40, so it
    // adds nothing and is left out there.
    context->SetReward(New<MultiRewardInstance>(RewardList{
        New<CurrencyIntRewardInstance>(CurrencyAmount{currencies->SoftCurrency, 100}),
        New<CurrencyIntRewardInstance>(CurrencyAmount{currencies->ProfileXP, 40}),
        New<RedadMaterialRewardInstance>(Assets::Load<ARedadDefinition<>>("Towers/Mortar"), 0),
        New<RedadMaterialRewardInstance>(Assets::Load<ARedadDefinition<>>("Towers/Lantern"), 5),
    }));
    const auto amounts = [](const Ref<IRewardInstance>& reward) {
        std::vector<int> values;
        for (const auto& part : Cast<MultiRewardInstance>(reward)->Rewards())
            values.push_back(Cast<IHasAmount>(part)->Amount());
        return values;
    };
    EXPECT_THAT(amounts(context->DoubleReward), ElementsAre(200, 40, 10));
    EXPECT_THAT(amounts(context->DoubleRewardRemainder), ElementsAre(100, 5));
}

using ScalingTest = FieldTest;

TEST_F(ScalingTest, AnEndlessFlowRepeatsItsLastWaves) {
    const auto flow = Load<ALevelFlowDefinition>(R"(!EndlessLevelFlowDefinition {
        PredefinedWavePresets: [{Duration: 1}, {Duration: 2}],
        RepeatingWavePresets: [{Duration: 3}, {Duration: 4}, {Duration: 5}]})");
    // Two waves are predefined, so wave 2 is the first repeating one. After that the place among
    // the three is (wave - 2) % 3: wave 5 gives 0 and a duration of 3, wave 7 gives 2 and a
    // duration of 5.
    for (const auto& [wave, duration] : {std::pair(1, 2), {2, 3}, {5, 3}, {7, 5}})
        EXPECT_EQ(flow->GetWavePreset(wave)->Duration(), duration) << wave;
    // With no waves to repeat there is nothing to take a remainder by. The flow returns null and
    // logs the index.
    EXPECT_FALSE(Load<ALevelFlowDefinition>("!EndlessLevelFlowDefinition {}")->GetWavePreset(0));
    EXPECT_THAT(TakeErrors(), ElementsAre("Wave index 0 is out of range."));
}

// A flow's experience is each group's count at the reward of the enemy that its stage casts first in that part; its
// enemy parts are listed once each, in the order the waves first name them.
TEST_F(ScalingTest, AFlowCountsItsExperienceAndItsPartsByTheStagesCasting) {
    // The tank is cast twice on purpose. Only the first record may count, so the Gloom in the
    // second must not change the total.
    const UnitRecords cast = {
        Load<WorldUnitRecord>("!WorldUnitRecord {EnemyID: Roles/Bomber}"),
        Load<WorldUnitRecord>("!WorldUnitRecord {EnemyID: Roles/Tank}"),
        Load<WorldUnitRecord>(
            "!WorldUnitRecord {EnemyID: Roles/Tank, UnitMapping: !SingleWorldUnitMapping Enemies/Gloom}"),
        Load<WorldUnitRecord>(
            "!WorldUnitRecord {EnemyID: Roles/Walker, UnitMapping: !SingleWorldUnitMapping Enemies/Drifter}"),
    };
    const auto xp = [](const std::string& enemy) { return Assets::Load<EnemyDefinition>(enemy)->XpReward().Value(); };
    // The sum below relies on these two rewards. Checking them here makes a change in the enemies'
    // content fail at its cause and not in the total.
    ASSERT_EQ(xp("Enemies/Drifter"), 4);
    ASSERT_EQ(xp("Enemies/Boulder"), 8);
    const auto classic = Load<ALevelFlowDefinition>(R"(!ClassicLevelFlowDefinition {WavePresets: [
        {Enemies: [{EnemyType: Roles/Bomber, Count: 5}]},
        {Enemies: [{EnemyType: Roles/Tank, Count: 2}, {EnemyType: Roles/Walker, Count: 1}, {EnemyType: Roles/Bomber, Count: 0}]}]})");
    // Five bombers at 4, two tanks at 8 and one walker at 4 make 20 + 16 + 4 = 40. The bombers of
    // the second wave have a count of 0 and add nothing.
    EXPECT_EQ(classic->GetTotalXp(cast), 5 * 4 + 2 * 8 + 1 * 4);
    const auto names = [](const std::vector<Ref<EnemyID>>& ids) {
        std::vector<std::string> texts;
        for (const Ref<EnemyID>& id : ids) texts.push_back(id->ToString());
        return texts;
    };
    // The bomber is named in both waves but listed once, at the place where it first appears.
    EXPECT_THAT(names(classic->GetContainingEnemyTypes()), ElementsAre("Bomber", "Tank", "Walker"));

    const auto endless = Load<ALevelFlowDefinition>(R"(!EndlessLevelFlowDefinition {
        PredefinedWavePresets: [{Enemies: [{EnemyType: Roles/Tank, Count: 1}]}],
        RepeatingWavePresets: [{Enemies: [{EnemyType: Roles/Bomber, Count: 1}, {EnemyType: Roles/Tank, Count: 1}]}]})");
    // The predefined waves are read before the repeating ones, so the tank comes first although
    // the repeating wave names the bomber ahead of it.
    EXPECT_THAT(names(endless->GetContainingEnemyTypes()), ElementsAre("Tank", "Bomber"));
    EXPECT_EQ(endless->GetTotalXp(cast), std::numeric_limits<int>::max()) << "an endless level has no end to its pay";
}

/// A level that never runs out of waves.
class EndlessLevelContext final : public ALevelContext {
    REFLECTED(EndlessLevelContext);

public:
    // The flow may be left out, and LevelFlowDefinition then returns null.
    explicit EndlessLevelContext(Ref<ALevelFlowDefinition> flow = nullptr) : _flow(std::move(flow)) {}

    std::string GameModeAnalyticsID() const override { return "endless"; }
    std::string StageGroupAnalyticsID() const override { return ""; }
    int StageNumber() const override { return 1; }
    Ref<StageInstance> GetStageInstance() const override { return nullptr; }
    int RedadCountLimit() const override { return 1; }
    Ref<SkillChoiceWindowContext> SkillChoiceContext() const override { return nullptr; }
    Ref<ALevelFlowDefinition> LevelFlowDefinition() const override { return _flow; }
    std::vector<const VisualPresetBundle*> GetVisualBundle() const override { return {}; }
    Ref<TextureScrollerPreset> GetBackgroundScrollerPreset() const override { return nullptr; }
    std::vector<Ref<ALevelMutator>> GetLevelMutators() const override { return {}; }

private:
    Ref<ALevelFlowDefinition> _flow;
};
REFLECT(EndlessLevelContext, ALevelContext) {}

// However many waves pass, an endless run is never won.
TEST_F(ScalingTest, AnEndlessRunIsNeverWon) {
    const auto run = New<RunInstance>(New<EndlessLevelContext>(
        Load<ALevelFlowDefinition>("!EndlessLevelFlowDefinition {RepeatingWavePresets: [{}]}")));
    EXPECT_EQ(run->WaveCount(), RunInstance::ENDLESS);
    for (int wave = 0; wave < 3; ++wave) run->SetWaveResult(WaveResultType::AllUnitsSpawned);
    run->SetWaveResult(WaveResultType::Finished);
    // Each result moves the index on by one, three spawned waves and the finish making 4, although
    // the flow defines only one wave, which repeats.
    EXPECT_EQ(run->WaveIndex(), 4);
    EXPECT_FALSE(run->IsLastWaveOver());
    EXPECT_FALSE(run->IsInLastWave());
    // Finished, the result that wins a stage after its last wave, still reads as a loss here
    // because no wave is ever the last.
    EXPECT_EQ(run->Result(), RunResultType::Loss);
}

// An endless run has no last wave to count towards; the counter follows only the run it is linked to.
TEST_F(ScalingTest, TheWaveCounterOfAnEndlessRunHasNoTotal) {
    Assets::AddText("Test/Waves", R"(
components: [!WaveProgressDisplay {CurrentWaveText: "#Current", MaxWaveText: "#Total"}]
children: [{name: Current, components: [!Text {}]}, {name: Total, components: [!Text {}]}])");
    SceneObject& waves = Instantiate(*Assets::Load<SceneObject>("Test/Waves"));
    const auto shown = [&](const char* child) { return waves.Find(child)->GetComponent<Text>()->PlainText(); };
    const auto run = New<RunInstance>(New<EndlessLevelContext>(
        Load<ALevelFlowDefinition>("!EndlessLevelFlowDefinition {RepeatingWavePresets: [{}]}")));
    auto& display = *waves.GetComponent<WaveProgressDisplay>();
    display.LinkRunInstance(run.Get());
    EXPECT_EQ(shown("Current"), "0");
    EXPECT_EQ(shown("Total"), "?");
    // The event carries the wave's index from zero and the counter shows it from one, so 4 reads
    // as 5.
    run->WaveStarted.Dispatch(4);
    EXPECT_EQ(shown("Current"), "5");
    display.UnlinkRunInstance();
    // A counter that was still linked would now read 6.
    run->WaveStarted.Dispatch(5);
    EXPECT_EQ(shown("Current"), "5");
}

TEST_F(ScalingTest, ACompoundFollowsTheWavesAndRaisesAnEnemysPower) {
    // One level adds 50 percent of the base health, and the percentages are added together before
    // they are applied, which keeps the expected values below simple sums.
    const std::string health =
        "[!FloatLevelableModifierTemplate {Modifier: MaxHealthModifier, Type: AdditivePercentage, LevelData: [50]}]";
    const auto byPower = Load<ItemPowerBasedDifficultyConfig>(
        "!ItemPowerBasedDifficultyConfig {ItemPowerBasedModifiers: " + health + "}");
    const auto byWave =
        Load<ALevelDifficultyScaling>("!PerWaveLevelDifficultyScaling {ModifiersPerWave: " + health + "}");
    const auto both = New<CompoundLevelDifficultyScaling>(
        std::vector<Ref<ALevelDifficultyScaling>>{byPower->GetModifiersForItemPower(2), byWave});
    const auto modifiers = AGame::Service<ModifierManager>();
    // The scaling of the current run would add to the one under test, so it is removed before the
    // health is measured.
    modifiers->RemoveProvider(Level().CurrentRunInstance()->LevelDifficultyScaling);
    const auto dummy = SpawnDummy();

    modifiers->AddProvider(both);
    // The dummy has 100 health. Item power 2 adds 100 percent and wave 1 adds 50, which makes 250;
    // wave 3 adds 150 percent in place of the 50 and makes 350. The enemy is already on the field,
    // so SetWave has to reach modifiers that are in effect.
    for (const auto& [wave, maximum] : {std::pair(1, 250), {3, 350}}) {
        both->SetWave(wave);
        EXPECT_EQ(dummy->MaxHealth().CurrentValue(), maximum);
    }
    modifiers->RemoveProvider(both);
    EXPECT_EQ(dummy->MaxHealth().CurrentValue(), 100);
    EXPECT_FLOAT_EQ(dummy->Definition()->UnitPower(), 0.625f);
    // Doubled health doubles the unit's power, from 0.625 to 1.25. It is worked out from the
    // definition and the scaling alone, after the provider has been removed from the game.
    EXPECT_FLOAT_EQ(dummy->Definition()->GetScaledUnitPower(*byPower->GetModifiersForItemPower(2)), 1.25f);
}

// Each scaling names its modifiers after what their level counts, and aims them at enemies alone. A compound hands on
// its parts' modifiers in the parts' order as its own, and of them only the per-wave ones follow the waves.
TEST_F(ScalingTest, EachScalingNamesWhatItsLevelCountsAndACompoundOwnsItsPartsModifiers) {
    const std::string health =
        "[!FloatLevelableModifierTemplate {Modifier: MaxHealthModifier, Type: AdditivePercentage, LevelData: [50]}]";
    const auto byStage =
        Load<WorldLevelDifficultyScalingPreset>("!WorldLevelDifficultyScalingPreset {Modifiers: " + health + "}");
    const auto byPower = Load<ItemPowerBasedDifficultyConfig>(
        "!ItemPowerBasedDifficultyConfig {ItemPowerBasedModifiers: " + health + "}");
    const auto byWave =
        Load<ALevelDifficultyScaling>("!PerWaveLevelDifficultyScaling {ModifiersPerWave: " + health + "}");
    const auto all = New<CompoundLevelDifficultyScaling>(std::vector<Ref<ALevelDifficultyScaling>>{
        byStage->GetModifiersForStageIndex(1), byPower->GetModifiersForItemPower(1), byWave});
    // Copies each modifier's name and value out, so that a reading taken at one wave is not
    // changed by the next SetWave. On the way it checks that each modifier names the provider it
    // was asked from, the compound and not the part that made it.
    const auto read = [](IModifierProvider& provider) {
        std::vector<std::pair<std::string, float>> modifiers;
        for (const Ref<IModifier<>>& modifier : provider.GetCurrentModifiers()) {
            EXPECT_EQ(modifier->Provider(), &provider) << modifier->ID();
            EXPECT_TRUE(Cast<EnemyModifierApplyConstraint>(modifier->Constraint())) << modifier->ID();
            modifiers.emplace_back(modifier->ID(), Cast<IFloatModifier>(modifier)->Value());
        }
        return modifiers;
    };
    all->SetWave(1);
    const auto atWaveOne = read(*all);
    // Only the names and their order matter at this point. The values are left open and serve
    // below as the measure for wave 3.
    ASSERT_THAT(atWaveOne,
                ElementsAre(Pair("StageDifficulty", testing::_), Pair("PlayerItemPowerBasedDifficulty", testing::_),
                            Pair("WaveDifficulty", testing::_)));
    all->SetWave(3);
    const auto atWaveThree = read(*all);
    // The entries are compared by position, which the order checked above makes possible: the
    // stage and item power parts must not move when the wave does.
    EXPECT_EQ(atWaveThree[0], atWaveOne[0]);
    EXPECT_EQ(atWaveThree[1], atWaveOne[1]);
    EXPECT_GT(atWaveThree[2].second, atWaveOne[2].second);
}

using LevelStateTest = FieldTest;

TEST_F(LevelStateTest, ATutorialMayMoveTheLevelOnAtOnceOrAfterTheTransition) {
    LevelStateController& states = *Scene().StateController();
    // The controller is given its run by hand here, before the first action asks it to change
    // state.
    states.Initialize(*Level().CurrentRunInstance());
    Load<ATutorialAction>("!ChangeLevelStateTutorialAction {}")->Execute();
    // By default the action waits for the transition, so nothing has changed directly after
    // Execute. Battle, the default target, is reached within the 1.1 seconds waited next.
    EXPECT_EQ(states.CurrentStateType(), LevelStateType::Undefined);
    Wait(1.1);
    EXPECT_EQ(states.CurrentStateType(), LevelStateType::Battle);
    Load<ATutorialAction>("!ChangeLevelStateTutorialAction {TargetState: Build, Immediate: true}")->Execute();
    // No time passes between the immediate action and this check, so the level must have left
    // Battle within the call itself.
    EXPECT_EQ(states.CurrentStateType(), LevelStateType::Undefined);
}

}  // namespace
}  // namespace Entities
