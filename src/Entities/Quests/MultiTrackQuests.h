#pragma once

#include "Entities/Prelude.h"
#include "Entities/Quests/QuestGenerateStrategies.h"

namespace Entities {

class IBaseQuestInstance;

/// One chain of quests. Two tracks are the same only when they are the same list, not an equal one: a copy stands for
/// the track it was copied from, and a track read or made anew is a track of its own.
struct TrackInfo {
    REFLECTED_STRUCT(TrackInfo);

    const QuestDefinitionList& QuestDefinitions() const { return _QuestDefinitions; }
    bool operator==(const TrackInfo& other) const { return _identity == other._identity; }

    QuestDefinitionList _QuestDefinitions;

private:
    std::shared_ptr<const char> _identity = std::make_shared<const char>();
};

/// What the tracks need of their category: which steps the player holds and which are completed.
class MultiTrackQuestGenerateStrategyContext final : public IQuestGenerateStrategyContext {
    REFLECTED(MultiTrackQuestGenerateStrategyContext);

public:
    void Initialize(AQuestCategoryDefinition& category) override;
    AQuestCategoryDefinition* QuestCategory() const { return _questCategory.Get(); }
    const std::vector<Ref<AQuestDefinition>>& CompletedQuests() const { return _completedQuests; }
    bool IsCompleted(const AQuestDefinition& definition) const;

private:
    Weak<AQuestCategoryDefinition> _questCategory;
    std::vector<Ref<AQuestDefinition>> _completedQuests;
};

/// The player holds at most one open quest of each track; completing it opens the next step at once, and progress
/// beyond its goal is carried into that step.
class MultiTrackQuestGenerateStrategy final : public AQuestGenerateStrategy {
    REFLECTED(MultiTrackQuestGenerateStrategy);

public:
    const std::vector<TrackInfo>& Tracks() const { return _Tracks; }
    /// The first track that holds the definition.
    const TrackInfo* FindTrack(const AQuestDefinition* definition) const;
    bool SupportsContext(IQuestGenerateStrategyContext* context) const override;
    QuestList GenerateQuests(const QuestDefinitionList& definitions, IQuestGenerateStrategyContext* context) override;
    void RegisterStrategyQuestListeners(const Ref<AQuestInstance<>>& quest) override;

private:
    void RouteOverflow(const Weak<AQuestInstance<>>& quest, const TrackInfo& track, int amount);

    std::vector<TrackInfo> _Tracks;
    Weak<MultiTrackQuestGenerateStrategyContext> _context;
    std::vector<Weak<AQuestInstance<>>> _listenedQuests;
};

}  // namespace Entities
