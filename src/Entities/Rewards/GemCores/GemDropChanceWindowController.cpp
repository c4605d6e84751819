#include "Entities/Rewards/GemCores/GemDropChanceWindowController.h"

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/SocketedEquipment/GemRewards.h"
#include "Entities/SocketedEquipment/Views/GemDisplays.h"
#include "Entities/View/Tabs/TabGroupController.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/Rewards/Generators/RollTableDefinition.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(GemDropChanceDisplay, Component) {
    FIELD(_GemPresetDisplay).Required();
    FIELD(_ChanceText);
    FIELD(_NumberFormatter);
}

REFLECT(GemDropChanceTabDisplay, AViewBehaviour) {
    FIELD(_Displays);
}

REFLECT(GemDropChanceWindowContext, Object) {
    FIELD(DefaultTabType);
}

REFLECT_STRUCT(GemDropChanceTabRecord) {
    FIELD(TabType);
    FIELD(TabController);
    FIELD(TabDisplay).Required();
    FIELD(RollTableDefinition);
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

void GemDropChanceTabDisplay::SetDefinition(Ref<RollTableDefinition> rollTableDefinition) {
    if (!rollTableDefinition) throw Exception("Argument null: rollTableDefinition");
    _rollTable = std::move(rollTableDefinition);
    RefreshDisplays();
}

void GemDropChanceTabDisplay::OnShow() {
    AViewBehaviour::OnShow();
    RefreshDisplays();
}

void GemDropChanceTabDisplay::RefreshDisplays() {
    if (!_rollTable) return Debug::LogError("[GemDropChanceTabDisplay] Roll table definition is not set.");
    const auto& records = _rollTable->Records();
    const int count = static_cast<int>(records.size());
    _Displays.ActivateFirstXItems(count);
    if (_Displays.Count() < count)
        return Debug::LogError("[GemDropChanceTabController] Not enough displays for the roll table records.");

    const std::vector<float> chances = _rollTable->CalculateProbabilities();
    _Displays.DeactivateAll();
    for (int i = 0; i < count; ++i) {
        const auto gem = Cast<GemRewardPreset>(records[i].Preset);
        if (!gem) continue;
        _Displays[i].Owner().SetActive(true);
        _Displays[i].DisplayGemPreset(*gem, chances[i]);
    }
}

void GemDropChanceWindowController::PrepareToOpenWindow(GemDropChanceWindowContext& context) {
    if (_TabGroupController) {
        const auto first = std::ranges::find(_TabRecords, context.DefaultTabType, &GemDropChanceTabRecord::TabType);
        _TabGroupController->InitialTab = first == _TabRecords.end() ? nullptr : first->TabController;
    }
    for (const GemDropChanceTabRecord& record : _TabRecords) {
        if (record.RollTableDefinition) record.TabDisplay->SetDefinition(record.RollTableDefinition);
    }
}

}  // namespace Entities
