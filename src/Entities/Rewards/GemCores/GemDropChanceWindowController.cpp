/*
 * Fills tabs with the gems of roll tables and their chances, and picks the tab shown first.
 * PrepareToOpenWindow turns the context's tab type into an initial tab, then gives each record's
 * table to its tab display. The tab display's base class reports records to ShowRecord, which
 * passes the gems on to a GemDropChanceDisplay.
 */
#include "Entities/Rewards/GemCores/GemDropChanceWindowController.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/View/Tabs/TabGroupController.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(GemDropChanceDisplay, Component) {
    // Required because DisplayGemPreset uses it unchecked, whereas the text and the formatter may
    // be absent.
    FIELD(_GemPresetDisplay).Required();
    FIELD(_ChanceText);
    FIELD(_NumberFormatter);
}

REFLECT(GemDropChanceTabDisplay, ARollTableTabDisplayOf<GemDropChanceDisplay>) {}

REFLECT(GemDropChanceWindowContext, Object) {
    FIELD(_DefaultTabType);
}

REFLECT_STRUCT(GemDropChanceTabRecord) {
    FIELD(_TabType);
    FIELD(_TabController);
    FIELD(_TabDisplay).Required();
    FIELD(_RollTableDefinition);
}

REFLECT(GemDropChanceWindowController, AWindowController) {
    FIELD(_TabGroupController);
    FIELD(_TabRecords);
}

void GemDropChanceDisplay::DisplayGemPreset(GemRewardPreset& gemPreset, float chance) {
    _GemPresetDisplay->DisplayReward(gemPreset, nullptr);
    if (_ChanceText)
        _ChanceText->SetText(_NumberFormatter ? _NumberFormatter->FormatValue(chance) : Format("{0:P2}", chance));
}

GemDropChanceTabDisplay::GemDropChanceTabDisplay()
    : ARollTableTabDisplayOf("[GemDropChanceTabDisplay] Roll table definition is not set.",
                             "[GemDropChanceTabController] Not enough displays for the roll table records.") {}

// Records of other rewards keep their display hidden.
void GemDropChanceTabDisplay::ShowRecord(int index, const GeneratorRecord& record, float chance) {
    const auto gem = Cast<GemRewardPreset>(record.RewardPreset());
    if (!gem) return;
    // The index is the record's own, so skipped records leave gaps: gem, currency, gem fill
    // displays 0 and 2.
    Display(index).Owner().SetActive(true);
    Display(index).DisplayGemPreset(*gem, chance);
}

void GemDropChanceWindowController::PrepareToOpenWindow(GemDropChanceWindowContext& context) {
    WindowController::PrepareToOpenWindow(context);
    if (_TabGroupController) {
        // The first record of the wanted type wins. With none, InitialTab is set to null rather
        // than keeping the tab of an earlier opening.
        const auto first = std::ranges::find(_TabRecords, context.DefaultTabType(), &GemDropChanceTabRecord::_TabType);
        _TabGroupController->InitialTab = first == _TabRecords.end() ? nullptr : first->_TabController;
    }
    for (const GemDropChanceTabRecord& record : _TabRecords) {
        if (record._RollTableDefinition) record._TabDisplay->SetDefinition(record._RollTableDefinition);
    }
}

}  // namespace Entities
