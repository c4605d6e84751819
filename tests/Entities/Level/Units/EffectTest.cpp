/*
 * Applies effects to enemies on the field, lets game time pass and compares health, speed,
 * position and the flame or ice objects with sums worked out beforehand. Most effect data is
 * written as tagged YAML, loaded through the fixture and copied before it reaches the unit's
 * effects controller. Other tests leave the field out and work on the data objects themselves:
 * equality, hashing, copying, JSON, attributes and the counting of ticks. Dummies have 100 health
 * and stand still, so lost health can be read directly as ticks times damage, while tests of
 * movement spawn a walking Gloom.
 */
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Physics/Rigidbody.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Entities/Level/Units/Effects/DamageOverTimeEffect.h"
#include "Entities/Level/Units/Effects/EffectWithData.h"
#include "Entities/Level/Units/Effects/FreezeEffect.h"
#include "Entities/Level/Units/Effects/HealthRegenEffect.h"
#include "Entities/Level/Units/Effects/SpeedEffect.h"
#include "Entities/Level/Units/FieldTest.h"
#include "Entities/Modifiers/GlobalAttributes.h"

namespace Entities {

namespace {

using EffectTest = FieldTest;
using testing::ElementsAre;
using testing::HasSubstr;

// The first burn ticks at 1, 2 and 3 seconds, the second, applied at 0.9, at 1.9, 2.9 and 3.9. Six
// ticks of 5 leave 70 of 100 health.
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
    // At 3.4 seconds the first burn is over but the second still runs, so the flames they share
    // must stay lit.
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
    // Each round is a second without effects and then one whole burn of three ticks of 5, which
    // takes 15 health.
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
    // Counts every attack in the level, which here can only come from the ticks.
    Level().RegisterAttackProcessor({Self(), [&] { ++attacks; }});
    const std::string fierce = "!DamageOverTimeEffectData {ApplyInterval: 0.001, AttackInfo: {BaseDamage: 60}}";
    Apply(*enemy, "Burn", fierce);
    Apply(*enemy, "Poison", fierce);
    Wait(0.1);
    // The first 60 leaves 40 health and the second kills. A tenth of a second holds about a
    // hundred intervals for each effect, so ticks that went on after the death would show up in
    // the count.
    EXPECT_EQ(attacks, 2);
    EXPECT_FALSE(enemy->IsAlive());
    // A dead unit takes no effect, and the call returns null.
    EXPECT_EQ(Apply(*enemy, "Burn", fierce), nullptr);
}

TEST_F(EffectTest, FreezesAddUp) {
    const auto enemy = Spawn("Gloom");
    Apply(*enemy, "Freeze", "!FreezeEffectData {Duration: 2}");
    Wait(1);
    Apply(*enemy, "Freeze", "!FreezeEffectData {Duration: 2}");
    Wait(2.9);
    // At 3.9 seconds the two freezes, 4 seconds together, still hold it on the exact spot where it
    // spawned. Had the second only restarted the clock, it would have walked since second 3.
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
        // Applied to a reference to a polymorphic object, typeid gives the class of the object
        // itself and not AEffectData.
        const AEffectData& made = *data;
        EXPECT_EQ(typeid(made), *type) << name;
    }
}

TEST_F(EffectTest, EffectsWithDataAreEqualByEffectAndDataValueAndHashAlike) {
    // Loads the data anew for each pair, so equality cannot come from sharing one object.
    const auto pair = [&](const char* effect, const std::string& data) {
        return EffectWithData{Effect(effect), Load<AEffectData>(data)};
    };
    const EffectWithData freeze = pair("Freeze", "!FreezeEffectData {Duration: 2}");
    // Each unequal case differs from the first in one thing: the data's value, the effect, or
    // having no data at all.
    const std::pair<EffectWithData, bool> cases[] = {
        {pair("Freeze", "!FreezeEffectData {Duration: 2}"), true},
        {pair("Freeze", "!FreezeEffectData {Duration: 3}"), false},
        {pair("Burn", "!FreezeEffectData {Duration: 2}"), false},
        {EffectWithData{Effect("Freeze"), nullptr}, false},
    };
    for (const auto& [other, equal] : cases) {
        EXPECT_EQ(freeze == other, equal);
        EXPECT_EQ(other != freeze, !equal);
        // Unequal pairs may share a hash, so only equal ones are held to it.
        if (equal) EXPECT_EQ(freeze.GetHashCode(), other.GetHashCode());
    }
}

