#include "Entities/View/LoadingScreen.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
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
    co_await _ExitAnimation->PlayAsync();
    Owner().Destroy();
}

}  // namespace Entities
