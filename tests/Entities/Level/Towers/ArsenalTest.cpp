#include "Engine/Math/Math.h"
#include "Engine/Physics/Collider.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Scene/Instantiate.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Time/Time.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Level/Attachments/ALaserWeaponController.h"
#include "Entities/Level/Attachments/ColliderEventPropagator.h"
#include "Entities/Level/Attachments/DirectionalLaserWeaponController.h"
#include "Entities/Level/Attachments/LaserBeamController.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/Attachments/TouchDamageWeapon.h"
#include "Entities/Level/Attachments/TrackingLaserWeaponController.h"
#include "Entities/Level/BoostAbility/BoostAbilityController.h"
#include "Entities/Level/Feedback/ShownNumbers.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Level/Towers/Definitions/DamageTypeDefinition.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitions.h"
#include "Entities/Level/Towers/Definitions/RedadDefinitionsTranslator.h"
#include "Entities/Level/Towers/RedadInstance.h"
#include "Entities/Level/Towers/TowerTest.h"
#include "Entities/Modifiers/PlayerVariables.h"
#include "Entities/Profile/ILevelableProfileManager.h"
#include "Korrin/Conditions/RequirementBases.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"

namespace Entities {
namespace {

using testing::ElementsAre;

class ArsenalTest : public TowerTest {
public:
    /// A tower with the looks of `like` and figures of the test's own, at work. The first stands at x = -1.6.
    Weak<AAttachmentController<>> Raise(const std::string& like, const std::string& attributes,
                                        const std::string& config = "") {
        const std::string key = fmt::format("Test/Arsenal{}", ++_count);
        const auto original = Assets::Load<ARedadDefinition<>>("Towers/" + like);
        Assets::AddText(key, fmt::format("!{} {{use: Towers/{}, AttributeSet: {{{}}}, Config: {{{}}}}}",
                                         original->TypeName(), like, attributes, config));
        const auto definition = Assets::Load<ARedadDefinition<>>(key);
        definition->Initialize(*New<RedadSaveData>());
        RedadController& tower = *Scene().GetTowersManager()->TrySpawnRedad(*definition);
        tower.EnableBehaviour();
        return tower.Attachment();
    }

    Weak<ALaserWeaponController<>> RaiseLaser(const std::string& like, const std::string& attributes,
                                              const std::string& config = "") {
        return Cast<ALaserWeaponController<>>(Raise(like, attributes, "DamageVariabilityPct: 0, " + config));
    }

    static LaserBeamController& Beam(const Weak<ALaserWeaponController<>>& laser) {
        return *laser->Owner().GetComponentsInChildren<LaserBeamController>(Inactive::Include).front();
    }

