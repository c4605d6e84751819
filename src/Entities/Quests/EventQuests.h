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

/// Counts one game event on the global aggregator, optionally filtered, up to a goal.
template <class TEvent>
class AEventBasedQuestInstance : public ACounterQuestInstance {
    REFLECTED_TEMPLATE(AEventBasedQuestInstance, ACounterQuestInstance) { FIELD(_RequiredCount).Json("reqCnt"); }

    AEventBasedQuestInstance() = default;
    AEventBasedQuestInstance(int requiredCount, const Ref<AQuestDefinition>& definition)
        : ACounterQuestInstance(definition), _RequiredCount(requiredCount) {}

    int Goal() const override { return _RequiredCount; }

    void RegisterListeners() override {
        if (std::exchange(_listening, true)) return;
        AGame::GlobalEventAggregator().Register(this, &AEventBasedQuestInstance::OnEvent);
    }
    void UnRegisterListeners() override {
        if (!std::exchange(_listening, false)) return;
        AGame::GlobalEventAggregator().Unregister(this, &AEventBasedQuestInstance::OnEvent);
    }

    virtual void OnEventTriggered(const TEvent& event) {
        if (!CanProgress() || !FilterEvent(event)) return;
        AddOne();
    }
    virtual bool FilterEvent(const TEvent&) const { return true; }

private:
    void OnEvent(const TEvent& event) { OnEventTriggered(event); }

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

class CompleteRunsQuestDefinition final : public AEventBasedQuestDefinition {
    REFLECTED(CompleteRunsQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    std::optional<RunResultType> _RequiredRunResultType = RunResultType::Win;  ///< None: every run counts.
};

/// Runs that ended, with the result asked for.
class CompleteRunsQuestInstance final : public AEventBasedQuestInstance<RunEndedEvent> {
    REFLECTED(CompleteRunsQuestInstance);

public:
    CompleteRunsQuestInstance() = default;
    explicit CompleteRunsQuestInstance(CompleteRunsQuestDefinition& definition);
    void OnEventTriggered(const RunEndedEvent& event) override;

private:
    std::optional<RunResultType> _RequiredRunResultType;
};

class DefeatEnemiesQuestDefinition final : public AEventBasedQuestDefinition {
    REFLECTED(DefeatEnemiesQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    std::optional<std::vector<Ref<EnemyClassDefinition>>> _FilterByEnemyClass;  ///< None: every enemy.
};

/// Enemies defeated, of some classes if the definition says so. The filter is read at each event.
class DefeatEnemiesQuestInstance final : public AEventBasedQuestInstance<EventEnemyDied> {
    REFLECTED(DefeatEnemiesQuestInstance);

public:
    using AEventBasedQuestInstance::AEventBasedQuestInstance;
    bool FilterEvent(const EventEnemyDied& event) const override;
};

class DoubleStageRewardsQuestDefinition final : public AEventBasedQuestDefinition {
    REFLECTED(DoubleStageRewardsQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
};

class DoubleStageRewardsQuestInstance final : public AEventBasedQuestInstance<EventStageRewardsDoubled> {
    REFLECTED(DoubleStageRewardsQuestInstance);

public:
    using AEventBasedQuestInstance::AEventBasedQuestInstance;
};

class LoadoutUnlockRedadPerksQuestDefinition final : public AEventBasedQuestDefinition {
    REFLECTED(LoadoutUnlockRedadPerksQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
};

class LoadoutUnlockRedadPerksQuestInstance final : public AEventBasedQuestInstance<EventLoadoutPerkUnlocked> {
    REFLECTED(LoadoutUnlockRedadPerksQuestInstance);

public:
    using AEventBasedQuestInstance::AEventBasedQuestInstance;
};

class LoadoutUpgradeTowersQuestDefinition final : public AEventBasedQuestDefinition {
    REFLECTED(LoadoutUpgradeTowersQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
};

class LoadoutUpgradeTowersQuestInstance final : public AEventBasedQuestInstance<EventLoadoutRedadUpgraded> {
    REFLECTED(LoadoutUpgradeTowersQuestInstance);

public:
    using AEventBasedQuestInstance::AEventBasedQuestInstance;
};

class OpenChestsQuestDefinition final : public AEventBasedQuestDefinition {
    REFLECTED(OpenChestsQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
    std::vector<Ref<ChestDefinition>> _AllowedChests;
};

/// Chests opened, of the kinds allowed.
class OpenChestsQuestInstance final : public AEventBasedQuestInstance<EventChestClaimed> {
    REFLECTED(OpenChestsQuestInstance);

public:
    OpenChestsQuestInstance() = default;
    explicit OpenChestsQuestInstance(OpenChestsQuestDefinition& definition);
    void OnEventTriggered(const EventChestClaimed& event) override;

private:
    std::vector<Ref<ChestDefinition>> _AllowedChests;
};

class UseSkillChoiceRerollQuestDefinition final : public AEventBasedQuestDefinition {
    REFLECTED(UseSkillChoiceRerollQuestDefinition);

public:
    Ref<AQuestInstance> CreateInstance() override;
};

class UseSkillChoiceRerollQuestInstance final : public AEventBasedQuestInstance<EventSkillChoiceRerollUsed> {
    REFLECTED(UseSkillChoiceRerollQuestInstance);

public:
    using AEventBasedQuestInstance::AEventBasedQuestInstance;
};

}  // namespace Entities
