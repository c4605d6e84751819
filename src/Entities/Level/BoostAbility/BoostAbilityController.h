#pragma once

#include "Entities/Level/BoostAbility/BoostAbilityActivatedContext.h"
#include "Entities/Prelude.h"
#include "Korrin/Modifiers/IModifierProvider.h"

namespace Korrin {
template <class TStep>
class ATutorialStepList;
}

namespace Entities {

class ALevelState;
class BoostAbilityButton;
class BoostAbilityConfig;
class BoostAbilityView;
class LevelStateController;

/// The player's power in a battle: while its button is held the towers fight harder, and a reserve of seconds drains.
class BoostAbilityController final : public Component, public IModifierProvider {
    REFLECTED(BoostAbilityController);

public:
    static constexpr const char* MODIFIER_ID = "BoostAbility";

    /// With a full reserve. It may come after the battle has begun, as in a resumed run.
    void Initialize(BoostAbilityConfig& config);

    bool IsActive() const { return _phase == Phase::Boosting; }
    float TotalDuration() const;
    float RemainingDuration() const { return _remainingDuration; }
    /// The reserve stays between empty and full.
    void AddDuration(float seconds);
    ModifierList GetCurrentModifiers() override;

    Signal<const BoostAbilityActivatedContext&> BoostAbilityActivatedSignal;
    Signal<> BoostAbilityDeactivatedSignal;

private:
    enum class Phase { Idle, Refilling, Boosting };

    void OnWake() override;
    void OnFrameUpdate() override;
    void OnDestroy() override;
    void OnPressedStateChanged(bool pressed);
    void OnBeforeStateChanged(ALevelState*) { SetPhase(Phase::Idle); }
    void OnStateChanged(ALevelState* state);
    bool IsInBattle() const;
    /// Announces the beginning and the end of a boost.
    void SetPhase(Phase phase);
    bool TryTakeCooldownReset();

    Weak<BoostAbilityButton> _BoostAbilityButton;
    Weak<BoostAbilityView> _BoostAbilityView;
    Ref<ATutorialStepList<void>> _Tutorial;  ///< Optional; tried when a battle begins with the boost unlocked.

    Ref<BoostAbilityConfig> _config;
    Weak<LevelStateController> _states;
    Phase _phase = Phase::Idle;
    int64_t _phaseFrame = -1;  ///< The frame in which the phase began.
    float _remainingDuration = 0;
    double _lastCooldownResetTime = 0;
    bool _isUnlocked = false;
};

}  // namespace Entities
