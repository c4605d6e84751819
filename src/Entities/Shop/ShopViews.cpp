/*
 * Drives the shop's entry points and offer widgets: the tab, the buttons that open the shop
 * window, the mark on an offer that pays twice, and a carousel of offers. The views listen to
 * their signals between OnShow and OnHide, while the buttons listen from waking until OnDestroy.
 * The purchase service is looked up at each use, since it can be absent. The carousel keeps its
 * providers in _data and is the list's data source, so each reload, cell request and arrow state
 * is answered from that one vector.
 */
#include "Entities/Shop/ShopViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Tasks/Waits.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Entities/Economy/LocalOfferManager.h"
#include "Entities/Economy/OfferDefinitionProvider.h"
#include "Entities/Economy/OfferUtility.h"
#include "Entities/Economy/Views/OfferDisplays.h"
#include "Entities/Shop/ShopSections.h"
#include "Entities/Utils/InlineBehaviour.h"
#include "Entities/View/ViewExtensions.h"
#include "Korrin/Conditions/ICondition.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/Views/ACurrencyController.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/Loader/RuntimeDefines.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Entities {

REFLECT(ShopTabController, AViewBehaviour) {
    FIELD(_Condition);
    FIELD(_IsAvailableToggle);
}

REFLECT(AOpenShopWindowButton, Component) {
    FIELD(_Button).Required();
}

REFLECT(OpenShopWindowButton, AOpenShopWindowButton) {
    FIELD(_Context);
}

REFLECT(CurrencyShopButton, AOpenShopWindowButton) {
    FIELD(_Counter).Required();
}

REFLECT(GemCoreShopButtonController, AViewBehaviour) {
    FIELD(_OfferSwitchBehaviours);
}

REFLECT(DiamondsDoubleOfferListener, AViewBehaviour) {
    // Hooks the doubling rule into the content check, so a wrong pairing of mark and offer is
    // reported there and not at play time.
    type.Check(&DiamondsDoubleOfferListener::CheckOfferDoublesItself);
    FIELD(_OfferDisplay).Required();
    FIELD(_Toggle).Required();
    FIELD(_CurrencyDisplay);
}

REFLECT(OfferScrollCellView, ListCell) {
    FIELD(_Display).Required();
}

REFLECT(OfferScrollerController, Component) {
    FIELD(_Scroller).Required();
    FIELD(_CellTemplate).Required();
    FIELD(_LeftButton);
    FIELD(_RightButton);
}

namespace {

// Null without a game instance, so callers test the result before they subscribe or unsubscribe.
Weak<OfferManager> OfferService() {
    return AGame::HasInstance() ? AGame::TryGetService<OfferManager>() : nullptr;
}

}  // namespace

void ShopTabController::OnShow() {
    AViewBehaviour::OnShow();
    Refresh();
    if (const Weak<OfferManager> offers = OfferService())
        offers->OfferPurchased.AddListener(this, &ShopTabController::OnOfferPurchased);
}

void ShopTabController::OnHide() {
    AViewBehaviour::OnHide();
    if (const Weak<OfferManager> offers = OfferService())
        offers->OfferPurchased.RemoveListener(this, &ShopTabController::OnOfferPurchased);
}

// A tab without a condition counts as available; with one, the condition is evaluated afresh on
// each call.
void ShopTabController::Refresh() {
    if (_IsAvailableToggle) _IsAvailableToggle->SetState(!_Condition || _Condition->Evaluate());
}

// The derived buttons call this as they wake. With REMOVE_IAPS defined the listener is not added,
// so a click never reaches OnButtonClicked.
void AOpenShopWindowButton::RegisterButtonListener() {
    if (GlobalRuntimeDefines::IsDefined(REMOVE_IAPS)) return;
    if (_Button) _Button->ClickedSignal.AddListener(this, &AOpenShopWindowButton::OnButtonClicked);
}

void AOpenShopWindowButton::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &AOpenShopWindowButton::OnButtonClicked);
    Component::OnDestroy();
}

void OpenShopWindowButton::OnButtonClicked() {
    // A button with no authored context still opens the shop, through a fresh default context that
    // names no section.
    if (const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>())
        views->TryOpenShopWindow(_Context ? _Context : New<DefaultEmptyShopOpenContext>());
}

Ref<ABaseCurrencyDefinition> CurrencyShopButton::Currency() const {
    return _Counter ? _Counter->CurrencyDefinition() : nullptr;
}

void CurrencyShopButton::OnEnable() {
    AOpenShopWindowButton::OnEnable();
    const Ref<ABaseCurrencyDefinition> currency = Currency();
    // Asked at each enabling. A missing counter, a counter without a currency, or a currency that
    // no section sells switches the button off; the null test comes first because the look-up
    // takes a reference.
    if (_Button) _Button->SetEnabled(currency && ShopSections::TryGetSectionByCurrency(*currency));
}

void CurrencyShopButton::OnButtonClicked() {
    const Weak<ViewExtensions> views = AGame::TryGetService<ViewExtensions>();
    // The currency is read again at the click, so the shop opens for what the counter shows now
    // and not for what it showed at enabling.
    if (const Ref<ABaseCurrencyDefinition> currency = Currency(); views && currency)
        views->TryOpenShopWindowForCurrency(currency);
}