    /// Gives the seconds that it took.
    double WaitForBeam(const Weak<ALaserWeaponController<>>& laser, bool shining) {
        const double start = Time::GameTime();
        EXPECT_TRUE(Play().RunUntil([&] { return Beam(laser).Owner().ActiveInHierarchy() == shining; }));
        return Time::GameTime() - start;
    }

private:
    int _count = 0;
};

constexpr const char* HELD_BEAM = "Damage: 10, Cooldown: 3, AttackDuration: 1, DamageFrequency: 0.5, TotalHits: 10";

TEST_F(ArsenalTest, AHeldBeamTicksThroughItsLineAndDoesNotFollow) {
    const auto front = Dummy({-1.6f, 0, 6}), behind = Dummy({-1.6f, 0, 12}), aside = Dummy({3, 0, 9});
    const auto laser = RaiseLaser("Prism", HELD_BEAM);
    WaitForBeam(laser, true);
    EXPECT_THAT((std::vector{Lost(front), Lost(behind)}), ElementsAre(5, 5));
    front->Owner().SetPosition({2, 0, 5});
    EXPECT_NEAR(WaitForBeam(laser, false), 4.65, 0.2);
    EXPECT_EQ(Lost(front), 5);
    EXPECT_NEAR(Lost(behind), 50, 2);
    EXPECT_EQ(Lost(aside), 0);
    EXPECT_NEAR(WaitForBeam(laser, true), 3.15, 0.15);
    laser->DisableBehaviour();
    EXPECT_EQ(WaitForBeam(laser, false), 0);
}

// Each beam lists the weapon's stats, then its own, and the width last.
TEST_F(ArsenalTest, BeamsListTheirStatsInTheirOrder) {
    const auto held = Cast<DirectionalLaserWeaponController>(RaiseLaser("Prism", HELD_BEAM));
    std::vector<AModifiableVariable<>*> expected = held->AWeaponController<>::GetAllModifiableVariables();
    expected.insert(expected.end(), {&held->LaserDuration(), &held->TotalHits(), &held->ProjectileSize()});
    EXPECT_EQ(held->GetAllModifiableVariables(), expected);

    const auto chain = Cast<TrackingLaserWeaponController>(RaiseLaser("StormCoil", HELD_BEAM));
    expected = chain->AWeaponController<>::GetAllModifiableVariables();
    expected.insert(expected.end(), {&chain->TotalHits(), &chain->LaserBounceCount(), &chain->ProjectileSize()});
    EXPECT_EQ(chain->GetAllModifiableVariables(), expected);
}

TEST_F(ArsenalTest, OnlyATowersBeamRunsItsHitModifiers) {
    const auto front = Dummy({-1.6f, 0, 6});
    const auto laser = RaiseLaser("Prism", HELD_BEAM);
    auto& config = *Cast<WeaponConfig>(Ref<AttachmentConfig>(laser->BaseConfig()));
    // A pierce cannot act on a beam, and says so each time that it is asked.
    config.SetRuntimeHitModifiers({Load<AHitModifier>("!PierceHitModifier {}")});
    for (RedadController* tower : {laser->ParentRedad(), static_cast<RedadController*>(nullptr)}) {
        laser->Initialize(config, tower);
        const float before = Lost(front);
        laser->DamageTarget(*front, laser->GetAttackInfo());
        EXPECT_EQ(Lost(front), before + 10);
        EXPECT_EQ(TakeErrors().empty(), tower == nullptr);
    }
}

// A missing entry is named and passed over; the others are copied in their order. No list gives no hit modifiers.
TEST_F(ArsenalTest, ABeamCopiesItsHitModifiersAndNamesAMissingOne) {
    const auto laser = RaiseLaser("Prism", HELD_BEAM);
    auto& config = *Cast<WeaponConfig>(Ref<AttachmentConfig>(laser->BaseConfig()));
    const HitModifierList originals = {Load<AHitModifier>("!SplashDamageHitModifier {}"),
                                       Load<AHitModifier>("!PierceHitModifier {}"), nullptr,
                                       Load<AHitModifier>("!NthAttackExplodeHitModifier {}")};
    config.SetRuntimeHitModifiers(originals);
    laser->Initialize(config, laser->ParentRedad());
    EXPECT_THAT(TakeErrors(),
                ElementsAre(fmt::format("[DirectionalLaserWeaponController] {} has a null hit modifier at index 2",
                                        laser->Owner().Name())));
    const HitModifierList& copies = laser->CurrentHitModifiers()->Modifiers();
    ASSERT_EQ(copies.size(), 3u);
    for (const auto& [copy, original] :
         {std::pair(copies[0], originals[0]), std::pair(copies[1], originals[1]), std::pair(copies[2], originals[3])}) {
        EXPECT_NE(copy, original);
        EXPECT_EQ(copy->TypeName(), original->TypeName());
    }

    config.SetRuntimeHitModifiers({});
    laser->Initialize(config, laser->ParentRedad());
    EXPECT_EQ(laser->CurrentHitModifiers(), nullptr);
}

// 0.21 s is twelve and three fifths of a frame. Each tick counts from the moment that the last was due, so the six
// come 13, 26, 38, 51 and 63 frames after the first, not every thirteenth.
TEST_F(ArsenalTest, ABeamTicksAtItsAuthoredPace) {
    const auto front = Dummy({-1.6f, 0, 6});
    const auto laser = RaiseLaser("Prism",
                                  "Damage: 10, Cooldown: 9, AttackDuration: 1, DamageFrequency: 0.21, "
                                  "TotalHits: 6");
    WaitForBeam(laser, true);
    EXPECT_GT(Lost(front), 0) << "the first tick comes with the beam";
    std::vector<int64_t> ticks{Time::FrameCount()};
    for (float lost = Lost(front); ticks.size() < 6 && Play().RunUntil([&] { return Lost(front) > lost; }, 1);) {
        lost = Lost(front);
        ticks.push_back(Time::FrameCount());
    }
    for (int64_t& tick : std::ranges::reverse_view(ticks)) tick -= ticks.front();
    EXPECT_THAT(ticks, ElementsAre(0, 13, 26, 38, 51, 63));
}

TEST_F(ArsenalTest, AStaticBeamFiresUnaimedAndStopsAtTheFirstThatItMeets) {
    // Its yaw is half of the default sweep, to the left.
    const auto along = [](float distance) {
        return Vector3(-1.6f, 0, 0) + FromEuler(0, -22.5f, 0) * Vector3(0, 0, distance);
    };
    const auto front = Dummy(along(4)), behind = Dummy(along(7));
    const auto laser = RaiseLaser("Prism", HELD_BEAM, "LaserType: Static, Piercing: false");
    WaitForBeam(laser, true);
    EXPECT_THAT((std::vector{Lost(front), Lost(behind)}), ElementsAre(5, 0));
}

// A beam is fired within its tower's attack: a tower without an animator fires none, and its loop still gives the
// frame up each time round rather than holding the game in it.
TEST_F(ArsenalTest, ABeamWithoutAnAnimatorFiresNothingAndLetsTheFrameGo) {
    const auto front = Dummy({-1.6f, 0, 6});
    const auto laser = RaiseLaser("Prism", HELD_BEAM, "LaserType: Static");
    laser->DisableBehaviour();
    laser->ParentRedad()->GetAnimator()->DestroyComponentImmediately();
    ASSERT_FALSE(laser->ParentRedad()->GetAnimator());
    laser->EnableBehaviour();
    const int frame = Time::FrameCount();
    Wait(1);
    EXPECT_GT(Time::FrameCount(), frame);
    EXPECT_FALSE(Beam(laser).Owner().ActiveInHierarchy());
    EXPECT_EQ(Lost(front), 0);
}

// Each of the tower's masks is cast on its own: the beam strikes the first that it meets on each, and the last mask to
// meet one ends it.
TEST_F(ArsenalTest, AStoppingBeamStrikesTheFirstOnEachOfItsMasks) {
    const auto along = [](float distance) {
        return Vector3(-1.6f, 0, 0) + FromEuler(0, -22.5f, 0) * Vector3(0, 0, distance);
    };
    const auto flier = [&](float distance) {
        const Weak<EnemyController> moth = Spawn(
            *Load<EnemyDefinition>("!EnemyDefinition {use: Enemies/_Enemy, with: {Name: Moth, Xp: 0}, Health: 1000, "
                                   "Behaviours: []}"),
            along(distance));
        Wait(0.05);
        return moth;
    };
    const auto walker = Dummy(along(4)), moth = flier(7), hidden = flier(9);
    const auto laser = RaiseLaser("Prism", HELD_BEAM, "LaserType: Static, Piercing: false");
    WaitForBeam(laser, true);
    EXPECT_THAT((std::vector{Lost(walker), Lost(moth), Lost(hidden)}), ElementsAre(5, 5, 0));
}

// The swing back in the last second of the cooldown ends on the beam's mark, so the next beam comes as soon as a held
// one's would. A turret away from its mark with no cooldown left to swing back in, as a sweep's first beam finds it,
// settles there first.
TEST_F(ArsenalTest, AnUnaimedBeamSettlesOnItsMarkBeforeItFires) {
    Dummy({-1.6f, 0, 6});
    const auto laser = RaiseLaser("Prism", std::string(HELD_BEAM) + ", SweepingAngle: 45", "LaserType: Static");
    const double staticStart = WaitForBeam(laser, true);
    WaitForBeam(laser, false);
    const double gap = WaitForBeam(laser, true);
    const auto held = RaiseLaser("Prism", HELD_BEAM);
    WaitForBeam(held, true);
    WaitForBeam(held, false);
    EXPECT_NEAR(gap, WaitForBeam(held, true), 0.03);

    const auto sweep = RaiseLaser("Lighthouse", "Cooldown: 3, AttackDuration: 2, SweepingAngle: 45");
    EXPECT_NEAR(WaitForBeam(sweep, true) - staticStart, 0.1, 0.03) << staticStart;
}

TEST_F(ArsenalTest, ASweepCrossesItsAngleAndSwingsBackInTheLastSecond) {
    const auto laser = RaiseLaser("Lighthouse", "Cooldown: 3, AttackDuration: 2, SweepingAngle: 45");
    const auto yaw = [&] { return Math::DeltaAngle(0, laser->CurrentTargetingAngle()); };
    Wait(1);
    EXPECT_EQ(WaitForBeam(laser, false), 0) << "nothing to shine at";
    const auto left = Dummy({-3, 0, 7}), right = Dummy({0, 0, 7});
    WaitForBeam(laser, true);
    EXPECT_NEAR(yaw(), -22.5, 0.5);
    EXPECT_NEAR(WaitForBeam(laser, false), 2, 0.05);
    EXPECT_GT(std::min(Lost(left), Lost(right)), 0);
    Wait(1.9);
    EXPECT_NEAR(yaw(), 22.5, 0.1);
    Wait(0.6);
    EXPECT_NEAR(yaw(), 0, 2);
}

TEST_F(ArsenalTest, ATurnOfNoTimeEndsAtOnceAndOneCalledOffStaysPut) {
    const auto laser = RaiseLaser("Lighthouse", "Cooldown: 3, AttackDuration: 2, SweepingAngle: 45");
    laser->DisableBehaviour();
    EXPECT_TRUE(laser->RotateToAngle(90, 0, {}).IsDone());
    EXPECT_NEAR(laser->CurrentTargetingAngle(), 90, 0.01);
    EXPECT_TRUE(laser->RotateToAngle(45, -1, {}).IsDone());
    EXPECT_NEAR(laser->CurrentTargetingAngle(), 45, 0.01);
    EXPECT_TRUE(laser->RotateToAngle(90, 0, {}).IsDone());

    CancellationSource calledOff;
    calledOff.Cancel();
    EXPECT_TRUE(laser->RotateToAngle(180, 0.3f, calledOff.Token()).IsDone());
    Wait(0.1);
    EXPECT_NEAR(laser->CurrentTargetingAngle(), 90, 0.01);
}

// The beam is drawn with its width's base value, whatever modifiers make of the stat. A curve passes through each of
// its positions, so many points to a segment.
TEST_F(ArsenalTest, ABeamIsDrawnAtItsBaseWidthAndCurvesThroughItsPositions) {
    const auto laser = RaiseLaser("Prism", std::string(HELD_BEAM) + ", ProjectileSize: 0.3");
    Provide("!ProjectileSizeModifier {Value: 2}");
    EXPECT_NEAR(laser->ProjectileSize(), 2.3f, 1e-5f);
    Dummy({-1.6f, 0, 6});
    WaitForBeam(laser, true);
    LaserBeamController& beam = Beam(laser);
    for (const ParticleSystem* end : beam.Owner().GetComponentsInChildren<ParticleSystem>()) {
        EXPECT_EQ(end->Owner().LocalScale(), Vector3(0.3f)) << end->Owner().Name();
    }
    const auto& line = *beam.GetComponent<LineRenderer>();
    EXPECT_EQ(line.StartWidth, 0.3f);
    EXPECT_EQ(line.EndWidth, 0.3f);

    laser->DisableBehaviour();
    const std::vector<Vector3> curve =
        beam.UpdateBeamCurve(std::array{Vector3(0, 0, 0), Vector3(2, 0, 4), Vector3(2, 0, 8)}, 4);
    const std::vector<Vector3> expected = {
        {0, 0, 0}, {0.40625f, 0, 0.71875f},  {1, 0, 1.75f},      {1.59375f, 0, 2.90625f},
        {2, 0, 4}, {2.140625f, 0, 5.09375f}, {2.125f, 0, 6.25f}, {2.046875f, 0, 7.28125f},
        {2, 0, 8}};
    ASSERT_EQ(curve.size(), expected.size());
    for (size_t index = 0; index < curve.size(); ++index) {
        EXPECT_NEAR(Distance(curve[index], expected[index]), 0, 1e-5f) << index;
    }
    EXPECT_EQ(line.Points.size(), expected.size());
}

// A stand-in keeps the tiers that content gives it, but nothing can be built from them.
TEST_F(ArsenalTest, AStandInHasTiersButNoTemplateConfigOrLock) {
    Assets::AddText("Test/StandIn", "!PlaceholderRedadDefinition {use: Towers/_Tower, MaxTier: 3}");
    const auto standIn = Assets::Load<ARedadDefinition<>>("Test/StandIn");
    ASSERT_NE(standIn->TryGetTierData(3), nullptr);
    EXPECT_EQ(standIn->TryGetTierData(4), nullptr);
    EXPECT_EQ(standIn->GetTemplate(1), nullptr);
    EXPECT_EQ(standIn->TryGetAttachmentConfig(1), nullptr);
    EXPECT_EQ(standIn->GetVisuals(1).size(), 1u);
    EXPECT_EQ(standIn->GetRedadType(), RedadType::Offensive);
    EXPECT_FALSE(standIn->IsUnlocked());
}

TEST_F(ArsenalTest, ADefinitionAnswersByTier) {
    Assets::AddText("Test/Ward", "!ShieldRedadDefinition {use: Towers/Wardstone, DamageType: DamageTypes/Spark}");
    const auto ward = Assets::Load<ARedadDefinition<>>("Test/Ward");
    ward->Initialize(*New<RedadSaveData>());
    EXPECT_EQ(ward->CreateInstance()->Tier(), 1);
    EXPECT_EQ(ward->TryGetTierData(0), nullptr);
    EXPECT_EQ(ward->TryGetTierData(4), nullptr);
    EXPECT_EQ(ward->GetTemplate(4), nullptr);
    // Its own looks, its damage type's, and those of the last tier for a tier that has none.
    const VisualBundles looks = ward->GetVisuals(5);
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_EQ(looks[1], &ward->DamageType()->Visual());
    EXPECT_EQ(looks[2], &ward->TryGetTierData(3)->Visual());

    // One config for every tier, rewritten by each call.
    auto* first = Cast<ShieldAttachmentConfig>(ward->TryGetAttachmentConfig(1));
    ASSERT_NE(first, nullptr);
    const float gain = first->ShieldGain;
    EXPECT_EQ(ward->TryGetAttachmentConfig(3), first);
    EXPECT_FLOAT_EQ(first->ShieldGain, 2 * gain);
    EXPECT_EQ(ward->TryGetAttachmentConfig(4), nullptr);

    const int power = ward->GetItemPower(1);
    EXPECT_GT(power, 0);
    EXPECT_EQ((std::vector{ward->GetItemPower(2), ward->GetItemPower(3), ward->GetItemPower(4), ward->GetItemPower(5)}),
              (std::vector{2 * power, 2 * power, 3 * power, 3 * power}));

    const int level = AGame::Service<ILevelableProfileManager>()->Level();
    for (const auto& [unlockAt, unlocked] :
         {std::pair{std::optional<int>(), true}, {1, true}, {level, true}, {std::max(level + 1, 2), false}}) {
        ward->UnlockProfileLevel = unlockAt;
        EXPECT_EQ(ward->IsUnlocked(), unlocked) << unlockAt.value_or(0);
    }
}

// Perks count in the order of their levels, whatever the order in which they are written.
TEST_F(ArsenalTest, PerksApplyInLevelOrderAndAReplacedAttributeKeepsItsPlace) {
    Assets::AddText("Test/Perks",
                    "!CoinRedadDefinition {use: Towers/_Tower, MaxLoadoutLevel: 20, Config: {},"
                    " AttributeSet: {Damage: 10, CoinGain: 3},"
                    " LoadoutLevelOverrides: [{Level: 5, AttributeOverrides: {Damage: 50}},"
                    " {Level: 2, AttributeOverrides: {Damage: 20}}, {Level: 3, AttributeOverrides: {Cooldown: 4}},"
                    " {Level: 1, ShowInDisplay: false, Visual: {Name: Towers/PerkOldMagic}}]}");
    const auto tower = Assets::Load<ARedadDefinition<>>("Test/Perks");
    const Ref<RedadSaveData> save = New<RedadSaveData>();
    tower->Initialize(*save);
    EXPECT_TRUE(tower->LoadoutLevelOverrides()[3].IsEmpty());
    EXPECT_FALSE(tower->TryGetOverridesForLevel(1));

    const auto damageAttribute = Load<AttributeDefinition>("Attributes/Damage");
    const auto damage = [&](int level) {
        return std::get<float>(*tower->TryGetAttributeValue(*damageAttribute, level));
    };
    EXPECT_THAT((std::vector{damage(1), damage(4), damage(5)}), ElementsAre(10, 20, 50));
    EXPECT_FALSE(tower->TryGetAttributeValue(*damageAttribute, 21));
    const AttributeFields fields = tower->GetAttributes(4);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0]->Definition(), damageAttribute);
    EXPECT_EQ(std::get<float>(fields[0]->GetValue(4)), 20);
    EXPECT_EQ(fields[2]->Definition(), Load<AttributeDefinition>("Attributes/Cooldown"));
    ASSERT_TRUE(tower->TryGetOverridesForLevel(4));
    EXPECT_EQ(tower->TryGetOverridesForLevel(4)->AttributeOverrides.size(), 2u);

