/*
 * Places the shop's panel in a screen or window, scrolls it to the section asked for, and leads a
 * player who lacks a currency to the section mapped to it. A screen first has ShopPanelAssigner
 * move the panel under its root and then hands over the context; a window passes the context
 * straight to its own panel. Both paths meet in SetContext, which shows the sections and calls
 * ScrollTo. Failed purchases reach ScrollTo as well, through the signals of the offer displays
 * below the panel.
 */
#include "Entities/Shop/ShopPanel.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Layout.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CustomUI/AutoScroller.h"
#include "Korrin/Purchasing/IPurchasingManager.h"
#include "Korrin/UniversalOffers/Views/OfferDisplays.h"

namespace Entities {

REFLECT(ShopSectionController, ParentViewBehaviour) {
    FIELD(_Section);
    FIELD(_RewardTypes);
    FIELD(_ScrollTarget);
}

REFLECT(ShopPanelController, ParentViewBehaviour) {
    FIELD(_Sections);
    FIELD(_AutoScroller).Required();
    FIELD(_RegisterToViewExtensions);
}

// The panel field is not Required, because Assign can look the panel up among the registered
// views.
REFLECT_STRUCT(ShopPanelAssigner) {
    FIELD(_ShopPanelRoot).Required();
    FIELD(ShopPanelController);
}

REFLECT(ShopScreenController, ScreenController) {
    FIELD(_ShopPanelAssigner);
}

REFLECT(ShopWindowController, AWindowController) {
    FIELD(_ShopPanelController).Required();
    FIELD(_DefaultSection);
}

void ShopPanelController::OnWake() {
    ParentViewBehaviour::OnWake();
    // Recorded on waking, before the panel has been lent out, since Release later returns it here.
    _defaultParent = Owner().Parent();
    // Inactive displays are included, so offers in sections hidden at this moment are heard once
    // they are shown. Displays added below the panel later are not subscribed.
    for (AOfferDisplay<>* display : Owner().GetComponentsInChildren<AOfferDisplay<>>(Inactive::Include)) {
        display->SignalPurchaseResult.AddListener(this, &ShopPanelController::OnPurchaseResult);
        _displays.emplace_back(display);
    }
    if (_RegisterToViewExtensions) {
        if (const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>()) views->RegisterShopView(this);
    }
}

void ShopPanelController::OnDestroy() {
    for (const Weak<AOfferDisplay<>>& display : _displays) {
        // A display may have been destroyed before the panel, which leaves its weak reference
        // null.
        if (display) display->SignalPurchaseResult.RemoveListener(this, &ShopPanelController::OnPurchaseResult);
    }
    ParentViewBehaviour::OnDestroy();
}

void ShopPanelController::OnPurchaseResult(const Ref<PurchaseContext>& context) {
    if (!context || context->FailureReason() != OfferPurchaseFailureReason::InsufficientFunds) return;
    const AOfferDisplay<>* display = context->OfferDisplay().Get();
    const Ref<IBaseOffer> offer = display ? display->BaseOffer() : nullptr;
    const Weak<ICurrencyManager> wallet = AGame::TryGetService<ICurrencyManager>();
    if (!offer || !wallet) return;
    // Prices are tested one at a time. For a price of 100 of one currency and 50 of another, with
    // 200 and 20 in the wallet, the first passes and the second is short, so the panel scrolls to
    // the second currency's section. A short currency with no mapped section is passed over and
    // the search goes on.
    for (const CurrencyAmount& price : offer->GetPricingData().AllPrices()) {
        if (!price || wallet->HasEnoughCurrencyTotal({price})) continue;
        if (const Ref<ShopSectionID> section = ShopSections::TryGetSectionByCurrency(*price.CurrencyDefinition()))
            return ScrollTo(section.Get(), false);
    }
}

void ShopPanelController::AssignTo(SceneObject& newParent) {
    // Moving to the parent it has would relink every view below it, in the middle of the screen's showing.
    if (Owner().Parent() != &newParent) Owner().SetParent(&newParent, Keep::LocalPlacement);
    // Without a RectTransform on both objects there is no rectangle to copy, and only the scale
    // and local position are reset.
    RectTransform* own = Owner().GetComponent<RectTransform>();
    RectTransform* parent = newParent.GetComponent<RectTransform>();
    if (own && parent) {
        own->SetAnchors(parent->AnchorMin(), parent->AnchorMax());
        own->SetSizeDelta(parent->SizeDelta());
    }
    Owner().SetLocalScale(Vector3(1));
    Owner().SetLocalPosition(Vector3(0));
    // Written after the local position is zeroed, so that the parent's anchored position is what
    // stands in the end.
    if (own && parent) own->SetAnchoredPosition(parent->AnchoredPosition());
}

void ShopPanelController::Release() {
    // Returning goes through AssignTo too, so the panel takes the default parent's rectangle, not
    // the one it had before it was lent. If that parent is gone, the panel stays where it is.
    if (_defaultParent) AssignTo(*_defaultParent);
}

void ShopPanelController::SetContext(const Ref<AShopOpenContext>& context) {
    // A store that could not start is asked again whenever the shop is opened.
    if (const Weak<IPurchasingManager> store = AGame::TryGetService<IPurchasingManager>();
        store && !store->Initialized())
        store->InitializePurchasing();
    // Sections are activated before ScrollTo rebuilds the layout, so that the positions it scrolls
    // to count them in.
    for (const Weak<ShopSectionController>& section : _Sections) {
        if (section) section->SetEnabled(true);
    }
    const auto* sectionContext = Cast<ShopOpenSectionContext>(context.Get());
    ScrollTo(sectionContext ? sectionContext->SectionToScrollTo().Get() : nullptr, true);
}

void ShopPanelController::ScrollTo(const ShopSectionID* target, bool fromOpening) {
    // Sections are matched by the identity of their ID object, not by name, and the first match in
    // list order wins.
    const auto found = std::ranges::find_if(_Sections, [&](const Weak<ShopSectionController>& section) {
        return section && section->Section().Get() == target;
    });
    // A panel that has just been shown has not been laid out yet, and would scroll to where nothing stands.
    Layout::Rebuild(Owner());
    if (found == _Sections.end()) {
        if (fromOpening) _AutoScroller->ScrollToTop(true);
        return;
    }
    _AutoScroller->ScrollTo(&(*found)->ScrollTarget());
}

void ShopPanelAssigner::Assign() {
    if (!ShopPanelController) {
        // The panel found is kept in the field, so Release acts on the same one. The reference is
        // weak: if that panel is destroyed, the next Assign looks again.
        if (const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>())
            ShopPanelController = views->ShopView();
    }
    if (ShopPanelController && _ShopPanelRoot) ShopPanelController->AssignTo(*_ShopPanelRoot);
}

void ShopPanelAssigner::Release() {
    if (ShopPanelController) ShopPanelController->Release();
}

void ShopScreenController::PrepareScreen(const ScreenParams& paramList) {
    ScreenController::PrepareScreen(paramList);
    // The panel must sit under this screen's root before SetContext, which lays it out and scrolls
    // it.
    _ShopPanelAssigner.Assign();
    if (!_ShopPanelAssigner.ShopPanelController) return;
    Ref<AShopOpenContext> context;
    for (const Ref<Object>& parameter : paramList) {
        // The first shop-open context among the parameters wins. If there is none, the last failed
        // cast leaves the context null, which SetContext accepts.
        if ((context = Cast<AShopOpenContext>(parameter))) break;
    }
    _ShopPanelAssigner.ShopPanelController->SetContext(context);
}

Ref<Object> ShopWindowController::DefaultContext() {
    if (_DefaultSection) return New<ShopOpenSectionContext>(_DefaultSection);
    return New<DefaultEmptyShopOpenContext>();
}

void ShopWindowController::PrepareToOpenWindow(AShopOpenContext& context) {
    WindowController::PrepareToOpenWindow(context);
    _ShopPanelController->SetContext(&context);
}

}  // namespace Entities
