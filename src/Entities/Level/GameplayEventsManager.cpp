/*
 * Feeds two moods to the views of a battle. Global battle events go through SetState, and changes
 * of the player's health go through RefreshIdleState to SetIdleState; each stores the new value,
 * dispatches a signal and then drives the handlers listed in the manager. A handler also
 * subscribes to those signals while it is shown, and takes the current moods as it connects.
 * Initialize must come before any refresh, since the refresh reads the player through the scene
 * handler.
 */
#include "Entities/Level/GameplayEventsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Level/LevelSceneHandler.h"
#include "Entities/Level/Units/PlayerController.h"
#include "Entities/Skills/ASkillInstance.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"

namespace Entities {

REFLECT(GameplayEventsManager, ABaseServiceManager<>) {
    FIELD(_GameplayEventsHandlers);
    FIELD(_CurrentState);
    FIELD(_CurrentIdleState);
}

REFLECT(GameplayEventsHandler, AViewBehaviour) {
    FIELD(_IdleStateControl);
    FIELD(_StateControl);
}

void GameplayEventsManager::Initialize(LevelSceneHandler& levelSceneHandler) {
    // A scene that stays for another run is initialised again, and must not hear each event twice.
    if (!_levelSceneHandler) {
        ForEachEventHandler([this](auto handler) { AGame::GlobalEventAggregator().Register(this, handler); });
    }
    // Set after the test above, because this pointer is also the mark that the event handlers are
    // registered.
    _levelSceneHandler = &levelSceneHandler;
    levelSceneHandler.GetPlayerController()->HealthChangedSignal.AddListener(this,
                                                                             &GameplayEventsManager::RefreshIdleState);
    // The signal tells only of later changes, so the mood for the starting health is worked out
    // here.
    RefreshIdleState();
}

void GameplayEventsManager::OnDestroy() {
    if (_levelSceneHandler) {
        // The player can be gone before the manager is, so it is looked up again and checked.
        if (const auto player = _levelSceneHandler->GetPlayerController())
            player->HealthChangedSignal.RemoveListener(this, &GameplayEventsManager::RefreshIdleState);
    }
    _levelSceneHandler = nullptr;
    OnIdleStateChanged.RemoveAllListeners();
    OnStateChanged.RemoveAllListeners();
    ForEachEventHandler([this](auto handler) { AGame::GlobalEventAggregator().Unregister(this, handler); });
    AServiceManager::OnDestroy();
}

void GameplayEventsManager::SetState(StatePresets state) {
    // Stored before the dispatch, so a listener that asks for CurrentState gets the new one. A
    // repeated state is not filtered out: two upgrades in a row notify twice.
    _CurrentState = state;
    OnStateChanged.Dispatch(state);
    for (const Weak<GameplayEventsHandler>& handler : _GameplayEventsHandlers) {
        // The list holds weak references, and a handler that was destroyed is skipped.
        if (handler) handler->SetState(state);
    }
}

void GameplayEventsManager::SetIdleState(IdleStatePresets state) {
    // Health changes far more often than the mood, and without this each change would reapply the
    // same state to the views.
    if (state == _CurrentIdleState) return;
    _CurrentIdleState = state;
    OnIdleStateChanged.Dispatch(state);
    for (const Weak<GameplayEventsHandler>& handler : _GameplayEventsHandlers) {
        if (handler) handler->SetIdleState(state);
    }
}

void GameplayEventsManager::RefreshIdleState() {
    constexpr float CALM_ABOVE = 0.66f;
    constexpr float WORRIED_ABOVE = 0.33f;
    const auto player = _levelSceneHandler->GetPlayerController();
    const float ratio = player->CurrentHealth() / player->MaxHealth();
    // Both bounds are exclusive. A ratio of 0.5 gives Danger and 0.2 gives BigDanger; exactly 0.33
    // is already BigDanger.
    if (ratio > CALM_ABOVE) return SetIdleState(IdleStatePresets::Idle);
    SetIdleState(ratio > WORRIED_ABOVE ? IdleStatePresets::Danger : IdleStatePresets::BigDanger);
}

void GameplayEventsManager::OnSkillChoiceSelected(const GameplayEvents::SkillChoiceSelectedEvent& event) {
    // A choice that carries no skill counts as an upgrade.
    SetState(event.SkillInstance && event.SkillInstance->IsHeal() ? StatePresets::Heal : StatePresets::Upgrade);
}

void GameplayEventsHandler::SetIdleState(GameplayEventsManager::IdleStatePresets state) {
    if (_IdleStateControl) _IdleStateControl->ApplyState(state);
}

void GameplayEventsHandler::SetState(GameplayEventsManager::StatePresets state) {
    if (_StateControl) _StateControl->ApplyState(state);
}

void GameplayEventsHandler::OnShow() {
    AViewBehaviour::OnShow();
    AGame::OnServiceWeak<GameplayEventsManager>({this, &GameplayEventsHandler::Connect});
}

void GameplayEventsHandler::OnHide() {
    AViewBehaviour::OnHide();
    // A connection still waiting is cancelled first, so that it cannot subscribe a view that is
    // already hidden.
    AGame::CancelOnServiceWeak<GameplayEventsManager>({this, &GameplayEventsHandler::Connect});
    if (const auto manager = AGame::TryGetService<GameplayEventsManager>()) {
        manager->OnIdleStateChanged.RemoveListener(this, &GameplayEventsHandler::SetIdleState);
        manager->OnStateChanged.RemoveListener(this, &GameplayEventsHandler::SetState);
    }
}

void GameplayEventsHandler::Connect(Weak<GameplayEventsManager> manager) {
    manager->OnIdleStateChanged.AddListener(this, &GameplayEventsHandler::SetIdleState);
    manager->OnStateChanged.AddListener(this, &GameplayEventsHandler::SetState);
    // Signals sent before this view was shown were missed, so it catches up here. These are the
    // handler's own setters, and no other view is notified.
    SetIdleState(manager->CurrentIdleState());
    SetState(manager->CurrentState());
}

}  // namespace Entities