    // The saved level is held to the roster's range; at the top an upgrade needs nothing.
    for (const auto& [saved, read] : {std::pair{0, 1}, {7, 7}, {25, 20}}) {
        save->SetCurrentLoadoutLevel(saved);
        EXPECT_EQ(tower->CurrentLoadoutLevel(), read);
    }
    EXPECT_TRUE(tower->IsAtMaxLoadoutLevel());
    EXPECT_TRUE(tower->HasEnoughCurrencyForNextUpgrade());
    EXPECT_TRUE(tower->HasEnoughMaterialForNextUpgrade());
}

TEST_F(ArsenalTest, LightningLeapsToTheNearestAndGainsWithEachBounce) {
    const auto first = Dummy({0, 0, 5}), second = Dummy({2, 0, 6}), third = Dummy({3, 0, 9}),
               spared = Dummy({-4, 0, 8});
    const auto laser =
        RaiseLaser("StormCoil", "Damage: 10, TotalHits: 2, LaserBounceCount: 2, LaserDamageBonusPerBounce: 1");
    WaitForBeam(laser, true);
    WaitForBeam(laser, false);
    EXPECT_THAT((std::vector{Lost(first), Lost(second), Lost(third), Lost(spared)}), ElementsAre(60, 60, 60, 0));

    const std::vector<Vector3> corners{{0, 1, 0}, {2, 1, 3}, {0, 1, 6}};
    const std::vector<Vector3> curve = Beam(laser).UpdateBeamCurve(corners, 4);
    ASSERT_EQ(curve.size(), 9u);
    EXPECT_EQ((std::vector{curve[0], curve[4], curve[8]}), corners);
    EXPECT_EQ(curve[2], Vector3(1.125f, 1, 1.3125f));
}

