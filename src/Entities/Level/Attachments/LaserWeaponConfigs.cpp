/*
 * Loads the settings of beam weapons and lets attributes drive them. Each class hands an attribute
 * to its base first and then offers it to its own fields, so one call reaches the whole chain. The
 * damage per second is worked out apart from that, from a set of attribute fields at a given
 * level, and reads none of the members that the routing fills.
 */
#include "Entities/Level/Attachments/LaserWeaponConfigs.h"

#include "Engine/Assets/DefaultOutsideLimits.h"
#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/TargetResolvers/ITargetResolver.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(ABaseLaserWeaponConfig, AWeaponWithRangeConfig) {
    FIELD(_RelativeRange).Json("RelativeRange").Min(0).Max(2).With(DefaultOutsideLimits());
    FIELD(_WeaponRelativeMinimalRange).Json("MinRelativeRange").Alias("RelativeMinimalRange").Min(0).Max(2);
    FIELD(_TargetResolver).Json("TargetResolver");
}

REFLECT(DirectionalLaserWeaponConfig, ABaseLaserWeaponConfig) {
    FIELD(_LaserType).Json("LaserType");
    FIELD(_Piercing).Json("Piercing");
    FIELD(_UnlimitedLaserLength).Json("UnlimitedLaserLength");
}

REFLECT(TrackingLaserWeaponConfig, ABaseLaserWeaponConfig) {
    FIELD(_BounceCurveResolutionPerSegment);
    FIELD(_LaserBounceType);
}

void ABaseLaserWeaponConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    AWeaponWithRangeConfig::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::DamageFrequency(), DamageFrequency);
    RouteAttribute(attribute, value, GlobalAttributes::ProjectileSize(), LaserWidth);
    RouteAttribute(attribute, value, GlobalAttributes::RelativeRange(), _RelativeRange);
    RouteAttribute(attribute, value, GlobalAttributes::TotalHits(), TotalHits);
}

float ABaseLaserWeaponConfig::GetWeaponDps(const AttributeFields& attributes, int level) const {
    const std::optional<float> damage = FindValue(attributes, GlobalAttributes::Damage(), level);
    const std::optional<float> cooldown = FindValue(attributes, GlobalAttributes::Cooldown(), level);
    const std::optional<float> frequency = FindValue(attributes, GlobalAttributes::DamageFrequency(), level);
    const std::optional<float> duration = FindValue(attributes, GlobalAttributes::AttackDuration(), level);
    // Only absence is an error here: a cooldown of 0 is present and passes.
    if (!damage || !cooldown || !frequency || !duration) {
        Debug::LogError(
            "Weapon definition is missing required attributes: Damage, Cooldown, DamageFrequency or SweepDuration");
        return 0;
    }
    // The frequency is a divisor below, and a negative one would give a negative count of ticks.
    if (*frequency <= 0) {
        // The line names no weapon, unlike the projectile weapons' cooldown error: its text is kept as it has always
        // been written, two blanks and all.
        Debug::LogError("DamageFrequency for  must be greater than zero");
        return 0;
    }
    // Damage 10, duration 2, frequency 0.5 and cooldown 3 give 10 * 4 ticks over 5 seconds, which
    // is 8. The count of ticks is not rounded.
    return *damage * (*duration / *frequency) / (*cooldown + *duration);
}

void DirectionalLaserWeaponConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    ABaseLaserWeaponConfig::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::AttackDuration(), Duration);
    // The type must be set before attributes arrive: with any other type the sweeping angle is
    // passed over and SweepingAngleRange keeps its value.
    if (LaserType() != Type::Sweeping) return;
    RouteAttribute(attribute, value, GlobalAttributes::SweepingAngle(), SweepingAngleRange);
}

void TrackingLaserWeaponConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    ABaseLaserWeaponConfig::ApplyAttribute(attribute, value);
    RouteAttribute(attribute, value, GlobalAttributes::TargetCount(), TargetCount);
    RouteAttribute(attribute, value, GlobalAttributes::LaserBounceCount(), BounceCount);
    // The bonus field is an int, so a float is rounded before it is routed: 2.6 goes in as 3. A
    // value of another kind does not reach the field.
    if (const float* bonus = std::get_if<float>(&value)) {
        RouteAttribute(attribute, Math::RoundToInt(*bonus), GlobalAttributes::LaserDamageBonusPerBounce(),
                       DamageBonusPerBounce);
    }
}

}  // namespace Entities
