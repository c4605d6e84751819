#pragma once

#include "Entities/Prelude.h"
#include "Korrin/Loader/ALoadableServiceManager.h"
#include "Korrin/View/Screens/ScreenContracts.h"

namespace Korrin {
class ABaseCurrencyDefinition;
class AToggleableBehaviour;
class PersistentBoolVariable;
class WindowDefinition;
}  // namespace Korrin

namespace Entities {

class AShopOpenContext;
class CurrencyShopContextTranslator;
class NavigationScreenDefinition;
class ShopPanelController;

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
    /// Opens the shop window at the section that sells the currency; false when the shop is locked or has no such
    /// section. True also when the window is open already.
    bool TryOpenShopWindowForCurrency(const Ref<ABaseCurrencyDefinition>& currency);
    /// The shop window at the gem packs; null when it cannot be shown.
    Ref<WindowDetail> TryOpenHardCurrencyShop();
    /// Null when the shop is locked.
    Ref<WindowDetail> TryOpenShopWindow(const Ref<AShopOpenContext>& context);

    /// The panel that the shop screen borrows. A second one takes the place of the first, with an error.
    void RegisterShopView(ShopPanelController* panel);
    Weak<ShopPanelController> ShopView() const { return _shopView; }

private:
    Task<> LoadRoutine(ProgressCallback progress) override;
    void PopulateDependencies(TypeSet& dependencies) const override;
    void OnNewScreenShown(IScreenDetail& screen);
    Ref<AShopOpenContext> ShopContextFor(const ABaseCurrencyDefinition& currency) const;
    /// The first time gems run short is the moment the shop opens, so it is remembered before the shop is asked.
    void NoteShortage(const ABaseCurrencyDefinition& currency);

    Weak<ABaseViewBehaviour> _TopViews;
    Weak<ABaseViewBehaviour> _TopPanel;
    Weak<ABaseViewBehaviour> _NavigationBar;
    Weak<AToggleableBehaviour> _LevelTopPanelToggle;
    Ref<NavigationScreenDefinition> _ShopScreen;
    Ref<WindowDefinition> _CurrencyShopWindow;  ///< The shop over another screen; it takes a shop-open context.
    Ref<CurrencyShopContextTranslator> _CurrencyShopContexts;  ///< Without a link the currency's section is opened.
    Ref<PersistentBoolVariable> _GemsRanShort;                 ///< Set once the player was first short of gems.

    Weak<ShopPanelController> _shopView;

    int _loadingRequests = 0;
};

}  // namespace Entities