// Each link is the nearest to the one before, the first of equals in the list; the chain ends where the list does.
TEST_F(ArsenalTest, AChainTakesItsLinksOutOfTheList) {
    const auto target = Dummy({0, 0, 5}), near = Dummy({1, 0, 5}), tied = Dummy({-1, 0, 5}), far = Dummy({5, 0, 5});
    const std::vector<IUnit*> all{far.Get(), tied.Get(), target.Get(), near.Get()};
    std::vector<IUnit*> enemies = all;
    EXPECT_THAT(TrackingLaserWeaponController::GetTargetsForBounce(enemies, 3, *target),
                ElementsAre(target.Get(), tied.Get(), near.Get()));
    EXPECT_THAT(enemies, ElementsAre(far.Get()));
    enemies = all;
    EXPECT_THAT(TrackingLaserWeaponController::GetTargetsForBounce(enemies, 9, *far),
                ElementsAre(far.Get(), near.Get(), target.Get(), tied.Get()));
    EXPECT_TRUE(enemies.empty());
    EXPECT_TRUE(TrackingLaserWeaponController::GetTargetsForBounce(enemies, 2, *far).empty());
}

TEST_F(ArsenalTest, ATrackingBeamSpendsItsOtherTicksAtAnyDistance) {
    Dummy({0, 0, 4}, 25);
    const auto far = Dummy({0, 0, 16});
    RaiseLaser("StormCoil", "Damage: 10, Cooldown: 50, TotalHits: 5, LaserBounceCount: 0, RelativeRange: 0.3");
    Wait(5);
    EXPECT_EQ(Lost(far), 20);
}

