#pragma once

#include "Engine/Core/OrderedMap.h"
#include "Entities/Prelude.h"
#include "Korrin/Saving/ASaveObject.h"
#include "Korrin/Saving/DataContainers/APersistentVariableDirty.h"

namespace Entities {

// The quest system's own types.
inline namespace QuestSystem {

class AQuestCategoryDefinition;
/// The player's copy of a quest; AQuestInstance<TSaveData> keeps its progress as a TSaveData.
template <class TSaveData = void>
class AQuestInstance;

using QuestList = std::vector<Ref<AQuestInstance<>>>;
using QuestFilter = std::function<bool(const AQuestInstance<>&)>;

/// The base of what a category keeps of its own.
class AQuestCategorySaveData : public Object {
    REFLECTED(AQuestCategorySaveData);
};

/// Every quest of every category, by category id: the current ones in the order shown, the archived ones, how often
/// each category reset, and its own data. Ids that no category bears stay as they are.
class QuestDataSO final : public APersistentVariableSaveObjectDirty {
    REFLECTED(QuestDataSO);

public:
    /// Empty when the category has none.
    const QuestList& GetCurrentQuestsForCategory(const AQuestCategoryDefinition& category) const;
    const QuestList& GetQuestArchiveForCategory(const AQuestCategoryDefinition& category) const;
    int GetResetsCountForCategory(const AQuestCategoryDefinition& category) const;
    void IncrementResetsCountForCategory(const AQuestCategoryDefinition& category);
    Ref<AQuestCategorySaveData> GetCategorySaveData(const AQuestCategoryDefinition& category) const;
    void SetCategorySaveData(const AQuestCategoryDefinition& category, Ref<AQuestCategorySaveData> data);

    void AddQuest(const Ref<AQuestInstance<>>& quest, const AQuestCategoryDefinition& category);
    /// Empty entries are left out.
    void AddQuests(const QuestList& quests, const AQuestCategoryDefinition& category);
    /// Moves the current quests that pass, from the last to the first, into the archive; gives them in that order.
    QuestList ArchiveQuests(const AQuestCategoryDefinition& category, const QuestFilter& filter = {});
    /// Into the archive only when the category keeps archived quests.
    void ArchiveQuest(const Ref<AQuestInstance<>>& quest, const AQuestCategoryDefinition& category);
    /// Into the archive of every category whose current quests held it, whether or not that category keeps them.
    void ArchiveQuest(const Ref<AQuestInstance<>>& quest);
    /// Puts the new quest where the old one stood; nothing when the old one is not current.
    void ReplaceQuest(const Ref<AQuestInstance<>>& oldQuest, const Ref<AQuestInstance<>>& newQuest,
                      const AQuestCategoryDefinition& category);
    void ClearCurrentQuestsForCategory(const AQuestCategoryDefinition& category);
    /// Drops those that pass, without archiving them.
    QuestList ClearCurrentQuestsForCategory(const AQuestCategoryDefinition& category, const QuestFilter& filter);
    void ClearQuestArchiveForCategory(const AQuestCategoryDefinition& category);
    /// Drops the quest from every list of every category, current and archived; the category is not needed.
    void ClearQuest(const Ref<AQuestInstance<>>& quest, const AQuestCategoryDefinition* category = nullptr);

    /// Listens to every stored quest's changes.
    void RegisterQuests();
    void RegisterQuest(const Ref<AQuestInstance<>>& quest);
    void UnRegisterQuest(const Ref<AQuestInstance<>>& quest);
    bool Migrated() const { return _migrated; }

    /// How soon a change that a quest reports is written.
    DirtyFlag QuestChangedDirtyFlag = DirtyFlag::OnEndOfFrame;

private:
    void OnQuestDirty() { SetDirty(QuestChangedDirtyFlag); }
    void Changed() { SetDirty(DirtyFlag::OnEndOfFrame); }

    OrderedMap<std::string, QuestList> _questArchive;
    OrderedMap<std::string, QuestList> _currentQuests;
    OrderedMap<std::string, int> _categoryResetsCount;
    OrderedMap<std::string, Ref<AQuestCategorySaveData>> _categorySaveData;
    bool _migrated = false;
};

/// The quest save as it was first laid out, under the same names. Nothing reads or writes it any more.
class QuestDataSOOld final : public AJsonSaveObjectDirty {
    REFLECTED(QuestDataSOOld);

public:
    void WriteDefaults() override;

    OrderedMap<std::string, QuestList> CurrentQuests;
    OrderedMap<std::string, QuestList> QuestArchive;
    OrderedMap<std::string, int> CategoryResetsCount;
    OrderedMap<std::string, Ref<AQuestCategorySaveData>> CategorySaveData;
};

class QuestsDataVariable final : public APersistentVariableDirty<QuestDataSO> {
    REFLECTED(QuestsDataVariable);
};

}  // namespace QuestSystem

}  // namespace Entities
