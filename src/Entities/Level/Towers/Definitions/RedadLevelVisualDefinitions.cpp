/*
 * Finds the look for a level in a list that is stored without level numbers, by position alone.
 */
#include "Entities/Level/Towers/Definitions/RedadLevelVisualDefinitions.h"

#include "Engine/Reflection/Reflect.h"

namespace Entities {

REFLECT(RedadLevelVisualDefinitions, Asset) {
    FIELD(_VisualPresetBundlePerLevel);
}

const VisualPresetBundle* RedadLevelVisualDefinitions::GetForLevel(int level) const {
    const std::vector<VisualPresetBundle>& bundles = _VisualPresetBundlePerLevel;
    if (bundles.empty()) return nullptr;
    // Level 1 is index 0. With three bundles, level 3 gives index 2, and 4, 0 or -1 give the last.
    // The pointer leads into this asset's list and must not outlive it.
    return level >= 1 && level <= std::ssize(bundles) ? &bundles[level - 1] : &bundles.back();
}

}  // namespace Entities
