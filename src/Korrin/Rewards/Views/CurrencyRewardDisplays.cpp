/*
 * Puts currency on screen in three stages of its life: a reward already created, a preset, and a
 * definition that may still be random. Created rewards go to a single view or, through
 * CurrencyRIDisplayController, into authored slots that are taken in order by a shared index.
 * Presets and definitions are sorted by their concrete type into a fixed amount or a range, which
 * a DoubleMinMaxDisplay then writes. The definition preset at the end decides by currency whether
 * it applies at all.
 */
#include "Korrin/Rewards/Views/CurrencyRewardDisplays.h"

#include "Korrin/Core/Debugging/Debug.h"
#include "Korrin/CurrencySystem/Views/CurrencyDisplay.h"
#include "Korrin/StateControls/AToggleableBehaviour.h"

namespace Korrin {

REFLECT(CurrencyRewardInstanceDisplay, ABaseRewardInstanceDisplay) {
    FIELD(CurrencyDefinitionDisplay).Alias("currencyDefinitionDisplay");
    // In this class CurrencyValueDisplay is another name for CurrencyDisplay, whereas in the slots
    // below it is a field of its own.
    FIELD(CurrencyDisplay).Alias("CurrencyValueDisplay").Alias("currencyDisplay");
}

REFLECT_STRUCT(CurrencyRewardInstanceDisplays) {
    FIELD(RootTransform);
    FIELD(CurrencyDisplay);
    FIELD(CurrencyDefinitionDisplay);
    FIELD(CurrencyValueDisplay);
    FIELD(VisibilityToggle);
}

REFLECT(CurrencyRIDisplayController, ARewardInstanceDisplayController) {
    FIELD(RewardDisplays);
}

REFLECT(CurrencyRewardPresetDisplay, ABaseRewardPresetDisplay) {
    // DisplayReward calls through this one without testing it, so it has to be assigned.
    FIELD(_CurrencyDisplay).Required();
    FIELD(_ValueDisplay);
}

REFLECT(CurrencyRewardDefinitionDisplay, RandomRewardDefinitionDisplay) {
    FIELD(CurrencyDisplay).Alias("currencyDisplay").Alias("CurrencyDefinitionDisplay");
    FIELD(CurrencyValueDisplay);
    FIELD(RandomAmountDisplay).Alias("randomAmountDisplay").Alias("Display");
}

REFLECT(CurrencyRewardDefinitionDisplayPreset, RewardDefinitionDisplayPreset) {
    FIELD(FilterMode);
    FIELD(Currencies);
}

REFLECT(RandomMultiCurrencyRewDefDisplay, RandomAmountRewardDefinitionDisplay) {}

// Either view may be absent. The first gets only the currency, the second the currency amount.
void CurrencyRewardInstanceDisplay::Display(ICurrencyRewardInstance& reward) {
    if (CurrencyDefinitionDisplay) CurrencyDefinitionDisplay->SetCurrencyDefinition(reward.CurrencyDefinition());
    if (CurrencyDisplay) CurrencyDisplay->SetAmount(reward.GetCurrencyAmount());
}

// The order matters: the index goes back to 0 before the base class shows the reward, and only
// afterwards does it tell which slots stayed unused. With five slots and two currencies shown it
// stands at 2, so slots 2 to 4 are switched off. A slot without a VisibilityToggle is left as it
// is. Activating the owner undoes an earlier Hide.
void CurrencyRIDisplayController::SetRewardInstance(const Ref<IRewardInstance>& reward) {
    Owner().SetActive(true);
    _currencyDisplayIndex = 0;
    AListRewardInstanceDisplayController::SetRewardInstance(reward);
    for (const CurrencyRewardInstanceDisplays& slot : RewardDisplays | std::views::drop(_currencyDisplayIndex)) {
        if (slot.VisibilityToggle) slot.VisibilityToggle->SetState(false);
    }
}

// A currency reward goes into a slot or nowhere: when the slots run out it is logged and refused,
// not passed on to the base class, which gets only the other rewards.
bool CurrencyRIDisplayController::TryDisplayReward(const Ref<IRewardInstance>& reward) {
    const auto currency = Cast<ICurrencyRewardInstance>(reward);
    if (!currency) return AListRewardInstanceDisplayController::TryDisplayReward(reward);
    if (DisplayCurrencyReward(currency->GetCurrencyAmount())) return true;
    Debug::LogWarningFormat("[{}] DisplayReward - unable to display reward on index 0 type {}", TypeName(),
                            reward->TypeName());
    return false;
}

bool CurrencyRIDisplayController::DisplayCurrencyReward(const CurrencyAmount& amount) {
    if (_currencyDisplayIndex >= RewardDisplays.size()) return false;
    // The slot counts as taken from here on, even if none of its parts is assigned. The check
    // above keeps the index from passing the number of slots.
    const CurrencyRewardInstanceDisplays& slot = RewardDisplays[_currencyDisplayIndex++];
    for (const Weak<CurrencyDisplay>* display :
         {&slot.CurrencyDisplay, &slot.CurrencyDefinitionDisplay, &slot.CurrencyValueDisplay}) {
        if (*display) (*display)->SetAmount(amount);
    }
    if (slot.VisibilityToggle) slot.VisibilityToggle->SetState(true);
    // Moving each slot to the end as it is filled makes the order among siblings follow the order
    // of the calls.
    if (slot.RootTransform) slot.RootTransform->SetAsLastSibling();
    return true;
}

// These are the two kinds that DisplayReward has a branch for; a new kind has to be added in both
// places, since DisplayReward ignores what it does not know.
bool CurrencyRewardPresetDisplay::CanDisplayReward(const ARewardPreset& preset) const {
    return Cast<CurrencyRewardPreset>(&preset) || Cast<RangeCurrencyRewardPreset>(&preset);
}

void CurrencyRewardPresetDisplay::DisplayReward(ARewardPreset& preset, const GeneratorContext&) {
    if (const auto* fixed = Cast<CurrencyRewardPreset>(&preset)) {
        _CurrencyDisplay->SetCurrencyDefinition(fixed->Currency());
        // Whole and fractional amounts both become a double, the number that _ValueDisplay works
        // in. A preset with neither shows 0.
        const double amount = fixed->IsIntAmount()      ? fixed->IntAmount()
                              : fixed->IsDoubleAmount() ? fixed->DoubleAmount()
                                                        : 0;
        _ValueDisplay.UpdateDisplay(amount);
    } else if (const auto* range = Cast<RangeCurrencyRewardPreset>(&preset)) {
        _CurrencyDisplay->SetCurrencyDefinition(range->Currency());
        // A range whose ends are equal, such as 5 to 5, is shown as the exact amount 5.
        _ValueDisplay.UpdateDisplay(range->MinAmount(), range->MaxAmount());
    }
}

// The base class runs for every definition, also when the currency part has stopped early for want
// of a CurrencyDisplay.
void CurrencyRewardDefinitionDisplay::DisplayRewardDefinition(IRewardDefinition& definition, float totalWeight) {
    if (const auto* currency = Cast<ACurrencyRewardDefinition>(&definition)) DisplayCurrency(*currency);
    RandomRewardDefinitionDisplay::DisplayRewardDefinition(definition, totalWeight);
}

void CurrencyRewardDefinitionDisplay::DisplayCurrency(const ACurrencyRewardDefinition& rewardDefinition) {
    if (!CurrencyDisplay) {
        return Debug::LogErrorFormat("[{}] CurrencyDisplay is null (from preset '{}')", TypeName(),
                                     DisplayPreset() ? DisplayPreset()->AssetName() : "");
    }
    // Both currency views get this one amount, also for a random definition; the true bounds go
    // only to RandomAmountDisplay below.
    const CurrencyAmount amount = rewardDefinition.CompareCurrencyAmount();
    if (CurrencyValueDisplay) CurrencyValueDisplay->SetAmount(amount);
    CurrencyDisplay->SetAmount(amount);

    if (const auto* whole = Cast<RandomCurrencyIntRewardDefinition>(&rewardDefinition)) {
        RandomAmountDisplay.UpdateDisplay(whole->GetMin(), whole->GetMax());
    } else if (const auto* fractional = Cast<RandomCurrencyDoubleRewardDefinition>(&rewardDefinition)) {
        RandomAmountDisplay.UpdateDisplay(fractional->GetMin(), fractional->GetMax());
    } else if (Cast<CurrencyIntRewardDefinition>(&rewardDefinition) ||
               Cast<CurrencyDoubleRewardDefinition>(&rewardDefinition)) {
        RandomAmountDisplay.UpdateDisplay(amount.GetValue<double>());
    } else {
        // Another kind of ACurrencyRewardDefinition needs a branch above. The two currency views
        // are already updated when this throws, and the base class call in DisplayRewardDefinition
        // is then not reached.
        throw std::out_of_range("rewardDefinition");
    }
}

// A definition that is not for a currency counts as unlisted. With only coins in the list,
// Whitelist lets coins through and refuses gems, Blacklist does the reverse, and NoFilter matches
// neither side of the test. An empty list makes Whitelist refuse everything. What passes must
// still satisfy the base class.
bool CurrencyRewardDefinitionDisplayPreset::CanDisplayRewardDefinition(const IRewardDefinition& definition) const {
    const auto* currency = Cast<ACurrencyRewardDefinition>(&definition);
    const bool listed = currency && std::ranges::count(Currencies, currency->CurrencyDefinition()) > 0;
    if (FilterMode == (listed ? CurrencyFilterMode::Blacklist : CurrencyFilterMode::Whitelist)) return false;
    return RewardDefinitionDisplayPreset::CanDisplayRewardDefinition(definition);
}

}  // namespace Korrin
