/*
 * Refreshes a tab from its roll table, both when the table is set and when the tab is shown. The
 * subclass supplies the displays through PrepareDisplays, HideDisplays and ShowRecord, called in
 * that order.
 */
#include "Entities/Rewards/Views/RollTableTabDisplay.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"

namespace Entities {

REFLECT(ARollTableTabDisplay, AViewBehaviour) {}

void ARollTableTabDisplay::SetDefinition(Ref<RollTableDefinition> rollTableDefinition) {
    if (!rollTableDefinition) throw Exception("Argument null: rollTableDefinition");
    _rollTable = std::move(rollTableDefinition);
    RefreshDisplays();
}

void ARollTableTabDisplay::OnShow() {
    AViewBehaviour::OnShow();
    RefreshDisplays();
}

void ARollTableTabDisplay::RefreshDisplays() {
    if (!_rollTable) return Debug::LogError(_missingTableError);
    const auto& records = _rollTable->Records();
    const int count = static_cast<int>(records.size());
    if (PrepareDisplays(count) < count) return Debug::LogError(_tooFewDisplaysError);
    const std::vector<float> chances = _rollTable->CalculateProbabilities();
    // Hiding all displays first clears leftovers: with 5 displays and 3 records, displays 3 and 4
    // stay hidden.
    HideDisplays();
    for (int i = 0; i < count; ++i) ShowRecord(i, records[i], chances[i]);
}

}  // namespace Entities
