/*
 * Registers the two resolver bases with reflection and holds what their descendants share: copying
 * by way of reflection, and one test that decides whether an enemy may be targeted.
 */
#include "Entities/Level/TargetResolvers/ITargetResolver.h"

#include "Engine/Reflection/Clone.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Units/EnemyController.h"

namespace Entities {

REFLECT(ITargetResolver, Object) {}
REFLECT(ATargetResolver, ITargetResolver) {}

Ref<ITargetResolver> ITargetResolver::GetCopy() const {
    return Clone(*this);
}

// The filter runs last, so it never sees an enemy that the first three checks reject.
bool ATargetResolver::IsCandidate(EnemyController& enemy, const TargetFilter& filter) {
    return !enemy.IsDestroyed() && enemy.IsTargetable() && enemy.IsAlive() && (!filter || filter(enemy));
}

}  // namespace Entities
