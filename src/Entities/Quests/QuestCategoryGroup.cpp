/*
 * Treats several quest categories as one unit: a group answers questions by asking its categories,
 * relays their signals and resets them together. In play mode a category's change travels through
 * the group's StateUpdatedSignal to the group requirement and the reset controller. The
 * requirements merely pass on that something changed and leave the answer to GetValue, while the
 * controller may reset the group and count that in a variable. Each listener added here has a
 * removal with the same target and method, and the two must stay in step.
 */
#include "Entities/Quests/QuestCategoryGroup.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"

namespace Entities {

REFLECT(QuestCategoryGroup, EnhancedDataAsset) {
    FIELD(_Categories);
}

REFLECT(IsQuestCategoryCompletedAndClaimedRequirement, ABoolRequirement) {
    type.JsonName("QuestCategoryCompleted");
    FIELD(_Category);
}

REFLECT(IsQuestCategoryGroupCompletedAndClaimedRequirement, ABoolRequirement) {
    type.JsonName("QuestCategoryGroupCompleted");
    FIELD(_CategoryGroup);
}

REFLECT(QuestCategoryGroupResetController, Component) {
    FIELD(_CategoryGroup).Required();
    FIELD(_MaxResetsCount);
    FIELD(_ResetsCountVariable).Required();
}

bool QuestCategoryGroup::HasAnyClaimableRewards() const {
    return std::ranges::any_of(_Categories, [](const auto& c) { return c && c->HasAnyClaimableRewards(); });
}

bool QuestCategoryGroup::HasAnyUncompletedQuests() const {
    return std::ranges::any_of(_Categories, [](const auto& c) { return c && c->HasAnyUncompletedQuests(); });
}

bool QuestCategoryGroup::HasAnyNewQuests() const {
    return std::ranges::any_of(_Categories, [](const auto& c) { return c && c->HasAnyNewQuests(); });
}

bool QuestCategoryGroup::IsCompletedAndClaimed() const {
    // An empty slot passes instead of blocking: with three slots, one of them empty, the group is
    // complete once the other two are.
    return std::ranges::all_of(_Categories, [](const auto& c) { return !c || c->IsCompletedAndClaimed(); });
}

void QuestCategoryGroup::ResetQuests() {
    for (const Ref<AQuestCategoryDefinition>& category : _Categories)
        if (category) category->ResetQuests();
}

void QuestCategoryGroup::PlayModeStarted() {
    // The base starts before the group subscribes, and PlayModeEnded undoes the two steps in
    // reverse order.
    EnhancedDataAsset::PlayModeStarted();
    Initialize();
}

void QuestCategoryGroup::PlayModeEnded() {
    Terminate();
    EnhancedDataAsset::PlayModeEnded();
}

void QuestCategoryGroup::Initialize() {
    for (const Ref<AQuestCategoryDefinition>& category : _Categories) {
        if (!category) continue;
        category->QuestCompletedSignal.AddListener(this, &QuestCategoryGroup::OnQuestCompleted);
        category->QuestRewardClaimedSignal.AddListener(this, &QuestCategoryGroup::OnQuestRewardClaimed);
        // State updates use the end-of-frame listeners, unlike the two quest signals, so Terminate
        // has to remove this one with RemoveEOFListener.
        category->StateUpdatedSignal.AddEOFListener(this, &QuestCategoryGroup::OnCategoryUpdated);
    }
}

void QuestCategoryGroup::Terminate() {
    // Expects the same categories that Initialize saw; one taken out of the list in between would
    // keep its listeners to this group.
    for (const Ref<AQuestCategoryDefinition>& category : _Categories) {
        if (!category) continue;
        category->QuestCompletedSignal.RemoveListener(this, &QuestCategoryGroup::OnQuestCompleted);
        category->QuestRewardClaimedSignal.RemoveListener(this, &QuestCategoryGroup::OnQuestRewardClaimed);
        category->StateUpdatedSignal.RemoveEOFListener(this, &QuestCategoryGroup::OnCategoryUpdated);
    }
}

void IsQuestCategoryCompletedAndClaimedRequirement::RegisterListeners() {
    if (_Category)
        _Category->StateUpdatedSignal.AddEOFListener(this, &IsQuestCategoryCompletedAndClaimedRequirement::OnUpdated);
}

void IsQuestCategoryCompletedAndClaimedRequirement::UnregisterListeners() {
    if (_Category)
        _Category->StateUpdatedSignal.RemoveEOFListener(this,
                                                        &IsQuestCategoryCompletedAndClaimedRequirement::OnUpdated);
}

void IsQuestCategoryGroupCompletedAndClaimedRequirement::RegisterListeners() {
    if (_CategoryGroup)
        _CategoryGroup->StateUpdatedSignal.AddEOFListener(
            this, &IsQuestCategoryGroupCompletedAndClaimedRequirement::OnUpdated);
}

void IsQuestCategoryGroupCompletedAndClaimedRequirement::UnregisterListeners() {
    if (_CategoryGroup)
        _CategoryGroup->StateUpdatedSignal.RemoveEOFListener(
            this, &IsQuestCategoryGroupCompletedAndClaimedRequirement::OnUpdated);
}

void QuestCategoryGroupResetController::OnWake() {
    // Waking only subscribes, so the first check comes with the group's next state update or a
    // direct call.
    if (_CategoryGroup)
        _CategoryGroup->StateUpdatedSignal.AddEOFListener(this, &QuestCategoryGroupResetController::CheckForReset);
}

void QuestCategoryGroupResetController::OnDestroy() {
    if (_CategoryGroup)
        _CategoryGroup->StateUpdatedSignal.RemoveEOFListener(this, &QuestCategoryGroupResetController::CheckForReset);
}

void QuestCategoryGroupResetController::CheckForReset() {
    if (!_CategoryGroup || !_ResetsCountVariable) return;
    // With a limit of 3, resets go ahead at counts 0, 1 and 2, and a count of 3 stops here. With
    // -1 the first test fails and the count is not looked at.
    if (_MaxResetsCount > 0 && _ResetsCountVariable->GetValue() >= _MaxResetsCount) return;
    // The signal reports any change, not just completion, so the state has to be asked for here.
    if (!_CategoryGroup->IsCompletedAndClaimed()) return;
    _CategoryGroup->ResetQuests();
    _ResetsCountVariable->SetValue(_ResetsCountVariable->GetValue() + 1);
}

}  // namespace Entities
