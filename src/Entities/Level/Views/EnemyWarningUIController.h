#pragma once

#include "Entities/Prelude.h"

namespace Korrin {
class TweenAnimationController;
}

namespace Entities {

/// The banner that announces a dangerous wave.
class EnemyWarningUIController final : public Component {
    REFLECTED(EnemyWarningUIController);

public:
    Task<> Play();

private:
    Weak<TweenAnimationController> _AnimationController;
};

}  // namespace Entities
