/*
 * Chooses a target from the enemies of the run, or the player, each time an attachment asks. The
 * ordered resolvers share one scan that keeps the candidate with the lowest key, and differ only
 * in how they turn an enemy into a key. The random ones share a helper that counts the matches and
 * then walks to one of them. Enemies pass the base class's candidate test first, while the player
 * meets only the filter. No resolver here keeps state between queries, and each answers null when
 * nothing fits.
 */
#include "Entities/Level/TargetResolvers/TargetResolvers.h"

#include "Engine/Math/Random.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/Effects/AEffectTypeDefinition.h"
#include "Entities/Level/Units/Effects/EffectsController.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/EnemyController.h"
#include "Entities/Level/Units/PlayerController.h"

namespace Entities {

REFLECT(ClosestEnemyResolver, ATargetResolver) {}
REFLECT(FurthestEnemyResolver, ATargetResolver) {}
REFLECT(ClosestPriorityEnemyResolver, ATargetResolver) {
    type.JsonName("ClosestPriorityEnemyResolver");
}
REFLECT(StrongestEnemyResolver, ATargetResolver) {
    type.JsonName("StrongestEnemyResolver");
}
REFLECT(WeakestEnemyResolver, ATargetResolver) {
    type.JsonName("WeakestEnemyResolver");
}
REFLECT(RandomEnemyResolver, ATargetResolver) {
    type.JsonName("RandomEnemyResolver");
}
REFLECT(PlayerTargetResolver, ATargetResolver) {
    type.JsonName("PlayerTargetResolver");
}

REFLECT(ClosestEnemyOnAxisResolver, ATargetResolver) {
    FIELD(AxisToCheck);
}

REFLECT(RandomEnemyWithEffectResolver, ATargetResolver) {
    type.JsonName("RandomEnemyWithEffectResolver");
    FIELD(_EffectType).Required();
    FIELD(_EffectRule);
}

namespace {

/// Counts and then picks, so that it needs no list and one roll.
template <class Test>
EnemyController* RandomEnemy(const RunInstance& run, Test accepts) {
    // The test runs in two passes, so it has to give the same answer for an enemy both times;
    // otherwise the count and the walk disagree.
    const auto passes = [&](const Ref<EnemyController>& enemy) { return accepts(*enemy); };
    const auto count = std::ranges::count_if(run.Enemies(), passes);
    if (count == 0) return nullptr;
    size_t skip = Engine::Random::Index(count);
    for (const Ref<EnemyController>& enemy : run.Enemies()) {
        // The order of the two conditions matters: only an enemy that passes uses up a skip. With
        // skip at 2, two passing enemies go by and the third is returned.
        if (passes(enemy) && skip-- == 0) return enemy.Get();
    }
    return nullptr;
}

}  // namespace

IUnit* AOrderedEnemyResolver::GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner,
                                                const TargetFilter& filter) {
    const Vector3 ownerPosition = owner.Owner().Position();
    EnemyController* best = nullptr;
    float bestKey = 0;
    for (const Ref<EnemyController>& enemy : run.Enemies()) {
        if (!IsCandidate(*enemy, filter)) continue;
        const float key = KeyOf(*enemy, ownerPosition);
        // The first candidate is taken whatever its key, because keys may be negative or above the
        // initial 0. After that only a strictly lower key wins, which keeps the earlier enemy on a
        // tie.
        if (best && key >= bestKey) continue;
        best = enemy.Get();
        bestKey = key;
    }
    return best;
}

float ClosestEnemyResolver::KeyOf(EnemyController& enemy, Vector3 ownerPosition) const {
    return SqrMagnitude(enemy.Position() - ownerPosition);
}

float FurthestEnemyResolver::KeyOf(EnemyController& enemy, Vector3 ownerPosition) const {
    // Negated, so that the scan for the lowest key finds the greatest distance.
    return -SqrMagnitude(enemy.Position() - ownerPosition);
}

IUnit* ClosestEnemyOnAxisResolver::GetTargetByFilter(RunInstance& run, AAttachmentController<>& owner,
                                                     const TargetFilter& filter) {
    // KeyOf treats whatever is neither X nor Y as Z, so a value outside the enum has to be turned
    // away before the scan.
    if (AxisToCheck < Axis::X || AxisToCheck > Axis::Z) return nullptr;
    return AOrderedEnemyResolver::GetTargetByFilter(run, owner, filter);
}

float ClosestEnemyOnAxisResolver::KeyOf(EnemyController& enemy, Vector3 ownerPosition) const {
    const Vector3 distance = glm::abs(enemy.Position() - ownerPosition);
    return AxisToCheck == Axis::X ? distance.x : AxisToCheck == Axis::Y ? distance.y : distance.z;
}

float ClosestPriorityEnemyResolver::KeyOf(EnemyController& enemy, Vector3 ownerPosition) const {
    // A ranged weapon counts as one step of class priority.
    const float priority = enemy.SpawnRank()->TargetingPriority() + (enemy.HasRangedWeapon() ? 1.0f : 0.0f);
    // A lower key wins and the base is negative, so priority pulls the key down. One step at
    // distance 20 gives 400 - 1000 = -600, which beats no priority at distance 5 with 25.
    return SqrMagnitude(enemy.Position() - ownerPosition) + TARGET_PRIORITY_BASE * priority;
}

float StrongestEnemyResolver::KeyOf(EnemyController& enemy, Vector3) const {
    return -enemy.CurrentHealth();
}

float WeakestEnemyResolver::KeyOf(EnemyController& enemy, Vector3) const {
    // A share and not an amount: 30 of 100 gives 0.3 and is picked before 20 of 40, which gives
    // 0.5.
    return enemy.CurrentHealth() / enemy.MaxHealth();
}

IUnit* RandomEnemyResolver::GetTargetByFilter(RunInstance& run, AAttachmentController<>&, const TargetFilter& filter) {
    return RandomEnemy(run, [&](EnemyController& enemy) { return IsCandidate(enemy, filter); });
}

IUnit* RandomEnemyWithEffectResolver::GetTargetByFilter(RunInstance& run, AAttachmentController<>&,
                                                        const TargetFilter& filter) {
    const auto pick = [&](bool withEffect) {
        return RandomEnemy(run, [&](EnemyController& enemy) {
            if (!IsCandidate(enemy, filter)) return false;
            const EffectsController* effects = enemy.GetEffectsController();
            // An enemy with no effects controller counts as lacking the effect, so it can match
            // when withEffect is false.
            return (effects && effects->IsEffectActive(_EffectType.Get())) == withEffect;
        });
    };
    // Relies on PreferWith being the first value of the enum and OnlyWithout the last.
    if (_EffectRule < EffectRule::PreferWith || _EffectRule > EffectRule::OnlyWithout) return nullptr;
    const bool wantsEffect = _EffectRule == EffectRule::PreferWith || _EffectRule == EffectRule::OnlyWith;
    const bool insists = _EffectRule == EffectRule::OnlyWith || _EffectRule == EffectRule::OnlyWithout;
    EnemyController* wanted = pick(wantsEffect);
    // Only the two Prefer rules make a second pick, from the opposite group, and only when the
    // first found nobody. PreferWith thus falls back to enemies without the effect, while OnlyWith
    // gives null.
    return wanted || insists ? wanted : pick(!wantsEffect);
}

IUnit* PlayerTargetResolver::GetTargetByFilter(RunInstance& run, AAttachmentController<>&, const TargetFilter& filter) {
    PlayerController* player = run.Player().Get();
    return player && (!filter || filter(*player)) ? player : nullptr;
}

}  // namespace Entities
