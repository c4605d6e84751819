#pragma once

#include "Entities/Level/RunEvents.h"
#include "Entities/Level/Units/EnemyClassDefinition.h"
#include "Entities/Level/Units/UnitEvents.h"
#include "Entities/Loadout/LoadoutEvents.h"
#include "Entities/Prelude.h"
#include "Entities/Quests/QuestKinds.h"
#include "Entities/Rewards/Chests/ChestRewardClaimer.h"
#include "Entities/Skills/SkillEvents.h"
#include "Korrin/Core/AGame.h"

namespace Entities {

class AEventBasedQuestDefinition;

/// Counts one game event on the global aggregator, up to a goal. A kind's filter is its one override, FilterEvent.
template <class TEvent>
class AEventBasedQuestInstance : public ACounterQuestInstance {
    REFLECTED_TEMPLATE(AEventBasedQuestInstance, ACounterQuestInstance) { FIELD(_RequiredCount).Json("reqCnt"); }

    AEventBasedQuestInstance() = default;
    explicit AEventBasedQuestInstance(AEventBasedQuestDefinition& definition);

    int Goal() const override { return _RequiredCount; }

    void RegisterListeners() override {
        if (std::exchange(_listening, true)) return;
        AGame::GlobalEventAggregator().Register(this, &AEventBasedQuestInstance::OnEvent);
    }
    void UnRegisterListeners() override {
        if (!std::exchange(_listening, false)) return;
        AGame::GlobalEventAggregator().Unregister(this, &AEventBasedQuestInstance::OnEvent);
    }

protected:
    /// Whether this event counts; every one does unless the kind says otherwise.
    virtual bool FilterEvent(const TEvent&) const { return true; }

private:
    void OnEvent(const TEvent& event) {
        if (CanProgress() && FilterEvent(event)) AddOne();
    }

    int _RequiredCount = 0;
    bool _listening = false;
};

/// The definition of a kind that counts one event: its goal, copied into each quest.
class AEventBasedQuestDefinition : public ASingleRewardQuestDefinition, public IRequiredCountQuest {
    REFLECTED(AEventBasedQuestDefinition);

public:
    int RequiredCount() const override { return _RequiredCount; }
    void SetRequiredCount(int count) override { _RequiredCount = count; }

private:
    int _RequiredCount = 5;
};

template <class TEvent>
AEventBasedQuestInstance<TEvent>::AEventBasedQuestInstance(AEventBasedQuestDefinition& definition)
    : ACounterQuestInstance(Ref<AQuestDefinition>(&definition)), _RequiredCount(definition.RequiredCount()) {}

/// A kind's definition makes its own quest, which it builds from the definition.
template <class TDefinition, class TInstance>
class AEventQuestDefinitionOf : public AEventBasedQuestDefinition {
public:
    Ref<AQuestInstance> CreateInstance() override { return New<TInstance>(static_cast<TDefinition&>(*this)); }
};

/// A kind that counts every `Event`: its quest `Kind##QuestInstance` and its definition `Kind##QuestDefinition`,
/// each reflected in the .cpp by REFLECT_COUNTING_QUEST_KIND. Their names are the types that content and saves name.
#define COUNTING_QUEST_KIND(Kind, Event)                                                                             \
    class Kind##QuestInstance final : public AEventBasedQuestInstance<Event> {                                       \
        REFLECTED(Kind##QuestInstance);                                                                              \
                                                                                                                     \
    public:                                                                                                          \
        using AEventBasedQuestInstance::AEventBasedQuestInstance;                                                    \
    };                                                                                                               \
    class Kind##QuestDefinition final : public AEventQuestDefinitionOf<Kind##QuestDefinition, Kind##QuestInstance> { \
        REFLECTED(Kind##QuestDefinition);                                                                            \
    }

#define REFLECT_COUNTING_QUEST_KIND(Kind)                     \
    REFLECT(Kind##QuestInstance, AEventBasedQuestInstance) {} \
    REFLECT(Kind##QuestDefinition, AEventBasedQuestDefinition) {}

COUNTING_QUEST_KIND(DoubleStageRewards, EventStageRewardsDoubled);
COUNTING_QUEST_KIND(LoadoutUnlockRedadPerks, EventLoadoutPerkUnlocked);
COUNTING_QUEST_KIND(LoadoutUpgradeTowers, EventLoadoutRedadUpgraded);
COUNTING_QUEST_KIND(UseSkillChoiceReroll, EventSkillChoiceRerollUsed);

class CompleteRunsQuestDefinition;

/// Runs that ended, with the result asked for; the quest keeps that result.
class CompleteRunsQuestInstance final : public AEventBasedQuestInstance<RunEndedEvent> {
    REFLECTED(CompleteRunsQuestInstance);

public:
    CompleteRunsQuestInstance() = default;
    explicit CompleteRunsQuestInstance(CompleteRunsQuestDefinition& definition);

protected:
    bool FilterEvent(const RunEndedEvent& event) const override;

private:
    std::optional<RunResultType> _RequiredRunResultType;
};

class CompleteRunsQuestDefinition final
    : public AEventQuestDefinitionOf<CompleteRunsQuestDefinition, CompleteRunsQuestInstance> {
    REFLECTED(CompleteRunsQuestDefinition);

public:
    std::optional<RunResultType> _RequiredRunResultType = RunResultType::Win;  ///< None: every run counts.
};

/// Enemies defeated, of some classes if the definition says so. The filter is read at each event.
class DefeatEnemiesQuestInstance final : public AEventBasedQuestInstance<EventEnemyDied> {
    REFLECTED(DefeatEnemiesQuestInstance);

public:
    using AEventBasedQuestInstance::AEventBasedQuestInstance;

protected:
    bool FilterEvent(const EventEnemyDied& event) const override;
};

class DefeatEnemiesQuestDefinition final
    : public AEventQuestDefinitionOf<DefeatEnemiesQuestDefinition, DefeatEnemiesQuestInstance> {
    REFLECTED(DefeatEnemiesQuestDefinition);

public:
    std::optional<std::vector<Ref<EnemyClassDefinition>>> _FilterByEnemyClass;  ///< None: every enemy.
};

class OpenChestsQuestDefinition;

/// Chests opened, of the kinds allowed; the quest keeps that list.
class OpenChestsQuestInstance final : public AEventBasedQuestInstance<EventChestClaimed> {
    REFLECTED(OpenChestsQuestInstance);

public:
    OpenChestsQuestInstance() = default;
    explicit OpenChestsQuestInstance(OpenChestsQuestDefinition& definition);

protected:
    bool FilterEvent(const EventChestClaimed& event) const override;

private:
    std::vector<Ref<ChestDefinition>> _AllowedChests;
};

class OpenChestsQuestDefinition final
    : public AEventQuestDefinitionOf<OpenChestsQuestDefinition, OpenChestsQuestInstance> {
    REFLECTED(OpenChestsQuestDefinition);

public:
    std::vector<Ref<ChestDefinition>> _AllowedChests;
};

}  // namespace Entities
