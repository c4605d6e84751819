/*
 * Draws one offer provider at random from a table of records, each weighted by its frequency.
 */
#include "Korrin/UniversalOffers/OfferRollTable.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Utils/Random/WeightedRandomBag.h"

namespace Korrin {

REFLECT_STRUCT(OfferRollTableRecord) {
    FIELD(_Offer).Json("Offer");
    FIELD(_Frequency).Json("Freq");
}

REFLECT(OfferRollTableDefinition, SavedDefinition) {
    FIELD(_Records).Json("Records").Replace();
}

REFLECT(OfferRollTableDefinitionsTranslator, ADefinitionsTranslator) {}

Ref<ABaseOfferDefinitionProvider<>> OfferRollTableDefinition::TryGenerateOffer(const ProviderFilter& filter,
                                                                               Ref<IRandom> random) const {
    WeightedRandomBag<Ref<ABaseOfferDefinitionProvider<>>> bag(std::move(random));
    for (const OfferRollTableRecord& record : _Records) {
        // Weights count only among the records that pass. With frequencies 3 and 1, rejecting the
        // first leaves the second as the certain pick.
        if (record.Offer() && (!filter || filter(*record.Offer()))) bag.AddEntry(record.Offer(), record.Frequency());
    }
    // An empty table, or a filter that rejects every record, ends here without a draw.
    if (bag.Count() == 0) return nullptr;
    return bag.GetRandom();
}

}  // namespace Korrin
