#include "Entities/View/ViewExtensions.h"

#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/View/LoadingOverlay.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/View/ScreenController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Offers/Views/OfferListWindowController.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ViewExtensions, ABaseServiceManager) {
    FIELD(_TopViews).Required();
    FIELD(_TopPanel).Required();
    FIELD(_NavigationBar).Required();
    FIELD(_LevelTopPanelToggle).Required();
    FIELD(_ShopScreen);
    FIELD(_CurrencyShopWindow);
}

void ViewExtensions::PopulateDependencies(TypeSet& dependencies) const {
    dependencies.Add<WindowManager, ScreenManager>();
}

Task<> ViewExtensions::LoadRoutine(ProgressCallback) {
    _TopPanel->SetForceHidden(true);
    _NavigationBar->SetForceHidden(true);
    const Weak<WindowManager> windows = AGame::Service<WindowManager>();
    windows->AddViewToTopUI(&_TopViews->Owner(), _TopViews.Get(), true);
    windows->AddViewToBottomUI(&_NavigationBar->Owner(), _NavigationBar.Get());
    AGame::Service<ScreenManager>()->OnNewScreenShownSignal.AddListener(this, &ViewExtensions::OnNewScreenShown);
    return {};
}

void ViewExtensions::OnNewScreenShown(IScreenDetail& screen) {
    const auto* controller = Cast<ScreenController>(screen.ScreenController());
    _TopPanel->SetForceHidden(!controller || controller->HidesTopPanel());
    _NavigationBar->SetForceHidden(!Cast<NavigationScreenDefinition>(&screen.GetScreenDefinition()));
}

AToggleableBehaviour& ViewExtensions::LevelTopPanelToggle() const {
    return *_LevelTopPanelToggle;
}

void ViewExtensions::ShowLoadingOverlay() {
    if (_loadingRequests++ == 0) AGame::Service<LoadingOverlay>()->SetState(true);
}

void ViewExtensions::HideLoadingOverlay() {
    if (_loadingRequests > 0 && --_loadingRequests == 0) AGame::Service<LoadingOverlay>()->SetState(false);
}

bool ViewExtensions::IsShopAvailable() const {
    return _ShopScreen && _CurrencyShopWindow && _ShopScreen->IsUnlocked();
}

bool ViewExtensions::TryOpenShopWindowForCurrency(const Ref<ABaseCurrencyDefinition>& currency) {
    const auto windows = AGame::TryGetService<WindowManager>();
    if (windows && _CurrencyShopWindow && windows->IsWindowOpened(*_CurrencyShopWindow)) return true;
    return static_cast<bool>(OpenCurrencyShop(currency));
}

Ref<WindowDetail> ViewExtensions::TryOpenHardCurrencyShop() {
    return OpenCurrencyShop(CurrencyGlobalData::Instance()->Gems);
}

Ref<WindowDetail> ViewExtensions::OpenCurrencyShop(const Ref<ABaseCurrencyDefinition>& currency) {
    if (!currency || !IsShopAvailable()) return nullptr;
    std::vector<Ref<IOfferDefinition>> offers = CurrencyOffersButton::OffersOf(*currency);
    const auto windows = AGame::TryGetService<WindowManager>();
    if (offers.empty() || !windows) return nullptr;
    return windows->OpenWindowOnRoot(_CurrencyShopWindow, New<OfferListContext>(std::move(offers)));
}

}  // namespace Entities
