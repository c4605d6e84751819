#pragma once

#include "Entities/Level/Attachments/AttachmentConfig.h"

namespace Entities {

class ITargetResolver;

/// A beam's own settings.
class ILaserWeaponConfig : public virtual IWeaponConfig, public virtual IWeaponWithRangeConfig {
public:
    virtual float GetLaserWidth() const = 0;
    /// Seconds between ticks.
    virtual float GetDamageFrequency() const = 0;
};

/// The settings that all beams share.
class ABaseLaserWeaponConfig : public AWeaponWithRangeConfig, public ILaserWeaponConfig {
    REFLECTED(ABaseLaserWeaponConfig);

public:
    float GetLaserWidth() const override { return LaserWidth; }
    float GetDamageFrequency() const override { return DamageFrequency; }

    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;
    /// The ticks of one beam, spread over that beam and one cooldown.
    float GetWeaponDps(const AttributeFields& attributes, int level) const override;

    float WeaponRelativeRange() const override { return _RelativeRange; }
    void SetWeaponRelativeRange(float relativeRange) override { _RelativeRange = relativeRange; }
    float WeaponRelativeMinimalRange() const override { return _WeaponRelativeMinimalRange; }
    void SetWeaponRelativeMinimalRange(float relativeRange) override { _WeaponRelativeMinimalRange = relativeRange; }

    /// A directional beam that aims takes its target through this too.
    const Ref<ITargetResolver>& TargetResolver() const { return _TargetResolver; }

    // Driven by attributes.
    float LaserWidth = 0.2f;
    float DamageFrequency = 0.5f;  ///< Seconds between ticks.
    int TotalHits = 10;

protected:
    ABaseLaserWeaponConfig() = default;

    Ref<ITargetResolver> _TargetResolver;

private:
    /// Authored within 0 to 2, and driven by an attribute too. Until either names one, it reaches past the arena.
    float _RelativeRange = 5;
    float _WeaponRelativeMinimalRange = 0;
};

/// A beam that shines in one direction, or sweeps.
class DirectionalLaserWeaponConfig final : public ABaseLaserWeaponConfig {
    REFLECTED(DirectionalLaserWeaponConfig);

public:
    enum class Type { Static, Sweeping, TargetingStatic };

    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;

    Type LaserType() const { return _LaserType; }
    /// Through every enemy on its way.
    bool Piercing() const { return _Piercing; }
    /// Not cut at the range.
    bool UnlimitedLaserLength() const { return _UnlimitedLaserLength; }

    // Driven by attributes.
    float Duration = 1;
    float SweepingAngleRange = 45;

private:
    Type _LaserType = Type::TargetingStatic;
    bool _Piercing = false;
    bool _UnlimitedLaserLength = true;
};

/// A beam that holds on to its targets and bounces between them.
class TrackingLaserWeaponConfig final : public ABaseLaserWeaponConfig, public virtual ITargetingRedadConfig {
    REFLECTED(TrackingLaserWeaponConfig);

public:
    const Ref<ITargetResolver>& GetTargetResolver() const override { return _TargetResolver; }
    void SetTargetResolver(Ref<ITargetResolver> resolver) override { _TargetResolver = std::move(resolver); }

    enum class BounceType { Sharp, Curve };

    void ApplyAttribute(const AttributeDefinition& attribute, AttributeValue value) override;

    /// The points of each segment of a curved beam.
    int BounceCurveResolutionPerSegment() const { return _BounceCurveResolutionPerSegment; }
    BounceType LaserBounceType() const { return _LaserBounceType; }

    // Driven by attributes.
    int BounceCount = 0;
    int DamageBonusPerBounce = 0;
    int TargetCount = 1;

private:
    int _BounceCurveResolutionPerSegment = 3;
    BounceType _LaserBounceType = BounceType::Sharp;
};

}  // namespace Entities