// Each application sets the slow's record again, at the first one's factor, should the unit's speed have lost it.
TEST_F(EffectTest, ASecondSlowOnlyLengthensTheFirst) {
    const auto enemy = SpawnDummy();
    Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.5}");
    // Takes the slow's record off the speed behind the effect's back. The next application has to
    // put it back.
    enemy->MovementSpeed().RemoveModifier(Effect("Slow")->UniqueID());
    Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.1}");
    EXPECT_EQ(enemy->MovementSpeed(), 0.5f);
    // The durations add up to 2 seconds, so the slow still holds at 1.9 and is gone at 2.1. The
    // second factor, 0.1, is never used.
    Wait(1.9);
    EXPECT_EQ(enemy->MovementSpeed(), 0.5f);
    Wait(0.2);
    EXPECT_EQ(enemy->MovementSpeed(), 1);
}

TEST_F(EffectTest, AWalkerSlowsDownWithASlowAndTakesUpItsPaceWhenItEnds) {
    const auto enemy = Spawn("Gloom");
    // Enemies walk towards lower z, so the sign is turned to make the pace positive.
    const auto pace = [&] { return -enemy->BodyVelocity().z; };
    Wait(0.5);
    const float full = pace();
    EXPECT_GT(full, 1);
    Apply(*enemy, "Slow", "!SpeedEffectData {Duration: 1, SpeedModifier: 0.5}");
    Wait(0.5);
    EXPECT_NEAR(pace(), full / 2, 1e-4f);
    // The slow ends half a second into this wait, which leaves the other half to get back to full
    // speed.
    Wait(1);
    EXPECT_EQ(pace(), full);
}

TEST_F(EffectTest, InitializingAgainEndsWhatRanAndSetsTheImmunities) {
    const auto enemy = SpawnDummy();
    Apply(*enemy, "Poison", "!DamageOverTimeEffectData {AttackInfo: {BaseDamage: 50}}");
    // The list names the effects that the unit is immune to from now on, and the running poison
    // has to end here.
    enemy->GetEffectsController()->Initialize(*enemy, {Effect("Freeze")});
    EXPECT_EQ(Apply(*enemy, "Freeze", "!FreezeEffectData {}"), nullptr);
    Apply(*enemy, "Slow", "!FreezeEffectData {}");
    EXPECT_FALSE(enemy->GetEffectsController()->IsEffectActive(Effect("Slow").Get())) << "data of another class";
    Apply(*enemy, "Poison", "!DamageOverTimeEffectData {AttackInfo: {BaseDamage: 5}}");
    Wait(1.5);
    // One tick of the new poison. Had the old one survived, its 50 would be missing as well.
    EXPECT_EQ(enemy->CurrentHealth(), 95);
}

TEST_F(EffectTest, RegenerationHealsThePercentageThatItDescribes) {
    const std::string regen = "!HealthRegenEffectData {ApplyInterval: 1.5, Expiration: !NoExpiration {}}";
    const auto enemy = SpawnDummy();
    enemy->TakeDamage(50);
    Apply(*enemy, "Regen", regen);
    Wait(3.1);
    // Ticks at 1.5 and 3 seconds each heal 3 of the 100 maximum health, which takes 50 to 56. That
    // is 2% a second over an interval of 1.5, the same figures as in the text below.
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 56);

    LocalizedString text;
    Load<AEffectData>(regen)->PopulateParams(text);
    EXPECT_EQ(text.FindVariable("HEAL_PER_SECOND")->Value, FormatArgument("2%"));
    EXPECT_EQ(text.FindVariable("HEAL_PER_INTERVAL")->Value, FormatArgument("3%"));
}

/// An expiration that judges only slows.
class SlowOnlyExpiration final : public AEffectExpiration<SpeedEffectData> {
    Ref<AEffectExpiration<>> GetCopy() const override { return New<SlowOnlyExpiration>(); }
    // Calls every slow expired, so a false from IsExpired can only come from the check of the
    // data's class.
    bool IsExpiredInternal(const SpeedEffectData&) const override { return true; }
};

TEST_F(EffectTest, AnExpirationOfOneKindOfDataLetsOtherDataLastAndSaysSo) {
    const SlowOnlyExpiration expiration;
    EXPECT_TRUE(expiration.IsExpired(*Load<AEffectData>("!SpeedEffectData {}")));
    EXPECT_FALSE(expiration.IsExpired(*Load<AEffectData>("!FreezeEffectData {}")));
    // Exactly one error: the slow, judged first, must not have logged any.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Invalid data type FreezeEffectData for expiration ")));
}

// Expirations compare by value, so a copy of the data, which takes a copy of its expiration, equals the original.
TEST_F(EffectTest, AnExpirationCopiesAndComparesByItsValues) {
    const DurationEffectExpiration three(3);
    const Ref<AEffectExpiration<>> copy = three.GetCopy();
    // The copy is another object, so the equality below has to come from the values.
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
    // Other members may be written too; these two names must be among them.
    EXPECT_THAT(names, testing::IsSupersetOf({"duration", "FreezeDuration"}));
    EXPECT_EQ(written["FreezeDuration"].AsFloat(), 2.5f);
    // Read back through the base type, so the written JSON has to carry the concrete class as
    // well.
    const auto read = json.FromJson<Ref<AEffectData>>(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(Cast<FreezeEffectData>(read.Get())->Duration(), 2.5f);
}

}  // namespace

