#include "Korrin/Adverts/Views/SkipVideoButton/SkipVideoButtons.h"

#include <map>

#include "Engine/Reflection/Reflect.h"
#include "Engine/UI/Button.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Adverts/Views/VideoButton.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/StateControls/AMultiStateBehaviour.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(ASkipVideoButton, AViewBehaviour) {
    FIELD(_VideoButton).Required();
    FIELD(_SkipButton);
    FIELD(_VideoSkipState);
    FIELD(_SkipEnabled);
    FIELD(_ShowInsufficientSkipCurrency);
}

REFLECT(CurrencySkipVideoButton, ASkipVideoButton) {
    FIELD(_CurrencyDisplays);
    FIELD(_SkipPrices);
    FIELD(_InfoBubbleTemplate);
    FIELD(_BubbleTargetTransform);
}

REFLECT(SkipRequestButton, Component) {
    FIELD(_Button).Required();
    FIELD(_ToggleCurrencyDisplay);
    FIELD(_CurrencyDisplays);
}

REFLECT(CurrencySkipVideoInfoBubbleController, AInfoBubbleController<>) {
    FIELD(_SkipRequestButtonsContainer).Required();
    FIELD(_SkipRequestButtonTemplate).Required();
}

namespace {

bool ForceRemoveAds() {
    const Weak<IAds> ads = AGame::TryGetService<IAds>();
    return ads && ads->ForceRemoveAds();
}

bool Holds(ASkipVideoButton::SkipEnabledType policy, bool forced) {
    using enum ASkipVideoButton::SkipEnabledType;
    switch (policy) {
        case Always: return true;
        case Never: return false;
        case OnAdsDisabled: return forced;
    }
    throw std::out_of_range("SkipEnabledType");
}

}  // namespace

// The ways to pay.

bool CurrencySkipRequestContext::AreRequirementsSatisfied() const {
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    return currencies && currencies->HasEnoughCurrencyTotal(RequiredCurrencies);
}

bool CurrencySkipRequestContext::TryConsumeSkipResources() {
    const Weak<ICurrencyManager> currencies = AGame::TryGetService<ICurrencyManager>();
    if (RequiredCurrencies.empty() || !currencies) return false;
    // A price that names a currency twice is paid in total or not at all.
    std::vector<CurrencyAmount> price;
    for (const CurrencyAmount& amount : RequiredCurrencies) {
        if (amount && !amount.IsNegative()) price.push_back(amount);
    }
    return currencies->TrySpendCurrency(price, DirtyFlag::OnEndOfFrame);
}

// The button.

ASkipVideoButton::VideoWithSkipType ASkipVideoButton::CurrentSkipState(SkipOptions& options) const {
    const bool forced = ForceRemoveAds();
    const bool showInsufficient = Holds(_ShowInsufficientSkipCurrency, forced);
    // Never: nothing is offered; only-without-ads: the video, unless ads are forced off.
    if (!Holds(_SkipEnabled, true)) return forced ? VideoWithSkipType::Disabled : VideoWithSkipType::Video;
    if (!Holds(_SkipEnabled, forced)) return VideoWithSkipType::Video;
    bool offer = false;
    VideoWithSkipType candidate = VideoWithSkipType::Disabled;
    if (TryGetSkipOptions(options)) {
        const auto affordable = std::ranges::count_if(options, [](const Ref<ISkipRequestContext>& option) {
            return !Cast<VideoSkipRequestContext>(option) && option->AreRequirementsSatisfied();
        });
        if (affordable == 0) {
            offer = showInsufficient;
            candidate = showInsufficient ? VideoWithSkipType::Choice : VideoWithSkipType::Disabled;
        } else if (affordable == 1) {
            offer = true;
            candidate = showInsufficient && options.size() != 1 ? VideoWithSkipType::Choice : VideoWithSkipType::Skip;
        } else {
            offer = true;
            candidate = VideoWithSkipType::Choice;
        }
    }
    if (forced) return candidate;
    return offer ? VideoWithSkipType::Choice : VideoWithSkipType::Video;
}

Ref<ISkipRequestContext> ASkipVideoButton::TryGetDefaultSkipRequestContext() const {
    SkipOptions options;
    if (!TryGetSkipOptions(options)) return nullptr;
    for (const Ref<ISkipRequestContext>& option : options) {
        if (option->AreRequirementsSatisfied()) return option;
    }
    return nullptr;
}

