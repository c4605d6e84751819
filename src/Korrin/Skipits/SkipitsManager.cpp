/*
 * Works out whether a video, a skip-it, both or neither can pay, and carries out the spending and
 * the asking. The choice is computed afresh from the advert service, the currency held and the
 * authored switches, so listeners of OnSkipStateChangedChanged must ask again after each signal.
 * OnWake subscribes to three services that may arrive in any order; until one does, its weak
 * pointer is empty and the methods treat it as missing.
 */
#include "Korrin/Skipits/SkipitsManager.h"

#include "Engine/Reflection/Reflect.h"
#include "Korrin/Adverts/IAds.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/InfoBubbles/InfoBubbleManager.h"
#include "Korrin/Skipits/SkipitsConfig.h"

namespace Korrin {

REFLECT(SkipitsManager, ABaseServiceManager<>) {
    FIELD(_Currency).Required();
    FIELD(_InfoBubbleTemplate);
    FIELD(_ShowInsufficientSkipCurrency);
    FIELD(_ForceDisableCurrencySkip);
}

bool SkipitsManager::SkipitsEnabled() const {
    const Weak<SkipitsConfig> config = Config();
    return config && config->EnableSkipits();
}

Weak<SkipitsConfig> SkipitsManager::Config() const {
    return SkipitsConfig::Instance();
}

int SkipitsManager::AvailableAmount() const {
    return _pocket ? _pocket->Value() : 0;
}

bool SkipitsManager::HasEnoughCurrency(const CurrencyAmount& amount) const {
    return _currencyManager && _currencyManager->HasEnoughCurrency(amount);
}

VideoWithSkipType SkipitsManager::CurrentSkipAvailable(int amount, const SkipitsChoiceOptions& options) const {
    return CurrentSkipAvailable(CurrencyAmount(_Currency, amount), options);
}

// Skip and VideoOrSkip do not promise that the player holds a ticket, because
// _ShowInsufficientSkipCurrency can offer the skip to someone with none. Callers still have to
// heed the result of TryToSpendSkipit.
VideoWithSkipType SkipitsManager::CurrentSkipAvailable(const CurrencyAmount& amount,
                                                       const SkipitsChoiceOptions& options) const {
    using enum VideoWithSkipType;
    VideoWithSkipType choice = Video;
    if (_ads && _ads->ForceRemoveAds()) {
        // Without adverts a skip-it is the only way left to pay, whatever the price.
        const bool showInsufficient = options.ShowInsufficientSkipCurrency.value_or(_ShowInsufficientSkipCurrency);
        // One ticket is enough here: with adverts removed, a price of 3 and 1 held, the choice is
        // Skip. Disabled needs an empty pocket and the insufficient switch off.
        choice = HasEnoughCurrency() || showInsufficient ? Skip : Disabled;
    } else {
        choice = HasEnoughCurrency(amount) || _ShowInsufficientSkipCurrency ? VideoOrSkip : Video;
    }
    // Disabling takes the skip out of the choice made above, so both ways become Video, and Skip
    // alone becomes Disabled.
    if (!options.ForceDisableCurrencySkip.value_or(_ForceDisableCurrencySkip)) return choice;
    if (choice == VideoOrSkip) return Video;
    if (choice == Skip) return Disabled;
    return choice;
}

bool SkipitsManager::TryToSpendSkipit(int amount) {
    // The sign is tested separately because an amount of 0 would pass the comparison even with an
    // empty pocket.
    if (amount <= 0 || !HasEnoughCurrency(amount)) return false;
    if (!_currencyManager ||
        !_currencyManager->TrySpendCurrency({_Currency, static_cast<double>(amount)}, DirtyFlag::OnEndOfFrame))
        return false;
    OnAdSkipped.Dispatch();
    return true;
}

Ref<Promise<SkipitsManager::Result>> SkipitsManager::ShowInfoBubbleWithSkipOption(SceneObject* target) {
    const auto answer = New<Promise<Result>>();
    SkipitsBubbleController* bubble = nullptr;
    if (target && _infoBubbleManager && _InfoBubbleTemplate) {
        const auto definition = New<SkipitsBubbleDefinition>(_InfoBubbleTemplate, CurrencyAmount(_Currency, 1));
        bubble = Cast<SkipitsBubbleController>(
            _infoBubbleManager->ShowBubble(*definition, *target, InfoBubblePlacement::TopMiddle));
    }
    // With no bubble on screen no button could ever settle the promise, so it is settled before it
    // is returned.
    if (!bubble || !bubble->IsVisible()) {
        answer->Dispatch(Result::Nothing);
        return answer;
    }
    // The bubble keeps the promise until it answers, since the asker may hold on to nothing but its listener.
    bubble->OnSelectedType.AddOnce(this, [answer](Result result) { answer->Dispatch(result); });
    return answer;
}

void SkipitsManager::OnWake() {
    AServiceManager::OnWake();
    AGame::OnServiceWeak<InfoBubbleManager>({this, &SkipitsManager::OnInfoBubbleManager});
    AGame::OnServiceWeak<ICurrencyManager>({this, &SkipitsManager::OnCurrencyManager});
    AGame::OnServiceWeak<IAds>({this, &SkipitsManager::OnAds});
}

void SkipitsManager::OnCurrencyManager(const Weak<ICurrencyManager>& currencies) {
    _currencyManager = currencies;
    if (_Currency) _pocket = currencies->GetCurrencyPocket(_Currency);
    currencies->SignalOnCurrencyChange().AddListener(this, &SkipitsManager::OnCurrencyChanged);
}

void SkipitsManager::OnAds(const Weak<IAds>& ads) {
    _ads = ads;
    ads->ForceRemoveAdsChangeSignal.AddListener(this, &SkipitsManager::OnForceRemoveAdsChanged);
}

TypeSet SkipitsManager::GetDependencies() const {
    TypeSet dependencies;
    dependencies.Add<InfoBubbleManager, ICurrencyManager, IAds>();
    return dependencies;
}

void SkipitsManager::OnDestroy() {
    if (_currencyManager)
        _currencyManager->SignalOnCurrencyChange().RemoveListener(this, &SkipitsManager::OnCurrencyChanged);
    // Each service may have gone before this one, so its weak pointer is tested before the
    // listener is removed.
    if (_ads) _ads->ForceRemoveAdsChangeSignal.RemoveListener(this, &SkipitsManager::OnForceRemoveAdsChanged);
    AServiceManager::OnDestroy();
}

void SkipitsManager::OnCurrencyChanged(CurrencyPocket& pocket, CurrencyChange) {
    // The currency service reports changes of other currencies too, and those cannot alter the
    // choice.
    if (pocket.Definition() == _Currency) OnSkipStateChangedChanged.Dispatch();
}

}  // namespace Korrin