TEST_F(ArsenalTest, UtilitiesActAfterEachCooldown) {
    Player().OverrideHealth(100);
    const float tenth = Player().MaxHealth() / 10;
    const auto heal = Raise("Blossom", "HealthGain: 10, Cooldown: 10");
    Raise("Wardstone", "ShieldGain: 60, Cooldown: 10");
    Raise("Kiln", "CoinGain: 10, Cooldown: 10");
    Level().GetPlayerVariables().RunCoinGain().SetBaseValue(1.25f);
    const auto embers = AGame::Service<ICurrencyManager>()->GetCurrencyPocket(CurrencyGlobalData::Instance()->RunCoins);
    const auto gains = [&] {
        return std::vector<float>{Player().CurrentHealth() - 100, Player().Shield(), float(embers->Value())};
    };
    const auto hoard = Load<ICondition>("!RunCoinsRequirement {ActivationVal: 20}");

    Wait(9.9);
    EXPECT_THAT(gains(), ElementsAre(0, 0, 0));
    Wait(0.2);
    EXPECT_THAT(gains(), ElementsAre(tenth, 60, 12));
    EXPECT_FALSE(hoard->Evaluate());
    Wait(10);
    EXPECT_THAT(gains(), ElementsAre(2 * tenth, Player().MaxShield().CurrentValue(), 25));
    EXPECT_TRUE(hoard->Evaluate());
    heal->ResetCooldown();
    Play().RunFrames(1);
    EXPECT_EQ(gains()[0], 3 * tenth);
}

