/*
 * Shows single figures with their pending change, and adds up the towers on the grid into three
 * such figures. RefreshStats walks the grid's towers, sums item power, healing and shielding, and
 * hands each total to its own AttributeDisplayController. That controller picks a visual state and
 * writes the text, through its number formatter if it has one. The totals are computed afresh on
 * each call, so they hold only until the towers change.
 */
#include "Entities/Level/Views/AttributeDisplays.h"

#include <unordered_set>

#include "Engine/Format/Format.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Entities/Level/Attachments/AAttachmentController.h"
#include "Entities/Level/Attachments/UtilityConfigs.h"
#include "Entities/Level/GridArea/GridController.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Towers/RedadController.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/Utils/NumberFormatting/NumberFormatterDefinition.h"

namespace Entities {

REFLECT(AttributeDisplayController, AViewBehaviour) {
    FIELD(_CurrentValue).Required();
    FIELD(_ValueChange).Required();
    FIELD(_NumberFormatter);
    FIELD(_MultiStateBehaviour).Required();
}

REFLECT(AttributesDisplayController, AViewBehaviour) {
    FIELD(_TotalItemPower).Required();
    FIELD(_TotalHealthPerSecond).Required();
    FIELD(_TotalArmorPerSecond).Required();
    FIELD(_LevelSceneHandler).Required();
}

void AttributeDisplayController::SetValue(float value) {
    _MultiStateBehaviour->ApplyState(AttributeDisplayState::Normal);
    Write(*_CurrentValue, value, "{0:0.#}");
}

// A merge wins over the sign of the change, so a merge that raises the value still shows as Merge.
void AttributeDisplayController::SetValue(float value, float change, bool isMerge) {
    using enum AttributeDisplayState;
    // One state for the whole change, so that a shown change does not pass through Normal on its way.
    _MultiStateBehaviour->ApplyState(isMerge       ? Merge
                                     : change == 0 ? Normal
                                     : change > 0  ? PositiveChange
                                                   : NegativeChange);
    Write(*_CurrentValue, value, "{0:0.#}");
    // The pattern writes the plus sign itself: a change of 2.5 reads +2.5 and one of -3 reads -3.
    // With a formatter set, the sign is up to the formatter.
    Write(*_ValueChange, change, "{0:+0.#;-0.#}");
}

void AttributeDisplayController::Write(Text& label, float value, std::string_view plainPattern) const {
    label.SetText(_NumberFormatter ? _NumberFormatter->FormatValue(value)
                                   : Format(Culture::Invariant(), plainPattern, value));
}

// RefreshStats uses the result unchecked, so the scene needs its grid before this view is shown.
GridController* AttributesDisplayController::GetGridController() const {
    return _LevelSceneHandler->GetGridController().Get();
}

void AttributesDisplayController::RefreshStats() {
    float power = 0;
    float healing = 0;
    float shielding = 0;
    std::unordered_set<const RedadController*> counted;
    for (const RedadController* tower : GetGridController()->CurrentTowers()) {
        // A tower that the list holds more than once counts once.
        if (!counted.insert(tower).second) continue;
        // Added before the attachment is looked at, so a tower without one still counts towards
        // power.
        power += static_cast<float>(tower->Definition().GetItemPower(tower->GetRedadInstance().Tier()));
        const AttachmentConfig* config = tower->Attachment() ? tower->Attachment()->BaseConfig() : nullptr;
        // Keeps the divisions below away from a zero cooldown.
        if (!config || config->Cooldown <= 0) continue;
        // A heal of 6 percent with a cooldown of 3 adds 2 percent per second.
        if (const auto* heal = Cast<HealAttachmentConfig>(config)) healing += heal->HealPercentage / config->Cooldown;
        if (const auto* shield = Cast<ShieldAttachmentConfig>(config))
            shielding += shield->ShieldGain / config->Cooldown;
    }
    _TotalItemPower->SetValue(power);
    _TotalHealthPerSecond->SetValue(healing);
    _TotalArmorPerSecond->SetValue(shielding);
}

}  // namespace Entities
