/*
 * Implements quests that advance on game events, and registers the fields that are authored in
 * their definitions or saved with their instances. An event arrives in OnEventTriggered; the base
 * counts one if the quest can progress and FilterEvent agrees. Kinds with a condition test it
 * before calling the base or override the filter, while the spending quest replaces the count with
 * an amount.
 */
#include "Entities/Quests/EventQuests.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/RunInstance.h"
#include "Entities/Level/Units/EnemyDefinition.h"
#include "Entities/Rewards/Chests/ChestDefinition.h"

namespace Entities {

REFLECT(AEventBasedQuestDefinition, ACounterQuestDefinition) {
    QUEST_GOAL(_RequiredCount).Min(0);
}

// Each line registers both the instance and the definition of a kind that has no fields beyond the
// goal.
REFLECT_COUNTING_QUEST_KIND(DoubleStageRewards);
REFLECT_COUNTING_QUEST_KIND(LoadoutUnlockRedadPerks);
REFLECT_COUNTING_QUEST_KIND(LoadoutUpgradeTowers);
REFLECT_COUNTING_QUEST_KIND(UseSkillChoiceReroll);

REFLECT(SpendRedadUpgradeMaterialsQuestDefinition, ACounterQuestDefinition) {
    QUEST_GOAL(_AmountToSpend).Min(0);
}
REFLECT(SpendRedadUpgradeMaterialsQuestInstance, AEventBasedQuestInstance) {
    // The goal goes by its own key here, not by the "reqCnt" of the other event quests.
    QUEST_GOAL(_AmountToSpend).Json("amt");
}

REFLECT(CompleteRunsQuestDefinition, AEventBasedQuestDefinition) {
    FIELD(_RequiredRunResultType);
}
REFLECT(CompleteRunsQuestInstance, AEventBasedQuestInstance) {
    EVENT_QUEST_GOAL;
    // Saved with the quest, so a restored one still knows its condition without asking the
    // definition.
    FIELD(_RequiredRunResultType).Json("RequiredRunResultType");
}

REFLECT(DefeatEnemiesQuestDefinition, AEventBasedQuestDefinition) {
    FIELD(_FilterByEnemyClass);
}
// Only the goal is registered here; the class filter is looked up in the definition at each event.
REFLECT(DefeatEnemiesQuestInstance, AEventBasedQuestInstance) {
    EVENT_QUEST_GOAL;
}

REFLECT(OpenChestsQuestDefinition, AEventBasedQuestDefinition) {
    FIELD(_AllowedChests);
}
REFLECT(OpenChestsQuestInstance, AEventBasedQuestInstance) {
    EVENT_QUEST_GOAL;
    FIELD(_AllowedChests).Json("AllowedChests");
}

CompleteRunsQuestInstance::CompleteRunsQuestInstance(CompleteRunsQuestDefinition& definition)
    : AEventBasedQuestInstance(definition), _RequiredRunResultType(definition._RequiredRunResultType) {}

// Without a required result every ended run counts, whatever its result.
void CompleteRunsQuestInstance::OnEventTriggered(const RunEndedEvent& evt) {
    // When a result is required, an event without a run can't prove it and isn't counted.
    if (_RequiredRunResultType && (!evt.Run || evt.Run->Result() != *_RequiredRunResultType)) return;
    AEventBasedQuestInstance::OnEventTriggered(evt);
}

bool DefeatEnemiesQuestInstance::FilterEvent(const EventEnemyDied& evt) const {
    const auto* definition = Cast<DefeatEnemiesQuestDefinition>(Definition().Get());
    // No definition or no filter lets every enemy count, whereas a filter that is present but
    // empty matches none.
    if (!definition || !definition->_FilterByEnemyClass) return true;
    const auto& classes = *definition->_FilterByEnemyClass;
    return evt.Definition && std::ranges::find(classes, evt.Definition->EnemyClass()) != classes.end();
}

void SpendRedadUpgradeMaterialsQuestDefinition::PopulateLocalizeParams(LocalizedString& text) const {
    text.Set("VALUE", RequiredCount());
}

void SpendRedadUpgradeMaterialsQuestInstance::PopulateLocalizeParams(LocalizedString& text) const {
    AEventBasedQuestInstance::PopulateLocalizeParams(text);
    SetGoalParameter(text);
}

// Doesn't call the base, which would add one per upgrade instead of the materials spent.
void SpendRedadUpgradeMaterialsQuestInstance::OnEventTriggered(const EventLoadoutRedadUpgraded& evt) {
    if (!CanProgress()) return;
    // The sign of the cost is ignored: at 90 of 100, a cost of -25 or 25 gives 115, capped to 100.
    SetValue(std::min(Value() + std::abs(evt.MaterialCost), Goal()));
    OnQuestProgressed();
}

// Copies the allowed chests, so the quest keeps its list even if the definition's changes later.
OpenChestsQuestInstance::OpenChestsQuestInstance(OpenChestsQuestDefinition& definition)
    : AEventBasedQuestInstance(definition), _AllowedChests(definition._AllowedChests) {}

// An empty list never counts.
void OpenChestsQuestInstance::OnEventTriggered(const EventChestClaimed& evt) {
    if (std::ranges::find(_AllowedChests, evt.ChestDefinition) == _AllowedChests.end()) return;
    AEventBasedQuestInstance::OnEventTriggered(evt);
}

}  // namespace Entities
