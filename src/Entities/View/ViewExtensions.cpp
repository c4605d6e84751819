/*
 * Shows and hides the lasting parts of the interface as screens change, counts requests for the
 * loading overlay and opens the shop window. Loading adds the views to the window manager's UI and
 * listens for new screens. The ways into the shop for a currency note a shortage, find a context
 * through ShopContextFor and end in TryOpenShopWindow, which checks that the shop is available.
 */
#include "Entities/View/ViewExtensions.h"

#include "Engine/Core/Log.h"
#include "Engine/Reflection/Reflect.h"
#include "Entities/Currencies/CurrencyGlobalData.h"
#include "Entities/Shop/ShopManager.h"
#include "Entities/Shop/ShopPanel.h"
#include "Entities/View/LoadingOverlay.h"
#include "Entities/View/Navigation/NavigationScreenDefinition.h"
#include "Entities/View/ScreenController.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Saving/DataContainers/PersistentVariables.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/View/Screens/ScreenDetail.h"
#include "Korrin/View/Screens/ScreenManager.h"
#include "Korrin/View/Windows/WindowManager.h"

namespace Entities {

REFLECT(ViewExtensions, ALoadableServiceManager<>) {
    FIELD(_TopViews).Required();
    FIELD(_TopPanel).Required();
    FIELD(_NavigationBar).Required();
    FIELD(_LevelTopPanelToggle).Required();
    FIELD(_ShopScreen);
    FIELD(_CurrencyShopWindow);
    FIELD(_CurrencyShopContexts);
    FIELD(_GemsRanShort);
}

void ViewExtensions::PopulateDependencies(TypeSet& dependencies) const {
    ALoadableServiceManager::PopulateDependencies(dependencies);
    // LoadRoutine uses both managers, so they have to be loaded before it runs.
    dependencies.Add<WindowManager, ScreenManager>();
}

Task<> ViewExtensions::LoadRoutine(ProgressCallback) {
    // Hidden before they are added, so that neither shows until a screen that wants it has been
    // shown.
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
    // A screen whose controller is not a ScreenController cannot say what it wants, so it goes
    // without the top panel.
    _TopPanel->SetForceHidden(!controller || controller->HidesTopPanel());
    _NavigationBar->SetForceHidden(!Cast<NavigationScreenDefinition>(&screen.GetScreenDefinition()));
}

AToggleableBehaviour& ViewExtensions::LevelTopPanelToggle() const {
    return *_LevelTopPanelToggle;
}

void ViewExtensions::ShowLoadingOverlay() {
    // Only the step from 0 to 1 shows the overlay. After two requests the first hide leaves the
    // count at 1 and the overlay stays; the second brings it to 0 and hides it.
    if (_loadingRequests++ == 0) AGame::Service<LoadingOverlay>()->SetState(true);
}

void ViewExtensions::HideLoadingOverlay() {
    // A hide without a request is ignored; a count below 0 would make the next request miss the
    // step from 0.
    if (_loadingRequests > 0 && --_loadingRequests == 0) AGame::Service<LoadingOverlay>()->SetState(false);
}

bool ViewExtensions::IsShopAvailable() const {
    const Weak<ShopManager> shop = AGame::TryGetService<ShopManager>();
    // Without a shop manager, the shop screen's own lock decides alone.
    return _ShopScreen && _CurrencyShopWindow && _ShopScreen->IsUnlocked() && (!shop || shop->Unlocked());
}

bool ViewExtensions::TryOpenShopWindowForCurrency(const Ref<ABaseCurrencyDefinition>& currency) {
    const auto windows = AGame::TryGetService<WindowManager>();
    // Returns before the shortage is noted, and leaves the open window at the section it is
    // showing.
    if (windows && _CurrencyShopWindow && windows->IsWindowOpened(*_CurrencyShopWindow)) return true;
    if (currency) NoteShortage(*currency);
    const Ref<AShopOpenContext> context = currency ? ShopContextFor(*currency) : nullptr;
    return context && TryOpenShopWindow(context);
}

Ref<WindowDetail> ViewExtensions::TryOpenHardCurrencyShop() {
    const Ref<ABaseCurrencyDefinition> gems = CurrencyGlobalData::Instance()->Gems;
    if (gems) NoteShortage(*gems);
    // Without gems in the global data there is no context, and the result is null.
    const Ref<AShopOpenContext> context = gems ? ShopContextFor(*gems) : nullptr;
    return context ? TryOpenShopWindow(context) : nullptr;
}

Ref<WindowDetail> ViewExtensions::TryOpenShopWindow(const Ref<AShopOpenContext>& context) {
    const auto windows = AGame::TryGetService<WindowManager>();
    if (!windows || !IsShopAvailable()) return nullptr;
    return windows->OpenWindowOnRoot(_CurrencyShopWindow, context);
}

Ref<AShopOpenContext> ViewExtensions::ShopContextFor(const ABaseCurrencyDefinition& currency) const {
    if (_CurrencyShopContexts) {
        // A context from the translator goes before the plain section; null means that neither
        // knows the currency.
        if (Ref<AShopOpenContext> context = _CurrencyShopContexts->GetShopOpenContext(currency)) return context;
    }
    const Ref<ShopSectionID> section = ShopSections::TryGetSectionByCurrency(currency);
    return section ? New<ShopOpenSectionContext>(section) : nullptr;
}

void ViewExtensions::NoteShortage(const ABaseCurrencyDefinition& currency) {
    // Written at most once, and for gems alone, which are told by being the same object and not by
    // an equal name or value.
    if (!_GemsRanShort || _GemsRanShort->GetValue() || &currency != CurrencyGlobalData::Instance()->Gems.Get()) return;
    _GemsRanShort->SetValue(true, DirtyFlag::OnEndOfFrame);
}

void ViewExtensions::RegisterShopView(ShopPanelController* panel) {
    // Registering the same panel again is no error, nor is replacing one that has been destroyed,
    // since the weak reference is then empty.
    if (_shopView && _shopView.Get() != panel) Log::Error("There already is ShopView registered");
    _shopView = panel;
}

}  // namespace Entities
