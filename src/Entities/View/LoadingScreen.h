#pragma once

#include "Entities/Prelude.h"

namespace Engine {
class Button;
}  // namespace Engine

namespace Korrin {
class BaseLoaderController;
class TweenAnimationController;
}  // namespace Korrin

namespace Entities {

/// The picture behind the loading bar. It outstays its scene to fade over the first screen, and after a failure its
/// button starts the game again.
class LoadingScreen final : public Component {
    REFLECTED(LoadingScreen);

private:
    void OnWake() override;
    void OnLoadFinalized() { Leave(); }
    Task<> Leave();

    Weak<BaseLoaderController> _LoaderController;
    Weak<TweenAnimationController> _ExitAnimation;
    Weak<Button> _RetryButton;
};

}  // namespace Entities
