/*
 * Keeps each category's quests, reset count and own data in maps keyed by the category's SaveID,
 * and marks the save dirty when they change. A change reaches the save by two routes: methods that
 * alter the maps call Changed, while a change inside a quest arrives through its SetDirtySignal at
 * OnQuestDirty. For the second route a quest must be registered when it enters a list and
 * unregistered when it leaves storage; RegisterQuests does the former for everything already held.
 * Moving a quest to the archive keeps it registered.
 */
#include "Entities/Quests/QuestData.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Quests/QuestCategory.h"
#include "Entities/Quests/QuestInstance.h"

namespace Entities {

REFLECT(AQuestCategorySaveData, Object) {}

REFLECT(QuestDataSO, APersistentVariableSaveObjectDirty) {
    // The first four keys are the same as those of QuestDataSOOld below; the migrated flag has no
    // counterpart there.
    FIELD(_questArchive).Json("archive");
    FIELD(_currentQuests).Json("currQuests");
    FIELD(_categoryResetsCount).Json("rsts");
    FIELD(_categorySaveData).Json("catData");
    FIELD(_migrated).Json("migrated");
}

REFLECT(QuestDataSOOld, ASaveObjectDirty) {
    FIELD(CurrentQuests).Json("currQuests");
    FIELD(QuestArchive).Json("archive");
    FIELD(CategoryResetsCount).Json("rsts");
    FIELD(CategorySaveData).Json("catData");
}

REFLECT(QuestsDataVariable, ABasePersistentVariable) {}

namespace {

// Looks up without creating an entry, so reading never alters the save. The result refers to the
// stored list itself, or to one shared empty list; a caller that changes the save while going
// through it should work on a copy.
const QuestList& ListOf(const OrderedMap<std::string, QuestList>& lists, const AQuestCategoryDefinition& category) {
    static const QuestList NONE;
    const QuestList* list = lists.Find(category.SaveID());
    return list ? *list : NONE;
}

}  // namespace

const QuestList& QuestDataSO::GetCurrentQuestsForCategory(const AQuestCategoryDefinition& category) const {
    return ListOf(_currentQuests, category);
}

const QuestList& QuestDataSO::GetQuestArchiveForCategory(const AQuestCategoryDefinition& category) const {
    return ListOf(_questArchive, category);
}

int QuestDataSO::GetResetsCountForCategory(const AQuestCategoryDefinition& category) const {
    const int* count = _categoryResetsCount.Find(category.SaveID());
    return count ? *count : 0;
}

void QuestDataSO::IncrementResetsCountForCategory(const AQuestCategoryDefinition& category) {
    // The first reset creates the entry, and the getter reports 0 until then.
    ++_categoryResetsCount[category.SaveID()];
    Changed();
}

Ref<AQuestCategorySaveData> QuestDataSO::GetCategorySaveData(const AQuestCategoryDefinition& category) const {
    const Ref<AQuestCategorySaveData>* data = _categorySaveData.Find(category.SaveID());
    return data ? *data : nullptr;
}

void QuestDataSO::SetCategorySaveData(const AQuestCategoryDefinition& category, Ref<AQuestCategorySaveData> data) {
    _categorySaveData.insert_or_assign(category.SaveID(), std::move(data));
    Changed();
}

void QuestDataSO::AddQuest(const Ref<AQuestInstance<>>& quest, const AQuestCategoryDefinition& category) {
    if (!quest) return;
    _currentQuests[category.SaveID()].push_back(quest);
    RegisterQuest(quest);
    Changed();
}

void QuestDataSO::AddQuests(const QuestList& quests, const AQuestCategoryDefinition& category) {
    // Creates the category's list even if no quest follows, and marks the save once for the whole
    // batch.
    QuestList& list = _currentQuests[category.SaveID()];
    for (const Ref<AQuestInstance<>>& quest : quests) {
        if (!quest) continue;
        list.push_back(quest);
        RegisterQuest(quest);
    }
    Changed();
}

QuestList QuestDataSO::ArchiveQuests(const AQuestCategoryDefinition& category, const QuestFilter& filter) {
    QuestList moved;
    QuestList* current = _currentQuests.Find(category.SaveID());
    // A category without a current list leaves the save untouched and gets no archive entry.
    if (!current) return moved;
    QuestList& archive = _questArchive[category.SaveID()];
    current = _currentQuests.Find(category.SaveID());
    // Going backwards keeps the indices still to be visited valid after an erase. With [A, B, C]
    // and a filter that passes A and C, index 2 moves C, index 1 keeps B and index 0 moves A: [B]
    // stays and [C, A] is returned.
    for (size_t index = current->size(); index-- > 0;) {
        // Held by value, because the erase below removes the slot it was read from.
        const Ref<AQuestInstance<>> quest = (*current)[index];
        // With a filter, empty entries stay where they are, since there is nothing to test;
        // without one, every entry moves.
        if (filter && !(quest && filter(*quest))) continue;
        current->erase(current->begin() + static_cast<std::ptrdiff_t>(index));
        archive.push_back(quest);
        RegisterQuest(quest);
        moved.push_back(quest);
    }
    Changed();
    return moved;
}

void QuestDataSO::ArchiveQuest(const Ref<AQuestInstance<>>& quest, const AQuestCategoryDefinition& category) {
    // Removes every occurrence. The quest need not have been current: the branch below runs either
    // way.
    if (QuestList* current = _currentQuests.Find(category.SaveID())) std::erase(*current, quest);
    if (category.KeepArchivedQuests()) {
        _questArchive[category.SaveID()].push_back(quest);
        RegisterQuest(quest);
    } else {
        // The category keeps no archive, so the save stops listening to a quest it has just let
        // go.
        UnRegisterQuest(quest);
    }
    Changed();
}

void QuestDataSO::ArchiveQuest(const Ref<AQuestInstance<>>& quest) {
    if (!quest) return;
    bool moved = false;
    for (auto& [id, current] : _currentQuests) {
        // The erase returns how many entries went, so a category that did not hold the quest is
        // skipped, and one that held it twice still archives it once.
        if (std::erase(current, quest) == 0) continue;
        _questArchive[id].push_back(quest);
        moved = true;
    }
    if (!moved) return;
    RegisterQuest(quest);
    Changed();
}

void QuestDataSO::ReplaceQuest(const Ref<AQuestInstance<>>& oldQuest, const Ref<AQuestInstance<>>& newQuest,
                               const AQuestCategoryDefinition& category) {
    QuestList* current = _currentQuests.Find(category.SaveID());
    if (!current || !newQuest) return;
    const auto found = std::ranges::find(*current, oldQuest);
    if (found == current->end()) return;
    // Taken as an index before archiving, because ArchiveQuest erases from this same list and
    // would invalidate the iterator.
    const std::ptrdiff_t position = found - current->begin();
    ArchiveQuest(oldQuest, category);
    current = _currentQuests.Find(category.SaveID());
    // Replacing B in [A, B, C] notes position 1, archiving leaves [A, C], and inserting at 1 gives
    // [A, new, C]. If B was last, the position equals the new size and the quest goes to the end.
    current->insert(current->begin() + std::min(position, static_cast<std::ptrdiff_t>(current->size())), newQuest);
    RegisterQuest(newQuest);
    Changed();
}

void QuestDataSO::ClearCurrentQuestsForCategory(const AQuestCategoryDefinition& category) {
    // Unregistering comes before the erase, which destroys the list being walked. Unlike the
    // filtered overload, this one drops the whole entry instead of leaving an empty list.
    if (const QuestList* current = _currentQuests.Find(category.SaveID()))
        for (const Ref<AQuestInstance<>>& quest : *current) UnRegisterQuest(quest);
    _currentQuests.erase(category.SaveID());
    Changed();
}

QuestList QuestDataSO::ClearCurrentQuestsForCategory(const AQuestCategoryDefinition& category,
                                                     const QuestFilter& filter) {
    QuestList removed;
    QuestList* current = _currentQuests.Find(category.SaveID());
    if (!current) return removed;
    // Walks backwards for the same reason as ArchiveQuests, so the removed quests are also
    // returned last to first.
    for (size_t index = current->size(); index-- > 0;) {
        const Ref<AQuestInstance<>> quest = (*current)[index];
        if (filter && !(quest && filter(*quest))) continue;
        current->erase(current->begin() + static_cast<std::ptrdiff_t>(index));
        UnRegisterQuest(quest);
        removed.push_back(quest);
    }
    Changed();
    return removed;
}

void QuestDataSO::ClearQuestArchiveForCategory(const AQuestCategoryDefinition& category) {
    if (const QuestList* archive = _questArchive.Find(category.SaveID()))
        for (const Ref<AQuestInstance<>>& quest : *archive) UnRegisterQuest(quest);
    _questArchive.erase(category.SaveID());
    Changed();
}

void QuestDataSO::ClearQuest(const Ref<AQuestInstance<>>& quest, const AQuestCategoryDefinition*) {
    if (!quest) return;
    size_t removed = 0;
    // The counts from both maps are summed, so the save is marked only if some list really held
    // the quest.
    for (auto& [id, current] : _currentQuests) removed += std::erase(current, quest);
    for (auto& [id, archive] : _questArchive) removed += std::erase(archive, quest);
    UnRegisterQuest(quest);
    if (removed > 0) Changed();
}

void QuestDataSO::RegisterQuests() {
    for (const auto& [id, quests] : _currentQuests)
        for (const Ref<AQuestInstance<>>& quest : quests) RegisterQuest(quest);
    for (const auto& [id, quests] : _questArchive)
        for (const Ref<AQuestInstance<>>& quest : quests) RegisterQuest(quest);
}

void QuestDataSO::RegisterQuest(const Ref<AQuestInstance<>>& quest) {
    // Accepts empty entries, so the loops that call it need no check of their own.
    if (quest) quest->SetDirtySignal.AddListener(this, &QuestDataSO::OnQuestDirty);
}

void QuestDataSO::UnRegisterQuest(const Ref<AQuestInstance<>>& quest) {
    if (quest) quest->SetDirtySignal.RemoveListener(this, &QuestDataSO::OnQuestDirty);
}

void QuestDataSOOld::WriteDefaults() {
    CurrentQuests.clear();
    QuestArchive.clear();
    CategoryResetsCount.clear();
    CategorySaveData.clear();
}

}  // namespace Entities
