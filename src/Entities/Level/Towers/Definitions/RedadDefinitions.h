#pragma once

#include "Entities/Level/Attachments/LaserWeaponConfigs.h"
#include "Entities/Level/Attachments/RangedWeaponConfig.h"
#include "Entities/Level/Attachments/UtilityConfigs.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

/// A tower whose attachment is a weapon. Its base hit modifiers are the config's own list.
template <class TConfig>
class AWeaponRedadDefinition : public ARedadDefinition<TConfig> {
    REFLECTED_TEMPLATE(AWeaponRedadDefinition, ARedadDefinition<TConfig>) {}

public:
    RedadType GetRedadType() const override { return RedadType::Offensive; }
};

/// A tower with a gun.
template <class TConfig>
class ARangedWeaponRedadDefinition : public AWeaponRedadDefinition<TConfig> {
    REFLECTED_TEMPLATE(ARangedWeaponRedadDefinition, AWeaponRedadDefinition<TConfig>) {}
};

/// A tower with a beam.
template <class TConfig>
class ALaserWeaponRedadDefinition : public AWeaponRedadDefinition<TConfig> {
    REFLECTED_TEMPLATE(ALaserWeaponRedadDefinition, AWeaponRedadDefinition<TConfig>) {}
};

/// A tower that fires projectiles.
class RangedWeaponRedadDefinition final : public ARangedWeaponRedadDefinition<RangedWeaponConfig> {
    REFLECTED(RangedWeaponRedadDefinition);
};

/// A tower with a straight or sweeping beam.
class DirectionalLaserWeaponRedadDefinition final : public ALaserWeaponRedadDefinition<DirectionalLaserWeaponConfig> {
    REFLECTED(DirectionalLaserWeaponRedadDefinition);
};

/// A tower with a beam that follows its targets.
class TrackingLaserWeaponRedadDefinition final : public ALaserWeaponRedadDefinition<TrackingLaserWeaponConfig> {
    REFLECTED(TrackingLaserWeaponRedadDefinition);
};

/// A tower that earns coins.
class CoinRedadDefinition final : public ARedadDefinition<CoinAttachmentConfig> {
    REFLECTED(CoinRedadDefinition);
};

/// A tower that mends the base.
class HealRedadDefinition final : public ARedadDefinition<HealAttachmentConfig> {
    REFLECTED(HealRedadDefinition);
};

/// A tower that shields the base.
class ShieldRedadDefinition final : public ARedadDefinition<ShieldAttachmentConfig> {
    REFLECTED(ShieldRedadDefinition);
};

/// A tower that refills the boost.
class BoostAbilityRefillAttachmentDefinition final : public ARedadDefinition<BoostAbilityRefillAttachmentConfig> {
    REFLECTED(BoostAbilityRefillAttachmentDefinition);
};

/// Stands in the roster for a tower that cannot be used yet.
class PlaceholderRedadDefinition final : public ARedadDefinition<> {
    REFLECTED(PlaceholderRedadDefinition);

public:
    RedadType GetRedadType() const override { return RedadType::Offensive; }
    bool IsUnlocked() const override { return false; }
    RedadController* GetTemplate(int tier, const TemplateVisualID* visualID = nullptr) const override {
        return nullptr;
    }
    VisualBundles GetVisuals(int tier) const override { return {&Visual()}; }

private:
    AttachmentConfig* BaseConfig() const override { return nullptr; }
};

}  // namespace Entities
