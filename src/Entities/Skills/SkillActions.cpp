/*
 * Heals the player by a percentage when the action is executed, and formats that percentage for
 * descriptions.
 */
#include "Entities/Skills/SkillActions.h"

#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Skills/SkillScene.h"
#include "Korrin/Utils/NumberFormatting/ABaseNumberFormatterDefinition.h"

namespace Entities {

REFLECT(HealSkillAction, Object) {
    FIELD(_HealPercentage);
    FIELD(_Visual);
    // Required because GetFormattedDisplayValue uses it without a null check.
    FIELD(_NumberFormatter).Required();
}

void HealSkillAction::Execute() const {
    // Without a running scene the action does nothing.
    if (const LevelSceneHandler* scene = SkillScene::TryGetScene()) {
        scene->GetPlayerController()->HealByPercent(_HealPercentage);
    }
}

void HealSkillAction::PopulateParams(LocalizedString& text) const {
    text.Set("VALUE", GetFormattedDisplayValue());
}

std::string HealSkillAction::GetFormattedDisplayValue() const {
    // The formatter gets a fraction, while HealByPercent gets the percentage: 30 becomes 0.3.
    return _NumberFormatter->FormatValue(_HealPercentage / 100);
}

}  // namespace Entities
