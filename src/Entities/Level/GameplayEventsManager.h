#pragma once

#include "Entities/Level/GameplayEvents.h"
#include "Korrin/Core/Services/AService.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AMultiStateBehaviour;
}

namespace Entities {

class GameplayEventsHandler;
class LevelSceneHandler;

/// Turns what happens in a battle into two moods for views: one that follows the base's health, and the last event.
class GameplayEventsManager final : public AServiceManager<GameplayEventsManager> {
    REFLECTED(GameplayEventsManager);

public:
    enum class IdleStatePresets { Idle, Danger, BigDanger };
    enum class StatePresets { Upgrade, Heal, Maintenance, Talking, Victory, Defeat };

    /// Once, after the base has been initialised.
    void Initialize(LevelSceneHandler& levelSceneHandler);

    StatePresets CurrentState() const { return _CurrentState; }
    /// Notifies every time.
    void SetState(StatePresets state);
    IdleStatePresets CurrentIdleState() const { return _CurrentIdleState; }
    /// Notifies only of a change.
    void SetIdleState(IdleStatePresets state);

    Signal<IdleStatePresets> OnIdleStateChanged;
    Signal<StatePresets> OnStateChanged;

private:
    void OnDestroy() override;
    void RefreshIdleState();
    /// The manager's handlers of the battle's events.
    template <class Visit>
    static void ForEachEventHandler(Visit visit) {
        visit(&GameplayEventsManager::OnSkillChoiceOpened);
        visit(&GameplayEventsManager::OnSkillChoiceSelected);
        visit(&GameplayEventsManager::OnVictory);
        visit(&GameplayEventsManager::OnDefeat);
        visit(&GameplayEventsManager::OnTalking);
    }
    void OnSkillChoiceOpened(const GameplayEvents::SkillChoiceOpenedEvent&) { SetState(StatePresets::Maintenance); }
    void OnSkillChoiceSelected(const GameplayEvents::SkillChoiceSelectedEvent& event);
    void OnVictory(const GameplayEvents::VictoryEvent&) { SetState(StatePresets::Victory); }
    void OnDefeat(const GameplayEvents::DefeatEvent&) { SetState(StatePresets::Defeat); }
    void OnTalking(const GameplayEvents::TalkingEvent&) { SetState(StatePresets::Talking); }

    std::vector<Weak<GameplayEventsHandler>> _GameplayEventsHandlers;  ///< Driven whether or not they are shown.
    StatePresets _CurrentState = StatePresets::Upgrade;
    IdleStatePresets _CurrentIdleState = IdleStatePresets::Idle;

    Weak<LevelSceneHandler> _levelSceneHandler;  ///< None until initialised.
};

/// While shown, applies the manager's moods by name to its controls. Either may be left out.
class GameplayEventsHandler final : public AViewBehaviour {
    REFLECTED(GameplayEventsHandler);

public:
    void SetIdleState(GameplayEventsManager::IdleStatePresets state);
    void SetState(GameplayEventsManager::StatePresets state);

private:
    void OnShow() override;
    void OnHide() override;
    void Connect(Weak<GameplayEventsManager> manager);

    Weak<AMultiStateBehaviour> _IdleStateControl;
    Weak<AMultiStateBehaviour> _StateControl;
};

}  // namespace Entities
