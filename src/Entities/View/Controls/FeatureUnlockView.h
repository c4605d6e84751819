#pragma once

#include "Entities/Prelude.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Korrin {
class AToggleableBehaviour;
class BaseUnlocker;
}  // namespace Korrin

namespace Entities {

/// Gives a part of the interface its locked or its unlocked look.
class FeatureUnlockView final : public AViewBehaviour {
    REFLECTED(FeatureUnlockView);

private:
    void OnShow() override;
    void OnHide() override;
    void Refresh();

    Ref<BaseUnlocker> _Unlocker;
    Weak<AToggleableBehaviour> _UnlockedToggle;
};

}  // namespace Entities