// 0.21 s is twelve and three fifths of a frame. What a frame overshoots is not made up for, so the coins come
// every thirteenth frame, where a beam's ticks keep to their moments.
TEST_F(ArsenalTest, AUtilityWaitsItsWholeCooldownEachTime) {
    Raise("Kiln", "CoinGain: 1, Cooldown: 0.21");
    const auto embers = AGame::Service<ICurrencyManager>()->GetCurrencyPocket(CurrencyGlobalData::Instance()->RunCoins);
    std::vector<int64_t> paid{Time::FrameCount()};
    for (double coins = embers->Value(); paid.size() < 6;) {
        ASSERT_TRUE(Play().RunUntil([&] { return embers->Value() > coins; }, 1));
        coins = embers->Value();
        paid.push_back(Time::FrameCount());
    }
    std::vector<int64_t> gaps;
    for (size_t i = 2; i < paid.size(); ++i) gaps.push_back(paid[i] - paid[i - 1]);
    EXPECT_THAT(gaps, ElementsAre(13, 13, 13, 13));
}

TEST_F(ArsenalTest, ARefillFillsTheBoostAndACooldownOfNothingStillTakesAFrame) {
    BoostAbilityController& boost = *Scene().GetBoostAbilityController();
    boost.AddDuration(-2);
    Raise("Windmill", "BurstGain: 1.5, Cooldown: 0");
    Play().RunFrames(1);
    EXPECT_NEAR(boost.TotalDuration() - boost.RemainingDuration(), 0.5, 0.05);
    Play().RunFrames(1);
    EXPECT_EQ(boost.RemainingDuration(), boost.TotalDuration());
}

