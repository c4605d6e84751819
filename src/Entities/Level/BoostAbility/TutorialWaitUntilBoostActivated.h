#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Tutorials/TutorialSteps.h"

namespace Entities {

class BoostAbilityController;
struct BoostAbilityActivatedContext;

/// Waits until the player boosts.
class TutorialWaitUntilBoostActivated final : public ATutorialWaitUntil {
    REFLECTED(TutorialWaitUntilBoostActivated);

public:
    /// Outside a level there is nothing to wait for.
    void RegisterCallback(const Action<>& callback) override;
    void Cancel() override;

private:
    void OnActivated(const BoostAbilityActivatedContext&) { _callback(); }

    Weak<BoostAbilityController> _boost;
    Action<> _callback;
};

}  // namespace Entities
