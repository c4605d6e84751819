/*
 * Runs the boost as a machine of three phases, with a reserve that drains while boosting and grows
 * while refilling. Button presses, level state changes and the frame update all go through
 * SetPhase, the one place that announces a boost's start and end and the change of modifiers. The
 * reserve is written by Initialize and AddDuration alone. Initialize supplies the config and the
 * level states, and until then the button has no effect.
 */
#include "Entities/Level/BoostAbility/BoostAbilityController.h"

#include "Engine/Math/Math.h"
#include "Engine/Reflection/Reflect.h"
#include "Engine/Time/Time.h"
#include "Entities/Level/BoostAbility/BoostAbilityConfig.h"
#include "Entities/Level/BoostAbility/BoostAbilityViews.h"
#include "Entities/Level/LevelManager.h"
#include "Entities/Level/States/LevelStateController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Modifiers/ModifierManager.h"
#include "Korrin/Tutorials/TutorialsManager.h"

namespace Entities {

REFLECT(BoostAbilityConfig, Asset) {
    FIELD(_TotalDuration);
    FIELD(_RedadCooldownResetCooldown);
    FIELD(_FullRefillDuration);
    FIELD(_UnlockRequirement);
    FIELD(_ModifiableVariables);
}

// The button and the view are used without a null check, hence required; the tutorial is checked
// before use.
REFLECT(BoostAbilityController, Component) {
    FIELD(_BoostAbilityButton).Required();
    FIELD(_BoostAbilityView).Required();
    FIELD(_Tutorial);
}

void BoostAbilityController::OnWake() {
    _BoostAbilityButton->OnPressedStateChanged.AddListener(this, &BoostAbilityController::OnPressedStateChanged);
}

// Takes back what Initialize registered. Without level states, as when Initialize never ran, there
// are no state listeners to remove.
void BoostAbilityController::OnDestroy() {
    if (const auto modifiers = AGame::Service<ModifierManager>()) modifiers->RemoveProvider(this);
    if (_states) {
        _states->OnBeforeCurrentStateChangedSignal.RemoveListener(this, &BoostAbilityController::OnBeforeStateChanged);
        _states->OnCurrentStateChangedSignal.RemoveListener(this, &BoostAbilityController::OnStateChanged);
    }
}

void BoostAbilityController::Initialize(BoostAbilityConfig& config) {
    // Comes first, so that a repeated call ends a running boost, signals included, before the
    // config and the reserve are replaced.
    SetPhase(Phase::Idle);
    _config = &config;
    _remainingDuration = config.TotalDuration();
    _lastCooldownResetTime = 0;
    // Evaluated once: a requirement met later counts only after another Initialize.
    _isUnlocked = !config.UnlockRequirement() || config.UnlockRequirement()->Evaluate();
    _BoostAbilityView->SetDuration(_remainingDuration, TotalDuration());
    _BoostAbilityView->SetActive(false);
    _BoostAbilityView->SetUnlocked(_isUnlocked);
    if (const auto modifiers = AGame::Service<ModifierManager>()) modifiers->AddProvider(this);

    // A repeated Initialize finds the states already set and does not subscribe a second time.
    if (!_states) {
        _states = AGame::Service<LevelManager>()->LevelStates();
        _states->OnBeforeCurrentStateChangedSignal.AddListener(this, &BoostAbilityController::OnBeforeStateChanged);
        _states->OnCurrentStateChangedSignal.AddListener(this, &BoostAbilityController::OnStateChanged);
    }
    // Handles the current state as if it had just been entered, since a change made before the
    // subscription sends no signal here.
    OnStateChanged(_states->CurrentState().Get());
}

float BoostAbilityController::TotalDuration() const {
    return _config ? _config->TotalDuration() : 0;
}

// Negative seconds drain. With a total of 8, 6 plus 5 stops at 8, and 0.01 minus 0.02 stops at 0.
void BoostAbilityController::AddDuration(float seconds) {
    _remainingDuration = Math::Clamp(_remainingDuration + seconds, 0.0f, TotalDuration());
    _BoostAbilityView->SetDuration(_remainingDuration, TotalDuration());
}

// Empty unless a boost is running, so a query made on the update that SetPhase sends at a boost's
// end gets no modifiers.
ModifierList BoostAbilityController::GetCurrentModifiers() {
    ModifierList modifiers;
    if (!IsActive()) return modifiers;
    for (const Ref<IModifier<>>& modifier : _config->ModifiableVariables()) {
        modifiers.push_back(modifier->GetCopy(MODIFIER_ID, nullptr, this));
    }
    return modifiers;
}

void BoostAbilityController::OnFrameUpdate() {
    // A phase waits out the frame it begins in: a boost drains, and a refill fills, from the next frame's time.
    if (Time::FrameCount() == _phaseFrame) return;
    if (_phase == Phase::Boosting) {
        // Held at empty rather than a little below it: what reads the reserve (the bar, the refill utility's number)
        // reads it within empty and full.
        AddDuration(-Time::DeltaTime());
        // It starts to refill only when the finger lifts, or holding on would boost in every other frame.
        if (_remainingDuration <= 0) SetPhase(Phase::Idle);
    } else if (_phase == Phase::Refilling && _remainingDuration < TotalDuration()) {
        // A total of 6 with a full refill of 30 regains 0.2 seconds of reserve per second,
        // whatever the frame rate. A refill time of zero or less fills the reserve in one step and
        // avoids the division.
        const float refill = _config->FullRefillDuration();
        AddDuration(refill > 0 ? Time::DeltaTime() * TotalDuration() / refill : TotalDuration());
    }
}

void BoostAbilityController::OnPressedStateChanged(bool pressed) {
    if (!IsInBattle()) return;
    if (!pressed) return SetPhase(Phase::Refilling);
    // A press stops the refill in any case; a locked or empty boost announces nothing, so no tower is left boosted.
    SetPhase(_isUnlocked && _remainingDuration > 0 ? Phase::Boosting : Phase::Idle);
}

// Outside a battle the phase stays idle, so the reserve neither drains nor refills with time.
void BoostAbilityController::OnStateChanged(ALevelState*) {
    SetPhase(Phase::Idle);
    if (!IsInBattle()) return;
    const auto tutorials = AGame::Service<ITutorialsManager>();
    if (_isUnlocked && _Tutorial && tutorials) tutorials->TryStartTutorialIfReady(*_Tutorial);
    SetPhase(Phase::Refilling);
}

bool BoostAbilityController::IsInBattle() const {
    return _states && _states->CurrentStateType() == LevelStateType::Battle;
}

// The new phase is stored before anything is sent, so a listener that asks IsActive or
// GetCurrentModifiers gets the new answer. Moves between idle and refilling send nothing.
void BoostAbilityController::SetPhase(Phase phase) {
    const bool wasActive = IsActive();
    // Setting the same phase again keeps its first frame, so it does not cost another frame of
    // waiting.
    if (phase != _phase) _phaseFrame = Time::FrameCount();
    _phase = phase;
    if (IsActive() == wasActive) return;

    _BoostAbilityView->SetActive(IsActive());
    if (IsActive()) {
        BoostAbilityActivatedSignal.Dispatch({.ResetCooldown = TryTakeCooldownReset()});
    } else {
        BoostAbilityDeactivatedSignal.Dispatch();
    }
    ModifiersUpdatedSignal.Dispatch(*this);
}

// Grants and records in one step. With a cooldown of 10 and the last reset at 0, a boost at 10 is
// refused and one at 10.5 granted; the next must come after 20.5. A refusal leaves the recorded
// time alone, so it does not lengthen the wait.
bool BoostAbilityController::TryTakeCooldownReset() {
    if (Time::GameTime() <= _lastCooldownResetTime + _config->RedadCooldownResetCooldown()) return false;
    _lastCooldownResetTime = Time::GameTime();
    return true;
}

}  // namespace Entities
