#pragma once

#include <functional>

#include "Entities/Prelude.h"

namespace Entities {

/// So many instances of a template, ready in a named pool.
struct PoolingRequirement {
    std::string PoolID;
    Ref<SceneObject> Template;
    int Count = 0;
};

/// What a view wants pooled before it starts. A reference to a requirement is good until the next is added.
class PoolingRequirements {
public:
    using Resolve = std::function<void(PoolingRequirement& own, const PoolingRequirement& other)>;

    PoolingRequirement* TryGetRequirement(std::string_view poolID, const SceneObject& original);
    PoolingRequirement& GetOrAddRequirement(const std::string& poolID, SceneObject& original);
    /// Makes each named pool anew, and fills it.
    void InitializePools() const;

    std::vector<PoolingRequirement> Requirements;
};

namespace PoolingRequirementsExtensions {

/// Settles, in `target`, the requirements that both have; those that only `other` has are not taken over. Gives
/// `target`; `other` when there is no target; nothing without a way to settle.
PoolingRequirements* Merge(PoolingRequirements* target, PoolingRequirements* other,
                           const PoolingRequirements::Resolve& resolve);
/// Adds the counts.
PoolingRequirements* MergeAdditive(PoolingRequirements* target, PoolingRequirements* other);
/// Keeps the larger counts.
PoolingRequirements* MergeExcessive(PoolingRequirements* target, PoolingRequirements* other);

}  // namespace PoolingRequirementsExtensions

}  // namespace Entities