void ASkipVideoButton::UpdateButton() {
    SkipOptions options;
    const VideoWithSkipType face = CurrentSkipState(options);
    if (_VideoSkipState) _VideoSkipState->ApplyState(face);
    UpdateSkipOptions(options);
}

void ASkipVideoButton::OnShow() {
    AViewBehaviour::OnShow();
    if (_SkipButton) _SkipButton->ClickedSignal.AddListener(this, &ASkipVideoButton::OnClickPressed);
    if (_SkipButton) _SkipButton->SetHeldOnAppearing(true);
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->ForceRemoveAdsChangeSignal.AddListener(this, &ASkipVideoButton::HandleForceRemoveAdsChangeSignal);
    UpdateButton();
}

void ASkipVideoButton::OnHide() {
    AViewBehaviour::OnHide();
    if (_SkipButton) _SkipButton->ClickedSignal.RemoveListener(this, &ASkipVideoButton::OnClickPressed);
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->ForceRemoveAdsChangeSignal.RemoveListener(this, &ASkipVideoButton::HandleForceRemoveAdsChangeSignal);
}

Task<> ASkipVideoButton::OnClick() {
    SkipOptions options;
    switch (CurrentSkipState(options)) {
        case VideoWithSkipType::Video: _VideoButton->ShowAd(); break;
        case VideoWithSkipType::Skip: {
            const auto first =
                std::ranges::find_if(options, [](const auto& each) { return each->AreRequirementsSatisfied(); });
            if (first != options.end()) SkipVideo(*first);
            break;
        }
        case VideoWithSkipType::Disabled: break;
        case VideoWithSkipType::Choice: ProcessRequest(co_await ShowOptions(options)); break;
    }
}

void ASkipVideoButton::ProcessRequest(const Ref<ISkipRequestContext>& option) {
    if (!option) return;
    if (Cast<VideoSkipRequestContext>(option)) return _VideoButton->ShowAd();
    if (const Ref<CurrencySkipRequestContext> price = Cast<CurrencySkipRequestContext>(option)) {
        if (price->TryConsumeSkipResources()) return SkipVideo(option);
        return Debug::LogErrorFormat(this, "[{}] Unable to consume skip resources in request context: {}", TypeName(),
                                     option->TypeName());
    }
    Debug::LogErrorFormat(this, "[{}] Invalid request context: {}", TypeName(), option->TypeName());
}

void ASkipVideoButton::SkipVideo(const Ref<ISkipRequestContext>& option) {
    _VideoButton->InvokeAdWatch();
    // Without the ads service nobody listens for skips there; the owner still hears both of the button's signals.
    if (const Weak<IAds> ads = AGame::TryGetService<IAds>())
        ads->RewardedVideoWatchSkippedSignal.Dispatch(_VideoButton->LocationID());
    SignalVideoSkipped.Dispatch(option);
    UpdateButton();
}

// Paying with currency.

void FillCurrencyDisplays(const std::vector<Weak<CurrencyDisplay>>& displays,
                          const std::vector<CurrencyAmount>& prices) {
    for (size_t i = 0; i < displays.size(); ++i) {
        if (!displays[i]) continue;
        const bool shown = i < prices.size();
        if (shown) displays[i]->SetAmount(prices[i]);
        displays[i]->Owner().SetActive(shown);
    }
}

bool CurrencySkipVideoButton::TryGetSkipOptions(SkipOptions& options) const {
    options.push_back(New<VideoSkipRequestContext>(GetVideoButton() ? GetVideoButton()->LocationID() : ""));
    if (_SkipPrices.empty()) return false;
    if (!_cachedSkipRequestContext) _cachedSkipRequestContext = New<CurrencySkipRequestContext>();
    _cachedSkipRequestContext->RequiredCurrencies = _SkipPrices;
    options.push_back(_cachedSkipRequestContext);
    return true;
}

void CurrencySkipVideoButton::UpdateSkipOptions(const SkipOptions& options) {
    for (const Ref<ISkipRequestContext>& option : options) {
        if (const Ref<CurrencySkipRequestContext> price = Cast<CurrencySkipRequestContext>(option))
            return FillCurrencyDisplays(_CurrencyDisplays, price->RequiredCurrencies);
    }
}

const Weak<InfoBubbleManager>& CurrencySkipVideoButton::InfoBubbleManager() {
    if (!_infoBubbleManager) _infoBubbleManager = AGame::TryGetService<Korrin::InfoBubbleManager>();
    return _infoBubbleManager;
}

