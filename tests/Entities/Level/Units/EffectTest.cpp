#include "Engine/Json/JsonSerializer.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Physics/Rigidbody.h"
#include "Entities/Level/Units/Effects/DamageOverTimeEffect.h"
#include "Entities/Level/Units/Effects/EffectWithData.h"
#include "Entities/Level/Units/Effects/FreezeEffect.h"
#include "Entities/Level/Units/Effects/HealthRegenEffect.h"
#include "Entities/Level/Units/Effects/SpeedEffect.h"
#include "Entities/Level/Units/FieldTest.h"

namespace Entities {

namespace {

using EffectTest = FieldTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(EffectTest, BurnsStackEachOnItsOwnClock) {
    const auto enemy = SpawnDummy();
    const std::string burn =
        "!DamageOverTimeEffectData {AttackInfo: {BaseDamage: 5}, Expiration: !DurationEffectExpiration {Duration: 3}}";
    const SceneObject& flames = *enemy->Owner().Find("Burning");
    Apply(*enemy, "Burn", burn);
    Wait(0.9);
    EXPECT_EQ(enemy->CurrentHealth(), 100);
    Apply(*enemy, "Burn", burn);
    Wait(2.5);
    EXPECT_TRUE(flames.ActiveSelf());
    Wait(2);
    EXPECT_EQ(enemy->CurrentHealth(), 70);
    EXPECT_FALSE(flames.ActiveSelf());
}

// The controller rests while its unit has no effect; whatever comes later must still run its course.
TEST_F(EffectTest, EffectsThatComeAfterQuietSpellsStillTick) {
    const auto enemy = SpawnDummy();
    const std::string burn =
        "!DamageOverTimeEffectData {AttackInfo: {BaseDamage: 5}, Expiration: !DurationEffectExpiration {Duration: 3}}";
    const SceneObject& flames = *enemy->Owner().Find("Burning");
    for (const float health : {85, 70}) {
        Wait(1);
        Apply(*enemy, "Burn", burn);
        Wait(3.5);
        EXPECT_EQ(enemy->CurrentHealth(), health);
        EXPECT_FALSE(flames.ActiveSelf());
    }
}

TEST_F(EffectTest, TicksStopWithTheKill) {
    const auto enemy = SpawnDummy();
    int attacks = 0;
    Level().RegisterAttackProcessor({Self(), [&] { ++attacks; }});
    const std::string fierce = "!DamageOverTimeEffectData {ApplyInterval: 0.001, AttackInfo: {BaseDamage: 60}}";
    Apply(*enemy, "Burn", fierce);
    Apply(*enemy, "Poison", fierce);
    Wait(0.1);
    EXPECT_EQ(attacks, 2);
    EXPECT_FALSE(enemy->IsAlive());
    EXPECT_EQ(Apply(*enemy, "Burn", fierce), nullptr);
}

TEST_F(EffectTest, FreezesAddUp) {
    const auto enemy = Spawn("Gloom");
    Apply(*enemy, "Freeze", "!FreezeEffectData {Duration: 2}");
    Wait(1);
    Apply(*enemy, "Freeze", "!FreezeEffectData {Duration: 2}");
    Wait(2.9);
    EXPECT_EQ(enemy->Position().z, 15);
    Wait(0.6);
    EXPECT_LT(enemy->Position().z, 14.7f);
    EXPECT_FALSE(enemy->Owner().Find("Frozen")->ActiveSelf());
}

TEST_F(EffectTest, EachKindMakesDefaultDataOfItsOwnClass) {
    const std::pair<const char*, const std::type_info*> kinds[] = {
        {"Burn", &typeid(DamageOverTimeEffectData)},
        {"Freeze", &typeid(FreezeEffectData)},
        {"Slow", &typeid(SpeedEffectData)},
        {"Regen", &typeid(HealthRegenEffectData)},
    };
    for (const auto& [name, type] : kinds) {
        const Ref<AEffectData> data = Effect(name)->CreateDefaultEffectData();
        ASSERT_TRUE(data) << name;
        const AEffectData& made = *data;
        EXPECT_EQ(typeid(made), *type) << name;
    }
}

TEST_F(EffectTest, EffectsWithDataAreEqualByEffectAndDataValueAndHashAlike) {
    const auto pair = [&](const char* effect, const std::string& data) {
        return EffectWithData{Effect(effect), Load<AEffectData>(data)};
    };
    const EffectWithData freeze = pair("Freeze", "!FreezeEffectData {Duration: 2}");
    const std::pair<EffectWithData, bool> cases[] = {
        {pair("Freeze", "!FreezeEffectData {Duration: 2}"), true},
        {pair("Freeze", "!FreezeEffectData {Duration: 3}"), false},
        {pair("Burn", "!FreezeEffectData {Duration: 2}"), false},
        {EffectWithData{Effect("Freeze"), nullptr}, false},
    };
    for (const auto& [other, equal] : cases) {
        EXPECT_EQ(freeze == other, equal);
        EXPECT_EQ(other != freeze, !equal);
        if (equal) EXPECT_EQ(freeze.GetHashCode(), other.GetHashCode());
    }
}

TEST_F(EffectTest, ASecondSlowOnlyLengthensTheFirst) {
    const auto enemy = SpawnDummy();
    Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.5}");
    Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.1}");
    Wait(1.9);
    EXPECT_EQ(enemy->MovementSpeed(), 0.5f);
    Wait(0.2);
    EXPECT_EQ(enemy->MovementSpeed(), 1);
}

