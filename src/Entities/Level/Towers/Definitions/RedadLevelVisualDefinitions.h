#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Utils/VisualPresets/VisualPresetBundle.h"

namespace Entities {

/// A look for each level, from 1.
class RedadLevelVisualDefinitions final : public Asset {
    REFLECTED(RedadLevelVisualDefinitions);

public:
    /// The last one for a level that has none; null when there are none at all.
    const VisualPresetBundle* GetForLevel(int level) const;

private:
    std::vector<VisualPresetBundle> _VisualPresetBundlePerLevel;
};

}  // namespace Entities