void GemCoreShopButtonController::OnShow() {
    AViewBehaviour::OnShow();
    for (const Ref<InlineBehaviour>& rule : _OfferSwitchBehaviours) {
        if (rule) rule->Enable();
    }
}

void GemCoreShopButtonController::OnHide() {
    AViewBehaviour::OnHide();
    for (const Ref<InlineBehaviour>& rule : _OfferSwitchBehaviours) {
        if (rule) rule->Disable();
    }
}

void DiamondsDoubleOfferListener::OnShow() {
    AViewBehaviour::OnShow();
    // Forgetting the offer makes the refresh below judge it anew. Were it kept, the same offer
    // would hit the early return and the mark would stay as it was.
    _Offer = nullptr;
    // Removing first keeps a repeated OnShow from subscribing twice.
    _OfferDisplay->SignalVisualRefreshed.RemoveListener(this, &DiamondsDoubleOfferListener::OnDisplayRefreshed);
    _OfferDisplay->SignalVisualRefreshed.AddListener(this, &DiamondsDoubleOfferListener::OnDisplayRefreshed);
    // The display may have had its offer before this view listened, so the first refresh is made
    // by hand.
    OnDisplayRefreshed();
}

void DiamondsDoubleOfferListener::OnHide() {
    AViewBehaviour::OnHide();
    if (_OfferDisplay)
        _OfferDisplay->SignalVisualRefreshed.RemoveListener(this, &DiamondsDoubleOfferListener::OnDisplayRefreshed);
    StopListening();
    _Offer = nullptr;
}

// Settles the mark for the offer now on display. The remembered offer changes nothing; no offer,
// or one already bought, turns the mark off and ends the listening; another offer turns it on and
// is remembered in its place.
void DiamondsDoubleOfferListener::OnDisplayRefreshed() {
    const Ref<IOffer> offer = _OfferDisplay ? _OfferDisplay->Offer() : nullptr;
    // The remembered offer is followed until its purchase is heard: the display refreshes while the service reports
    // that purchase, when it already counts as bought.
    if (offer && offer == _Offer) return;
    // Only a LocalOfferManager is asked about past purchases here. With no service, or one of
    // another type, the cast gives null and the mark stays off.
    const auto* local = dynamic_cast<const LocalOfferManager*>(OfferService().Get());
    if (!offer || !local || local->IsOfferPurchased(offer->OfferID(), false)) {
        _Toggle->SetState(false);
        StopListening();
        _Offer = nullptr;
        return;
    }
    if (_CurrencyDisplay) {
        if (const std::optional<CurrencyAmount> total = OfferUtility::FirstCurrencySum(*offer))
            _CurrencyDisplay->SetAmount(*total);
    }
    _Toggle->SetState(true);
    // An earlier offer may have left the listener in place, so it is dropped before it is added
    // again. The service needs no null test here, because local came from it.
    StopListening();
    OfferService()->OfferPurchased.AddListener(this, &DiamondsDoubleOfferListener::OnOfferPurchased);
    _Offer = offer;
}

void DiamondsDoubleOfferListener::StopListening() {
    if (const Weak<OfferManager> offers = OfferService())
        offers->OfferPurchased.RemoveListener(this, &DiamondsDoubleOfferListener::OnOfferPurchased);
}

void DiamondsDoubleOfferListener::OnOfferPurchased(const Ref<IBaseOffer>& offer, const Ref<PurchaseContext>& context) {
    // The two sides have different static types, so the remembered offer is cast to IBaseOffer
    // before the addresses are compared. Purchases of other offers are ignored.
    if (!_Offer || offer.Get() != static_cast<IBaseOffer*>(_Offer.Get()) || !context) return;
    // A pending purchase takes the mark away just as a successful one does; any other state leaves
    // it up.
    if (context->State() != PurchaseState::Pending && context->State() != PurchaseState::Success) return;
    // The offer's reward paid the second half, in the purchase's own save: the mark only promised it.
    _Toggle->SetState(false);
    // _Offer is kept, so later refreshes with the same offer return early and cannot bring the
    // mark back. Another offer or the next OnShow lifts that.
    StopListening();
}

// Climbs to the topmost parent and searches down from there, inactive objects included, for the
// first controller whose display is the one marked here. Null when none feeds it.
const OfferController* DiamondsDoubleOfferListener::FeedingController() const {
    const SceneObject* root = &Owner();
    while (root->Parent()) root = root->Parent();
    for (const OfferController* controller : root->GetComponentsInChildren<OfferController>(Inactive::Include)) {
        if (controller->Display().Get() == _OfferDisplay.Get()) return controller;
    }
    return nullptr;
}

