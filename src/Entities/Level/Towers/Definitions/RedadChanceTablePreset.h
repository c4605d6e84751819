/*
 * Pairs towers with weights in a table that can be stored and drawn from. The records are the
 * stored form, filled through reflection; CreateBag turns them into the bag that callers use. The
 * translator makes the tables available to saves by name.
 */
#pragma once

#include "Entities/Level/Towers/Definitions/RedadDefinitionTemplates.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/Translators/ADefinitionsTranslator.h"
#include "Korrin/Saving/Translators/SavedDefinition.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"

namespace Entities {

/// How often one tower is drawn.
struct RedadChanceRecord {
    REFLECTED_STRUCT(RedadChanceRecord);

    // Leaves the tower null until reflection or an assignment fills it.
    RedadChanceRecord() = default;
    RedadChanceRecord(Ref<ARedadDefinition<>> definition, float frequency)
        : _Definition(std::move(definition)), _Frequency(frequency) {}

    const Ref<ARedadDefinition<>>& RedadDefinition() const { return _Definition; }
    float Frequency() const { return _Frequency; }

private:
    Ref<ARedadDefinition<>> _Definition;
    // Unlike the tower, this is not marked required in the reflection, so a record that leaves it
    // out keeps a weight of 1.
    float _Frequency = 1;
};

/// A weighted table of towers.
class RedadChanceTablePreset final : public SavedDefinition {
    REFLECTED(RedadChanceTablePreset);

public:
    WeightedRandomBag<Ref<ARedadDefinition<>>> CreateBag() const;

private:
    std::vector<RedadChanceRecord> _RedadDefinitions;
};

/// Lets saves name chance tables.
class RedadChanceTablePresetTranslator final
    : public ADefinitionsTranslator<RedadChanceTablePreset, RedadChanceTablePresetTranslator> {
    REFLECTED(RedadChanceTablePresetTranslator);
};

}  // namespace Entities