TEST_F(EffectTest, AWalkerSlowsDownWithASlowAndTakesUpItsPaceWhenItEnds) {
    const auto enemy = Spawn("Gloom");
    const auto pace = [&] { return -enemy->BodyVelocity().z; };
    Wait(0.5);
    const float full = pace();
    EXPECT_GT(full, 1);
    Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.5}");
    Wait(0.5);
    EXPECT_NEAR(pace(), full / 2, 1e-4f);
    Wait(1);
    EXPECT_EQ(pace(), full);
}

TEST_F(EffectTest, InitializingAgainEndsWhatRanAndSetsTheImmunities) {
    const auto enemy = SpawnDummy();
    Apply(*enemy, "Poison", "!DamageOverTimeEffectData {AttackInfo: {BaseDamage: 50}}");
    enemy->GetEffectsController()->Initialize(*enemy, {Effect("Freeze")});
    EXPECT_EQ(Apply(*enemy, "Freeze", "!FreezeEffectData {}"), nullptr);
    Apply(*enemy, "Slow", "!FreezeEffectData {}");
    EXPECT_FALSE(enemy->GetEffectsController()->IsEffectActive(Effect("Slow").Get())) << "data of another class";
    Apply(*enemy, "Poison", "!DamageOverTimeEffectData {AttackInfo: {BaseDamage: 5}}");
    Wait(1.5);
    EXPECT_EQ(enemy->CurrentHealth(), 95);
}

TEST_F(EffectTest, RegenerationHealsThePercentageThatItDescribes) {
    const std::string regen = "!HealthRegenEffectData {ApplyInterval: 1.5, Expiration: !NoExpiration {}}";
    const auto enemy = SpawnDummy();
    enemy->TakeDamage(50);
    Apply(*enemy, "Regen", regen);
    Wait(3.1);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 56);

    LocalizedString text;
    Load<AEffectData>(regen)->PopulateParams(text);
    EXPECT_EQ(text.FindVariable("HEAL_PER_SECOND")->Value, FormatArgument("2%"));
    EXPECT_EQ(text.FindVariable("HEAL_PER_INTERVAL")->Value, FormatArgument("3%"));
}

/// An expiration that judges only slows.
class SlowOnlyExpiration final : public AEffectExpiration<SpeedEffectData> {
    Ref<AEffectExpiration<>> GetCopy() const override { return New<SlowOnlyExpiration>(); }
    bool IsExpiredInternal(const SpeedEffectData&) const override { return true; }
};

TEST_F(EffectTest, AnExpirationOfOneKindOfDataLetsOtherDataLastAndSaysSo) {
    const SlowOnlyExpiration expiration;
    EXPECT_TRUE(expiration.IsExpired(*Load<AEffectData>("!SpeedEffectData {}")));
    EXPECT_FALSE(expiration.IsExpired(*Load<AEffectData>("!FreezeEffectData {}")));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid data type FreezeEffectData for expiration ")));
}

// Expirations compare by value, so a copy of the data, which takes a copy of its expiration, equals the original.
TEST_F(EffectTest, AnExpirationCopiesAndComparesByItsValues) {
    const DurationEffectExpiration three(3);
    const Ref<AEffectExpiration<>> copy = three.GetCopy();
    EXPECT_NE(copy.Get(), &three);
    EXPECT_TRUE(copy->Equals(three));
    EXPECT_EQ(copy->HashCode(), three.HashCode());
    EXPECT_FALSE(DurationEffectExpiration(2).Equals(three));
    const NoExpiration never;
    EXPECT_TRUE(never.GetCopy()->Equals(never));
    EXPECT_FALSE(never.Equals(three));

    const auto data = Load<AEffectData>("!HealthRegenEffectData {Expiration: !DurationEffectExpiration {Duration: 3}}");
    EXPECT_TRUE(data->GetCopy()->Equals(*data));
}

// A freeze is written with its duration both as itself and as the stat that modifiers act on; either one reads back.
TEST_F(EffectTest, AFreezeIsWrittenWithItsDurationAndItsDurationStat) {
    JsonSerializer json;
    const Json written = json.ToJson(Load<AEffectData>("!FreezeEffectData {Duration: 2.5}"));
    std::vector<std::string> names;
    for (const auto& member : written.Members()) names.push_back(member.Name);
    EXPECT_THAT(names, testing::IsSupersetOf({"duration", "FreezeDuration"}));
    EXPECT_EQ(written["FreezeDuration"].AsFloat(), 2.5f);
    const auto read = json.FromJson<Ref<AEffectData>>(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(Cast<FreezeEffectData>(read.Get())->Duration(), 2.5f);
}

}  // namespace

}  // namespace Entities