Task<Ref<ISkipRequestContext>> CurrencySkipVideoButton::ShowOptions(SkipOptions options) {
    const Weak<Korrin::InfoBubbleManager> bubbles = InfoBubbleManager();
    if (!bubbles || !_InfoBubbleTemplate) co_return nullptr;
    const auto definition = New<CurrencySkipVideoBubbleDefinition>(_InfoBubbleTemplate, std::move(options));
    SceneObject& target = _BubbleTargetTransform ? *_BubbleTargetTransform : Owner();
    auto* bubble = Cast<CurrencySkipVideoInfoBubbleController>(
        bubbles->ShowBubble(*definition, target, InfoBubblePlacement::TopMiddle));
    if (!bubble) co_return nullptr;
    const CompletionSource<Ref<ISkipRequestContext>> chosen;
    bubble->OnSelectedType.AddOnce(this,
                                   [chosen](const Ref<ISkipRequestContext>& option) { chosen.TrySetResult(option); });
    co_return co_await WithCancellation(chosen.GetTask(), RoutineToken());
}

// The bubble and its rows.

void SkipRequestButton::OnWake() {
    _Button->ClickedSignal.AddListener(this, &SkipRequestButton::OnButtonClicked);
}

void SkipRequestButton::OnDestroy() {
    if (_Button) _Button->ClickedSignal.RemoveListener(this, &SkipRequestButton::OnButtonClicked);
}

void SkipRequestButton::SetSkipRequestContext(Ref<ISkipRequestContext> option) {
    _skipRequestContext = std::move(option);
    bool priced = false;
    if (const Ref<CurrencySkipRequestContext> price = Cast<CurrencySkipRequestContext>(_skipRequestContext)) {
        FillCurrencyDisplays(_CurrencyDisplays, price->RequiredCurrencies);
        priced = true;
    } else if (!Cast<VideoSkipRequestContext>(_skipRequestContext)) {
        return;
    }
    if (_ToggleCurrencyDisplay) _ToggleCurrencyDisplay->SetState(priced);
}

void CurrencySkipVideoInfoBubbleController::OnWake() {
    AInfoBubbleController::OnWake();
    _skipRequestButtons =
        DynamicButtonList<SkipRequestButton>(_SkipRequestButtonTemplate, _SkipRequestButtonsContainer.Get());
    _skipRequestButtons.OnButtonClicked().AddListener(this,
                                                      &CurrencySkipVideoInfoBubbleController::HandleButtonClicked);
    _skipRequestButtons.TryFindAndIncludeExistingObjects();
    VisibilityChanged.AddListener(this, &CurrencySkipVideoInfoBubbleController::OnVisibilityChanged);
}

void CurrencySkipVideoInfoBubbleController::OnDestroy() {
    _skipRequestButtons.Dispose();
    OnSelectedType.RemoveAllListeners();
    _unanswered.reset();
    _currentResult = nullptr;
    AInfoBubbleController::OnDestroy();
}

void CurrencySkipVideoInfoBubbleController::SetDefinition(CurrencySkipVideoBubbleDefinition& definition) {
    AInfoBubbleController::SetDefinition(definition);
    const int count = static_cast<int>(definition.SkipRequestContexts.size());
    for (int i = 0; i < count; ++i) _skipRequestButtons[i].SetSkipRequestContext(definition.SkipRequestContexts[i]);
    _skipRequestButtons.ActivateFirstXItems(count, true);
    _skipRequestButtons.DeactivateRest(count);
}

void CurrencySkipVideoInfoBubbleController::OnVisibilityChanged(bool visible) {
    if (visible || !_unanswered) return;
    // Put away without a choice: the press that opened it ends with nothing.
    Signal<Ref<ISkipRequestContext>> unanswered = std::move(*_unanswered);
    _unanswered.reset();
    unanswered.Dispatch(_currentResult);
}

void CurrencySkipVideoInfoBubbleController::SetDefaultState() {
    // Hiding puts the bubble away before it says that it has gone, so those who wait for a choice are kept until then.
    if (IsVisible()) _unanswered.emplace(std::exchange(OnSelectedType, {}));
    AInfoBubbleController::SetDefaultState();
    OnSelectedType.RemoveAllListeners();
    _currentResult = nullptr;
}

}  // namespace Korrin
