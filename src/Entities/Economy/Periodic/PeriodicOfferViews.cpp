/*
 * Decides which offer a controller shows when its main one cannot be used, and fills in the texts
 * around it. MultiOfferController makes the choice itself on each refresh, while
 * MultiOfferPeriodicSetter chooses from outside and hands the result to a PeriodicOfferController
 * through SetDefinition. Both check availability and the wallet first and then take an alternative
 * from FindAlternative. The setter repeats its choice whenever one of its providers signals a
 * change, but only between OnShow and OnHide.
 */
#include "Entities/Economy/Periodic/PeriodicOfferViews.h"

#include "Engine/Reflection/Reflect.h"
#include "Engine/Text/Text.h"
#include "Korrin/Core/AGame.h"
#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/ICurrencyManager.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"
#include "Korrin/Timer/TimerViews.h"

namespace Entities {

REFLECT_STRUCT(AlternativeOfferVariant,
               AAlternativeOfferVariant<ABaseOfferDefinitionProvider<Economy::IOfferDefinition>>) {}

REFLECT_STRUCT(AlternativePeriodicOfferVariant, AAlternativeOfferVariant<PeriodicOfferSelectorDefinitionProvider>) {}

REFLECT(MultiOfferController, OfferController) {
    FIELD(_AltOffers);
}

REFLECT_STRUCT(MultiOfferRecord) {
    FIELD(_Controller).Required();
    FIELD(_Offer).Required();
    FIELD(_AlternativeOffers);
}

REFLECT(MultiOfferSetter, AViewBehaviour) {
    FIELD(_Controllers);
}

REFLECT_STRUCT(OfferCounterPreset) {
    FIELD(_Text);
    FIELD(_ShowTotal);
    FIELD(_Prefix);
    FIELD(_Suffix);
}

REFLECT(PeriodicOfferController, OfferController) {
    FIELD(_TimerView);
    FIELD(_ShowVariantUses);
    FIELD(_UsesDisplayMode);
    FIELD(_DividerOverride);
    FIELD(_UsesText);
    FIELD(_CurrentOfferCountPresets);
}

REFLECT(MultiOfferPeriodicSetter, AViewBehaviour) {
    FIELD(_BaseOffer).Required();
    FIELD(_AltOffers);
    FIELD(_OfferController).Required();
}

namespace {

/// The available alternative of the lowest priority, the first of equals; null when none is available.
template <class TVariant>
const TVariant* FindAlternative(const std::vector<TVariant>& alternatives) {
    // Points into the caller's vector, so the result is good only while that vector stays
    // unchanged.
    const TVariant* best = nullptr;
    for (const TVariant& alternative : alternatives) {
        if (!alternative.OfferDefinition || !alternative.OfferDefinition->IsAvailable()) continue;
        // The strict comparison keeps the earlier entry on a tie: priorities 2, 1, 1 give the
        // second entry.
        if (!best || alternative.Priority < best->Priority) best = &alternative;
    }
    return best;
}

/// For an offer paid in currency: whether the wallet holds every amount of its price together. Any other offer is
/// affordable.
bool CanAfford(const IBaseOffer& offer, bool includeAdvertCurrency) {
    const PricingType type = offer.GetPricingType();
    const bool currency =
        type == PricingType::VirtualCurrency || (includeAdvertCurrency && type == PricingType::AdvertVirtualCurrency);
    // Null stands for two cases here, an offer that is not paid in currency and a missing currency
    // manager. Both count as affordable below.
    const Weak<ICurrencyManager> currencies = currency ? AGame::TryGetService<ICurrencyManager>() : nullptr;
    return !currencies || currencies->HasEnoughCurrencyTotal(offer.GetPricingData().AllPrices());
}

}  // namespace

// Refreshes at once, so a caller that also changes the definition should set that first, as
// MultiOfferSetter does.
void MultiOfferController::SetAltOffers(std::vector<AlternativeOfferVariant> offers) {
    _AltOffers = std::move(offers);
    RefreshOffer();
}

void MultiOfferController::RefreshOffer() {
    const Ref<ABaseOfferDefinitionProvider<>>& provider = BaseOfferDefinitionProvider();
    if (!provider) {
        // Without a provider only the toggle changes; the display keeps what it had.
        if (OfferAvailableToggle()) OfferAvailableToggle()->SetState(false);
        return;
    }
    // The main offer stays the one to show unless an alternative really supplies another, so an
    // offer the player cannot pay for is still displayed when nothing can replace it.
    Ref<IBaseOffer> shown = provider->GetCurrentBaseOffer();
    bool usable = provider->IsAvailable();
    // The price counts only when the provider is itself an offer. Any other provider is judged by
    // its availability alone.
    if (const auto* single = dynamic_cast<const IBaseOffer*>(provider.Get()))
        usable = usable && CanAfford(*single, true);
    if (!usable && !_AltOffers.empty()) {
        // Alternatives are picked by availability and priority; their price is not compared with
        // the wallet.
        const AlternativeOfferVariant* alternative = FindAlternative(_AltOffers);
        if (Ref<IBaseOffer> offer = alternative ? alternative->OfferDefinition->GetCurrentBaseOffer() : nullptr)
            shown = std::move(offer);
    }
    // Follows the offer finally chosen and not the usable flag: a main offer that is available but
    // too expensive, with no alternative, still switches the toggle on. It is set before the
    // display check, so it is right even without a display.
    if (OfferAvailableToggle()) OfferAvailableToggle()->SetState(shown && shown->IsAvailable());
    if (!Display()) {
        Debug::LogErrorFormat(this, "Missing offer display at controller '{}'!", Owner().Name());
        return;
    }
    Display()->SetInstance(shown);
}

bool MultiOfferRecord::IsMultiOfferController() const {
    return Cast<MultiOfferController>(_Controller.Get()) != nullptr;
}

// Each record is applied again on every show. The definition goes in before the alternatives, so
// the refresh inside SetAltOffers already works with the new main offer.
void MultiOfferSetter::OnShow() {
    AViewBehaviour::OnShow();
    for (const MultiOfferRecord& record : _Controllers) {
        if (!record._Controller) continue;
        record._Controller->SetDefinition(record._Offer);
        // A controller of another kind gets the main offer only, and the record's alternatives are
        // left unused.
        if (const auto multi = Cast<MultiOfferController>(record._Controller.Get()))
            multi->SetAltOffers(record._AlternativeOffers);
    }
}

// The slash is fixed here; the divider override of PeriodicOfferController does not reach these
// texts.
void OfferCounterPreset::SetCount(int count, int total) const {
    if (!_Text) return;
    _Text->SetText(_ShowTotal ? fmt::format("{0}{1}/{2}{3}", _Prefix, count, total, _Suffix)
                              : fmt::format("{0}{1}{2}", _Prefix, count, _Suffix));
}

// With 4 remaining of 5 and "/" as divider, the three modes give "4", "4/5" and "5/4" in the order
// of the enum.
std::string PeriodicOfferController::FormatUses(UsesDisplayMode mode, int remaining, int total,
                                                const std::string& divider) {
    switch (mode) {
        case UsesDisplayMode::Remaining: return std::to_string(remaining);
        case UsesDisplayMode::RemainingAndTotal: return fmt::format("{0}{1}{2}", remaining, divider, total);
        case UsesDisplayMode::TotalAndRemaining: return fmt::format("{0}{1}{2}", total, divider, remaining);
    }
    // Reached only by a value outside the enumerators, such as a number cast to the enum.
    throw std::out_of_range("UsesDisplayMode");
}

void PeriodicOfferController::RefreshOffer() {
    OfferController::RefreshOffer();
    const auto periodic = Cast<PeriodicOfferSelectorDefinitionProvider>(BaseOfferDefinitionProvider());
    // For a provider of another kind the timer, uses and counters keep their last contents; only
    // the base class has refreshed.
    if (!periodic) return;
    if (_TimerView) _TimerView->SetTimerID(periodic->ExpirationTimerID());
    if (_UsesText) {
        int remaining = periodic->RemainingUsagesCountLimit(), total = periodic->TotalUsagesCountLimit();
        if (_ShowVariantUses) {
            const std::optional<PeriodicOfferUsages> usages = periodic->TryGetCurrentVariantUsages();
            // Without usages for the current variant both numbers become 0, so the default mode
            // and divider show "0/0".
            remaining = usages ? usages->Remaining : 0;
            total = usages ? usages->Total : 0;
        }
        _UsesText->SetText(
            FormatUses(_UsesDisplayMode, remaining, total, _DividerOverride.empty() ? "/" : _DividerOverride));
    }
    // The presets count the current variant's uses whatever _ShowVariantUses says; that flag
    // affects _UsesText alone.
    for (const OfferCounterPreset& preset : _CurrentOfferCountPresets)
        preset.SetCount(periodic->RemainingUsagesForCurrentVariant(), periodic->UsageCountLimitForCurrentVariant());
}

void MultiOfferPeriodicSetter::OnShow() {
    AViewBehaviour::OnShow();
    // The first choice is made directly, because the signals report only changes that come later.
    UpdateOffers();
    Listen(true);
}

void MultiOfferPeriodicSetter::OnHide() {
    AViewBehaviour::OnHide();
    Listen(false);
}

void MultiOfferPeriodicSetter::Listen(bool listen) {
    const auto follow = [&](const Ref<PeriodicOfferSelectorDefinitionProvider>& provider) {
        if (!provider) return;
        // Removing before adding keeps a single registration when Listen(true) runs twice, or when
        // one provider is both the base offer and an alternative. With listen false, the removal
        // is all that happens.
        provider->OnStateChangedSignal().RemoveListener(this, &MultiOfferPeriodicSetter::OnOfferChanged);
        if (listen) provider->OnStateChangedSignal().AddListener(this, &MultiOfferPeriodicSetter::OnOfferChanged);
    };
    follow(_BaseOffer);
    for (const AlternativePeriodicOfferVariant& alternative : _AltOffers) follow(alternative.OfferDefinition);
}

// Chooses afresh from the base offer each time, so the base returns as soon as a later run finds
// it usable again.
void MultiOfferPeriodicSetter::UpdateOffers() {
    Ref<PeriodicOfferSelectorDefinitionProvider> chosen = _BaseOffer;
    bool usable = _BaseOffer && _BaseOffer->IsAvailable() && _BaseOffer->RemainingUsagesForCurrentVariant() > 0;
    // Every amount of the price: a step of tickets and the stage's energy has no single price at all.
    const Ref<IBaseOffer> current = _BaseOffer ? _BaseOffer->GetCurrentBaseOffer() : nullptr;
    // Advert currency is left out of the check here, unlike in MultiOfferController. A base
    // without a current offer skips the price check and is judged by availability and uses.
    if (current) usable = usable && CanAfford(*current, false);
    if (!usable && !_AltOffers.empty()) {
        if (const AlternativePeriodicOfferVariant* alternative = FindAlternative(_AltOffers))
            chosen = alternative->OfferDefinition;
    }
    if (!_OfferController) {
        Debug::LogErrorFormat(this, "Missing offer controller '{}'!", Owner().Name());
        return;
    }
    // The chosen provider is null when there is neither a base offer nor an available alternative.
    _OfferController->SetDefinition(chosen);
}

}  // namespace Entities
