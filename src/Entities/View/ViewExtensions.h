#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class AToggleableBehaviour;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class NavigationScreenDefinition;

/// The parts of the interface that outlast screens: the top panel, the navigation bar and the ways into the shop.
class ViewExtensions final : public ALoadableServiceManager<ViewExtensions> {
    REFLECTED(ViewExtensions);

public:
    AToggleableBehaviour& LevelTopPanelToggle() const;
    /// Requests are counted: the overlay stays until each has been taken back.
    void ShowLoadingOverlay();
    void HideLoadingOverlay();

    /// While the shop's tab is unlocked, a player short of a currency is sent to what sells it.
    bool IsShopAvailable() const;
    /// Opens the packs that give the currency; false when the shop is locked or sells none.
    bool TryOpenShopWindowForCurrency(const Ref<ABaseCurrencyDefinition>& currency);
    /// The gem packs; null when they cannot be shown.
    Ref<WindowDetail> TryOpenHardCurrencyShop();

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnNewScreenShown(IScreenDetail& screen);
    Ref<WindowDetail> OpenCurrencyShop(const Ref<ABaseCurrencyDefinition>& currency);

    Weak<ABaseViewBehaviour> _TopViews;
    Weak<ABaseViewBehaviour> _TopPanel;
    Weak<ABaseViewBehaviour> _NavigationBar;
    Weak<AToggleableBehaviour> _LevelTopPanelToggle;
    Ref<NavigationScreenDefinition> _ShopScreen;
    Ref<WindowDefinition> _CurrencyShopWindow;  ///< Shows a list of offers: the packs of one currency.

    int _loadingRequests = 0;
};

}  // namespace Entities
