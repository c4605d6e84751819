#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"

namespace Entities {

class ARedadDefinition;

/// How often one tower is drawn.
struct RedadChanceRecord {
    REFLECTED_STRUCT(RedadChanceRecord);

    Ref<ARedadDefinition> Definition;
    float Frequency = 1;
};

/// A weighted table of towers.
class RedadChanceTablePreset final : public SavedDefinition {
    REFLECTED(RedadChanceTablePreset);

public:
    WeightedRandomBag<Ref<ARedadDefinition>> CreateBag() const;

private:
    std::vector<RedadChanceRecord> _RedadDefinitions;
};

}  // namespace Entities