// A utility floats up what it gave: a heal its whole share however little was missing, a refill only the time that
// was, a shield its gain even onto a full shield, and coins what the run's gain made of them.
TEST_F(ArsenalTest, UtilitiesShowWhatTheyGave) {
    const auto activate = [this](const Weak<AAttachmentController<>>& utility) {
        Wait(1);  // The numbers of the last activation have risen away.
        utility->ResetCooldown();
        Play().RunFrames(1);
        return ShownNumbers();
    };
    const float max = Player().MaxHealth();
    Player().OverrideHealth(max * 0.95f);
    const auto heal = Raise("Blossom", "HealthGain: 10, Cooldown: 100");
    EXPECT_THAT(activate(heal), ElementsAre(fmt::format("+{}", Math::TruncateToInt(max / 10))));
    EXPECT_EQ(Player().CurrentHealth(), max);

    Player().SetShield(Player().MaxShield().CurrentValue());
    EXPECT_THAT(activate(Raise("Wardstone", "ShieldGain: 10, Cooldown: 100")), ElementsAre("+10"));
    EXPECT_EQ(Player().Shield(), Player().MaxShield().CurrentValue());

    BoostAbilityController& boost = *Scene().GetBoostAbilityController();
    const auto refill = Raise("Windmill", "BurstGain: 5, Cooldown: 100");
    EXPECT_THAT(activate(refill), ElementsAre("+0s"));
    boost.AddDuration(-2);
    EXPECT_THAT(activate(refill), ElementsAre("+2s"));
    EXPECT_EQ(boost.RemainingDuration(), boost.TotalDuration());

    Level().GetPlayerVariables().RunCoinGain().SetBaseValue(1.25f);
    const auto coins = Raise("Kiln", "CoinGain: 10, Cooldown: 100");
    EXPECT_THAT(activate(coins), ElementsAre("+12"));
    EXPECT_THAT(activate(coins), ElementsAre("+13"));
}

TEST_F(ArsenalTest, EveryTowerWorksAtEveryTierAndWithAllItsPerks) {
    for (const Ref<ARedadDefinition<>>& tower : RedadDefinitionsTranslator::Instance()->Definitions()) {
        const Weak<RedadController> built = Scene().GetTowersManager()->TrySpawnRedad(*tower);
        const Ref<RedadInstance> instance = &built->GetRedadInstance();
        for (int tier = 1; tier <= 3; ++tier) {
            tower->SetCurrentLoadoutLevel(tier == 3 ? tower->MaxLoadoutLevel() : 1);
            instance->SetTier(tier);
            Wall().CurrentTowers().back()->EnableBehaviour();
            Wall().CurrentTowers().back()->Attachment()->ResetCooldown();
            const auto walker = Spawn("Boulder", {2, 0, 9});
            Wait(2.5);
            const bool isHurt = !walker || walker->CurrentHealth() < walker->MaxHealth();
            EXPECT_TRUE(isHurt || tower->GetRedadType() == RedadType::Defensive) << tower->UniqueID() << tier;
            Wall().CurrentTowers().back()->DisableBehaviour();
            if (walker) walker->Terminate();
        }
        TakeDownSecond();
        Wait(2);  // For its shots to clear the road.
    }
}

