#pragma once

#include "Engine/UI/ListView.h"
#include "Entities/Economy/IOffer.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Korrin/UniversalOffers/PurchaseContext.h"
#include "Korrin/View/Behaviour/AViewBehaviour.h"

namespace Engine {
class Button;
}

namespace Korrin {
class ABaseCurrencyDefinition;
class ACurrencyController;
class AToggleableBehaviour;
class CurrencyDisplay;
class ICondition;
}  // namespace Korrin

namespace Entities {

class AShopOpenContext;
class InlineBehaviour;
class OfferController;
class OfferDefinitionProvider;

/// The shop's tab in the navigation bar: whether it is worth a look, asked again after each purchase.
class ShopTabController final : public AViewBehaviour {
    REFLECTED(ShopTabController);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Refresh();
    void OnOfferPurchased(const Ref<IBaseOffer>&, const Ref<PurchaseContext>&) { Refresh(); }

    Ref<ICondition> _Condition;
    Weak<AToggleableBehaviour> _IsAvailableToggle;
};

/// A button that opens the shop. A build that sells nothing for money ("REMOVE_IAPS") leaves it deaf.
class AOpenShopWindowButton : public Component {
    REFLECTED(AOpenShopWindowButton);

public:
    static constexpr const char* REMOVE_IAPS = "REMOVE_IAPS";

protected:
    void RegisterButtonListener();
    void OnDestroy() override;
    virtual void OnButtonClicked() = 0;

    Weak<Button> _Button;
};

/// Opens the shop window at the section that its context names.
class OpenShopWindowButton final : public AOpenShopWindowButton {
    REFLECTED(OpenShopWindowButton);

protected:
    void OnWake() override { RegisterButtonListener(); }
    void OnButtonClicked() override;

private:
    Ref<AShopOpenContext> _Context;
};

/// A currency's balance that opens the shop at the section that sells it. A currency that the shop does not sell is
/// no button at all.
class CurrencyShopButton final : public AOpenShopWindowButton {
    REFLECTED(CurrencyShopButton);

protected:
    void OnWake() override { RegisterButtonListener(); }
    void OnEnable() override;
    void OnButtonClicked() override;

private:
    Ref<ABaseCurrencyDefinition> Currency() const;

    Weak<ACurrencyController> _Counter;
};

/// The gem button's looks, by authored rules, while it is shown.
class GemCoreShopButtonController final : public AViewBehaviour {
    REFLECTED(GemCoreShopButtonController);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    std::vector<Ref<InlineBehaviour>> _OfferSwitchBehaviours;
};

/// Marks a pack whose first purchase pays its reward twice, until the pack is bought. The offer's own first-purchase
/// doubling pays it, inside the reward, so that the second half is delivered with the first wherever and whenever the
/// store delivers the purchase; the content checker refuses the mark on an offer that does not double itself.
class DiamondsDoubleOfferListener final : public AViewBehaviour {
    REFLECTED(DiamondsDoubleOfferListener);

protected:
    void OnShow() override;
    void OnHide() override;

private:
    /// Follows the display, which may be given its offer after this view was shown.
    void OnDisplayRefreshed();
    void OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context);
    void StopListening();
    /// The controller that feeds the display, in the same tree.
    const OfferController* FeedingController() const;
    void CheckOfferDoublesItself(ContentCheck& check) const;

    Weak<OfferDisplay<>> _OfferDisplay;
    Weak<AToggleableBehaviour> _Toggle;
    Weak<CurrencyDisplay> _CurrencyDisplay;

    Ref<IOffer> _Offer;
};

/// A cell of the offer carousel: an offer controller bound to one provider.
class OfferScrollCellView final : public ListCell {
    REFLECTED(OfferScrollCellView);

public:
    void SetData(const Ref<OfferDefinitionProvider>& provider);
    void ClearData();

private:
    Weak<OfferController> _Display;
};

/// A sideways carousel of offers, one cell for each provider, with arrows to the next and the last.
class OfferScrollerController final : public Component, public IListDataSource {
    REFLECTED(OfferScrollerController);

public:
    /// Shows the providers and goes to the one at `index`, in the middle.
    void SetOffers(std::vector<Ref<OfferDefinitionProvider>> offersToDisplay, int index = 0);
    int CurrentIndex() const;

    int GetNumberOfCells(ListView& list) override { return static_cast<int>(_data.size()); }
    float GetCellViewSize(ListView& list, int dataIndex) override;
    ListCell* GetCellView(ListView& list, int dataIndex) override;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnCellWillRecycle(ListCell& cell);
    void OnScrolled(Vector2) { RefreshArrows(); }
    void RefreshArrows();
    void GoTo(int index);
    void OnLeft() { GoTo(std::max(0, CurrentIndex() - 1)); }
    void OnRight() { GoTo(std::min(static_cast<int>(_data.size()) - 1, CurrentIndex() + 1)); }
    Task<> JumpAtEndOfFrame(int index);

    Weak<ListView> _Scroller;
    Ref<OfferScrollCellView> _CellTemplate;
    Weak<Button> _LeftButton;
    Weak<Button> _RightButton;

    std::vector<Ref<OfferDefinitionProvider>> _data;
};

}  // namespace Entities