void DiamondsDoubleOfferListener::CheckOfferDoublesItself(ContentCheck& check) const {
    if (!_OfferDisplay) return;
    const OfferController* controller = FeedingController();
    const auto* provider =
        controller ? dynamic_cast<const OfferDefinitionProvider*>(controller->BaseOfferDefinitionProvider().Get())
                   : nullptr;
    // Only a provider that was found and does not double is reported. A missing controller or a
    // provider of another type passes without a word.
    if (provider && !provider->DoubleFirstPurchase()) {
        check.Report(
            "DiamondsDoubleOfferListener marks an offer without DoubleFirstPurchase, whose first purchase would pay "
            "once");
    }
}

void OfferScrollCellView::SetData(const Ref<OfferDefinitionProvider>& provider) {
    _Display->SetDefinition(provider);
}

// Run just before the list recycles the cell, so that a cell waiting for reuse is no longer bound
// to its old offer.
void OfferScrollCellView::ClearData() {
    _Display->SetDefinition(nullptr);
}

void OfferScrollerController::OnWake() {
    _Scroller->SetDataSource(this);
    _Scroller->CellWillRecycleSignal.AddListener(this, &OfferScrollerController::OnCellWillRecycle);
    _Scroller->ScrolledSignal.AddListener(this, &OfferScrollerController::OnScrolled);
    if (_LeftButton) _LeftButton->ClickedSignal.AddListener(this, &OfferScrollerController::OnLeft);
    if (_RightButton) _RightButton->ClickedSignal.AddListener(this, &OfferScrollerController::OnRight);
}

void OfferScrollerController::OnDestroy() {
    // Lets go only if the list still asks this object; a data source set by someone else since
    // then is left in place.
    if (_Scroller && _Scroller->DataSource() == this) _Scroller->SetDataSource(nullptr);
    Component::OnDestroy();
}

void OfferScrollerController::OnCellWillRecycle(ListCell& cell) {
    if (auto* offerCell = Cast<OfferScrollCellView>(&cell)) offerCell->ClearData();
}

// Every cell is as wide as the template, whatever its index; the width counts because the list
// runs sideways.
float OfferScrollerController::GetCellViewSize(ListView&, int) {
    return _CellTemplate->Size().x;
}

// Null when the list's cell is not an OfferScrollCellView or the index lies outside _data;
// otherwise the cell is bound to its provider before it is handed back.
ListCell* OfferScrollerController::GetCellView(ListView& list, int dataIndex) {
    auto* cell = Cast<OfferScrollCellView>(&list.GetCellView(static_cast<const ListCell&>(*_CellTemplate)));
    if (!cell || dataIndex < 0 || dataIndex >= static_cast<int>(_data.size())) return nullptr;
    cell->SetData(_data[static_cast<size_t>(dataIndex)]);
    return cell;
}

// _data must be replaced before the reload, which asks this object for its cells. The jump comes
// later, at the end of the frame, so the arrows are set now for the present position and once more
// after the jump.
void OfferScrollerController::SetOffers(std::vector<Ref<OfferDefinitionProvider>> offersToDisplay, int index) {
    _data = std::move(offersToDisplay);
    _Scroller->ReloadData(1);
    RefreshArrows();
    JumpAtEndOfFrame(index);
}

Task<> OfferScrollerController::JumpAtEndOfFrame(int index) {
    co_await EndOfFrame(RoutineToken());
    _Scroller->JumpToDataIndex(index, {.ViewOffset = 0.5f, .CellOffset = 0.5f, .UseSpacing = false});
    RefreshArrows();
}

int OfferScrollerController::CurrentIndex() const {
    if (_data.empty()) return 0;
    // The cell in the middle of the view: the jumps centre their cell, and a view wider than a cell that has come to
    // its end shows the last one there, not at its start.
    const float middle = _Scroller->ScrollPosition() + _Scroller->Viewport().Size().x / 2;
    // With three cells 400 wide, no spacing and a view of 600, the furthest scroll is 600: the
    // middle is then 900, in cell 2, while the start would give cell 1. The clamp keeps positions
    // beyond either end on a real index, and the empty test above keeps its upper bound from being
    // -1.
    return std::clamp(_Scroller->IndexAtPosition(middle), 0, static_cast<int>(_data.size()) - 1);
}

// Without offers both arrows are hidden. Otherwise both show, and the one that leads nowhere
// cannot be pressed: of three offers, index 0 blocks the left and index 2 the right, and a single
// offer blocks both.
void OfferScrollerController::RefreshArrows() {
    const int count = static_cast<int>(_data.size());
    const int current = CurrentIndex();
    for (const auto& [button, interactable] :
         {std::pair{_LeftButton.Get(), current > 0}, std::pair{_RightButton.Get(), current < count - 1}}) {
        if (!button) continue;
        button->Owner().SetActive(count > 0);
        button->SetInteractable(count > 0 && interactable);
    }
}

// The test matters for OnRight, which with no offers would pass min(-1, 1) = -1. While the list
// moves, OnScrolled keeps the arrows up to date.
void OfferScrollerController::GoTo(int index) {
    if (_data.empty()) return;
    _Scroller->JumpToDataIndex(index, {.ViewOffset = 0.5f, .CellOffset = 0.5f, .UseSpacing = false, .Seconds = 0.3f});
}

}  // namespace Entities
