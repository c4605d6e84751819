/*
 * Collects how many instances of which template each pool needs, and builds the pools from that
 * list. A requirement is identified by its pool id together with its template, and both the lookup
 * and the merges rely on that pair. Merging changes the target in place, so it belongs before
 * InitializePools, which reads the counts as they stand.
 */
#include "Entities/Pooling/PoolingRequirements.h"

#include "Entities/Pooling/PoolRegistry.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

PoolingRequirement* PoolingRequirements::TryGetRequirement(std::string_view poolID, const SceneObject& original) {
    for (PoolingRequirement& requirement : Requirements) {
        // Templates are compared by address, so two equal-looking objects count as different ones.
        if (requirement.PoolID == poolID && requirement.Template == &original) return &requirement;
    }
    return nullptr;
}

PoolingRequirement& PoolingRequirements::GetOrAddRequirement(const std::string& poolID, SceneObject& original) {
    if (PoolingRequirement* known = TryGetRequirement(poolID, original)) return *known;
    // A new requirement starts with a Count of 0, which the caller raises through the reference.
    return Requirements.emplace_back(PoolingRequirement{poolID, &original});
}

void PoolingRequirements::InitializePools() const {
    PoolRegistry& registry = *AGame::Service<PoolRegistry>();
    // Each pool id is cleared once, so that every template asked for under it is preloaded into the same group.
    OrderedMap<std::string, PoolGroup*> made;
    for (const PoolingRequirement& requirement : Requirements) {
        PoolGroup*& group = made[requirement.PoolID];
        // For A/x 5, A/y 3 and B/x 2, pool A is cleared at the first entry only; clearing it again
        // at the second would throw away the 5 just preloaded. A blank id gives null, and its
        // requirements are passed over.
        if (!group) group = registry.GetClearPool(requirement.PoolID);
        if (group) group->AddTemplatePool({requirement.Template, requirement.Count});
    }
}

namespace PoolingRequirementsExtensions {

PoolingRequirements* Merge(PoolingRequirements* target, PoolingRequirements* other,
                           const PoolingRequirements::Resolve& resolve) {
    if (!resolve) return nullptr;
    // This hands back the other object itself and not a copy, so later changes to the result show
    // in it.
    if (!target) return other;
    if (!other) return target;
    for (const PoolingRequirement& theirs : other->Requirements) {
        // Each template in the other list must be set, as it is dereferenced here.
        if (PoolingRequirement* own = target->TryGetRequirement(theirs.PoolID, *theirs.Template)) resolve(*own, theirs);
    }
    return target;
}

PoolingRequirements* MergeAdditive(PoolingRequirements* target, PoolingRequirements* other) {
    // Own 5 and theirs 3 give 8, where MergeExcessive gives 5.
    return Merge(target, other, [](auto& own, const auto& theirs) { own.Count += theirs.Count; });
}

PoolingRequirements* MergeExcessive(PoolingRequirements* target, PoolingRequirements* other) {
    return Merge(target, other, [](auto& own, const auto& theirs) { own.Count = std::max(own.Count, theirs.Count); });
}

}  // namespace PoolingRequirementsExtensions

}  // namespace Entities
