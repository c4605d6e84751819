#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Tutorials/TutorialSteps.h"

namespace Entities {

/// Holds the battle still, or lets it go on. Use it in pairs: one in a step's OnEnter, the other in its OnExit.
class TogglePauseTutorialAction final : public ATutorialAction {
    REFLECTED(TogglePauseTutorialAction);

public:
    void Execute() override;

private:
    bool _Paused = true;
};

/// Holds at a good moment to boost: the battle runs, there is something to shoot at, and half the reserve is there.
class BoostOpportunityCondition final : public ICondition {
    REFLECTED(BoostOpportunityCondition);

public:
    bool Evaluate() const override;

private:
    int _MinEnemies = 3;  ///< Of those that can be shot at.
};

/// Holds while a finger is aiming.
class IsAimingCondition final : public ICondition {
    REFLECTED(IsAimingCondition);

public:
    bool Evaluate() const override;
};

}  // namespace Entities