// Each kind takes only its own attributes, and only as a float. Damage per second becomes the damage of one tick.
TEST_F(EffectTest, AttributesSetTheNumbersOfTheirOwnKind) {
    const auto burn = Load<DamageOverTimeEffectData>("!DamageOverTimeEffectData {ApplyInterval: 0.5}");
    burn->ApplyAttribute(*GlobalAttributes::DotDamagePerSecond(), 8);
    EXPECT_EQ(burn->GetAttackInfo().BaseDamage, 0) << "an int is not this attribute's number";
    burn->ApplyAttribute(*GlobalAttributes::DotDamagePerSecond(), 8.0f);
    burn->ApplyAttribute(*GlobalAttributes::FreezeDuration(), 9.0f);
    // 8 a second at an interval of 0.5 makes 4 a tick, and the freeze's attribute has changed
    // nothing.
    EXPECT_EQ(burn->GetAttackInfo().BaseDamage, 4);
    burn->ApplyAttribute(*GlobalAttributes::DotDuration(), 6.0f);
    const Ref<AEffectData> copy = burn->GetCopy();
    copy->CurrentTime = 5.9f;
    EXPECT_FALSE(copy->IsExpired());
    // The end is inclusive: data expires at exactly its duration.
    copy->CurrentTime = 6;
    EXPECT_TRUE(copy->IsExpired()) << "a copy lasts as long as the duration stat says";

    const auto freeze = Load<FreezeEffectData>("!FreezeEffectData {}");
    freeze->ApplyAttribute(*GlobalAttributes::SpeedEffectDuration(), 9.0f);
    freeze->ApplyAttribute(*GlobalAttributes::FreezeDuration(), 3.0f);
    EXPECT_EQ(freeze->Duration(), 3);
    const auto slow = Load<SpeedEffectData>("!SpeedEffectData {}");
    slow->ApplyAttribute(*GlobalAttributes::FreezeDuration(), 9.0f);
    slow->ApplyAttribute(*GlobalAttributes::SpeedEffectDuration(), 4.0f);
    EXPECT_EQ(slow->Duration(), 4);
}

// A burn that takes its damage from the hit deals its share of the hit's base damage with each tick; one that does
// not keeps its own.
TEST_F(EffectTest, ABurnCanTakeItsDamageFromTheHit) {
    const Ref<AHitModifier> modifier = Load<AHitModifier>("!KnockBackHitModifier {}");
    AttackInfo hit;
    hit.BaseDamage = 50;
    const std::pair<std::string, float> cases[] = {{"Burn", 10}, {"Poison", 5}};
    for (const auto& [name, tick] : cases) {
        const auto& type = dynamic_cast<const IHitModifierEffectDefinition&>(*Effect(name));
        // Loaded anew for each case, because processing writes into the object it is given and
        // returns that same one.
        const Ref<AEffectData> data = Load<AEffectData>("!DamageOverTimeEffectData {AttackInfo: {BaseDamage: 5}}");
        const Ref<AEffectData> processed = type.ProcessEffectData(data, *modifier, hit);
        EXPECT_EQ(processed.Get(), data.Get()) << name;
        // Burn takes a fifth of the hit's 50, while Poison keeps the 5 it was written with.
        EXPECT_EQ(Cast<DamageOverTimeEffectData>(processed.Get())->GetAttackInfo().BaseDamage, tick) << name;
    }
}

// Ticks fall one interval after the application and then at every interval, several in one long frame; an interval
// of 0 never ticks.
TEST_F(EffectTest, APeriodicEntryTicksOncePerIntervalPassed) {
    const std::tuple<float, float, int> cases[] = {{1, 0, 0}, {1, 0.99f, 0}, {1, 2.5f, 2}, {0.5f, 2, 4}, {0, 5, 0}};
    for (const auto& [interval, elapsed, ticks] : cases) {
        const auto data = Cast<HealthRegenEffectData>(
            Load<AEffectData>("!HealthRegenEffectData {ApplyInterval: " + std::to_string(interval) + "}")->GetCopy());
        // Sets the clock directly, as one long frame would.
        data->CurrentTime = elapsed;
        // The cap of 100 turns ticks that never run out into a failed comparison instead of an
        // endless loop.
        int taken = 0;
        while (data->TryTakeTick() && taken < 100) ++taken;
        EXPECT_EQ(taken, ticks) << interval << " " << elapsed;
    }
}

}  // namespace Entities
