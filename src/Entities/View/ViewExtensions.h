#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class AToggleableBehaviour;
}  // namespace Korrin

namespace Entities {

/// The parts of the interface that outlast screens: the top panel, the navigation bar and the ways into the shop.
class ViewExtensions final : public ALoadableServiceManager<ViewExtensions> {
    REFLECTED(ViewExtensions);

public:
    AToggleableBehaviour& LevelTopPanelToggle() const;
    /// Requests are counted: the overlay stays until each has been taken back.
    void ShowLoadingOverlay();
    void HideLoadingOverlay();

    // The game has no shop, so it is never available and nothing opens.
    bool IsShopAvailable() const { return false; }
    bool TryOpenShopWindowForCurrency(const Ref<ABaseCurrencyDefinition>& currency) { return false; }
    Ref<WindowDetail> TryOpenHardCurrencyShop();

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnNewScreenShown(IScreenDetail& screen);

    Weak<ABaseViewBehaviour> _TopViews;
    Weak<ABaseViewBehaviour> _TopPanel;
    Weak<ABaseViewBehaviour> _NavigationBar;
    Weak<AToggleableBehaviour> _LevelTopPanelToggle;

    int _loadingRequests = 0;
};

}  // namespace Entities