// A ram strikes once, at the first thing of its target layers to touch it, and takes its carrier along, whether or not
// what it touched could be hurt; a touch of any other layer leaves it armed.
TEST_F(ArsenalTest, ARamIsSpentByTheFirstTouchOfItsTargetLayers) {
    const auto touching = [](const std::string& layer) -> Collider& {
        Assets::AddText("Test/Touch" + layer, "layer: " + layer + "\ncomponents: [!SphereCollider {IsTrigger: true}]");
        return *Instantiate(*Assets::Load<SceneObject>("Test/Touch" + layer), {5, 0, 30}, IDENTITY_ROTATION)
                    .GetComponent<Collider>();
    };
    const auto ram = [](const Weak<EnemyController>& enemy) -> TouchDamageWeapon& {
        return *enemy->Owner().GetComponentInChildren<TouchDamageWeapon>();
    };
    Collider& wall = *Player().Owner().GetComponentInChildren<Collider>();
    const float health = Player().CurrentHealth();

    const Weak<EnemyController> first = Spawn("Tusker", {0, 0, 12});
    const Weak<EnemyController> second = Spawn("Tusker", {2, 0, 12});
    Wait(0.05);
    ram(first).OnTriggerEnter(touching("GroundEnemy"));
    EXPECT_TRUE(first->IsAlive());
    ram(first).OnTriggerEnter(touching("Player"));
    ram(first).OnTriggerEnter(wall);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_EQ(Player().CurrentHealth(), health) << "spent on what could not be hurt";

    ram(second).OnTriggerEnter(wall);
    const float rammed = Player().CurrentHealth();
    EXPECT_LT(rammed, health);
    EXPECT_FALSE(second->IsAlive());

    // One that fell before it reached the wall strikes nothing with its last slide.
    const Weak<EnemyController> fallen = Spawn("Tusker", {4, 0, 12});
    Wait(0.05);
    TouchDamageWeapon& spent = ram(fallen);
    fallen->TakeDamage(fallen->MaxHealth());
    spent.OnTriggerEnter(wall);
    EXPECT_EQ(Player().CurrentHealth(), rammed);
}

// A tower's attack aims at its tower's layers and carries its tower's damage type; a creature's aims at what its
// carrier hunts and carries none. The config's variability is a percentage, the attack's a fraction.
TEST_F(ArsenalTest, AnAttackTakesItsLayersAndDamageTypeFromItsTowerOrElseFromItsCarrier) {
    const auto lantern = Cast<AWeaponController<>>(Raise("Lantern", "Damage: 12", "DamageVariabilityPct: 10"));
    const AttackInfo shot = lantern->GetAttackInfo();
    EXPECT_EQ(shot.BaseDamage, 12);
    EXPECT_FLOAT_EQ(shot.DamageVariability, 0.1f);
    EXPECT_EQ(shot.Source.Get(), lantern.Get());
    EXPECT_EQ(shot.CollisionMask, LayerMaskList(lantern->ParentRedad()->LayerMasks())) << "mask by mask, in order";
    EXPECT_FALSE(shot.CollisionMask.IsSameList(lantern->GetAttackInfo().CollisionMask)) << "a new list each attack";
    EXPECT_EQ(shot.DamageType(), Assets::Load<DamageTypeDefinition>("DamageTypes/Light"));

    const Weak<EnemyController> tusker = Spawn("Tusker", {0, 0, 12});
    Wait(0.05);
    const AttackInfo butt = tusker->Owner().GetComponentInChildren<TouchDamageWeapon>()->GetAttackInfo();
    EXPECT_EQ(butt.CollisionMask, tusker->TargetCollisionMask());
    EXPECT_NE(butt.CollisionMask, shot.CollisionMask);
    EXPECT_EQ(butt.DamageType(), nullptr);
}

// The relay lists a collider as often as it is told that it entered, and forgets one entry for each exit.
TEST_F(ArsenalTest, TheTriggerRelayCountsEveryEntry) {
    Assets::AddText("Test/Relay", "components: [!SphereCollider {IsTrigger: true}, !ColliderEventPropagator {}]");
    SceneObject& relay = Instantiate(*Assets::Load<SceneObject>("Test/Relay"), {5, 0, 30}, IDENTITY_ROTATION);
    ColliderEventPropagator& events = *relay.GetComponent<ColliderEventPropagator>();
    Collider& other = *relay.GetComponent<Collider>();
    int entered = 0;
    int exited = 0;
    events.ColliderEntered.AddListener(Self(), [&](Collider&) { ++entered; });
    events.ColliderExited.AddListener(Self(), [&](Collider&) { ++exited; });
    events.OnTriggerEnter(other);
    events.OnTriggerEnter(other);
    events.OnTriggerExit(other);
    EXPECT_EQ(events.CurrentColliders().size(), 1u);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(exited, 1);
}

}  // namespace
}  // namespace Entities
