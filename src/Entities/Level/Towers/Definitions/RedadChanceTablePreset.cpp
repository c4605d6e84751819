/*
 * Describes how a chance table is stored and turns its records into a weighted bag of towers.
 */
#include "Entities/Level/Towers/Definitions/RedadChanceTablePreset.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/Towers/Definitions/ARedadDefinition.h"

namespace Entities {

REFLECT(RedadChanceTablePresetTranslator, ADefinitionsTranslator) {}

REFLECT_STRUCT(RedadChanceRecord) {
    FIELD(_Definition).Json("Def").Required();
    FIELD(_Frequency).Json("Freq");
}

REFLECT(RedadChanceTablePreset, SavedDefinition) {
    FIELD(_RedadDefinitions).Json("RedadChances").Replace();
}

// Builds a new bag on each call, so what a caller does to one leaves the table as it was. Records
// are passed on as they stand: two for one tower, with 1 and 3, become two entries, with no
// summing here.
WeightedRandomBag<Ref<ARedadDefinition<>>> RedadChanceTablePreset::CreateBag() const {
    WeightedRandomBag<Ref<ARedadDefinition<>>> bag;
    for (const RedadChanceRecord& record : _RedadDefinitions)
        bag.AddEntry(record.RedadDefinition(), record.Frequency());
    return bag;
}

}  // namespace Entities
