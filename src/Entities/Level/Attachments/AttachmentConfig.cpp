/*
 * Describes the config fields for reflection and JSON, and carries attribute values into them.
 * `ApplyAttributes` works out each field's value for a level and offers it to the config, whose
 * overrides pass it down the class chain and on to the runtime hit modifiers. The power figure
 * takes another path: it reads the attribute fields directly and leaves the config's members
 * alone.
 */
#include "Entities/Level/Attachments/AttachmentConfig.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/HitModifiers/AHitModifier.h"
#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(AttachmentConfig, Object) {
    FIELD(Cooldown).Json("Cooldown");
}

// A weapon's cooldown is left out of its JSON, so the chain of descriptions begins anew here.
REFLECT(WeaponConfig, Object) {
    FIELD(Cooldown);
    FIELD(Damage).Json("Damage");
    FIELD(_DamageVariabilityPct).Json("DamageVariabilityPct");
    FIELD(_BaseHitModifiers).Json("HitModifiers").Replace();
}

// The reach was authored under the names that JSON still gives it.
REFLECT(AWeaponWithRangeConfig, WeaponConfig) {
    FIELD(_WeaponRangeAreaType).Json("WeaponRangeAreaType").Alias("RangeAreaType");
}

void AttachmentConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    // Converted first, because routing drops a value whose type differs from the member's; an int
    // attribute can thus still set the cooldown.
    RouteAttribute(attribute, AsFloat(value), GlobalAttributes::Cooldown(), Cooldown);
}

IAttachmentConfig& AttachmentConfigExtensions::ApplyAttributes(IAttachmentConfig& config,
                                                               const AttributeFields& attributeFields, int level,
                                                               const std::vector<AttributeMultiplier>& multipliers) {
    for (const Ref<IAttributeField>& field : attributeFields) {
        // A null field, or one without a definition, is skipped and the rest still apply.
        if (!field || !field->Definition()) continue;
        const auto found = std::ranges::find(multipliers, field->Definition(), &AttributeMultiplier::Attribute);
        const AttributeValue value = field->GetValue(level);
        // An attribute without a multiplier of its own counts as times 1; if several are listed
        // for it, the first wins.
        const float scaled = AsFloat(value) * (found == multipliers.end() ? 1 : found->Multiplier());
        // The value keeps its kind, since routing checks the type. At a multiplier of 1.5, an int
        // 7 becomes 10.5 and is passed on as 10, while a float 7 is passed on as 10.5.
        config.ApplyAttribute(*field->Definition(), std::holds_alternative<int>(value)
                                                        ? AttributeValue(Math::TruncateToInt(scaled))
                                                        : scaled);
    }
    return config;
}

void WeaponConfig::ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) {
    AttachmentConfig::ApplyAttribute(attribute, value);
    // Only modifiers set before this call hear the attribute; those set later do not catch up.
    for (const Ref<AHitModifier>& modifier : _RuntimeHitModifiers) {
        if (modifier) modifier->ApplyAttribute(attribute, value);
    }
    // Passed on unconverted, so only a value that holds a float changes the damage.
    RouteAttribute(attribute, value, GlobalAttributes::Damage(), Damage);
}

float WeaponConfig::GetWeaponDps(const AttributeFields& attributes, int level) const {
    const auto found = FindDamageAndCooldown(attributes, level);
    if (!found) return 0;
    const auto [damage, cooldown] = *found;
    // Damage 30 with a cooldown of 1.5 gives 20. A cooldown of 0 or less gives the damage itself,
    // which avoids dividing by zero. Missing attributes have already given 0.
    return cooldown > 0 ? damage / cooldown : damage;
}

std::optional<float> WeaponConfig::FindValue(const AttributeFields& attributes,
                                             const Ref<AttributeDefinition>& attribute, int level) {
    for (const Ref<IAttributeField>& field : attributes) {
        // The first field with this definition wins. Finding none gives nothing, which keeps a
        // missing attribute apart from one whose value is 0.
        if (field && field->Definition() == attribute) return AsFloat(field->GetValue(level));
    }
    return std::nullopt;
}

std::optional<std::pair<float, float>> WeaponConfig::FindDamageAndCooldown(const AttributeFields& attributes,
                                                                           int level) {
    const std::optional<float> damage = FindValue(attributes, GlobalAttributes::Damage(), level);
    const std::optional<float> cooldown = FindValue(attributes, GlobalAttributes::Cooldown(), level);
    if (damage && cooldown) return std::pair(*damage, *cooldown);
    Debug::LogError("Weapon definition is missing required attributes: Damage or Cooldown");
    return std::nullopt;
}

}  // namespace Entities
