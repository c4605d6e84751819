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

/// Counts one game event on the global aggregator, up to a goal. A kind filters the events that count by FilterEvent,
/// or by OnEventTriggered when it tests the event before the count.
template <class TEvent>
class AEventBasedQuestInstance : public AListeningQuestInstance<TEvent, ACounterQuestInstance> {
    REFLECTED_TEMPLATE(AEventBasedQuestInstance, ACounterQuestInstance) {}

    using AListeningQuestInstance<TEvent, ACounterQuestInstance>::AListeningQuestInstance;

public:
    /// With a goal of its own in place of the definition's.
    AEventBasedQuestInstance(int requiredCount, ACounterQuestDefinition& definition)
        : AListeningQuestInstance<TEvent, ACounterQuestInstance>(definition) {
        this->_goal = requiredCount;
    }

    void OnEventTriggered(const TEvent& evt) override {
        if (this->CanProgress() && FilterEvent(evt)) this->AddOne();
    }
    /// Whether this event counts; every one does unless the kind says otherwise.
    virtual bool FilterEvent(const TEvent&) const { return true; }
};

/// The definition of a kind that counts one event: its goal is authored as `_RequiredCount`.
class AEventBasedQuestDefinition : public ACounterQuestDefinition {
    REFLECTED(AEventBasedQuestDefinition);

protected:
    using ACounterQuestDefinition::ACounterQuestDefinition;
};

/// A kind that counts events: its definition, of goal 5 unless authored.
template <class TDefinition, class TInstance>
using AEventQuestDefinitionOf = AQuestKindDefinition<TDefinition, TInstance, 5, AEventBasedQuestDefinition>;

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

/// The goal of a quest that counts events, as its save names it.
#define EVENT_QUEST_GOAL QUEST_GOAL(_RequiredCount).Json("reqCnt")

#define REFLECT_COUNTING_QUEST_KIND(Kind)                    \
    REFLECT(Kind##QuestInstance, AEventBasedQuestInstance) { \
        EVENT_QUEST_GOAL;                                    \
    }                                                        \
    REFLECT(Kind##QuestDefinition, AEventBasedQuestDefinition) {}

COUNTING_QUEST_KIND(DoubleStageRewards, EventStageRewardsDoubled);
COUNTING_QUEST_KIND(LoadoutUnlockRedadPerks, EventLoadoutPerkUnlocked);
COUNTING_QUEST_KIND(LoadoutUpgradeTowers, EventLoadoutRedadUpgraded);
COUNTING_QUEST_KIND(UseSkillChoiceReroll, EventSkillChoiceRerollUsed);

class SpendRedadUpgradeMaterialsQuestInstance;

class SpendRedadUpgradeMaterialsQuestDefinition final
    : public AQuestKindDefinition<SpendRedadUpgradeMaterialsQuestDefinition, SpendRedadUpgradeMaterialsQuestInstance,
                                  100> {
    REFLECTED(SpendRedadUpgradeMaterialsQuestDefinition);

public:
    void PopulateLocalizeParams(LocalizedString& text) const override;
};

/// Materials spent on the towers' levels, up to the goal and no further: nothing goes on to a next quest.
class SpendRedadUpgradeMaterialsQuestInstance final : public AEventBasedQuestInstance<EventLoadoutRedadUpgraded> {
    REFLECTED(SpendRedadUpgradeMaterialsQuestInstance);

public:
    using AEventBasedQuestInstance::AEventBasedQuestInstance;
    void PopulateLocalizeParams(LocalizedString& text) const override;
    void OnEventTriggered(const EventLoadoutRedadUpgraded& evt) override;
};

class CompleteRunsQuestDefinition;

/// Runs that ended, with the result asked for; the quest keeps that result.
class CompleteRunsQuestInstance final : public AEventBasedQuestInstance<RunEndedEvent> {
    REFLECTED(CompleteRunsQuestInstance);

public:
    CompleteRunsQuestInstance() = default;
    explicit CompleteRunsQuestInstance(CompleteRunsQuestDefinition& definition);
    void OnEventTriggered(const RunEndedEvent& evt) override;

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
    bool FilterEvent(const EventEnemyDied& evt) const override;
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
    void OnEventTriggered(const EventChestClaimed& evt) override;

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
