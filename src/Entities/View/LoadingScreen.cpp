#include "Entities/View/LoadingScreen.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Reboot.h"
#include "Korrin/Loader/BaseLoaderController.h"
#include "Korrin/Tweens/TweenAnimationController.h"

namespace Entities {

REFLECT(LoadingScreen, Component) {
    FIELD(_LoaderController).Required();
    FIELD(_ExitAnimation).Required();
    FIELD(_RetryButton).Required();
}

void LoadingScreen::OnWake() {
    _LoaderController->LoadFinalizedSignal().AddListener(this, &LoadingScreen::OnLoadFinalized);
    _RetryButton->ClickedSignal.AddListener(this, [] { GameRebootUtility::Reboot(); });
}

Task<> LoadingScreen::Leave() {
    Owner().MoveToScene(*AGame::Instance()->Owner().GetScene());
    // From here on it only fades over the first screen: one picture of it is drawn, not all its layers each frame.
    if (auto* canvas = Owner().GetComponent<Canvas>()) canvas->SetFrozen(true);
    co_await _ExitAnimation->PlayAsync();
    Owner().Destroy();
}

}  // namespace Entities
