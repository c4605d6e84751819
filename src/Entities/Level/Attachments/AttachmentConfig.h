#pragma once

#include <concepts>

#include "Entities/Modifiers/GlobalAttributes.h"
#include "Entities/Modifiers/IAttributeApplier.h"
#include "Korrin/Attributes/AttributeMultiplier.h"
#include "Korrin/Attributes/IAttributeField.h"

namespace Entities {

class AHitModifier;
class ITargetResolver;

using HitModifierList = std::vector<Ref<AHitModifier>>;

/// The shape of a weapon's reach: a circle around it, or a band across the arena in front of its owner.
enum class WeaponRangeAreaType { Radius, Rectangle };

/// What every attachment reads of its settings. The members that attributes drive are public fields of the
/// configs, so the getters that share their names are spelt with Get.
class IAttachmentConfig : public IAttributeApplier {
public:
    virtual ~IAttachmentConfig() = default;

    /// Seconds between actions.
    virtual float GetCooldown() const = 0;
};

/// What a weapon reads of its settings.
class IWeaponConfig : public virtual IAttachmentConfig {
public:
    /// The damage of one hit.
    virtual float GetDamage() const = 0;
    /// The random spread of the damage, in percent.
    virtual float DamageVariabilityPct() const = 0;
    virtual const HitModifierList& BaseHitModifiers() const = 0;
    virtual void SetBaseHitModifiers(HitModifierList modifiers) = 0;
    virtual const HitModifierList& RuntimeHitModifiers() const = 0;
    virtual void SetRuntimeHitModifiers(HitModifierList modifiers) = 0;
};

/// The settings of a weapon or a utility. Content gives some members; attributes drive the rest.
class AttachmentConfig : public virtual Object, public virtual IAttachmentConfig {
    REFLECTED(AttachmentConfig);

public:
    /// An attribute that the config does not know, or a value of the wrong type, is ignored.
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    float GetCooldown() const override { return Cooldown; }

    float Cooldown = 1;  ///< Seconds between actions.
};

namespace AttachmentConfigExtensions {

/// Applies each field's value at that level, times its multiplier. Ints are truncated. Gives the same config.
IAttachmentConfig& ApplyAttributes(IAttachmentConfig& config, const AttributeFields& attributeFields, int level = 1,
                                   const std::vector<AttributeMultiplier>& multipliers = {});

/// The same, giving the config back as the kind it was passed as.
template <std::derived_from<IAttachmentConfig> Config>
Config& ApplyAttributes(Config& config, const AttributeFields& attributeFields, int level = 1,
                        const std::vector<AttributeMultiplier>& multipliers = {}) {
    ApplyAttributes(static_cast<IAttachmentConfig&>(config), attributeFields, level, multipliers);
    return config;
}

}  // namespace AttachmentConfigExtensions

/// The settings of an attachment that deals damage.
class WeaponConfig : public AttachmentConfig, public virtual IWeaponConfig {
    REFLECTED(WeaponConfig);

public:
    /// The runtime hit modifiers hear every attribute too.
    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    /// Damage per second from attribute fields, for power figures.
    virtual float GetWeaponDps(const AttributeFields& attributes, int level) const;
    virtual float DamagePerSecond() const { return Damage / Cooldown; }

    float GetDamage() const override { return Damage; }
    float DamageVariabilityPct() const override { return _DamageVariabilityPct; }
    const HitModifierList& BaseHitModifiers() const override { return _BaseHitModifiers; }
    void SetBaseHitModifiers(HitModifierList modifiers) override { _BaseHitModifiers = std::move(modifiers); }
    /// With a tower's perks merged in; set before attributes are applied.
    const HitModifierList& RuntimeHitModifiers() const override { return _RuntimeHitModifiers; }
    void SetRuntimeHitModifiers(HitModifierList modifiers) override { _RuntimeHitModifiers = std::move(modifiers); }

    // Driven by attributes.
    float Damage = 1;

protected:
    static std::optional<float> FindValue(const AttributeFields& attributes, const Ref<AttributeDefinition>& attribute,
                                          int level);
    /// Logs an error and gives nothing when either is missing.
    static std::optional<std::pair<float, float>> FindDamageAndCooldown(const AttributeFields& attributes, int level);

private:
    float _DamageVariabilityPct = 10;
    HitModifierList _BaseHitModifiers;
    HitModifierList _RuntimeHitModifiers;
};

/// The reach of a weapon's config. Ranges are fractions of the arena's length.
class IWeaponWithRangeConfig {
public:
    virtual ~IWeaponWithRangeConfig() = default;

    virtual float WeaponRelativeRange() const = 0;
    virtual void SetWeaponRelativeRange(float relativeRange) = 0;
    /// Nothing nearer than this is taken.
    virtual float WeaponRelativeMinimalRange() const = 0;
    virtual void SetWeaponRelativeMinimalRange(float relativeRange) = 0;
    virtual Entities::WeaponRangeAreaType WeaponRangeAreaType() const = 0;
    virtual void SetWeaponRangeAreaType(Entities::WeaponRangeAreaType areaType) = 0;
};

/// A config that names how its weapon picks a target.
class ITargetingRedadConfig {
public:
    virtual ~ITargetingRedadConfig() = default;

    virtual const Ref<ITargetResolver>& GetTargetResolver() const = 0;
    virtual void SetTargetResolver(Ref<ITargetResolver> resolver) = 0;
};

/// A weapon that reaches only so far: guns and beams, which keep their outer reach under names of their own.
class AWeaponWithRangeConfig : public WeaponConfig, public virtual IWeaponWithRangeConfig {
    REFLECTED(AWeaponWithRangeConfig);

public:
    Entities::WeaponRangeAreaType WeaponRangeAreaType() const override { return _WeaponRangeAreaType; }
    void SetWeaponRangeAreaType(Entities::WeaponRangeAreaType areaType) override { _WeaponRangeAreaType = areaType; }

private:
    Entities::WeaponRangeAreaType _WeaponRangeAreaType = Entities::WeaponRangeAreaType::Radius;
};

/// Writes the value into `member` if it is meant for the attribute `wanted` and has the member's type.
template <AttributeNumber T>
void RouteAttribute(const AttributeDefinition& attribute, AttributeValue value, const Ref<AttributeDefinition>& wanted,
                    T& member) {
    if (wanted == &attribute && std::holds_alternative<T>(value)) member = std::get<T>(value);
}

}  // namespace Entities
