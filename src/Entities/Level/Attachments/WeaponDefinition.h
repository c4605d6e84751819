/*
 * Plain data with no checks of its own: built without arguments, it has zeros for numbers and a
 * null resolver.
 */
#pragma once

#include "Entities/Level/TargetResolvers/ITargetResolver.h"

namespace Entities {

/// The least that describes a weapon.
struct WeaponDefinition {
    WeaponDefinition() = default;
    // The resolver is taken by value and moved in, which spares a second copy.
    WeaponDefinition(float damage, float cooldown, float projectileSpeed, Ref<ITargetResolver> targetResolver)
        : Damage(damage),
          Cooldown(cooldown),
          ProjectileSpeed(projectileSpeed),
          TargetResolver(std::move(targetResolver)) {}

    float Damage = 0;
    float Cooldown = 0;  ///< Seconds.
    float ProjectileSpeed = 0;
    Ref<ITargetResolver> TargetResolver;
};

}  // namespace Entities
