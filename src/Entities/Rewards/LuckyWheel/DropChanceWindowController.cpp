/*
 * Lists the records of roll tables with their chances, in tabs: the window chooses the first tab
 * and hands each table to its tab display, which shows the records through DropChanceDisplay.
 */
#include "Entities/Rewards/LuckyWheel/DropChanceWindowController.h"

#include "Engine/Format/Format.h"
#include "Engine/Text/Text.h"
#include "Entities/View/Tabs/TabGroupController.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Rewards/Views/RewardGeneratorDisplayController.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(DropChanceDisplay, Component) {
    FIELD(_RewardDisplay).Required();
    FIELD(_ChanceText);
    FIELD(_NumberFormatter);
}

REFLECT(DropChanceTabDisplay, ARollTableTabDisplayOf<DropChanceDisplay>) {}

REFLECT_STRUCT(DropChanceTabRecord) {
    FIELD(_TabType);
    FIELD(_TabController);
    FIELD(_TabDisplay).Required();
    FIELD(_RollTableDefinition);
}

REFLECT(DropChanceWindowController, AWindowController) {
    FIELD(_TabGroupController);
    FIELD(_TabRecords);
}

void DropChanceDisplay::DisplayReward(const GeneratorRecord& record, float chance) {
    // Cleared first so that nothing of a record shown here before stays beside the new one.
    _RewardDisplay->CleanDisplay();
    _RewardDisplay->DisplayReward(record);
    // Without a formatter the chance counts as a fraction: 0.05 shows as 5.00 %.
    if (_ChanceText)
        _ChanceText->SetText(_NumberFormatter ? _NumberFormatter->FormatValue(chance) : Format("{0:P2}", chance));
}

DropChanceTabDisplay::DropChanceTabDisplay()
    : ARollTableTabDisplayOf("[DropChanceTabDisplay] Roll table definition is not set.",
                             "[DropChanceTabController] Not enough displays for the roll table records.") {}

void DropChanceTabDisplay::ShowRecord(int index, const GeneratorRecord& record, float chance) {
    // Each record that arrives here gets its display, with no filter on the kind of reward.
    Display(index).Owner().SetActive(true);
    Display(index).DisplayReward(record, chance);
}

void DropChanceWindowController::PrepareToOpenWindow(DropChanceWindowContext& context) {
    // A single tab needs no choice, so the tab group may be missing then. From two records on it
    // must be set.
    if (_TabRecords.size() > 1) {
        const auto first = std::ranges::find(_TabRecords, context.DefaultTabType, &DropChanceTabRecord::_TabType);
        _TabGroupController->InitialTab = first == _TabRecords.end() ? nullptr : first->_TabController;
    }
    for (const DropChanceTabRecord& record : _TabRecords) {
        if (record._RollTableDefinition) record._TabDisplay->SetDefinition(record._RollTableDefinition);
    }
}

}  // namespace Entities
