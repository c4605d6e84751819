/*
 * Turns a tiered bundle and a context into the one record to draw, then leaves the drawing to the
 * shared record display. A context of another type, or a tier without a record, is logged and
 * draws nothing.
 */
#include "Entities/Rewards/Tiered/TieredBundleDisplay.h"

#include "Korrin/Core/Debugging/Debug.h"

namespace Entities {

REFLECT(TieredBundleDisplay, ARecordsDisplayConfig) {}

void TieredBundleDisplay::DisplayRewardInternal(TieredBundleDefinition& bundle,
                                                RewardGeneratorDisplayController& controller,
                                                const GeneratorContext& context) const {
    const auto tiered = Cast<TieredBundleGeneratorContext>(context);
    // Null lands here too, so the message must not call ToString on it.
    if (!tiered) {
        return Debug::LogErrorFormat("Invalid context for tiered bundle display: {0}\n Expected: {1}",
                                     context ? context->ToString() : "null", "TieredBundleGeneratorContext");
    }
    const RangeIndexBundleRecord* record = bundle.TryGetRecord(tiered->Tier);
    if (!record)
        return Debug::LogErrorFormat("Missing record for tier {0} in tiered bundle {1}", tiered->Tier,
                                     bundle.ToString());
    DisplayRecords(bundle, {record}, controller, context);
}

}  // namespace Entities
