#include "Entities/Quests/EventQuests.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"

namespace Entities {

REFLECT(AEventBasedQuestDefinition, ASingleRewardQuestDefinition) {
    FIELD(_RequiredCount).Min(0);
}

REFLECT(CompleteRunsQuestDefinition, AEventBasedQuestDefinition) {
    FIELD(_RequiredRunResultType);
}
REFLECT(CompleteRunsQuestInstance, AEventBasedQuestInstance) {
    FIELD(_RequiredRunResultType).Json("RequiredRunResultType");
}

REFLECT(DefeatEnemiesQuestDefinition, AEventBasedQuestDefinition) {
    FIELD(_FilterByEnemyClass);
}
REFLECT(DefeatEnemiesQuestInstance, AEventBasedQuestInstance) {}

REFLECT(DoubleStageRewardsQuestDefinition, AEventBasedQuestDefinition) {}
REFLECT(DoubleStageRewardsQuestInstance, AEventBasedQuestInstance) {}

REFLECT(LoadoutUnlockRedadPerksQuestDefinition, AEventBasedQuestDefinition) {}
REFLECT(LoadoutUnlockRedadPerksQuestInstance, AEventBasedQuestInstance) {}

REFLECT(LoadoutUpgradeTowersQuestDefinition, AEventBasedQuestDefinition) {}
REFLECT(LoadoutUpgradeTowersQuestInstance, AEventBasedQuestInstance) {}

REFLECT(OpenChestsQuestDefinition, AEventBasedQuestDefinition) {
    FIELD(_AllowedChests);
}
REFLECT(OpenChestsQuestInstance, AEventBasedQuestInstance) {
    FIELD(_AllowedChests).Json("AllowedChests");
}

REFLECT(UseSkillChoiceRerollQuestDefinition, AEventBasedQuestDefinition) {}
REFLECT(UseSkillChoiceRerollQuestInstance, AEventBasedQuestInstance) {}

Ref<AQuestInstance> CompleteRunsQuestDefinition::CreateInstance() {
    return New<CompleteRunsQuestInstance>(*this);
}

CompleteRunsQuestInstance::CompleteRunsQuestInstance(CompleteRunsQuestDefinition& definition)
    : AEventBasedQuestInstance(definition.RequiredCount(), Ref<AQuestDefinition>(&definition)),
      _RequiredRunResultType(definition._RequiredRunResultType) {}

void CompleteRunsQuestInstance::OnEventTriggered(const RunEndedEvent& event) {
    if (_RequiredRunResultType && (!event.Run || event.Run->Result() != *_RequiredRunResultType)) return;
    AEventBasedQuestInstance::OnEventTriggered(event);
}

Ref<AQuestInstance> DefeatEnemiesQuestDefinition::CreateInstance() {
    return New<DefeatEnemiesQuestInstance>(RequiredCount(), Ref<AQuestDefinition>(this));
}

bool DefeatEnemiesQuestInstance::FilterEvent(const EventEnemyDied& event) const {
    const auto* definition = Cast<DefeatEnemiesQuestDefinition>(Definition().Get());
    if (!definition || !definition->_FilterByEnemyClass) return true;
    const auto& classes = *definition->_FilterByEnemyClass;
    return event.Definition && std::ranges::find(classes, event.Definition->EnemyClass()) != classes.end();
}

Ref<AQuestInstance> DoubleStageRewardsQuestDefinition::CreateInstance() {
    return New<DoubleStageRewardsQuestInstance>(RequiredCount(), Ref<AQuestDefinition>(this));
}

Ref<AQuestInstance> LoadoutUnlockRedadPerksQuestDefinition::CreateInstance() {
    return New<LoadoutUnlockRedadPerksQuestInstance>(RequiredCount(), Ref<AQuestDefinition>(this));
}

Ref<AQuestInstance> LoadoutUpgradeTowersQuestDefinition::CreateInstance() {
    return New<LoadoutUpgradeTowersQuestInstance>(RequiredCount(), Ref<AQuestDefinition>(this));
}

Ref<AQuestInstance> OpenChestsQuestDefinition::CreateInstance() {
    return New<OpenChestsQuestInstance>(*this);
}

OpenChestsQuestInstance::OpenChestsQuestInstance(OpenChestsQuestDefinition& definition)
    : AEventBasedQuestInstance(definition.RequiredCount(), Ref<AQuestDefinition>(&definition)),
      _AllowedChests(definition._AllowedChests) {}

void OpenChestsQuestInstance::OnEventTriggered(const EventChestClaimed& event) {
    if (std::ranges::find(_AllowedChests, event.ChestDefinition) == _AllowedChests.end()) return;
    AEventBasedQuestInstance::OnEventTriggered(event);
}

Ref<AQuestInstance> UseSkillChoiceRerollQuestDefinition::CreateInstance() {
    return New<UseSkillChoiceRerollQuestInstance>(RequiredCount(), Ref<AQuestDefinition>(this));
}

}  // namespace Entities
